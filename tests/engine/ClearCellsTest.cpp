// Pictures clear in places are drawn as the rectangles that hold something: the same picture on screen,
// fewer pixels filled.
#include "RenderFixture.h"

#include "engine/render/ClearCells.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

using namespace eng;
using engtest::RenderTest;
using renderdetail::ClearCells;
using renderdetail::TexRect;

namespace {

// A picture of `side` texels whose middle square of `hole` texels is fully transparent, the rest a
// half-transparent red that darkens towards the right (so that a piece drawn from the wrong part of
// the picture shows).
std::vector<uint8_t> ring(int side, int hole) {
    std::vector<uint8_t> px;
    const int lo = (side - hole) / 2, hi = lo + hole;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool inside = x >= lo && x < hi && y >= lo && y < hi;
            px.insert(px.end(),
                      {uint8_t(255 - x * 200 / side), 0, uint8_t(y * 200 / side), uint8_t(inside ? 0 : 160)});
        }
    return px;
}

float area(const std::vector<TexRect>& rects) {
    float a = 0;
    for (const TexRect& r : rects)
        a += (r.u1 - r.u0) * (r.v1 - r.v0);
    return a;
}

// Draws the picture as one quad, as the renderer did before it cut pictures: the reference.
class WholeQuad : public Node {
public:
    WholeQuad(Ptr<Texture> t, Rect r) : _texture(std::move(t)), _rect(r) {}
    void draw(Renderer& renderer, const Affine& transform, uint32_t) override {
        Vertex v[4];
        const Vec2 corners[4] = {{_rect.minX(), _rect.minY()},
                                 {_rect.maxX(), _rect.minY()},
                                 {_rect.minX(), _rect.maxY()},
                                 {_rect.maxX(), _rect.maxY()}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = transform.apply(corners[i]);
            v[i] = {p.x, p.y, 255, 255, 255, 255, uvs[i].x, uvs[i].y};
        }
        static const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(_texture.get(), v, 4, quad, 6);
    }

private:
    Ptr<Texture> _texture;
    Rect _rect;
};

class ClearCellsDrawing : public RenderTest {};

} // namespace

TEST(ClearCells, OnlyCellsWithNothingInThemOrBesideThemAreClear) {
    const std::vector<uint8_t> px = ring(256, 128);
    const ClearCells cells = renderdetail::clearCells(px.data(), 256, 256);
    ASSERT_EQ(cells.cols, 16);
    ASSERT_EQ(cells.rows, 16);
    // The hole spans cells 4..11; the cells on its rim read a visible texel beside them.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ(cells.isClear(c, r), c >= 5 && c <= 10 && r >= 5 && r <= 10) << c << "," << r;

    // Nothing clear: nothing to keep.
    std::vector<uint8_t> solid(64 * 64 * 4, 200);
    EXPECT_TRUE(renderdetail::clearCells(solid.data(), 64, 64).empty());
}

TEST(ClearCells, TheRectanglesCoverEveryVisibleCellOfTheRangeOnce) {
    const std::vector<uint8_t> px = ring(256, 128);
    const ClearCells cells = renderdetail::clearCells(px.data(), 256, 256);
    std::vector<TexRect> rects;
    struct Case {
        const char* what;
        TexRect range;
        size_t count;
        float area;
    } cases[] = {
        // Above the hole, its two sides, below it.
        {"whole picture", {0, 0, 1, 1}, 4, 1 - 0.375f * 0.375f},
        {"left half", {0, 0, 0.5f, 1}, 3, 0.5f - 0.1875f * 0.375f},
        {"inside the hole", {0.35f, 0.35f, 0.6f, 0.6f}, 0, 0},
        {"a strip above the hole", {0.1f, 0.05f, 0.9f, 0.2f}, 1, 0.8f * 0.15f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(renderdetail::visibleRects(cells, c.range, rects)) << c.what;
        EXPECT_EQ(rects.size(), c.count) << c.what;
        EXPECT_NEAR(area(rects), c.area, 1e-4) << c.what;
        for (size_t i = 0; i < rects.size(); ++i) {
            const TexRect& r = rects[i];
            EXPECT_TRUE(r.u0 >= c.range.u0 && r.u1 <= c.range.u1 && r.v0 >= c.range.v0 && r.v1 <= c.range.v1)
                << c.what << ": inside the range";
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const TexRect& o = rects[j];
                EXPECT_FALSE(r.u0 < o.u1 && o.u0 < r.u1 && r.v0 < o.v1 && o.v0 < r.v1)
                    << c.what << ": overlap";
            }
        }
    }

    // A picture clear in every other cell (a dot in the middle of the others) would need too many
    // pieces: it is drawn whole.
    std::vector<uint8_t> checks;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool dot = (x / 8 + y / 8) % 2 == 0 && x % 8 >= 3 && x % 8 <= 4 && y % 8 >= 3 && y % 8 <= 4;
            checks.insert(checks.end(), {255, 255, 255, uint8_t(dot ? 255 : 0)});
        }
    const ClearCells ragged = renderdetail::clearCells(checks.data(), 128, 128);
    ASSERT_FALSE(ragged.empty());
    EXPECT_FALSE(renderdetail::visibleRects(ragged, {0, 0, 1, 1}, rects));
}

TEST_F(ClearCellsDrawing, APictureCutIntoItsVisibleRectanglesLooksTheSameAndFillsLess) {
    Ptr<Sprite> ground = Sprite::createWithTexture(solid(720, 1280, {40, 120, 200, 255}));
    ground->setPosition(360, 640);
    scene->addChild(ground);
    struct Case {
        const char* what;
        float scaleX, scaleY, rotation;
        bool fillsLess;
    } cases[] = {
        {"upright", 2.5f, 2.5f, 0, true},
        {"stretched and turned over", -2.0f, 3.5f, 0, true},
        {"rotated: drawn whole", 2.5f, 2.5f, 30, false},
    };
    for (const auto& c : cases) {
        auto frame = [&](Ptr<Node> node) {
            node->setPosition(360, 640);
            node->setScaleX(c.scaleX);
            node->setScaleY(c.scaleY);
            node->setRotation(c.rotation);
            scene->addChild(node);
            render();
            node->removeFromParent();
            return std::make_pair(pixels, renderer->lastFrameStats().pixels);
        };
        Ptr<Texture> picture = Texture::createFromPixels(256, 256, ring(256, 128));
        const auto [cut, cutFilled] = frame(Sprite::createWithTexture(picture));
        auto whole = eng::make<WholeQuad>(picture, Rect{-128, -128, 256, 256});
        const auto [reference, wholeFilled] = frame(whole);
        ASSERT_EQ(cut.size(), reference.size());
        size_t differing = 0;
        for (size_t i = 0; i < cut.size(); ++i)
            if (std::abs(int(cut[i]) - int(reference[i])) > 2) ++differing;
        EXPECT_EQ(differing, 0u) << c.what << ": the same picture";
        if (c.fillsLess)
            EXPECT_LT(cutFilled, wholeFilled - 0.1 * 256 * 256 * 2.5 * 2.5 / 4) << c.what;
        else
            EXPECT_NEAR(cutFilled, wholeFilled, 1) << c.what;
    }
}
