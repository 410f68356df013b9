// The lessons around the first battle: the aiming test of the launch lesson, the operation guide's pause,
// the microphone intro's measures and the launch-mode chooser with its test.
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "core/WritablePath.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "features/guide/GuideBlow.h"
#include "features/guide/GuideOperate.h"
#include "features/guide/GuidePve.h"
#include "features/guide/PveGuideScene.h"
#include "features/home/GuidesMgr.h"
#include "support/NetCapture.h"
#include "ui/UiFixture.h"

#include <filesystem>
#include <unistd.h>

namespace {

// Runs the lesson layers of the first battle without real touches or a microphone: the tests call
// their touch, blow and tick methods directly and let animations play with seconds(). Each test
// gets a temporary settings folder, and the guide and settings singletons are dropped afterwards
// so that no state reaches the next test. The outcome is read from the layers' own state, from the
// counted pause notifications, from the stored settings and from the running scene.
// NoviceGuide::_guideOver is shared by all the tests and decides how the microphone test behaves.
class Lessons : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("kv-lessons-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        core::setWritablePath(folder);
        // Dropped once the path is set, so that the next getInstance() makes the settings anew
        // instead of reusing an instance made under an earlier path.
        MyUserDefault::destroyInstance();
    }
    void TearDown() override {
        // The microphone test sets this static flag to true; left so, the next test would run as
        // if the tutorial were over.
        NoviceGuide::_guideOver = false;
        GuidesMgr::destroy();
        MyUserDefault::destroyInstance();
        // The settings instance goes first, so it does not outlive the folder it was made for.
        std::filesystem::remove_all(folder);
        UiFixture::TearDown();
    }
    // The operation guide of a battle, started and past its opening.
    eng::Ptr<GuideOperate> startedOperationGuide() {
        eng::Ptr<GuideOperate> guide = GuideOperate::create();
        // Null is handed on, so the caller's ASSERT_TRUE reports the failure instead of a crash
        // here.
        if (!guide) return nullptr;
        scene->addChild(guide);
        guide->startAction();
        seconds(0.5f);
        return guide;
    }
    // Null when the name is not found or the node is not a Widget, so check the result before
    // using it.
    static eng::Widget* part(GuideOperate& guide, const char* name) {
        return dynamic_cast<eng::Widget*>(guide.getRoot()->findDescendant(name));
    }
    std::filesystem::path folder;
};

TEST_F(Lessons, TheAimingZoneOfTheLaunchLesson) {
    struct Case {
        eng::Vec2 at;
        bool aim, hint;
    };
    // The zone lies between the slopes from the corner (85, 312) through the rectangle's edges.
    for (const Case& c :
         {Case{{330, 780}, true, true}, Case{{500, 780}, false, false}, Case{{290, 720}, true, true},
          Case{{260, 760}, false, true}, Case{{330, 600}, false, false}}) {
        EXPECT_EQ(PveGuideAim::inZone(c.at, PveGuideAim::aimRect()), c.aim) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(PveGuideAim::inZone(c.at, PveGuideAim::hintRect()), c.hint) << c.at.x << ", " << c.at.y;
    }
    EXPECT_EQ(PveGuideAim::aimRect(), eng::Rect(275, 714, 100, 100));
    EXPECT_TRUE(PveGuideAim::onHero({330, 538}));
    EXPECT_FALSE(PveGuideAim::onHero({600, 300}));
}

TEST_F(Lessons, ADragFromTheHeroIntoTheZoneDashesAndOneFromElsewhereDoesNothing) {
    eng::Ptr<PveGuideWnd> wnd = PveGuideWnd::create();
    ASSERT_TRUE(wnd);
    scene->addChild(wnd);
    wnd->onTouchBegan({600, 300});
    EXPECT_FALSE(wnd->arrowShown()) << "no arrow outside the hero";
    // This point lies in the aiming zone, so only the start away from the hero can be what
    // prevents the dash.
    wnd->onTouchEnded({330, 780});
    EXPECT_FALSE(wnd->dashed());

    wnd->onTouchBegan({330, 538});
    EXPECT_TRUE(wnd->arrowShown());
    wnd->onTouchMoved({500, 780});
    wnd->onTouchEnded({500, 780});
    EXPECT_FALSE(wnd->dashed()) << "a release outside the zone only resets the arrow";
    EXPECT_FALSE(wnd->arrowShown());

    wnd->onTouchBegan({330, 538});
    // At y 700 the drag is still under the aiming rectangle, which starts at 714, so only the hint
    // shows. The release at (330, 780) then decides the dash, without a move to that point before
    // it.
    wnd->onTouchMoved({330, 700});
    EXPECT_TRUE(wnd->getChildByName(PveGuideWnd::kDialogName)) << "the release hint shows in the hint zone";
    wnd->onTouchEnded({330, 780});
    EXPECT_TRUE(wnd->dashed());
    seconds(0.6f);
    EXPECT_EQ(wnd->hero()->getPosition(), (eng::Vec2{414, 850}));
}

TEST_F(Lessons, TheOperationGuidePausesTheBattleOncePerLesson) {
    // One notification serves for both pausing and resuming, so an odd count means the battle is
    // paused and an even one that it runs.
    EventCounter pauses({DataChange::BattlePauseToggle});
    eng::Ptr<GuideOperate> guide = startedOperationGuide();
    ASSERT_TRUE(guide);
    auto tap = [&](const char* name) {
        eng::Widget* widget = part(*guide, name);
        // A failed ASSERT leaves only this lambda; the test itself goes on with its next line.
        ASSERT_TRUE(widget) << name;
        guide->onTouchEvent(widget, 2);
    };
    tap("Button_1");
    EXPECT_TRUE(guide->started());
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 1);
    tap("Button_1");
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 1) << "the help does nothing while a lesson runs";
    tap("Button_5");
    EXPECT_EQ(guide->current(), "animation_zhiXian");
    tap("Panel_1");
    EXPECT_EQ(guide->current(), "animation_zhiXian") << "the panel waits for the animation's end";
    // Lets the demonstration play out; the same tap on the panel was ignored just before.
    seconds(2);
    tap("Panel_1");
    EXPECT_EQ(guide->current(), "animation_liDu");
    seconds(2);
    tap("Button_3");
    seconds(2);
    tap("Button_3");
    EXPECT_FALSE(guide->started());
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 2) << "the close gives the battle back";
}

// A lesson whose demonstration does not load has nothing to show: it closes at once and gives the battle
// back, whether the player asked for it or the first battle plays it once.
TEST_F(Lessons, ALessonWithoutItsDemonstrationClosesAndGivesTheBattleBack) {
    // Broken before the guide is made, yet the guide must still be created and start: the failure
    // may only show once Button_5 asks for the demonstration.
    breakAsset("tx_xsydGuanQia1Nan.csb");
    EventCounter pauses({DataChange::BattlePauseToggle});
    eng::Ptr<GuideOperate> guide = startedOperationGuide();
    ASSERT_TRUE(guide);
    auto widget = [&](const char* name) { return part(*guide, name); };
    ASSERT_TRUE(widget("Button_1") && widget("Button_5"));
    guide->onTouchEvent(widget("Button_1"), 2);
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 1);
    guide->onTouchEvent(widget("Button_5"), 2);
    EXPECT_FALSE(guide->started());
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 2) << "the battle runs on";
    EXPECT_FALSE(widget("Panel_1")->isVisible());
    EXPECT_TRUE(widget("Button_1")->isTouchEnabled()) << "the help can be asked for again";

    guide->playGuideOnce();
    // The guide has taken itself out of the scene; the test's own Ptr keeps it alive for this
    // question.
    EXPECT_FALSE(guide->getParent()) << "the first battle's lesson leaves";
}

TEST_F(Lessons, TheMicrophoneIntroMeasuresTheBlow) {
    // One cloud level for each tenth of the arrow's scale: 0.51 gives 5, the full 1.0 gives 10,
    // and the resting scale 0.01 gives 0.
    EXPECT_EQ(GuideBlow::cloudLevel(0.51f), 5);
    EXPECT_EQ(GuideBlow::cloudLevel(1.0f), 10);
    EXPECT_EQ(GuideBlow::cloudLevel(0.01f), 0);
    eng::Ptr<GuideBlow> intro = GuideBlow::create();
    ASSERT_TRUE(intro);
    scene->addChild(intro);
    intro->checkBegin();
    // 34 steps of 0.015 add 0.51 to the resting 0.01, which makes 0.52; the tolerance takes up the
    // float rounding of the many additions.
    for (int i = 0; i < 34; ++i)
        intro->growArrow(0.015f);
    EXPECT_NEAR(intro->arrowScale(), 0.52f, 0.01f);
    intro->checkEnd();
    EXPECT_TRUE(intro->succeeded());
    EXPECT_FLOAT_EQ(intro->arrowScale(), 0.01f);

    // A fresh intro, so the success of the first blow cannot carry over into this check.
    eng::Ptr<GuideBlow> shortBlow = GuideBlow::create();
    scene->addChild(shortBlow);
    shortBlow->checkBegin();
    shortBlow->growArrow(0.05f);
    shortBlow->checkEnd();
    EXPECT_FALSE(shortBlow->succeeded()) << "a blow of 0.1 s or less is too short";
    EXPECT_FLOAT_EQ(shortBlow->blowTime(), 0);
}

TEST_F(Lessons, TheMicrophoneTestFallsBackToTheSlideDuringTheTutorialAndPassesAfterIt) {
    std::vector<bool> results;
    eng::Ptr<BlowCheckLayer> check = BlowCheckLayer::create();
    ASSERT_TRUE(check);
    scene->addChild(check);
    check->setResultListening([&](bool ok) { results.push_back(ok); });
    check->onStartPressed();
    for (int i = 0; i < 5; ++i)
        check->updateByTime();
    EXPECT_TRUE(check->notDetected()) << "in the tutorial the test gives up after 1.5 s";
    seconds(3);
    // The whole list is compared, so a second report of the failure would break the test as well.
    EXPECT_EQ(results, std::vector<bool>{false});

    NoviceGuide::_guideOver = true;
    std::vector<bool> after;
    eng::Ptr<BlowCheckLayer> again = BlowCheckLayer::create();
    scene->addChild(again);
    again->setResultListening([&](bool ok) { after.push_back(ok); });
    again->onStartPressed();
    again->onBlowingMatchBegin();
    // The blowing is never ended, so each tick counts as one step; the sixth only fills the count,
    // and the tick after it reports the pass.
    for (int i = 0; i < 6; ++i)
        again->updateByTime();
    EXPECT_EQ(again->signalStep(), 6);
    again->updateByTime();
    EXPECT_EQ(after, std::vector<bool>{true}) << "six steps of blowing pass, once";
}

TEST_F(Lessons, TheChooserStoresTheSlideAndOpensTheLaunchLesson) {
    eng::Ptr<GuidePve> chooser = GuidePve::create();
    ASSERT_TRUE(chooser);
    scene->addChild(chooser);
    chooser->onBtnHuaDong();
    // Pressed after the slide was chosen: the stored mode must still be the slide's.
    chooser->onBtnChuiQi();
    frame(2);
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey(GuidePve::kModeKey), GuidePve::kSlideMode);
    EXPECT_EQ(eng::Director::get().getRunningScene(), PveGuideScene::peek());
}

} // namespace
