/*
 * Checks timers by running whole frames and counting callbacks. A frame lasts 1/40 second, so
 * frames(40) covers one second and the expected counts follow from that. A timer is known by its
 * target and key together; tests without a node use the address of the fixture's int as the
 * target. The last test queues functions from other threads and lets a frame run them.
 */
#include "EngineFixture.h"

#include "engine/sched/Scheduler.h"

#include <cmath>
#include <thread>
#include <vector>

using namespace eng;
using engtest::EngineTest;

namespace {
class Timers : public EngineTest {
protected:
    Scheduler& sched() { return Director::get().getScheduler(); }
    int target = 0; // timers take any object as target
};
} // namespace

TEST_F(Timers, OneSecondTimerGetsWholeSecondsAfterOneInterval) {
    std::vector<float> dts;
    sched().schedule([&](float dt) { dts.push_back(dt); }, &target, 1.0f, "tick");
    // 39 frames make 0.975 seconds, just short of the interval.
    frames(39);
    EXPECT_TRUE(dts.empty());
    frames(1);
    ASSERT_EQ(dts.size(), 1u);
    frames(80);
    ASSERT_EQ(dts.size(), 3u);
    for (float dt : dts) {
        // The lower bound has to be exact: a dt of 0.999 would turn into 0 in the int conversion
        // and a caller would lose a second.
        EXPECT_GE(dt, 1.0f);
        EXPECT_LT(dt, 2.0f);
        EXPECT_EQ(int(dt), 1); // callers add int(dt)
    }
}

TEST_F(Timers, ShortTimersKeepTheirPaceInsideOneFrame) {
    int ticks = 0;
    sched().schedule([&](float) { ++ticks; }, &target, 0.02f, "fast");
    // One second holds 50 intervals of 0.02, more than the 40 frames, so some frames must call the
    // timer twice.
    frames(40);
    EXPECT_EQ(ticks, 50);
}

TEST_F(Timers, ReschedulingReplacesAndCallbacksMayCancelThemselves) {
    int a = 0, b = 0;
    sched().schedule([&](float) { ++a; }, &target, 0.1f, "k");
    sched().schedule([&](float) { ++b; }, &target, 0.1f, "k"); // same key: replaces
    frames(40);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 10);

    int self = 0;
    sched().schedule(
        [&](float) {
            // An interval of 0 fires on each frame, so without the cancel the count would reach
            // 10.
            if (++self == 3) sched().unschedule(&target, "self");
        },
        &target, 0, "self");
    frames(10);
    EXPECT_EQ(self, 3);
    EXPECT_FALSE(sched().isScheduled(&target, "self"));

    sched().unscheduleAllForTarget(&target);
    EXPECT_FALSE(sched().isScheduled(&target, "k"));
}

TEST_F(Timers, OnceAfterDelayMayDestroyItsTargetAndZeroMeansNextUpdate) {
    Scene* scene = runScene();
    Ptr<Node> node = Node::create();
    scene->addChild(node);
    WeakPtr<Node> weak(node);
    // The callback gets a raw pointer because a captured Ptr would keep the node alive and the
    // weak handle would never expire.
    Node* raw = node.get();
    node.reset();
    bool fired = false, zeroFired = false;
    raw->scheduleOnce(
        [&, raw](float) {
            // Set before the removal, since raw must not be used after it.
            fired = true;
            raw->removeFromParent(); // the last handle: the node dies inside its own timer
        },
        0.5f, "bye");
    sched().scheduleOnce(
        [&](float) {
            sched().scheduleOnce([&](float) { zeroFired = true; }, &target, 0, "zero");
            EXPECT_FALSE(zeroFired);
        },
        &target, 0, "outer");
    // This frame runs the outer timer. The one it adds has no delay but waits for the next update,
    // so a timer that keeps renewing itself cannot hold up a frame.
    frames(1);
    EXPECT_FALSE(zeroFired);
    frames(1);
    EXPECT_TRUE(zeroFired);
    // With the two frames above this makes 22, or 0.55 seconds, past the 0.5 second delay.
    frames(20);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(weak.expired());
}

TEST_F(Timers, NodeTimersWaitWhileTheNodeIsOutOfTheRunningScene) {
    Scene* scene = runScene();
    Ptr<Node> node = Node::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "t");
    frames(10);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    frames(10);
    // 0.25 seconds in the scene give 2 ticks; counting the time outside it as well would give 5.
    EXPECT_EQ(ticks, 2);
    node->pause();
    frames(10);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Timers, PostedFunctionsRunOnTheMainThreadInOrder) {
    std::vector<int> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i)
                sched().runOnMainThread([&seen, t, i] { seen.push_back(t * 1000 + i); });
        });
    // All threads finish before the frame, so one frame finds all 400 functions queued. They run
    // on this thread, so seen needs no lock.
    for (auto& th : threads)
        th.join();
    frames(1);
    ASSERT_EQ(seen.size(), 400u);
    std::vector<int> last(4, -1);
    for (int v : seen) {
        // A value holds thread x 1000 + index, so 2057 is index 57 from thread 2. The order is
        // checked within each thread only; the threads may mix in any way.
        EXPECT_GT(v % 1000, last[size_t(v / 1000)]);
        last[size_t(v / 1000)] = v % 1000;
    }
}
