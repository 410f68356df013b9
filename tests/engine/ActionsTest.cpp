/*
 * Steps actions on a node frame by frame and checks when they start, where they end and what a
 * callback may do to its own node. The fixture puts one fresh node into a running scene; runAction
 * only queues, and frames(n) moves time on, so the checks sit between calls of frames. An action's
 * first step counts as time zero, which is why the frame counts run one higher than the durations
 * alone suggest.
 */
#include "EngineFixture.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"

#include <vector>

using namespace eng;
using engtest::EngineTest;

namespace {
class Actions : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since runScene and Node::create use the engine it
        // prepares.
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    // An owning handle, so a test can take the node out of the scene and still use it.
    Ptr<Node> node;
};
} // namespace

TEST_F(Actions, InstantActionsRunAtTheNextStepNeverInsideRun) {
    int calls = 0;
    node->runAction(Call::create([&] { ++calls; }));
    // A zero delay takes no frame of its own: the delay and the call behind it both finish in the
    // first step, giving 1 + 10 = 11.
    node->runAction(Sequence::create({Delay::create(0), Call::create([&] { calls += 10; })}));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 11);
    frames(3);
    EXPECT_EQ(calls, 11);

    Ptr<Node> child = Node::create();
    node->addChild(child);
    child->runAction(RemoveSelf::create());
    EXPECT_EQ(child->getParent(), node.get());
    frames(1);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(Actions, ActionsEndExactlyOnTheirTargets) {
    // Compared with exact equality below, so an end point computed as start plus difference, off
    // by a rounding error, would fail.
    const Vec2 target{123.456f, -77.1f};
    struct Case {
        const char* name;
        Ptr<FiniteTimeAction> action;
    } cases[] = {
        {"plain", MoveTo::create(0.3f, target)},
        {"back out", easeBackOut(MoveTo::create(0.3f, target))},
        {"exponential in", easeExponentialIn(MoveTo::create(0.37f, target))},
        {"ease in rate 0.3", easeIn(MoveTo::create(0.1f, target), 0.3f)},
        {"zero length eased", easeInOut(MoveTo::create(0, target), 3)},
        {"in a parallel",
         easeExponentialIn(Parallel::create({MoveTo::create(0.2f, target), Delay::create(0.05f)}))},
    };
    for (auto& c : cases) {
        // Back to a start away from the target; otherwise the second case would begin where the
        // first ended and pass without moving.
        node->setPosition(0.1f, 0.7f);
        node->runAction(c.action);
        frames(40);
        EXPECT_EQ(node->getPosition(), target) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

// With a frame of s seconds the checks pin 3s < 0.1 <= 4s: the first frame moves nothing, three
// more fall short, and the fourth lands on 100 without passing it.
TEST_F(Actions, DurationCountsFromTheFirstStep) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(0.1f, {100, 0})); // 4 frames after the first step
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0);
    frames(3);
    EXPECT_LT(node->getPositionX(), 100);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(Actions, ScaleByMultipliesAndParallelMovesAddUp) {
    node->setScale(0.8f);
    // The second scale starts from what the first left: 0.8 * 0.5 = 0.4, then 0.4 * 2 = 0.8.
    node->runAction(Sequence::create({ScaleBy::create(0.1f, 0.5f), ScaleBy::create(0.1f, 2)}));
    node->setPosition(0, 0);
    // Three moves run at once, so x must end at 100 + 10. A move that wrote its own start plus
    // progress would wipe out the others' share.
    node->runAction(MoveBy::create(0.2f, {100, 0}));
    node->runAction(MoveBy::create(0.2f, {0, 50}));
    node->runAction(MoveBy::create(0.2f, {10, 0}));
    frames(20);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
}

TEST_F(Actions, CallbacksMayRemoveTheirNodeAndNothingLaterRuns) {
    std::vector<std::string> log;
    // Watches the node without keeping it alive. The callback captures the handle by reference for
    // the same reason: a copy inside the node's own action would hold the node.
    WeakPtr<Node> weak(node);
    node->runAction(Sequence::create({Call::create([&] {
                                          log.push_back("first");
                                          node->removeFromParent(); // cleanup stops the sequence
                                          node.reset();             // and this was the last handle
                                      }),
                                      Call::create([&] { log.push_back("second"); })}));
    frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_TRUE(weak.expired());
}

TEST_F(Actions, CallbacksMayStopAndStartActionsOnTheirNode) {
    int ticks = 0, restarted = 0, ticksAtStop = -1;
    auto forever = Forever::create(Sequence::create({Delay::create(0.05f), Call::create([&] { ++ticks; })}));
    forever->setTag(7);
    node->runAction(forever);
    node->runAction(Sequence::create({Delay::create(0.3f), Call::withNode([&](Node* n) {
                                          ticksAtStop = ticks;
                                          // Stops the very sequence this callback runs in. The new
                                          // action must come after it, or it would be stopped too.
                                          n->stopAllActions();
                                          n->runAction(Call::create([&] { ++restarted; }));
                                      })}));
    // Goes frame by frame and leaves right after the callback's frame, so the next checks see that
    // moment; the limit of 20 keeps a lost callback from hanging the test.
    for (int i = 0; i < 20 && ticksAtStop < 0; ++i)
        frames(1);
    EXPECT_GE(ticksAtStop, 5);
    EXPECT_EQ(restarted, 0); // started inside a step: runs at the next one
    frames(1);
    EXPECT_EQ(restarted, 1);
    frames(10);
    EXPECT_EQ(ticks, ticksAtStop);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(Actions, HeldActionRunsAgainAndTagsFindAndStop) {
    int calls = 0;
    // The handle keeps the finished sequence alive, and the second run must start its delay from
    // zero again.
    Ptr<Sequence> held = Sequence::create({Delay::create(0.05f), Call::create([&] { ++calls; })});
    node->runAction(held);
    frames(5);
    node->runAction(held);
    frames(5);
    EXPECT_EQ(calls, 2);

    auto tagged = MoveBy::create(10, {1, 1});
    tagged->setTag(3);
    node->runAction(tagged);
    EXPECT_EQ(node->getActionByTag(3), tagged.get());
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
}

TEST_F(Actions, DetachedNodesKeepActionsPausedAndPauseAllResumesJustThose) {
    int calls = 0;
    node->runAction(Sequence::create({Delay::create(0.05f), Call::create([&] { ++calls; })}));
    node->removeFromParent(false); // detach without cleanup
    frames(5);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    frames(5);
    EXPECT_EQ(calls, 1);

    Ptr<Node> other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1, {40, 0}));
    Ptr<Node> later = Node::create();
    scene->addChild(later);
    // Only nodes with actions at this moment are in the list. `later` has none yet, so its move
    // below runs while `other` stands still.
    std::vector<Ptr<Node>> paused = Director::get().getActionManager().pauseAllRunningActions();
    later->runAction(MoveBy::create(0.1f, {10, 0}));
    frames(10);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(later->getPositionX(), 10);
    Director::get().getActionManager().resumeTargets(paused);
    // `other` was paused before its first step, so one frame is time zero and the second one moves
    // it.
    frames(2);
    EXPECT_GT(other->getPositionX(), 0);
}

TEST_F(Actions, HiddenNodesStillRunActionsAndInfiniteDelayIsHarmless) {
    node->setVisible(false);
    node->runAction(FadeTo::create(0.1f, 0));
    Ptr<Node> waiting = Node::create();
    scene->addChild(waiting);
    // No finite time is a measurable part of an infinite one, so the delay must stay running at
    // progress 0 and not finish or spoil the step.
    waiting->runAction(Delay::create(std::numeric_limits<float>::infinity()));
    frames(10);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(waiting->getNumberOfRunningActions(), 1u);
}
