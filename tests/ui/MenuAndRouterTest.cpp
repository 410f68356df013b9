/*
 * Runs the menu bar, the page router and the scene transitions in a live scene, with the server's
 * side played by the test. A test registers the buildings it needs, acts on the bar or on
 * UISwitchMgr, lets time pass with frame() or seconds(), and then looks at the scene, the current
 * page or the captured requests. Answers arrive through NetCapture or as a DataChangeNotification.
 * Expected texts are looked up in the same tables the windows use, so the tests name tip numbers
 * and not wording. Much of the state sits in singletons, which is why they are destroyed around
 * the tests.
 */
#include "UiFixture.h"

#include "cardbattle/view/CardHeroSelect.h"
#include "core/ChineseCfg.h"
#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/ClientContent.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/tables/csTipsCfg.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/heroes/tavern/JiuGuanDataInteract.h"
#include "features/heroes/tavern/JiuGuanWnd.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/guild/wnd/ManageMember.h"
#include "support/NetCapture.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"
#include "ui/menu/ConditionManager.h"
#include "ui/menu/GeneralMenuWnd.h"
#include "ui/transition/TransitionLayer.h"

namespace {

class MenuAndRouter : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        csTipsCfg::destroy();
        ChineseCfg::destroy();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with tables
        // that did not load. TearDown still runs.
        ASSERT_TRUE(csTipsCfg::getInstance()->initWithXMLFile(clientContent(), "tipsCfg.xml"));
        ASSERT_TRUE(ChineseCfg::getInstance()->initWithXMLFile(clientContent(), "ChineseCfg.xml"));
        HomeLayerOpenStateMgr::destroy();
        GeneralMenuMgr::destroy();
    }
    // The managers go after the base teardown, so anything that still runs there meets the same
    // instances as the test did.
    void TearDown() override {
        UiFixture::TearDown();
        HomeLayerOpenStateMgr::destroy();
        GeneralMenuMgr::destroy();
    }
    // Registers a building as open under the name that the menu or the router checks. Tests that
    // build the bar call this first.
    void open(const char* building) {
        HomeLayerOpenStateMgr::getInstance()->addBuidInfo(building, "", "1", true);
    }
    eng::Ptr<GeneralMenuWnd> menu() {
        auto bar = GeneralMenuWnd::create();
        scene->addChild(bar);
        frame(6);
        return bar;
    }
    // Gives an empty string when there is no box as well as when the text is missing, so an empty
    // result is how the tests check that no message was shown.
    std::string boxText() const {
        auto* box = scene->getChildByName(MessageBoxKv::kNodeName);
        auto* text = box ? dynamic_cast<eng::Text*>(
                               static_cast<WndBase*>(box)->getRoot()->findDescendant("Text_1_2_1"))
                         : nullptr;
        return text ? text->getString() : "";
    }
    // Several boxes can stand under the same node name, so this answers one at a time until none
    // is found. The two frames let the answered box leave the scene before the next lookup.
    void dismissBoxes() {
        while (auto* box = dynamic_cast<MessageBoxKv*>(scene->getChildByName(MessageBoxKv::kNodeName))) {
            box->onBtnEnsure();
            frame(2);
        }
    }
};

} // namespace

TEST_F(MenuAndRouter, OpenPagesFillTheLeftmostSlots) {
    open("Button_1_fangDa");
    open("zjmAnNiuHaoYou");
    auto bar = menu();
    EXPECT_TRUE(bar->isPageShown(GenMenuPageType::Home));
    EXPECT_TRUE(bar->isPageShown(GenMenuPageType::Relations));
    EXPECT_FALSE(bar->isPageShown(GenMenuPageType::Heroes));
    auto* home = dynamic_cast<eng::Button*>(bar->getRoot()->findDescendant("Button_97"));
    auto* heroes = dynamic_cast<eng::Button*>(bar->getRoot()->findDescendant("Button_98"));
    auto* relations = dynamic_cast<eng::Button*>(bar->getRoot()->findDescendant("Button_101"));
    // Heroes is closed, so its button is hidden and Relations moves into its place; no gap is left
    // in the row.
    EXPECT_EQ(relations->getPosition(), heroes->getPosition()); // second slot
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(heroes->isVisible());
    EXPECT_FALSE(bar->isRedPointShown(GenMenuPageType::Relations));
    // The red point follows the condition at once: no frame runs between the change and the check.
    ConditionManager::getInstance()->updateFriendRequestListState(true);
    EXPECT_TRUE(bar->isRedPointShown(GenMenuPageType::Relations));
    // ConditionManager is not among the singletons that this fixture destroys, so the flag is put
    // back by hand.
    ConditionManager::getInstance()->updateFriendRequestListState(false);

    bar->setTitleType(GenWndTitleType::Mail);
    auto* title = dynamic_cast<eng::Text*>(bar->getRoot()->findDescendant("Text_1_1_1"));
    EXPECT_EQ(title->getString(), ChineseCfg::getInstance()->getChinese(73));
    // The value 13 changes nothing: the Mail title stays.
    bar->setTitleType(static_cast<GenWndTitleType>(13));
    EXPECT_EQ(title->getString(), ChineseCfg::getInstance()->getChinese(73));
    int quits = 0;
    bar->setQuitCallBack([&] { ++quits; });
    bar->setQuitCallBack(nullptr); // keeps the first
    bar->onTouchEvent(bar->getRoot()->findDescendant("Button_1_suoXiao"), 2);
    EXPECT_EQ(quits, 1);
}

TEST_F(MenuAndRouter, AnUnansweredTasksPageGivesThePreviousPageBack) {
    open("Button_100");
    auto bar = menu();
    // Sets the page to return to, so that the fallback below can be told from a reset to None.
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Heroes);
    bar->switchToPage(GenMenuPageType::Tasks);
    EXPECT_EQ(GeneralMenuMgr::getInstance()->page(), GenMenuPageType::Tasks);
    // By now the wait for the tasks page has run out: the earlier page is back and tip 13 is
    // shown.
    seconds(20.5f);
    EXPECT_EQ(GeneralMenuMgr::getInstance()->page(), GenMenuPageType::Heroes);
    EXPECT_EQ(boxText(), csTipsCfg::getInstance()->getTips(13));
    dismissBoxes();

    bar->switchToPage(GenMenuPageType::Tasks);
    // A reported failure ends the wait at once, with the same return to Heroes as the timeout.
    DataChangeNotification::getInstance()->notification(WaitingFor::kCommonFailure);
    EXPECT_EQ(GeneralMenuMgr::getInstance()->page(), GenMenuPageType::Heroes);

    bar->switchToPage(GenMenuPageType::Relations);
    EXPECT_EQ(GeneralMenuMgr::getInstance()->page(), GenMenuPageType::Relations);
    // Relations was also entered from Heroes, but its failure ends at None. Of these two pages,
    // Tasks alone gives the previous one back.
    DataChangeNotification::getInstance()->notification(WaitingFor::kCommonFailure);
    EXPECT_EQ(GeneralMenuMgr::getInstance()->page(), GenMenuPageType::None);
    frame(2);
    dismissBoxes();
}

TEST_F(MenuAndRouter, RouterChecksBuildingsAndRejectsNothingUnknown) {
    // The result is 0 when a closed building stops the switch, which also shows a tip. It is 1 for
    // None and for the number 22, so 1 does not mean that a window was opened.
    EXPECT_EQ(UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::None), 1);
    EXPECT_EQ(UISwitchMgr::getInstance()->switchTo(static_cast<UISwitchTargetType>(22)), 1);
    EXPECT_EQ(UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::PvpPractice), 0);
    frame(2);
    EXPECT_EQ(boxText(), csTipsCfg::getInstance()->getTips(4007));
    dismissBoxes();
    EXPECT_EQ(UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::JiuGuan), 0);
    frame(2);
    EXPECT_EQ(boxText(), csTipsCfg::getInstance()->getTips(9003));
    dismissBoxes();

    open(buildNameOf(IsBuildOpen::Tavern));
    {
        // The tavern asks for the player's progress first and opens when it has come.
        NetCapture net;
        // Made after the capture starts and destroyed before it ends, so that its whole life falls
        // within the capture.
        JiuGuanDataInteract::create();
        EXPECT_EQ(UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::JiuGuan), 1);
        ASSERT_EQ(net.sent.size(), 1u);
        EXPECT_EQ(net.sent[0].type, cscommon::MessageType::JiuGuan);
        frame(2);
        EXPECT_TRUE(boxText().empty());
        JiuGuanMsg progress;
        progress.set_type(JiuGuanMsg::INFO);
        progress.set_info("0401000000");
        net.deliver(cscommon::MessageType::JiuGuan, progress);
        frame(2);
        EXPECT_TRUE(boxText().empty());
        // Looks for the window by its type among the direct children of the scene.
        bool tavernOpen = false;
        for (const auto& child : scene->getChildren())
            tavernOpen = tavernOpen || dynamic_cast<JiuGuanWnd*>(child.get()) != nullptr;
        EXPECT_TRUE(tavernOpen);
        JiuGuanDataInteract::destroy();
    }
    dismissBoxes();
    // The argument is limited before it is kept: 1500 becomes 1000, and -7 becomes -1.
    UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::HeroCollect, 1500);
    EXPECT_EQ(UISwitchMgr::getInstance()->collectHero(), 1000);
    UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::HeroCollect, -7);
    EXPECT_EQ(UISwitchMgr::getInstance()->collectHero(), -1);
    frame(2);
    dismissBoxes();
}

TEST_F(MenuAndRouter, TheGuildDungeonOpensOverTheLordsOwnGuild) {
    NetCapture net;
    GuildInteract::destroy();
    GuildManager::destroy();
    // Picks the guild messages out of everything captured so far, in the order they were sent.
    // Inside the loop, frame is a captured message and hides the fixture's frame().
    auto guildRequests = [&] {
        std::vector<GuildMsg::Type> types;
        for (const auto& frame : net.sent)
            if (frame.type == cscommon::MessageType::Guild) types.push_back(frame.as<GuildMsg>().type());
        return types;
    };
    auto guildWindow = [&]() -> NormalMember* {
        for (const auto& child : scene->getChildren())
            if (auto* wnd = dynamic_cast<NormalMember*>(child.get())) return wnd;
        return nullptr;
    };
    // No member of any guild: the overlay goes and nothing else.
    EXPECT_EQ(UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::GuildCopySecond), 1);
    EXPECT_EQ(guildRequests(), std::vector<GuildMsg::Type>{GuildMsg::GUILD_MEMBER_LIST_INFO});
    // This notification is the answer to the member list request. With no guild on record the flow
    // stops here, so the count stays at one.
    DataChangeNotification::getInstance()->notification(DataChange::GuildOwnInfoReceived);
    frame(2);
    EXPECT_EQ(guildRequests().size(), 1u);
    EXPECT_EQ(scene->getChildByName(WaitingFor::kNodeName), nullptr);
    EXPECT_EQ(guildWindow(), nullptr);

    // A member: his guild's window is made, hidden until the dungeon shows, and the dungeon is asked for.
    GuildManager::getInstance()->setInfo_selfGuild(7, userInfo().id, 3, 1, true, "Lord");
    UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::GuildCopySecond);
    DataChangeNotification::getInstance()->notification(DataChange::GuildOwnInfoReceived);
    frame(2);
    ASSERT_NE(guildWindow(), nullptr);
    EXPECT_FALSE(guildWindow()->isVisible());
    // The capture still holds the requests from the first half, so the last one is what counts.
    EXPECT_EQ(guildRequests().back(), GuildMsg::JOIN_GUILD_TRANCRIPT);
    // The dungeon request is never answered here. The window is removed by hand and the failure is
    // announced to end what is still waiting before the singletons go.
    guildWindow()->removeFromParent();
    DataChangeNotification::getInstance()->notification(WaitingFor::kCommonFailure);
    frame(2);
    GuildInteract::destroy();
    GuildManager::destroy();
}

TEST_F(MenuAndRouter, AnUnansweredArenaLeavesQuietlyAndOneFormationAtATime) {
    open(buildNameOf(IsBuildOpen::Arena));
    NetCapture net;
    EXPECT_EQ(UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::Pvp), 1);
    EXPECT_NE(scene->getChildByName(WaitingFor::kNodeName), nullptr);
    // After this time the overlay is gone without a word, unlike the tasks page, whose timeout
    // shows a tip.
    seconds(10.5f);
    EXPECT_EQ(scene->getChildByName(WaitingFor::kNodeName), nullptr);
    EXPECT_TRUE(boxText().empty());

    // From here on the name open means this node and hides the fixture's method. A plain node is
    // enough, since the list entry alone makes create() return null; no formation window is in the
    // scene.
    eng::Ptr<eng::Node> open = eng::Node::create();
    UIShowMgr::getInstance()->setCurUIType(UIShowType::CardHeroSelect, open.get(), false);
    EXPECT_EQ(CardHeroSelect::create(), nullptr);
    UIShowMgr::getInstance()->removeUIType(UIShowType::CardHeroSelect, open.get(), false);
    EXPECT_NE(CardHeroSelect::create(), nullptr);
}

TEST_F(MenuAndRouter, CloudTransitions) {
    int built = 0;
    auto quick = TransitionLayer::create([&] { ++built; }, "", false);
    eng::Director::get().replaceScene(quick->createScene());
    frame(1);
    EXPECT_EQ(built, 1); // in its enter hook, the same frame

    // With clouds the builder runs later: not yet after two frames, but within the next 1.2
    // seconds. The picture does not exist, and the transition must still get as far as building.
    auto cloudy = TransitionLayer::create([&] { ++built; }, "ui/no_such_picture.png", true);
    eng::Director::get().replaceScene(cloudy->createScene());
    frame(2);
    EXPECT_EQ(built, 1);
    seconds(1.2f);
    EXPECT_EQ(built, 2);

    auto duel = eng::Scene::create();
    auto into = TransitionSelf::create(0.01f, duel);
    // The transition is pushed on top of the running scene and must end by putting duel in its own
    // place. The count of 2 is the scene below plus duel.
    eng::Director::get().pushScene(into);
    seconds(1.5f);
    EXPECT_TRUE(into->isFinished());
    EXPECT_EQ(eng::Director::get().getRunningScene(), duel.get());
    EXPECT_EQ(eng::Director::get().getSceneCount(), 2u); // the scene below stays
    errors.clear();
}
