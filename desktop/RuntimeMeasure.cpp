// Drawing a frame under a stopwatch: the benchmark's view of the renderer.
#include "desktop/RuntimeImpl.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace desktop {
namespace {
// Reads the given CPU clock in whole microseconds: 2 s and 345678 ns give 2000345. The callers
// below use only the difference between two readings of the same clock.
int64_t cpuMicros(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
// Counts the calling thread alone, so what the rasteriser's threads do meanwhile stays out of the
// listing figure.
int64_t threadCpuMicros() {
    return cpuMicros(CLOCK_THREAD_CPUTIME_ID);
}
// The rasteriser's threads count here too: this is the work a frame's pixels cost, which a busy
// machine spreads out in time but does not add to.
int64_t processCpuMicros() {
    return cpuMicros(CLOCK_PROCESS_CPUTIME_ID);
}
} // namespace

// Draws the current scene in three timed stretches: beginFrame with its clear, drawScene, then
// endFrame with glFinish. The first and last add up to the raster cost, the middle one is the list
// cost. With marks at 0, 200, 1500 and 4000 microseconds, listMicros is 1300 and rasterMicros is
// 200 + 2500 = 2700. Nothing is presented here, and without a renderer the cost comes back with
// its defaults.
DrawCost Runtime::drawFrame(bool onlyChanges) {
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration_cast<std::chrono::microseconds>(b - a).count();
    };
    Impl& m = *_impl;
    DrawCost cost;
    if (!m.renderer) return cost;
    int w = 0, h = 0;
    m.window->drawableSize(w, h);
    m.renderer->setCounting(true);
    const Clock::time_point start = Clock::now();
    const int64_t processStart = processCpuMicros();
    m.renderer->beginFrame(w, h, {0, 0, 0, 255});
    const Clock::time_point cleared = Clock::now();
    const int64_t processCleared = processCpuMicros();
    const int64_t cpuStart = threadCpuMicros();
    eng::Director::get().drawScene(*m.renderer);
    cost.listCpuMicros = threadCpuMicros() - cpuStart;
    const Clock::time_point listed = Clock::now();
    const int64_t processListed = processCpuMicros();
    m.renderer->endFrame(onlyChanges); // the clear is rasterising too
    glFinish();                        // software GL may still be filling pixels when the calls return
    const Clock::time_point done = Clock::now();
    // Process time between the clear and the end of drawScene is left out, since listCpuMicros
    // covers that stretch with the thread's own clock.
    cost.rasterCpuMicros = (processCleared - processStart) + (processCpuMicros() - processListed);
    cost.listMicros = micros(cleared, listed);
    cost.rasterMicros = micros(start, cleared) + micros(listed, done);
    cost.drawCalls = m.renderer->lastFrameStats().drawCalls;
    cost.pixels = m.renderer->lastFrameStats().pixels;
    cost.endCpuMicros = int64_t(m.renderer->lastFrameStats().ownMicros);
    m.renderer->setCounting(false);
    return cost;
}

// Times a single quad of the design size with a half-transparent picture, without walking the
// scene, as a yardstick for plain blending. The picture is made on the first call, before the
// clock starts, and kept in the Impl for later calls. The list figures are not filled in.
DrawCost Runtime::drawBlendedScreen() {
    using Clock = std::chrono::steady_clock;
    Impl& m = *_impl;
    DrawCost cost;
    if (!m.renderer) return cost;
    if (!m.blendedScreen) {
        const eng::Size d = eng::Director::get().getWinSize();
        const int w = int(d.width), h = int(d.height);
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        // The first byte runs from 0 to 250 and starts again: pixel 250 gets 250, pixel 251 gets
        // 0. The fourth byte, 128 of 255, is what makes the picture half transparent.
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = uint8_t(i / 4 % 251), px[i + 1] = 120, px[i + 2] = 200, px[i + 3] = 128;
        }
        m.blendedScreen = eng::Texture::createFromPixels(w, h, std::move(px));
    }
    int w = 0, h = 0;
    m.window->drawableSize(w, h);
    const eng::Size d = eng::Director::get().getWinSize();
    m.renderer->setCounting(true);
    const Clock::time_point start = Clock::now();
    const int64_t processStart = processCpuMicros();
    m.renderer->beginFrame(w, h, {0, 0, 0, 255});
    m.renderer->drawQuad(m.blendedScreen.get(), eng::Affine::identity(), eng::Rect({0, 0}, d), {0, 0}, {1, 1},
                         {255, 255, 255, 255});
    m.renderer->endFrame();
    glFinish();
    cost.rasterMicros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    cost.rasterCpuMicros = processCpuMicros() - processStart;
    cost.drawCalls = m.renderer->lastFrameStats().drawCalls;
    cost.pixels = m.renderer->lastFrameStats().pixels;
    m.renderer->setCounting(false);
    // The framebuffer no longer shows the game's frame.
    m.renderer->forgetImage();
    return cost;
}

// Runs the game for about the given time at the director's pace and reports the CPU time of the
// whole process and how many frames were drawn whole, in part or not at all. The time is checked
// before the sleep, so the run can go over by an interval and a frame; cost.seconds holds the real
// length.
IdleCost Runtime::idle(double seconds) {
    using Clock = std::chrono::steady_clock;
    Impl& m = *_impl;
    IdleCost cost;
    eng::Director& director = eng::Director::get();
    const eng::Director::DrawCounts before = director.drawCounts();
    const Clock::time_point start = Clock::now();
    const int64_t cpuStart = processCpuMicros();
    const auto interval = std::chrono::microseconds(int64_t(director.getAnimationInterval() * 1e6));
    Clock::time_point due = start;
    while (Clock::now() - start < std::chrono::duration<double>(seconds) && !hasEnded()) {
        // Deadlines are counted from the start and not from the last wake-up, so a late frame does
        // not shift the later ones. When a deadline has already passed, the sleep returns at once
        // and the loop catches up.
        due += interval;
        std::this_thread::sleep_until(due);
        step(1);
        if (m.drawChanges()) {
            glFinish();
            m.window->present();
        }
    }
    cost.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    cost.cpuSeconds = double(processCpuMicros() - cpuStart) / 1e6;
    const eng::Director::DrawCounts& after = director.drawCounts();
    // The director's counts run on from earlier frames, so this run's share is the difference from
    // the copy taken at the start.
    cost.whole = after.whole - before.whole;
    cost.part = after.part - before.part;
    cost.notDrawn = after.notDrawn() - before.notDrawn();
    return cost;
}

} // namespace desktop
