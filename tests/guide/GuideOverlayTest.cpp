// The guide overlay over a window: where touches get through, how a guide moves on and ends, and that
// an interrupted guide never locks the tutorial.
#include "cscommon/proto/CSMessage.pb.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "features/guide/NoviceGuide.h"
#include "features/home/GuidesCfg.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"
#include "ui/UIShowMgr.h"
#include "ui/UiFixture.h"

namespace {

class GuideOverlay : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        testsupport::MemoryFiles files;
        // 600: one step; 610: a swallowing step then a missing target; 620: a step that waits, then one
        // that shows; 630: a step that hands over to the next window, then the last; 220: the first battle;
        // 200: the opening dialogue.
        files.files["g.xml"] = R"(<g>
            <a index="200" priority="1"/>
            <a index="600" priority="1"><s nodeTag="71" armGirlPos="right"/></a>
            <a index="610" priority="1"><s nodeTag="71" armGirlPos="right" isSwallow="true"/>
                                         <s nodeTag="99" armGirlPos="right"/></a>
            <a index="620" priority="1"><s nodeTag="71" armGirlPos="right" delayTime="0.5"/>
                                         <s nodeTag="72" armGirlPos="right"/></a>
            <a index="630" priority="1"><s nodeTag="71" armGirlPos="right"/><s nodeTag="72" armGirlPos="right"/></a>
            <a index="480" priority="1"><s nodeTag="71" armGirlPos="right"/></a>
            <a index="220" priority="1"><s nodeTag="71" armGirlPos="right"/><s nodeTag="71" armGirlPos="right"/>
                <s nodeTag="71" armGirlPos="right"/><s nodeTag="71" armGirlPos="right"/>
                <s nodeTag="71" armGirlPos="right"/><s nodeTag="71" armGirlPos="right"/>
                <s nodeTag="72" armGirlPos="right"/></a></g>)";
        ASSERT_TRUE(GuidesCfg::getInstance()->initWithXMLFile(files, "g.xml"));
        window = eng::Layer::create();
        scene->addChild(window);
        first = addButton(71, {200, 300}, {160, 100});
        second = addButton(72, {500, 900}, {200, 120});
    }
    void TearDown() override {
        GuidesInteract::destroy();
        GuidesMgr::destroy();
        GuidesCfg::destroy();
        UiFixture::TearDown();
    }
    eng::Button* addButton(int tag, eng::Vec2 at, eng::Size size) {
        auto button = eng::Button::create("ui/btn_red_n.png");
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(size);
        button->setPosition(at);
        button->setTag(tag);
        button->addTouchEventListener([this, tag](eng::Ref*, eng::TouchEventType type) {
            if (type == eng::TouchEventType::Ended) taps.push_back(tag);
        });
        window->addChild(button);
        return button.get();
    }
    void tapAt(eng::Vec2 at) {
        auto& events = eng::Director::get().getEventDispatcher();
        events.touchBegan(1, at);
        events.touchEnded(1, at);
        frame();
    }
    NoviceGuide* overlay() const {
        for (const auto& child : eng::Director::get().getRunningScene()->getChildren())
            if (auto* guide = dynamic_cast<NoviceGuide*>(child.get())) return guide;
        return nullptr;
    }
    GuidesMgr* guides() const { return GuidesMgr::getInstance(); }

    NetCapture net;
    eng::Ptr<eng::Layer> window;
    eng::Button* first = nullptr;
    eng::Button* second = nullptr;
    std::vector<int> taps;
};

// The narrower touch areas of named buildings apply only where they fit the building and hold its
// middle, where a player taps it; otherwise the hole is the building's box.
TEST_F(GuideOverlay, ANamedBuildingsHoleKeepsItsMiddle) {
    struct Case {
        const char* name;
        eng::Rect hole;
    };
    for (const Case c : {Case{"Button_97_zhuanHuan", eng::Rect(120, 250, 160, 80)}, // 0 to h-20: fits
                         Case{"Button_2_7", eng::Rect(120, 250, 160, 100)},  // 0 to w-120 misses the middle
                         Case{"Button_2_11", eng::Rect(120, 250, 160, 100)}, // 80 to h misses it too
                         Case{"Button_2_13", eng::Rect(120, 250, 160, 100)}, // starts above the box
                         Case{"Button_1", eng::Rect(120, 250, 160, 100)}}) {
        first->setName(c.name);
        ASSERT_TRUE(NoviceGuide::showGuide(600, 0, window.get())) << c.name;
        frame();
        ASSERT_TRUE(overlay()) << c.name;
        EXPECT_EQ(overlay()->hole(), c.hole) << c.name;
        overlay()->removeFromParent();
        frame();
        guides()->setIsGuidePlaying(false);
        guides()->setCurGuideIndex(-1);
        guides()->setCurGuideTargetIndex(-1);
    }
}

// Another page's copy of a target, hidden, comes first in the window: the guide points at the one shown,
// and with none shown the step shows nothing and leaves the window's check to its fall-backs.
TEST_F(GuideOverlay, TheTargetIsTheFirstShownNodeWithTheTag) {
    auto hiddenPage = eng::Layer::create();
    hiddenPage->setVisible(false);
    window->addChild(hiddenPage, -1);
    auto copy = eng::Button::create("ui/btn_red_n.png");
    copy->setTag(71);
    hiddenPage->addChild(copy);
    ASSERT_TRUE(NoviceGuide::showGuide(600, 0, window.get()));
    frame(2);
    ASSERT_TRUE(overlay()) << "the guide stays on the shown target";
    EXPECT_EQ(overlay()->target(), first);
    overlay()->removeFromParent();
    frame();

    first->setVisible(false);
    EXPECT_FALSE(NoviceGuide::showGuide(600, 0, window.get()));
    EXPECT_FALSE(guides()->isGuidePlaying());
    EXPECT_EQ(guides()->getCurGuideIndex(), -1);
}

TEST_F(GuideOverlay, OnlyTheHoleLetsATouchThroughAndItsTouchEndsTheGuide) {
    ASSERT_TRUE(NoviceGuide::showGuide(600, 0, window.get()));
    frame();
    ASSERT_TRUE(overlay());
    EXPECT_TRUE(guides()->isGuidePlaying());
    EXPECT_EQ(overlay()->hole(), eng::Rect(120, 250, 160, 100));

    tapAt({500, 900}); // another button, outside the hole
    EXPECT_TRUE(taps.empty()) << "the overlay takes every touch outside its hole";
    EXPECT_TRUE(overlay());

    // A touch that begins outside and ends inside does nothing, nor one that leaves the hole.
    auto& events = eng::Director::get().getEventDispatcher();
    events.touchBegan(1, {600, 100});
    events.touchEnded(1, {200, 300});
    events.touchBegan(1, {200, 300});
    events.touchEnded(1, {600, 100});
    frame();
    EXPECT_TRUE(overlay());

    tapAt({200, 300});
    EXPECT_EQ(taps, std::vector<int>{71}) << "the target hears the guided touch";
    frame();
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(guides()->isGuidePlaying());
    EXPECT_EQ(guides()->getCurGuideIndex(), -1);
    EXPECT_TRUE(guides()->isGuidePlayed(600));
    ASSERT_FALSE(net.sent.empty());
    EXPECT_EQ(net.sent.back().as<GuideMsg>().guideid(0), 600) << "a finished feature guide is reported";
}

TEST_F(GuideOverlay, TheHandFitsTheHole) {
    struct Case {
        eng::Size size;
        float scale;
    };
    for (const Case& c :
         {Case{{80, 300}, 100.0f / 180}, Case{{400, 300}, 140.0f / 180}, Case{{120, 130}, 120.0f / 180}}) {
        first->setContentSize(c.size);
        guides()->setCurGuideIndex(-1);
        guides()->setCurGuideTargetIndex(-1);
        ASSERT_TRUE(NoviceGuide::showGuide(600, 0, window.get()));
        EXPECT_FLOAT_EQ(overlay()->handScale(), c.scale) << c.size.width << " x " << c.size.height;
        overlay()->removeFromParent();
        frame();
    }
}

TEST_F(GuideOverlay, AStepThatShowsNothingNeverLeavesTheTutorialLocked) {
    // A swallowing step whose next target is not on screen.
    ASSERT_TRUE(NoviceGuide::showGuide(610, 0, window.get()));
    tapAt({200, 300});
    EXPECT_TRUE(taps.empty()) << "a swallowing step keeps its touch";
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(guides()->isGuidePlaying());
    EXPECT_EQ(guides()->getCurGuideIndex(), -1);

    // A step that waits: every touch is swallowed meanwhile, then the next step comes over the scene.
    ASSERT_TRUE(NoviceGuide::showGuide(620, 0, window.get()));
    tapAt({200, 300});
    ASSERT_TRUE(overlay());
    EXPECT_FALSE(overlay()->isActive());
    EXPECT_FALSE(overlay()->getChildByTag(NoviceGuide::kHandTag)) << "the hand goes while the step waits";
    tapAt({200, 300});
    seconds(0.6f);
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->stepIndex(), 1);
    EXPECT_EQ(overlay()->target(), second);

    // The same wait with its next target gone.
    overlay()->removeFromParent();
    frame();
    EXPECT_FALSE(guides()->isGuidePlaying()) << "an overlay gone before its touch frees the tutorial";
    ASSERT_TRUE(NoviceGuide::showGuide(620, 0, window.get()));
    tapAt({200, 300});
    second->removeFromParent();
    seconds(0.6f);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(guides()->isGuidePlaying());
    EXPECT_EQ(guides()->getCurGuideIndex(), -1);
    EXPECT_FALSE(guides()->isGuidePlayed(620));
}

TEST_F(GuideOverlay, AReplacedSceneRestartsTheGuideAndAPushedOneChangesNothing) {
    ASSERT_TRUE(NoviceGuide::showGuide(630, 0, window.get()));
    auto over = eng::Scene::create();
    eng::Director::get().pushScene(over);
    frame(2);
    EXPECT_TRUE(guides()->isGuidePlaying()) << "the overlay waits under the pushed scene";
    EXPECT_EQ(guides()->getCurGuideIndex(), 630);
    eng::Director::get().popScene();
    frame(2);
    ASSERT_TRUE(overlay());

    eng::Director::get().replaceScene(eng::Scene::create());
    window = nullptr;
    frame(3);
    EXPECT_FALSE(guides()->isGuidePlaying());
    EXPECT_EQ(guides()->getCurGuideIndex(), -1);
    EXPECT_EQ(guides()->getCurGuideTargetIndex(), -1);
    EXPECT_FALSE(guides()->isGuidePlayed(630)) << "an interrupted guide is not played";
    EXPECT_TRUE(guides()->setNextGuideIndex(630));
    EXPECT_EQ(guides()->getNextGuideIndex(), 630) << "it can start again";
}

// The first battle's start with the opening due, and the opening's dialogue does not load: nothing starts,
// and nothing stays locked for the guides that come after.
TEST_F(GuideOverlay, AnOpeningWhoseDialogueDoesNotLoadStartsNothingAndLocksNothing) {
    breakAsset("tx_kaiChangDuiBai.csb");
    ASSERT_TRUE(guides()->setNextGuideIndex(200));
    EXPECT_FALSE(NoviceGuide::showGuideNew(16, window.get()));
    EXPECT_FALSE(guides()->isGuidePlaying());
    EXPECT_FALSE(guides()->isGuidePlayed(200));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("opening dialogue"), std::string::npos) << errors.front();
    errors.clear();
    EXPECT_TRUE(NoviceGuide::showGuide(600, 0, window.get())) << "the next guide shows";
}

TEST_F(GuideOverlay, AStepHandedToTheNextWindowContinuesThereAndTheFirstBattleWaitsForItsWinPage) {
    ASSERT_TRUE(NoviceGuide::showGuide(630, 0, window.get()));
    tapAt({200, 300});
    EXPECT_EQ(taps, std::vector<int>{71});
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(guides()->isGuidePlaying());
    EXPECT_EQ(guides()->getCurGuideIndex(), 630) << "the guide waits for the next window";
    int done = 0;
    EXPECT_TRUE(NoviceGuide::showGuideNew(64, window.get(), [&] { ++done; }));
    tapAt({500, 900});
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(guides()->isGuidePlayed(630));

    // The first battle's guide, past its sixth step, goes on only on the win page (type 17).
    guides()->setCurGuideIndex(220);
    guides()->setCurGuideTargetIndex(5);
    EXPECT_FALSE(NoviceGuide::showGuideNew(15, window.get()));
    EXPECT_TRUE(NoviceGuide::showGuideNew(17, window.get()));
    EXPECT_EQ(overlay()->target(), second);
}

// A window that makes its rows anew under the guide (the orders' list refilled) takes the target away; the
// window is checked again and the guide points at the new row with the same tag.
TEST_F(GuideOverlay, AListFilledAgainUnderTheGuideBringsItBackOnTheNewRow) {
    UIShowMgr* windows = UIShowMgr::getInstance();
    windows->setGuideHooks({
        .isGuideOver = [] { return NoviceGuide::_guideOver; },
        .showGuideNew =
            [](int type, eng::Node* node, std::function<void()> done) {
                return NoviceGuide::showGuideNew(type, node, std::move(done));
            },
        .nextGuideIndex = [] { return GuidesMgr::getInstance()->getNextGuideIndex(); },
    });
    constexpr auto kOrders = static_cast<UIShowType>(62);
    ASSERT_TRUE(guides()->setNextGuideIndex(480));
    windows->setCurUIType(kOrders, window.get(), true);
    frame(2);
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->target(), first);

    first->removeFromParent();
    eng::Button* row = addButton(71, {200, 300}, {160, 100});
    frame(8);
    ASSERT_TRUE(overlay()) << "the guide comes back";
    EXPECT_EQ(overlay()->target(), row);
    tapAt({200, 300});
    EXPECT_TRUE(guides()->isGuidePlayed(480));
    windows->setGuideHooks({});
    windows->clearUIList();
}

} // namespace
