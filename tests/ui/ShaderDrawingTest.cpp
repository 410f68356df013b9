// The shader sprites drawn for real: which of them draw a second pass, and what the corner pass paints.
#include "UiFixture.h"

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "ui/shader/ShaderSprites.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

class ShaderDrawing : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        std::string error;
        window = eng::Window::open({.title = "test", .width = 360, .height = 640, .visible = false}, &error);
        ASSERT_TRUE(window) << error;
        renderer = eng::Renderer::create();
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        eng::Director::get().reset();
        renderer.reset();
        window.reset();
        UiFixture::TearDown();
    }
    // The draw calls of a frame showing only this sprite, at the middle of the screen.
    int drawCallsOf(eng::Ptr<eng::Sprite> sprite) {
        scene->removeAllChildren();
        sprite->setPosition(360, 640);
        scene->addChild(sprite);
        render();
        return renderer->lastFrameStats().drawCalls;
    }
    void render() {
        int w = 0, h = 0;
        window->drawableSize(w, h);
        renderer->beginFrame(w, h, {0, 0, 0, 255});
        eng::Director::get().drawScene(*renderer);
        renderer->endFrame();
        pixels = renderer->readPixels(width, height);
    }
    std::array<int, 4> at(float x, float y) const {
        const int px = std::clamp(int(x / 720 * float(width)), 0, width - 1);
        const int py = std::clamp(int((1280 - y) / 1280 * float(height)), 0, height - 1);
        const uint8_t* p = &pixels[(size_t(py) * size_t(width) + size_t(px)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

} // namespace

TEST_F(ShaderDrawing, ClipDrawsOnceTheOthersDrawASecondPass) {
    EXPECT_EQ(drawCallsOf(eng::Sprite::create("ui/star.png")), 1);
    EXPECT_EQ(drawCallsOf(ClippingShader::create("ui/star.png")), 1); // its own program alone
    EXPECT_EQ(drawCallsOf(HSLSprite::create("ui/star.png")), 2);
    EXPECT_EQ(drawCallsOf(ShaderSprite::create("ui/star.png")), 2);
    EXPECT_EQ(drawCallsOf(FilterSprite::create("ui/star.png")), 2);

    // The filter's pass multiplies the picture by red, green, blue and white corners.
    std::vector<uint8_t> white(200 * 200 * 4, 255);
    auto filter = FilterSprite::createWithTexture(eng::Texture::createFromPixels(200, 200, std::move(white)));
    ASSERT_TRUE(filter);
    drawCallsOf(filter);
    const auto bottomLeft = at(270, 550), topRight = at(450, 730);
    EXPECT_GT(bottomLeft[0], 200);
    EXPECT_LT(bottomLeft[1], 60);
    EXPECT_LT(bottomLeft[2], 60);
    EXPECT_GT(std::min({topRight[0], topRight[1], topRight[2]}), 200);
}
