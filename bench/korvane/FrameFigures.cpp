#include "FrameFigures.h"

#include "desktop/Runtime.h"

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
} // namespace

std::vector<Figure> idleFigures(desktop::Runtime& runtime, const std::string& scene,
                                const std::string& moving, double seconds,
                                const std::function<bool(bool)>& setMoving) {
    std::vector<Figure> out;
    const std::string cpuName = "idle in the " + scene + " with only " + moving + " moving, processor time";
    const std::string drawnName = "frames drawn in the " + scene + " when nothing moves";
    if (!setMoving(true)) {
        Figure f{cpuName, 0, kIdleCoreShare, "% core"};
        f.measured = false;
        f.note = moving + " could not be started";
        out.push_back(f);
    } else {
        runtime.idle(0.5); // the first frames draw it whole
        const desktop::IdleCost c = runtime.idle(seconds);
        out.push_back({cpuName, c.seconds > 0 ? 100 * c.cpuSeconds / c.seconds : 0, kIdleCoreShare, "% core",
                       false, idleNote(c)});
    }
    setMoving(false);
    runtime.idle(0.5); // what stopping changed is drawn
    const desktop::IdleCost still = runtime.idle(seconds / 2);
    out.push_back({drawnName, double(still.whole + still.part), 0, "frames", false, idleNote(still)});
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
    if (frameMs.empty() || blended <= 0) {
        Figure f{name, 0, kFrameAgainstBlended, "x"};
        f.measured = false;
        f.note = "not measured";
        return f;
    }
    char note[128];
    std::snprintf(note, sizeof note, "frame p99 %.2f ms (median %.2f), picture p99 %.2f ms (median %.2f)",
                  frame, percentile(frameMs, 0.5), blended, percentile(blendedMs, 0.5));
    return {name, frame / blended, kFrameAgainstBlended, "x", false, note};
}

Figure pixelsFilled(const std::string& scene, const std::vector<double>& screens) {
    const std::string name = "pixels filled by a whole frame, " + scene;
    char note[64];
    std::snprintf(note, sizeof note, "median %.2f screens", percentile(screens, 0.5));
    return {name, percentile(screens, 0.99), kScreensPerFrame, "screens", false, note};
}

} // namespace bench
