/*
 * Checks the list of open windows and the delayed tutorial check that follows a change of its
 * front entry, then the observer list for conditions. The fixture installs hooks that note every
 * guide asked for in asked, and guideOver and startsGuide steer their answers. A test lists or
 * removes nodes, runs frames until the check is due and compares asked. Clearing asked between
 * steps matters where the whole list is compared.
 */
#include "ui/UIShowMgr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "ui/menu/ConditionObservers.h"

#include <gtest/gtest.h>

namespace {

// One frame is 0.025 seconds, so frame(2) passes 0.05 seconds and frame(6) 0.15.
constexpr float kFrame = 1.0f / 40;

// A running scene and a tutorial that records which guides it was asked for.
class OpenWindowList : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::get().reset();
        eng::Director::get().runWithScene(eng::Scene::create());
        frame();
        UIShowMgr::destroy();
        // The hooks capture the fixture itself, so TearDown destroys the manager that holds them
        // while the fixture still exists.
        UIShowMgr::getInstance()->setGuideHooks(
            {.isGuideOver = [this] { return guideOver; },
             .showGuideNew =
                 [this](int type, eng::Node* node, std::function<void()>) {
                     // A request is noted whether or not the guide starts. It starts only when its
                     // number equals startsGuide, and the initial -1 matches none of the guides
                     // asked for here.
                     asked.emplace_back(type, node);
                     return startsGuide == type;
                 }});
    }
    void TearDown() override {
        UIShowMgr::destroy();
        eng::Director::get().reset();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Director::get().runFrame(kFrame);
    }
    UIShowMgr& list() { return *UIShowMgr::getInstance(); }

    bool guideOver = false;
    int startsGuide = -1;
    std::vector<std::pair<int, eng::Node*>> asked;
    eng::Ptr<eng::Node> a = eng::Node::create();
    eng::Ptr<eng::Node> b = eng::Node::create();
};

} // namespace

TEST_F(OpenWindowList, FrontEntryAndItsCheck) {
    list().setCurUIType(UIShowType::Mail, a.get(), true);
    list().setCurUIType(UIShowType::MailDetail, b.get(), true);
    EXPECT_EQ(list().getCurUIType(), std::make_pair(UIShowType::MailDetail, b.get()));
    frame(2);
    // Only the window still in front when the delay ends reaches the tutorial.
    EXPECT_EQ(asked, (std::vector<std::pair<int, eng::Node*>>{{40, b.get()}}));

    // Listed again: moved to the front without a second entry, and checked after a moment.
    asked.clear();
    // A window listed again waits longer for its check than a new one: nothing has been asked
    // after two frames, but it has after six.
    list().setCurUIType(UIShowType::Mail, a.get(), true);
    EXPECT_EQ(list().size(), 2u);
    frame(2);
    EXPECT_TRUE(asked.empty());
    frame(4);
    EXPECT_EQ(asked, (std::vector<std::pair<int, eng::Node*>>{{39, a.get()}}));

    list().removeUIType(UIShowType::Mail, a.get(), false);
    EXPECT_EQ(list().getCurUIType(), std::make_pair(UIShowType::MailDetail, b.get()));
    EXPECT_TRUE(list().isUIOpenByType(UIShowType::MailDetail));
    EXPECT_FALSE(list().isUIOpenByType(UIShowType::Mail));
}

TEST_F(OpenWindowList, FallbackGuidesAndNoChecksOnceTheTutorialIsOver) {
    list().setCurUIType(UIShowType::HeroList, a.get(), true);
    frame(2);
    // Guide 64 is offered first, with the window's node. It does not start, so guide 4 is tried
    // without a node.
    EXPECT_EQ(asked, (std::vector<std::pair<int, eng::Node*>>{{64, a.get()}, {4, nullptr}}));

    asked.clear();
    startsGuide = 65;
    list().setCurUIType(UIShowType::HeroEquipPage, b.get(), true);
    frame(2);
    // Guide 65 starts, so nothing else is asked for.
    EXPECT_EQ(asked, (std::vector<std::pair<int, eng::Node*>>{{65, nullptr}}));

    asked.clear();
    guideOver = true;
    // None with a null node takes no window off the list; it only asks for the front entry to be
    // checked again. With the tutorial over, even that asks for no guide, while the list itself
    // goes on working.
    list().removeUIType(UIShowType::None, nullptr, true);
    list().setCurUIType(UIShowType::Chat, a.get(), true);
    frame(8);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(list().getCurUIType().first, UIShowType::Chat);
}

TEST_F(OpenWindowList, EdgeCasesOfTheList) {
    // The type None is never listed, even with a node.
    list().setCurUIType(UIShowType::None, a.get(), true);
    EXPECT_EQ(list().getCurUIType(), std::make_pair(UIShowType::None, static_cast<eng::Node*>(nullptr)));
    // With false as the last argument the window is listed but no check is planned.
    list().setCurUIType(UIShowType::Mail, a.get(), false);
    frame(4);
    EXPECT_TRUE(asked.empty());

    // Re-activation re-runs the front entry's check; an emptied list schedules nothing.
    list().removeUIType(UIShowType::None, nullptr, true);
    frame(6);
    EXPECT_EQ(asked.size(), 1u);
    list().removeUIType(UIShowType::Mail, a.get(), true);
    frame(4);
    EXPECT_EQ(asked.size(), 1u);

    // A node destroyed without leaving the list reads as null, and its pending check does nothing.
    list().setCurUIType(UIShowType::Mail, b.get(), true);
    // The fixture held the only reference, so the node dies here: the list does not keep its
    // windows alive.
    b.reset();
    frame(4);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(list().getCurUIType().second, nullptr);

    // A scene change drops a pending check.
    list().setCurUIType(UIShowType::Mail, a.get(), false);
    // The check is planned and the scene replaced with no frame between them, so it is still
    // pending when the scene changes.
    list().setCurUIType(UIShowType::Mail, a.get(), true);
    eng::Director::get().replaceScene(eng::Scene::create());
    frame(4);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(OpenWindowList, AStageGuideOnTheChapterDetailHoldsItsStageListStill) {
    // The hooks are installed anew for each case, because the pending guide number is captured by
    // value.
    auto hooks = [this](int pending) {
        list().setGuideHooks({.isGuideOver = [] { return false; },
                              .showGuideNew =
                                  [this](int type, eng::Node* node, std::function<void()>) {
                                      asked.emplace_back(type, node);
                                      return startsGuide == type;
                                  },
                              .nextGuideIndex = [pending] { return pending; }});
    };
    eng::Ptr<eng::ListView> stages = eng::ListView::create();
    stages->setName("ListView_1");
    a->addChild(stages);
    struct Case {
        int starts;
        int pending;
        bool stillScrolls;
    };
    // Scrolling stops only when guide 51 starts and the pending number is 261, 263 or 363. It goes
    // on when no guide starts, or when the pending number is 200.
    for (const Case& c : {Case{-1, 261, true}, Case{51, 200, true}, Case{51, 261, false},
                          Case{51, 263, false}, Case{51, 363, false}}) {
        // The case before may have switched touch off, so it is put back on first.
        stages->setTouchEnabled(true);
        startsGuide = c.starts;
        hooks(c.pending);
        list().setCurUIType(UIShowType::ChapterDetail, a.get(), true);
        // From the second case on the window is already listed and its check comes later, so six
        // frames are needed.
        frame(6);
        EXPECT_EQ(stages->isTouchEnabled(), c.stillScrolls) << c.starts << " " << c.pending;
    }
}

TEST(ConditionObservers, RegistrationAndChangesDuringNotification) {
    ConditionObservers observers;
    std::vector<int> calls;
    // Only the addresses are used, as the identity of each owner.
    int owners[3] = {};
    EXPECT_TRUE(observers.registe(ConditionType::MailState, &owners[0], [&] { calls.push_back(0); }));
    // An owner can register once for each condition, and the first callback stays. A null callback
    // is refused as well.
    EXPECT_FALSE(observers.registe(ConditionType::MailState, &owners[0], [&] { calls.push_back(9); }));
    EXPECT_FALSE(observers.registe(ConditionType::MailState, &owners[2], nullptr));
    observers.registe(ConditionType::MailState, &owners[1], [&] {
        calls.push_back(1);
        // Without a condition, unregiste drops the owner everywhere, so its FriendsState entry
        // goes too.
        observers.unregiste(&owners[2]); // removed before its turn: not called
    });
    observers.registe(ConditionType::MailState, &owners[2], [&] { calls.push_back(2); });
    observers.registe(ConditionType::FriendsState, &owners[2], [&] { calls.push_back(7); });
    observers.notification(ConditionType::MailState);
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    EXPECT_FALSE(observers.isRegistered(ConditionType::FriendsState, &owners[2]));

    // With a condition given, only that one entry is removed, so owner 1 is still called.
    observers.unregiste(ConditionType::MailState, &owners[0]);
    calls.clear();
    observers.notification(ConditionType::MailState);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}
