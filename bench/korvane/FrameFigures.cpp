/*
 * Measures a scene idling and rates its drawn frames against fixed budgets. The idle run goes
 * through three states in order: the scene as it stands, only the chosen subtree moving, then that
 * stopped too. A scoped hold keeps the rest paused through the last two, and short unmeasured runs
 * after each change absorb the redraw it causes. The remaining functions turn samples collected by
 * the caller into ratios and percentiles, giving p99 as the value and the median in the note.
 */
#include "FrameFigures.h"

#include "desktop/Runtime.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

#include <cstdio>

namespace bench {
namespace {
constexpr double kIdleCoreShare = 10; // % of one core
constexpr double kFrameAgainstBlended = 1.5;
constexpr double kScreensPerFrame = 1.2;

std::string idleNote(const desktop::IdleCost& c) {
    char note[160];
    std::snprintf(note, sizeof note, "%.1f s: %llu frames drawn whole, %llu in part, %llu not drawn",
                  c.seconds, static_cast<unsigned long long>(c.whole),
                  static_cast<unsigned long long>(c.part), static_cast<unsigned long long>(c.notDrawn));
    return note;
}
// 0.3 s of processor time over 6 s gives 5 %; a run of zero length gives 0 rather than a division
// by zero.
double coreShare(const desktop::IdleCost& c) {
    return c.seconds > 0 ? 100 * c.cpuSeconds / c.seconds : 0;
}

// Climbs the parents, so a node counts as under itself. A null `top` matches nothing.
bool under(const eng::Node* node, const eng::Node* top) {
    for (; node; node = node->getParent())
        if (node == top) return true;
    return false;
}

// Holds everything of a tree still but one subtree: its actions and timelines, and the timers and
// updates of its nodes (armatures step in those), until let go. What was paused before stays paused.
class HeldStill {
public:
    // A null `keep` holds everything, and a null `root` leaves the timers alone.
    HeldStill(eng::Node* root, const eng::Node* keep) {
        eng::ActionManager& actions = eng::Director::get().getActionManager();
        std::vector<eng::Ptr<eng::Node>> kept;
        // The pause covers every running action, not just this tree's, so the targets it returns
        // are split: those under `keep` are resumed at once, the others wait in _acting for the
        // destructor.
        for (eng::Ptr<eng::Node>& n : actions.pauseAllRunningActions())
            (under(n.get(), keep) ? kept : _acting).push_back(std::move(n));
        actions.resumeTargets(kept);
        if (root) pauseTimers(root, keep);
    }
    // Resumes only what the constructor recorded, which is why nodes paused earlier are left as
    // they were.
    ~HeldStill() {
        eng::Director::get().getActionManager().resumeTargets(_acting);
        eng::Scheduler& scheduler = eng::Director::get().getScheduler();
        for (const eng::Ptr<eng::Node>& n : _timed)
            scheduler.resumeTarget(n.get());
    }
    // A copy would resume the same nodes a second time, and too early if it died first.
    HeldStill(const HeldStill&) = delete;
    HeldStill& operator=(const HeldStill&) = delete;

private:
    void pauseTimers(eng::Node* node, const eng::Node* keep) {
        // Returning here skips the whole kept subtree, while its ancestors and siblings are still
        // paused.
        if (node == keep) return;
        eng::Scheduler& scheduler = eng::Director::get().getScheduler();
        // Only nodes paused by this call are recorded; the children are visited either way.
        if (!scheduler.isTargetPaused(node)) {
            scheduler.pauseTarget(node);
            _timed.emplace_back(node);
        }
        for (const eng::Ptr<eng::Node>& child : node->getChildren())
            pauseTimers(child.get(), keep);
    }
    // Owning pointers, so a node removed from the scene during the hold is still valid when it is
    // resumed.
    std::vector<eng::Ptr<eng::Node>> _acting, _timed;
};
} // namespace

std::vector<Figure> idleFigures(desktop::Runtime& runtime, const std::string& scene,
                                const std::string& moving, const eng::Node* movingNode, double seconds,
                                const std::function<bool(bool)>& setMoving) {
    std::vector<Figure> out;
    const std::string cpuName = "idle in the " + scene + " with only " + moving + " moving, processor time";
    const std::string drawnName = "frames drawn in the " + scene + " when nothing moves";
    // False means there was nothing to start; the moving figure then becomes unmeasured, but the
    // still scene is measured all the same.
    const bool started = setMoving(true);
    // The scene as the player leaves it, its own loops (glows, banners, walkers) moving too.
    runtime.idle(0.5); // the first frames draw it whole
    const desktop::IdleCost asItStands = runtime.idle(seconds / 2);
    char standing[200];
    std::snprintf(standing, sizeof standing, "; with the %s's own loops moving too: %.1f %% core, %s",
                  scene.c_str(), coreShare(asItStands), idleNote(asItStands).c_str());
    // Built after the first measurement, which needs the scene's own loops running, and alive
    // until the function returns, so the last measurement has them held as well.
    HeldStill still(runtime.scene(), movingNode);
    if (!started || !movingNode) {
        Figure f{cpuName, 0, kIdleCoreShare, "% core"};
        f.measured = false;
        f.note = moving + " could not be started";
        out.push_back(f);
    } else {
        runtime.idle(0.5); // what holding the rest still changed is drawn
        const desktop::IdleCost c = runtime.idle(seconds);
        out.push_back({cpuName, coreShare(c), kIdleCoreShare, "% core", false, idleNote(c) + standing});
    }
    setMoving(false);
    runtime.idle(0.5); // what stopping changed is drawn
    const desktop::IdleCost nothing = runtime.idle(seconds / 2);
    // With a ceiling of 0, a single frame drawn whole or in part is a miss.
    out.push_back({drawnName, double(nothing.whole + nothing.part), 0, "frames", false, idleNote(nothing)});
    // Leaves the subtree moving again for whatever the caller measures next; the hold on the rest
    // ends on return.
    setMoving(true);
    return out;
}

std::vector<double> blendedScreens(desktop::Runtime& runtime, int frames) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i)
        ms.push_back(double(runtime.drawBlendedScreen().rasterMicros) / 1000);
    return ms;
}

Figure frameAgainstBlended(const std::string& scene, const std::vector<double>& frameMs,
                           const std::vector<double>& blendedMs) {
    const std::string name = "whole frame p99 against one full-screen blended picture, " + scene;
    const double frame = percentile(frameMs, 0.99), blended = percentile(blendedMs, 0.99);
    // Without blended samples the percentile is 0, so this also keeps the division below from
    // dividing by zero.
    if (frameMs.empty() || blended <= 0) {
        Figure f{name, 0, kFrameAgainstBlended, "x"};
        f.measured = false;
        f.note = "not measured";
        return f;
    }
    char note[128];
    std::snprintf(note, sizeof note, "frame p99 %.2f ms (median %.2f), picture p99 %.2f ms (median %.2f)",
                  frame, percentile(frameMs, 0.5), blended, percentile(blendedMs, 0.5));
    // A frame p99 of 6 ms over a picture p99 of 5 ms gives 1.2, within the 1.5 allowed. As a
    // ratio, it depends less on the machine's speed than the times do.
    return {name, frame / blended, kFrameAgainstBlended, "x", false, note};
}

Figure pixelsFilled(const std::string& scene, const std::vector<double>& screens) {
    const std::string name = "pixels filled by a whole frame, " + scene;
    char note[64];
    std::snprintf(note, sizeof note, "median %.2f screens", percentile(screens, 0.5));
    // A value of 1 is one screen's worth of pixels, so the 1.2 ceiling leaves a fifth of a screen
    // for overdraw in a frame that covers it all.
    return {name, percentile(screens, 0.99), kScreensPerFrame, "screens", false, note};
}

} // namespace bench
