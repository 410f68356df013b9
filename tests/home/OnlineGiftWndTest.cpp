// The online gift chest of the main-screen frame on the real client: its picture, its countdown, the claim
// and its leaving when the chain is over.
#include <gtest/gtest.h>

#include "core/GloableSchedule.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/rewards/NewHandRewardCfg.h"
#include "features/rewards/NewHandRewardWnd.h"
#include "support/ClientFixture.h"
#include "support/NetCapture.h"
#include "ui/GameTools.h"
#include "ui/WaitingFor.h"

namespace {

class OnlineGiftWnd : public ClientFixture {
protected:
    OnlineGiftWnd() : ClientFixture("home") {}
    void TearDown() override {
        NewHandRewardCfg* cfg = NewHandRewardCfg::getInstance();
        cfg->curGiftId = -1;
        cfg->curGiftBeginTime = -1;
        cfg->curGiftSeconds = -1;
        ClientFixture::TearDown();
    }
    // The server names gift `id`, whose wait of `seconds` began `ago` seconds before now.
    static void runGift(int id, int seconds, int ago) {
        NewHandRewardCfg* cfg = NewHandRewardCfg::getInstance();
        cfg->curGiftId = id;
        cfg->curGiftSeconds = seconds;
        cfg->curGiftBeginTime = GloableSchedule::getInstance()->serverTime - ago;
    }
    NewHandRewardWnd* place() {
        eng::Ptr<NewHandRewardWnd> chest = NewHandRewardWnd::create();
        if (!chest) return nullptr;
        scene()->addChild(chest);
        chest->getRoot()->setPosition(300, 700);
        return chest.get();
    }
    template <class T> static T* part(NewHandRewardWnd* chest, const char* name) {
        return dynamic_cast<T*>(chest->getRoot()->findDescendant(name));
    }
};

TEST_F(OnlineGiftWnd, EachGiftShowsWhatItHoldsFirst) {
    struct Case {
        int gift;
        const char* picture;
    };
    for (const Case c : {Case{1001, "dj_dianJiangM.png"}, Case{1002, "yuanBaoLiWu.png"},
                         Case{1004, "tx_huangJinXiaoZei.png"}, Case{77, ""}})
        EXPECT_EQ(NewHandRewardWnd::giftPicture(c.gift), c.picture) << c.gift;
}

TEST_F(OnlineGiftWnd, NoChestBeforeTheServerNamesAGift) {
    EXPECT_EQ(NewHandRewardWnd::create(), nullptr);
}

TEST_F(OnlineGiftWnd, TheCountdownRunsOutAndOneTapTakesTheGift) {
    NetCapture net;
    runGift(1001, 60, 57);
    NewHandRewardWnd* chest = place();
    ASSERT_NE(chest, nullptr);
    auto* countdown = part<eng::Text>(chest, "Text_1");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_EQ(countdown->getString(), "3");
    EXPECT_FALSE(chest->isClaimable());
    shot("online-gift-waiting");

    // A tap while it waits only tells how long it still needs.
    tapNode(part<eng::Node>(chest, "Image_7"));
    EXPECT_TRUE(part<eng::Node>(chest, "Image_5")->isVisible());
    EXPECT_EQ(part<eng::Text>(chest, "Text_5_1")->getString(), "Your gift is ready in 3 s");
    EXPECT_TRUE(net.sent.empty());
    runtime->step(70); // the bubble goes after a second and a half
    EXPECT_FALSE(part<eng::Node>(chest, "Image_5")->isVisible());

    runtime->step(3 * 40);
    EXPECT_TRUE(chest->isClaimable());
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_TRUE(part<eng::Node>(chest, "Image_6")->isVisible());
    shot("online-gift-ready");

    tapNode(part<eng::Node>(chest, "Image_4"));
    tapNode(part<eng::Node>(chest, "Image_4")); // the chest takes no second tap while the claim is out
    ASSERT_EQ(net.sent.size(), 1u);
    const auto claim = net.sent[0].as<OnlineRewardMsg>();
    EXPECT_EQ(claim.type(), OnlineRewardMsg::GETREWARDGOODS);
    EXPECT_EQ(claim.rewardinfo().taskuid(), 1001);
    EXPECT_NE(scene()->findDescendant(WaitingFor::kNodeName), nullptr);
}

TEST_F(OnlineGiftWnd, TheChestLeavesWhenTheChainIsOver) {
    runGift(1001, 60, 0);
    eng::WeakPtr<NewHandRewardWnd> chest(place());
    ASSERT_NE(chest.get(), nullptr);
    runGift(1000, 0, 0);
    runtime->step(45);
    EXPECT_EQ(chest.get(), nullptr);

    // A login after the last gift: the chest made for the screen shows no picture, and leaves.
    eng::Ptr<NewHandRewardWnd> late = NewHandRewardWnd::create();
    ASSERT_TRUE(late);
    EXPECT_NE(part<eng::ImageView>(late.get(), "Image_4")->getTextureName(), GameTools::kMissingPicture);
    eng::WeakPtr<NewHandRewardWnd> placed(late.get());
    scene()->addChild(late);
    late = nullptr;
    runtime->step(45);
    EXPECT_EQ(placed.get(), nullptr);
}

} // namespace
