// Drawing a busy window (a large background, many small pictures, labels with outlines, nine-slice
// panels and a clipped list) on the software GL of a headless run, at the design size.
// Run: SDL_VIDEODRIVER=offscreen build/release/bin/bench_RenderBench
#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {
using namespace eng;

// Four bytes a pixel: a 48 by 48 picture takes 9216.
Ptr<Texture> solid(int w, int h, Color4 c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return Texture::createFromPixels(w, h, std::move(px));
}

// Uses fixed positions and colours, so every run draws the same picture. Textures are created
// here, so a window has to be open already.
Ptr<Scene> busyWindow() {
    Ptr<Scene> scene = Scene::create();
    Ptr<Sprite> bg = Sprite::createWithTexture(solid(720, 1280, {40, 30, 20, 255}));
    bg->setPosition(360, 640);
    scene->addChild(bg);
    for (int i = 0; i < 8; ++i) { // panels
        Ptr<NineSlice> n = NineSlice::createWithSpriteFrame(
            SpriteFrame::createWhole(solid(48, 48, {241, 228, 198, 255})), {16, 16, 16, 16});
        // The 16 px corners of the 48 px picture keep their size; the parts between them stretch
        // to fill 320 by 100.
        n->setPreferredSize({320, 100});
        n->setPosition(float(180 + (i % 2) * 360), float(200 + (i / 2) * 140));
        scene->addChild(n);
    }
    // Scaled to 90 px but placed 66 apart, neighbours in a row overlap by 24 px.
    for (int i = 0; i < 20; ++i) { // large portraits: a texture (and a draw call) each
        Ptr<Sprite> s = Sprite::createWithTexture(solid(300, 300, {uint8_t(i * 10), 90, 160, 255}));
        s->setScale(0.3f);
        s->setPosition(float(60 + (i % 10) * 66), float(900 + (i / 10) * 100));
        scene->addChild(s);
    }
    // The 56 px icons stand 70 apart, which leaves gaps of 14. The green value ends at 237 and
    // fits its byte, so all 80 pictures differ.
    for (int i = 0; i < 80; ++i) { // icons: share the atlas
        Ptr<Sprite> s = Sprite::createWithTexture(solid(56, 56, {200, uint8_t(i * 3), 80, 255}));
        s->setPosition(float(40 + (i % 10) * 70), float(100 + (i / 10) * 60));
        scene->addChild(s);
    }
    // The number makes each string different. Three columns of ten rows reach from y 180 to 720,
    // across the panels and icons.
    for (int i = 0; i < 30; ++i) {
        Ptr<Label> l = Label::create("Guan Yu 关羽 Lv " + std::to_string(i), "Arial", 24);
        l->enableOutline({31, 26, 23, 255}, 2);
        l->setPosition(float(120 + (i % 3) * 240), float(180 + (i / 3) * 60));
        scene->addChild(l);
    }
    Ptr<DrawNode> mask = DrawNode::create();
    mask->drawSolidRect({60, 1080}, {660, 1240}, {1, 1, 1, 1});
    Ptr<ClippingNode> list = ClippingNode::create(mask);
    // Rows are placed from y 1060 to 1500 and the mask covers 1080 to 1240, so only rows 1 to 4
    // have their position inside it and the others give the clipping something to cut.
    for (int i = 0; i < 12; ++i) {
        Ptr<Label> row = Label::create("Row " + std::to_string(i), "Arial", 28);
        row->setPosition(360, float(1060 + i * 40));
        list->addChild(row);
    }
    scene->addChild(list);
    return scene;
}

void BM_DrawBusyWindow(benchmark::State& state) {
    std::string error;
    // The window comes first, because the renderer and the textures need its graphics context.
    auto window = Window::open({.title = "bench", .width = 720, .height = 1280, .visible = false}, &error);
    if (!window) return state.SkipWithError(error.c_str());
    auto renderer = Renderer::create();
    Ptr<Scene> scene = busyWindow();
    int w = 0, h = 0;
    window->drawableSize(w, h);
    // Drawing and presenting are timed; building the scene is not.
    for (auto _ : state) {
        renderer->beginFrame(w, h, {0, 0, 0, 255});
        scene->visit(*renderer, Affine::identity(), 0);
        renderer->endFrame();
        window->present();
    }
    // These are the counts of the last frame, not sums over the run, and are read before the
    // renderer is released.
    state.counters["draw_calls"] = renderer->lastFrameStats().drawCalls;
    state.counters["vertices"] = renderer->lastFrameStats().vertices;
    // The scene goes before the renderer, and the window, declared first, is destroyed after both.
    scene.reset();
    renderer.reset();
}
BENCHMARK(BM_DrawBusyWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The 0 keeps a driver that the environment already names. This has to run before a window is
    // opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Clears the director while main still runs, not during static destruction.
    Director::get().reset();
    return 0;
}
