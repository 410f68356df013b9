#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/MessageType.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/pvp/arena/PvpWinLayer.h"
#include "support/NetCapture.h"
#include "ui/goods/GoodsShowWnd.h"

namespace {

constexpr int kFramesPerSecond = 40;

// An arena result with a chest: the chest is opened and its goods are asked for once.
class PvpResult : public ClientTest {
protected:
    PvpWinLayer* openWon() {
        PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
        stats->pvpMode = 0;
        stats->setBoxType(PvpBattleMsg::SILVER_BOX);
        layer = PvpWinLayer::create(BattleEndType::Win);
        if (!layer) return nullptr;
        layer->open();
        runtime->step(3 * kFramesPerSecond); // the outcome's animation, then the chest
        return layer.get();
    }
    int boxRequests() const {
        int n = 0;
        for (const auto& frame : net.sent)
            if (frame.type == cscommon::MessageType::PvpBattle &&
                frame.as<PvpBattleMsg>().type() == PvpBattleMsg::BOXGOODS)
                ++n;
        return n;
    }

    NetCapture net;
    eng::Ptr<PvpWinLayer> layer;
};

// The chest's panel swallows the touches over the result; when the goods never come, it goes with the
// wait's time-out, so the player has his OK back.
TEST_F(PvpResult, AChestWhoseGoodsNeverComeGivesTheResultItsButtonsBack) {
    PvpWinLayer* result = openWon();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->chestPanel(), nullptr);
    result->openChest();
    result->openChest(); // one opening only
    runtime->step(5 * kFramesPerSecond);
    EXPECT_EQ(boxRequests(), 1);
    ASSERT_NE(result->chestPanel(), nullptr); // still waiting for the goods
    runtime->step((PvpWinLayer::kChestSeconds + 2) * kFramesPerSecond);
    EXPECT_EQ(result->chestPanel(), nullptr);
    EXPECT_EQ(result->getChildByName("Panel_2"), nullptr);
}

TEST_F(PvpResult, TheChestsGoodsAreShownAndThePanelGoes) {
    PvpWinLayer* result = openWon();
    ASSERT_NE(result, nullptr);
    result->openChest();
    runtime->step(5 * kFramesPerSecond);
    ASSERT_EQ(boxRequests(), 1);
    PvpBattleMsg goods;
    goods.set_type(PvpBattleMsg::BOXGOODS);
    goods.set_boxtype(PvpBattleMsg::SILVER_BOX);
    auto* copper = goods.add_boxgoods();
    copper->set_goodsid("JB");
    copper->set_goodsnum(500);
    net.deliver(cscommon::MessageType::PvpBattle, goods);
    runtime->step(kFramesPerSecond);
    EXPECT_EQ(result->chestPanel(), nullptr);
    bool shown = false;
    for (const auto& child : scene()->getChildren())
        shown = shown || dynamic_cast<GoodsShowWnd*>(child.get()) != nullptr;
    EXPECT_TRUE(shown);
}

} // namespace
