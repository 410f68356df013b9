/*
 * Gives each test its own window, renderer and running scene. A test places its nodes, calls
 * render() and then looks up colours with at(). render() fills pixels, width and height, and at()
 * reads all three, so at() needs an earlier render() and shows the frame as it was then.
 */
#pragma once
// A hidden 360 x 640 window (half the design size) with a renderer, and pixel reads in design points.
#include "EngineFixture.h"

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"

#include <array>
#include <memory>

namespace engtest {

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        window = eng::Window::open({.title = "test", .width = 360, .height = 640, .visible = false}, &error);
        ASSERT_TRUE(window) << error;
        renderer = eng::Renderer::create();
        ASSERT_TRUE(renderer);
        renderer->setCounting(true);
        scene = runScene();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the scenes and what their nodes hold go before
        // the renderer, and the renderer before its window.
        eng::Director::get().reset();
        renderer.reset();
        window.reset();
        EngineTest::TearDown();
    }
    // Draws the running scene on black and keeps the pixels.
    void render() {
        int w = 0, h = 0;
        window->drawableSize(w, h);
        renderer->beginFrame(w, h, {0, 0, 0, 255});
        eng::Director::get().drawScene(*renderer);
        renderer->endFrame();
        pixels = renderer->readPixels(width, height);
    }
    // RGBA at a design point (y up).
    std::array<int, 4> at(float x, float y) const {
        // Rows are stored from the top, so y is flipped. In a 360 x 640 picture (201, 601) gives
        // pixel (100, 339).
        int px = int(x / 720 * float(width)), py = int((1280 - y) / 1280 * float(height));
        // The far edges fall one past the end, such as x = 720 giving 360, and are pulled back to
        // the last pixel.
        px = std::clamp(px, 0, width - 1);
        py = std::clamp(py, 0, height - 1);
        const uint8_t* p = &pixels[(size_t(py) * size_t(width) + size_t(px)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static eng::Ptr<eng::Texture> solid(int w, int h, eng::Color4 c) {
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i)
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        return eng::Texture::createFromPixels(w, h, std::move(px));
    }

    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;
    eng::Scene* scene = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

using Rgba = std::array<int, 4>;

} // namespace engtest
