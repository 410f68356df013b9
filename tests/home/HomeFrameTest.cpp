// The frame's feature buttons stand as soon as the town shows, whatever becomes of the requests the
// frame makes on entering; their answers only add the side entries they are about.
#include <gtest/gtest.h>

#include <string>

#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "features/home/UserWnd.h"
#include "features/rewards/tasks/TaskWnd.h"
#include "features/rewards/welfare/WelfareTables.h"
#include "home/HomeFixture.h"
#include "support/NetCapture.h"
#include "support/NodeSearch.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/common/Vocabulary.h"

namespace {

class HomeFrameTest : public HomeSceneTest {
protected:
    eng::Node* frameNode(const std::string& name) const {
        eng::Node* frame = scene() ? scene()->getChildByName(UserWnd::kNodeName) : nullptr;
        return frame ? frame->findDescendant(name) : nullptr;
    }
    bool shows(const std::string& name) const {
        eng::Node* node = frameNode(name);
        if (!node) return false;
        for (eng::Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return true;
    }
    static bool overlayUp() { return scene() && scene()->findDescendant(WaitingFor::kNodeName) != nullptr; }
    static bool anyTextHas(eng::Node* root, const std::string& part) {
        if (auto* text = dynamic_cast<eng::Text*>(root);
            text && text->getString().find(part) != std::string::npos)
            return true;
        for (const auto& child : root->getChildren())
            if (anyTextHas(child.get(), part)) return true;
        return false;
    }
};

// The fixture's town got no answer to anything for twenty seconds: the open features still have their
// buttons, in the first slots, and the campaign takes a tap.
TEST_F(HomeFrameTest, ButtonsStandWithNoAnswerAndTheCampaignTakesATap) {
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(shows("Button_97_zhuanHuan")); // campaign
    EXPECT_TRUE(shows("Button_98"));           // heroes
    EXPECT_TRUE(shows("Button_99"));           // backpack
    EXPECT_FALSE(shows("Button_100"));         // tasks: closed in this town
    EXPECT_FALSE(shows("Button_101"));         // friends: closed
    EXPECT_LT(frameNode("Button_98")->getPositionX(), frameNode("Button_99")->getPositionX());

    ASSERT_TRUE(dismissAnnouncement());
    tapNode(frameNode("Button_97_zhuanHuan"));
    runtime->step(2);
    ASSERT_NE(scene(), nullptr);
    EXPECT_NE(scene()->getName(), HomeLayer::kSceneName);
}

// A fresh town, its first frames: nothing covers it while the growth gift and the sign-in calendar are
// asked for, and each late answer brings its own side entry and takes no button away.
TEST_F(HomeFrameTest, LateAnswersAddTheirEntriesWithoutAWait) {
    ASSERT_TRUE(dismissAnnouncement());
    UserWnd::_isRequestSign = false;
    NetCapture net;
    ASSERT_NE(HomeLayer::showHomeScene(), nullptr);
    runtime->step(2);
    bool askedGrowth = false, askedSign = false;
    for (const auto& frame : net.sent) {
        askedGrowth |= frame.type == cscommon::MessageType::GroupGift &&
                       frame.as<GroupGiftMsg>().type() == GroupGiftMsg::GetGiftInfo;
        askedSign |= frame.type == cscommon::MessageType::Sign;
    }
    EXPECT_TRUE(askedGrowth);
    EXPECT_TRUE(askedSign);
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(shows("Button_97_zhuanHuan"));
    EXPECT_FALSE(shows("Button_31")); // growth gift
    EXPECT_FALSE(shows("Button_30")); // novice sign-in

    runtime->step(5 * 40);
    GroupGiftMsg growth;
    growth.set_type(GroupGiftMsg::GetGiftInfo);
    auto* package = growth.add_groupinfo();
    package->set_level(1);
    package->set_cangain(true);
    net.deliver(cscommon::MessageType::GroupGift, growth);
    SignMsg calendar;
    calendar.set_type(SignMsg::GET_SIGN_INFO);
    for (int day = 1; day <= 7; ++day) {
        auto* info = calendar.add_signinfo();
        info->set_day(day);
        info->set_signtype(SignMsg::DAY7);
        info->set_issign(day == 1);
    }
    net.deliver(cscommon::MessageType::Sign, calendar);
    runtime->step(2);

    EXPECT_TRUE(shows("Button_31"));
    EXPECT_TRUE(shows("Button_30"));
    EXPECT_NE(frameNode("Button_31")->getPosition(), frameNode("Button_30")->getPosition());
    EXPECT_TRUE(shows("Button_97_zhuanHuan"));
    EXPECT_FALSE(overlayUp());
    UserWnd::_isRequestSign = false;
}

// A building whose server stays silent says so when its wait ends, and leaves the town usable.
TEST_F(HomeFrameTest, ASilentServerBehindABuildingIsToldWhenItsWaitEnds) {
    ASSERT_TRUE(dismissAnnouncement());
    HomeLayerOpenStateMgr::getInstance()->addBuidInfo("Button_2_11", "", "1", true);
    DataChangeNotification::getInstance()->notification(DataChange::BuildOpenChanged);
    NetCapture net; // hears every request and answers none
    runtime->step(2);
    tapNode(town()->findDescendant("Button_2_11")); // the guild hall
    EXPECT_TRUE(overlayUp());
    EXPECT_FALSE(net.sent.empty());

    runtime->step((WaitingFor::kDefaultSeconds + 1) * 40);
    EXPECT_FALSE(overlayUp());
    eng::Node* box = scene()->findDescendant(MessageBoxKv::kNodeName);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(anyTextHas(box, "No answer from the server"));
    shot("guild-no-answer");
}

// The welfare button lights while a reward there may be claimed, and its point breathes like the others.
TEST_F(HomeFrameTest, TheWelfarePointFollowsTheRewardsThatMayBeClaimed) {
    ASSERT_TRUE(dismissAnnouncement());
    eng::Node* point = frameNode("Button_32")->getChildByName("Image_31_1");
    ASSERT_NE(point, nullptr);
    EXPECT_FALSE(point->isVisible());
    EXPECT_FALSE(point->getChildren().empty()); // the breathing dot
    DingChongDataMgr::getInstance()->changeRewardInfo(60, 1);
    DataChangeNotification::getInstance()->notification(DataChange::WelfareChanged);
    EXPECT_TRUE(point->isVisible());
    DingChongDataMgr::getInstance()->changeRewardInfo(60, 2); // claimed
    DataChangeNotification::getInstance()->notification(DataChange::WelfareChanged);
    EXPECT_FALSE(point->isVisible());
}

// The testers' gift is used from the frame; what it held is shown and its button goes.
TEST_F(HomeFrameTest, TheTestGiftIsUsedOnceAndItsButtonGoes) {
    ASSERT_TRUE(dismissAnnouncement());
    GoodsMsg gift;
    gift.set_type(GoodsMsg::ADD);
    gift.set_uid(77);
    gift.set_id("dj_faXingCeShi");
    gift.set_num(1);
    gift.set_gdstype(2);
    userInfo().getBackPackManagerHandle().addItem(gift);
    ASSERT_NE(HomeLayer::showHomeScene(), nullptr);
    runtime->step(2);
    ASSERT_TRUE(shows("Button_33"));
    NetCapture net;
    tapNode(frameNode("Button_33"));
    const GoodsMsg* use = nullptr;
    GoodsMsg sent;
    for (const auto& frame : net.sent)
        if (frame.type == cscommon::MessageType::Goods) {
            sent = frame.as<GoodsMsg>();
            use = &sent;
        }
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->type(), GoodsMsg::USE);
    EXPECT_EQ(use->uid(), 77);
    EXPECT_EQ(use->num(), 1);
    EXPECT_TRUE(overlayUp());
    GoodsMsg used;
    used.set_type(GoodsMsg::USE);
    used.set_usresult(GoodsMsg::SUCC);
    net.deliver(cscommon::MessageType::Goods, used);
    runtime->step(2);
    EXPECT_FALSE(shows("Button_33"));
    userInfo().getBackPackManagerHandle().cleanup();
}

// The tasks play their own music; leaving them, the town's comes back.
TEST_F(HomeFrameTest, LeavingTheTasksBringsTheTownsMusicBack) {
    auto* audio = eng::AudioEngine::getInstance();
    ASSERT_TRUE(audio->hasDevice());
    ASSERT_TRUE(dismissAnnouncement());
    HomeLayerOpenStateMgr::getInstance()->addBuidInfo("Button_100", "Orders.", "1", true);
    auto* frame = dynamic_cast<UserWnd*>(scene()->getChildByName(UserWnd::kNodeName));
    ASSERT_NE(frame, nullptr);
    frame->switchToPage(UserWndPageType::Tasks);
    DataChangeNotification::getInstance()->notification(DataChange::TaskListReceived);
    runtime->step(20);
    TaskWnd* tasks = findKind<TaskWnd>(scene());
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(audio->playingMusic(), vocab::musicFile(UICommonInterface::Music_Task));
    tapNode(tasks->getRoot()->findDescendant("Button_480"));
    runtime->step(20);
    EXPECT_EQ(audio->playingMusic(), vocab::musicFile(UICommonInterface::Music_Home));
}

} // namespace
