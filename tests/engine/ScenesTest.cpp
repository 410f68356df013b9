/*
 * Checks when the Director carries out scene changes and in what order scenes enter, exit and die.
 * A change that is asked for takes effect in a later frames() call, so the tests look at the state
 * both before and after one. TracedScene adds an event with its name to g_events at each of these
 * moments, and the tests compare that list as a whole, so a scene kept alive too long shows up as
 * a missing "gone".
 */
#include "EngineFixture.h"

#include "engine/actions/Interval.h"
#include "engine/scene/TransitionScene.h"

#include <string>
#include <vector>

using namespace eng;
using engtest::EngineTest;

namespace {
std::vector<std::string> g_events;

class TracedScene : public Scene {
public:
    explicit TracedScene(std::string n) : _n(std::move(n)) {}
    static Ptr<TracedScene> make(std::string n) { return createNode<TracedScene>(std::move(n)); }
    void onEnter() override {
        Scene::onEnter();
        // Recorded after the base class has entered and before the hook runs, so whatever the hook
        // sets off comes later in the list.
        g_events.push_back(_n + ".enter");
        if (onEnterHook) onEnterHook();
    }
    void onExit() override {
        Scene::onExit();
        g_events.push_back(_n + ".exit");
    }
    // Marks the moment the last handle is let go, which can be well after the exit.
    ~TracedScene() override { g_events.push_back(_n + ".gone"); }
    std::function<void()> onEnterHook;

private:
    std::string _n;
};

class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared at the start of a test, since a scene that outlives the previous test's body
        // adds its "gone" late.
        g_events.clear();
    }
};
} // namespace

TEST_F(Scenes, RunAndReplaceAreDeferredAndTheOldSceneDiesByTheNextFrame) {
    Director& d = Director::get();
    EXPECT_EQ(d.getRunningScene(), nullptr);
    d.runWithScene(TracedScene::make("a"));
    EXPECT_EQ(d.getRunningScene(), nullptr); // may be null until the first frame
    frames(1);
    ASSERT_NE(d.getRunningScene(), nullptr);

    Ptr<Node> child = Node::create();
    d.getRunningScene()->addChild(child);
    // Lasts 5 seconds, so it is still under way when the scene is replaced.
    child->runAction(MoveBy::create(5, {100, 0}));
    g_events.clear();
    d.replaceScene(TracedScene::make("b"));
    EXPECT_TRUE(g_events.empty()); // callers go on with the old scene
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.exit", "a.gone", "b.enter"}));
    // The test's own handle keeps the child alive past its scene, so it can still be asked.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u); // the old scene's actions are gone
}

TEST_F(Scenes, ReplaceAskedForInsideAnEnterHookHappensAFrameLater) {
    Director& d = Director::get();
    auto a = TracedScene::make("a");
    a->onEnterHook = [] { Director::get().replaceScene(TracedScene::make("b")); };
    d.runWithScene(a);
    // Without this the test would keep the scene alive and "a.gone" would not come in the second
    // frame.
    a.reset();
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.enter"}));
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.enter", "a.exit", "a.gone", "b.enter"}));
}

TEST_F(Scenes, PushFreezesTheCoveredSceneAndPopEntersItAgain) {
    Director& d = Director::get();
    d.runWithScene(TracedScene::make("a"));
    frames(1);
    Ptr<Node> mover = Node::create();
    d.getRunningScene()->addChild(mover);
    mover->runAction(MoveBy::create(1, {40, 0}));
    frames(5);

    d.pushScene(TracedScene::make("b"));
    frames(1); // the change comes after this frame's actions
    // Read after the frame that made the change, because the mover still took a step in it.
    const float before = mover->getPositionX();
    EXPECT_EQ(d.getSceneCount(), 2u);
    frames(10);
    EXPECT_EQ(mover->getPositionX(), before); // frozen, not stopped
    d.popScene();
    frames(1);
    // There is no "a.gone": a covered scene exits but is kept, and enters a second time when the
    // one above is popped.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"a.enter", "a.exit", "b.enter", "b.exit", "b.gone", "a.enter"}));
    frames(5);
    EXPECT_GT(mover->getPositionX(), before);
    // This pops the last scene, which ends the Director's run.
    d.popScene();
    frames(1);
    EXPECT_TRUE(d.hasEnded());
}

TEST_F(Scenes, APushedTransitionEndsOnFinishAndLeavesTheSceneBelow) {
    Director& d = Director::get();
    d.runWithScene(TracedScene::make("card"));
    frames(1);
    // Both transitions lead to this one scene, and the handle here keeps it alive after the first
    // pop so that the second can use it again.
    auto duel = TracedScene::make("duel");
    Ptr<TransitionScene> t = TransitionScene::create(0, duel);
    // A transition of the game's kind: it waits for its own animation, not the duration.
    Ptr<TransitionScene> own(new TransitionScene);
    ASSERT_TRUE(own->initWithDuration(0.01f, duel));
    d.pushScene(own);
    frames(20);
    EXPECT_EQ(d.getRunningScene(), own.get()); // no finish yet, whatever the duration
    own->finish();
    EXPECT_EQ(d.getRunningScene(), own.get()); // deferred
    frames(1);
    EXPECT_EQ(d.getRunningScene(), duel.get());
    // The duel took the transition's place on the stack, with the card scene still below; a count
    // of 3 would mean it was pushed on top.
    EXPECT_EQ(d.getSceneCount(), 2u);
    d.popScene();
    frames(1);
    EXPECT_EQ(g_events.back(), "card.enter");

    d.replaceScene(t); // the plain one finishes after its duration
    frames(3);
    EXPECT_EQ(d.getRunningScene(), duel.get());
}
