// Pictures drawn at their own size on whole pixels show their texels as they are, sampled from the
// nearest one; the rest are filtered as before.
#include "RenderFixture.h"

#include "engine/render/TexelExact.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using engtest::RenderTest;

TEST(TexelExact, OnlyUnscaledUnturnedPicturesOnWholePixelsCount) {
    // A quad as drawQuad makes it: bottom-left, bottom-right, top-left, top-right.
    auto quad = [](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        std::array<Vertex, 4> q{};
        q[0] = {x0, y0, 255, 255, 255, 255, u0, v1};
        q[1] = {x1, y0, 255, 255, 255, 255, u1, v1};
        q[2] = {x0, y1, 255, 255, 255, 255, u0, v0};
        q[3] = {x1, y1, 255, 255, 255, 255, u1, v0};
        return q;
    };
    struct Case {
        const char* what;
        std::array<Vertex, 4> q;
        float scale; // framebuffer pixels per design point
        bool exact;
    };
    const Case cases[] = {
        {"its own size on whole pixels", quad(10, 20, 42, 52, 0, 0, 1, 1), 1, true},
        {"mirrored", quad(10, 20, 42, 52, 1, 0, 0, 1), 1, true},
        {"half a pixel off", quad(10.5f, 20, 42.5f, 52, 0, 0, 1, 1), 1, false},
        {"twice its size", quad(10, 20, 74, 84, 0, 0, 1, 1), 1, false},
        {"twice its size on a screen of half the design", quad(10, 20, 74, 84, 0, 0, 1, 1), 0.5f, true},
        {"a part starting on a whole texel", quad(0, 0, 16, 32, 0.5f, 0, 1, 1), 1, true},
        {"a part starting inside a texel", quad(0, 0, 16, 32, 0.49f, 0, 0.99f, 1), 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renderdetail::texelExact(c.q.data(), 4, 32, 32, c.scale, c.scale), c.exact) << c.what;
    std::array<Vertex, 4> turned = quad(10, 20, 42, 52, 0, 0, 1, 1);
    std::swap(turned[1].u, turned[2].u); // a quarter turn of the texture coordinates
    EXPECT_FALSE(renderdetail::texelExact(turned.data(), 4, 32, 32, 1, 1));
}

namespace {
// A picture of 8 x 8 texels, each of its own colour.
Ptr<Texture> checker() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px.insert(px.end(), {uint8_t(x * 30), uint8_t(y * 30), 128, 255});
    return Texture::createFromPixels(8, 8, std::move(px));
}
} // namespace

// The window is half the design size: a picture drawn twice its size is drawn at its own on screen.
TEST_F(RenderTest, APictureOnWholePixelsShowsItsTexelsAndOneBetweenPixelsIsFiltered) {
    Ptr<Sprite> exact = Sprite::createWithTexture(checker());
    exact->setScale(2);
    exact->setPosition(200, 600); // corners at (192, 592): whole pixels
    scene->addChild(exact);
    Ptr<Sprite> between = Sprite::createWithTexture(checker());
    between->setScale(2);
    between->setPosition(401, 600); // half a pixel off
    scene->addChild(between);
    Ptr<Sprite> again = Sprite::createWithTexture(checker());
    again->setScale(2);
    again->setPosition(200, 300);
    scene->addChild(again);
    render();
    // Sampling never costs a batch: the three share one draw call, the one between pixels filtering all.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
    int filtered = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // Texel rows run top-down; design y runs up.
            const engtest::Rgba texel{col * 30, (7 - row) * 30, 128, 255};
            EXPECT_EQ(at(192 + 2 * float(col) + 1, 592 + 2 * float(row) + 1), texel) << col << "," << row;
            EXPECT_EQ(at(192 + 2 * float(col) + 1, 292 + 2 * float(row) + 1), texel) << col << "," << row;
            filtered += at(393 + 2 * float(col) + 1, 592 + 2 * float(row) + 1) != texel;
        }
    EXPECT_GT(filtered, 32) << "a picture between pixels mixes its neighbouring texels";
}
