// The camps' result card on the real client: the defeat's title, seal and line, and the goods slots filled
// from the gain in order, two at most, a slot left empty for goods no longer in the backpack.
#include <gtest/gtest.h>

#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/pve/bandit/JFChapterWnd.h"
#include "features/pve/bandit/JFResultWnd.h"
#include "support/ClientFixture.h"

namespace {

// Opens the card as a battle's end would, from the shared battle statistics and the player's
// backpack. Each test fills the backpack first, then opens the card and reads its nodes by name.
class JFResultWndTest : public ClientFixture {
protected:
    JFResultWndTest() : ClientFixture("bandit") {}
    void TearDown() override {
        // The statistics are a single object that outlives the fixture, so a gain left in it would
        // reach the next test.
        PveBattleStatistics::getInstance()->initBattleGain({});
        ClientFixture::TearDown();
    }
    void own(int uid, const char* id) {
        auto goods = std::make_unique<GoodsInfo>();
        goods->uid = uid;
        goods->id = id;
        goods->count = 1;
        // The type follows from the id through the goods configuration, so the id has to be one
        // the tables know.
        goods->gdsType = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(id);
        backPack().addItem(std::move(goods));
    }
    eng::Ptr<JFResultWnd> openWith(BattleEndType end, const PveBattleGain& gain) {
        PveBattleStatistics* stats = PveBattleStatistics::getInstance();
        // End and gain are set before the card is created, so it finds them whenever it reads
        // them.
        stats->setBattleEndType(end);
        stats->initBattleGain(gain);
        eng::Ptr<JFResultWnd> wnd = JFResultWnd::create();
        if (wnd) wnd->open();
        // Lets the opened card run for 20 steps before the test looks at it.
        runtime->step(20);
        return wnd;
    }
    template <typename T> T* node(JFResultWnd* wnd, const char* name) {
        // A node of another type comes back as null, so T has to fit what the layout holds under
        // that name.
        return dynamic_cast<T*>(wnd->getRoot()->findDescendant(name));
    }
};

TEST_F(JFResultWndTest, ADefeatShowsItsSealAndTheFirstTwoEntries) {
    own(501, "cl_tieKuang");
    own(503, "dj_qianDaiS");
    PveBattleGain gain;
    // Each entry is a place in the gain with a backpack uid and a count. Uid 999 is not owned,
    // while 501 and 503 are.
    gain.goods = {{0, {999, 1}}, {1, {501, 2}}, {2, {503, 4}}};
    eng::Ptr<JFResultWnd> wnd = openWith(BattleEndType::Lose, gain);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(node<eng::ImageView>(wnd.get(), "Image_teXiao")->getTextureName(), JFResultWnd::kLostTitle);
    EXPECT_EQ(node<eng::ImageView>(wnd.get(), "Image_shengBai")->getTextureName(), JFResultWnd::kLostStamp);
    EXPECT_EQ(node<eng::Text>(wnd.get(), "Label_9")->getString(),
              "The bandits held their camp. Train your heroes and come back.");
    // The first entry's goods are gone: its slot stays empty, and the third entry finds no slot.
    EXPECT_EQ(wnd->filledSlots(), 1);
    EXPECT_FALSE(node<eng::ImageView>(wnd.get(), "Image_goods_1")->isVisible());
    // Entries keep their own slot: the second one stays in slot 2 and does not move up into the
    // empty first.
    EXPECT_TRUE(node<eng::ImageView>(wnd.get(), "Image_goods_2")->isVisible());
    // The count comes from the gain, not from the backpack, where only one of these goods lies.
    EXPECT_EQ(node<eng::Text>(wnd.get(), "Label_num_2")->getString(), "X2");
    EXPECT_FALSE(node<eng::Text>(wnd.get(), "Label_name_2")->getString().empty());
    shot("result-lost");
}

TEST_F(JFResultWndTest, AWinKeepsTheLayoutsPictures) {
    own(601, "cl_tieKuang");
    own(602, "dj_saoDang");
    PveBattleGain gain;
    gain.goods = {{0, {601, 2}}, {1, {602, 1}}};
    eng::Ptr<JFResultWnd> wnd = openWith(BattleEndType::Win, gain);
    ASSERT_NE(wnd, nullptr);
    EXPECT_NE(node<eng::ImageView>(wnd.get(), "Image_teXiao")->getTextureName(), JFResultWnd::kLostTitle);
    // Both goods are in the backpack, so each of the two slots is filled.
    EXPECT_EQ(wnd->filledSlots(), 2);
    EXPECT_EQ(node<eng::Text>(wnd.get(), "Label_num_1")->getString(), "X2");
    shot("result-won");

    // OK leaves for the town, where the camps open.
    tapNode(node<eng::Node>(wnd.get(), "Button_1"));
    JFChapterWnd* camps = nullptr;
    // Leaving takes an unknown number of frames, so the search goes one frame at a time and gives
    // up after 200.
    for (int frame = 0; frame < 200 && !camps; ++frame) {
        runtime->step(1);
        // The scene is asked for anew in each frame because the town replaces it along the way.
        // Only its direct children are searched.
        for (const auto& child : scene()->getChildren())
            if (auto* found = dynamic_cast<JFChapterWnd*>(child.get())) camps = found;
    }
    EXPECT_NE(camps, nullptr);
    // The test's own reference keeps the card alive after the change of scene, so it can still be
    // asked whether it was detached.
    EXPECT_EQ(wnd->getParent(), nullptr);
}

} // namespace
