// Drawing a frame under a stopwatch: the benchmark's view of the renderer.
#include "desktop/RuntimeImpl.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <ctime>

namespace desktop {
namespace {
int64_t cpuMicros(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
int64_t threadCpuMicros() {
    return cpuMicros(CLOCK_THREAD_CPUTIME_ID);
}
// The rasteriser's threads count here too: this is the work a frame's pixels cost, which a busy
// machine spreads out in time but does not add to.
int64_t processCpuMicros() {
    return cpuMicros(CLOCK_PROCESS_CPUTIME_ID);
}
} // namespace

DrawCost Runtime::drawFrame() {
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration_cast<std::chrono::microseconds>(b - a).count();
    };
    Impl& m = *_impl;
    DrawCost cost;
    if (!m.renderer) return cost;
    int w = 0, h = 0;
    m.window->drawableSize(w, h);
    const Clock::time_point start = Clock::now();
    const int64_t processStart = processCpuMicros();
    m.renderer->beginFrame(w, h, {0, 0, 0, 255}); // the clear is rasterising too
    const Clock::time_point cleared = Clock::now();
    const int64_t processCleared = processCpuMicros();
    const int64_t cpuStart = threadCpuMicros();
    eng::Director::get().drawScene(*m.renderer);
    cost.listCpuMicros = threadCpuMicros() - cpuStart;
    const Clock::time_point listed = Clock::now();
    const int64_t processListed = processCpuMicros();
    m.renderer->endFrame();
    glFinish(); // software GL may still be filling pixels when the calls return
    const Clock::time_point done = Clock::now();
    cost.rasterCpuMicros = (processCleared - processStart) + (processCpuMicros() - processListed);
    cost.listMicros = micros(cleared, listed);
    cost.rasterMicros = micros(start, cleared) + micros(listed, done);
    cost.drawCalls = m.renderer->lastFrameStats().drawCalls;
    cost.pixels = m.renderer->lastFrameStats().pixels;
    return cost;
}

} // namespace desktop
