#include "UiFixture.h"

#include "core/DataChangeNotification.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "ui/WaitingFor.h"

namespace {

constexpr DataChange kSuccess = DataChange::TaskListReceived;
constexpr DataChange kFailure = WaitingFor::kCommonFailure;

class Waiting : public UiFixture {
protected:
    void post(DataChange id) { DataChangeNotification::getInstance()->notification(id); }
    WaitingFor* overlay() const {
        return dynamic_cast<WaitingFor*>(scene->getChildByName(WaitingFor::kNodeName));
    }
    WaitingFor* wait(unsigned seconds = 20) {
        return WaitingFor::show(
            kSuccess, [this] { outcomes.push_back("success"); }, kFailure,
            [this] { outcomes.push_back("failure"); }, [this] { outcomes.push_back("timeout"); }, seconds);
    }
    std::vector<std::string> outcomes;
};

} // namespace

TEST_F(Waiting, TheFirstOutcomeActsAndTheOthersDoNothing) {
    ASSERT_TRUE(wait());
    EXPECT_TRUE(overlay());
    post(kSuccess);
    post(kFailure);
    // Finished but not yet gone: the time-out must not add a tip after the success.
    overlay()->onTimeOut(0);
    frame(2);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success"}));
    EXPECT_EQ(overlay(), nullptr);
    post(kSuccess); // after it has gone: nothing
    EXPECT_EQ(outcomes.size(), 1u);

    ASSERT_TRUE(wait());
    post(kFailure);
    frame(2);
    EXPECT_EQ(outcomes.back(), "failure");

    ASSERT_TRUE(wait(2));
    seconds(1.9f);
    EXPECT_TRUE(overlay());
    seconds(0.2f);
    EXPECT_EQ(outcomes.back(), "timeout");
    EXPECT_EQ(overlay(), nullptr);
    post(kSuccess);
    EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(Waiting, SameIdsEmptyCallbacksAndAParent) {
    bool succeeded = false;
    ASSERT_TRUE(WaitingFor::show(
        kSuccess, [&] { succeeded = true; }, kSuccess, [] { FAIL(); }, nullptr, 20));
    post(kSuccess);
    EXPECT_TRUE(succeeded);
    frame(2);

    ASSERT_TRUE(WaitingFor::show(kSuccess, nullptr, kFailure, nullptr, nullptr, 1));
    seconds(1.1f);
    EXPECT_EQ(overlay(), nullptr);

    auto holder = eng::Node::create();
    scene->addChild(holder);
    WaitingFor* inHolder = WaitingFor::show({.success = kSuccess, .parent = holder.get()});
    ASSERT_TRUE(inHolder);
    EXPECT_EQ(inHolder->getParent(), holder.get());
    EXPECT_TRUE(inHolder->getName().empty());
    post(kSuccess);
    frame(2);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(Waiting, NoTapReachesTheButtonBeneath) {
    int taps = 0;
    auto button = eng::Button::create("ui/btn_red_n.png");
    button->setPosition(360, 640);
    button->addTouchEventListener(
        [&](eng::Ref*, eng::TouchEventType t) { taps += t == eng::TouchEventType::Ended; });
    scene->addChild(button);
    auto& events = eng::Director::get().getEventDispatcher();
    ASSERT_TRUE(wait());
    events.touchBegan(1, {360, 640});
    events.touchEnded(1, {360, 640});
    EXPECT_EQ(taps, 0);
    // The answer came: the very next tap gets through, before the overlay is taken away in a frame.
    post(kSuccess);
    events.touchBegan(1, {360, 640});
    events.touchEnded(1, {360, 640});
    EXPECT_EQ(taps, 1);
    frame(2);
    events.touchBegan(1, {360, 640});
    events.touchEnded(1, {360, 640});
    EXPECT_EQ(taps, 2);
}

TEST_F(Waiting, LateRepliesAfterTheOwnerOrTheSceneWentDoNoHarm) {
    struct Window {
        std::vector<std::string>* log;
    };
    auto owner = eng::Node::create();
    scene->addChild(owner);
    auto window = std::make_unique<Window>(Window{&outcomes});
    Window* raw = window.get();
    ASSERT_TRUE(WaitingFor::show({.owner = owner.get(),
                                  .success = kSuccess,
                                  .onSuccess = [raw] { raw->log->push_back("late success"); },
                                  .onTimeout = [raw] { raw->log->push_back("late timeout"); }}));
    owner->removeFromParent();
    owner.reset();
    window.reset(); // the callbacks' window is gone
    frame(2);
    EXPECT_EQ(overlay(), nullptr); // the wait ended with its owner
    post(kSuccess);
    seconds(21);
    EXPECT_TRUE(outcomes.empty());

    // A replaced scene takes the overlay with it; the reply and the time-out then reach nothing.
    ASSERT_TRUE(wait(1));
    eng::Director::get().replaceScene(eng::Scene::create());
    frame(2);
    scene.reset();
    post(kSuccess);
    post(kFailure);
    seconds(2);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(Waiting, NoSceneNoOverlay) {
    eng::Director::get().reset();
    EXPECT_EQ(wait(), nullptr);
    post(kSuccess);
    EXPECT_TRUE(outcomes.empty());
}

// An outcome whose callback clears away the scene's windows, the overlay with them (a battle that makes
// way for the next one), still ends cleanly.
TEST_F(Waiting, AnOutcomeMayRemoveTheOverlayItself) {
    for (const DataChange outcome : {kSuccess, kFailure}) {
        ASSERT_TRUE(WaitingFor::show(
            kSuccess, [this] { scene->removeAllChildren(); }, kFailure,
            [this] { scene->removeAllChildren(); }, nullptr, 20));
        post(outcome);
        frame(2);
        EXPECT_EQ(overlay(), nullptr);
    }
}
