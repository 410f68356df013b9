// What a frame costs the rasteriser: the pixels its triangles fill, overdraw and clipping included.
#include "RenderFixture.h"

#include "engine/render/Coverage.h"
#include "engine/render/Occlusion.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using engtest::RenderTest;

TEST(Coverage, ATriangleCountsOnlyWhatLiesInsideTheBox) {
    const Rect box({0, 0}, {100, 50});
    struct Case {
        const char* what;
        Vec2 a, b, c;
        float area;
    };
    const Case cases[] = {
        {"inside, anticlockwise", {10, 10}, {30, 10}, {10, 30}, 200},
        {"inside, clockwise", {10, 10}, {10, 30}, {30, 10}, 200},
        {"half past the right edge", {80, 0}, {120, 0}, {80, 40}, 800 - 200},
        {"wholly outside", {-50, -50}, {-10, -50}, {-50, -10}, 0},
        {"larger than the box on every side", {-1000, -1000}, {1000, -1000}, {0, 1000}, 5000},
        {"flat", {10, 10}, {20, 20}, {30, 30}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(clippedTriangleArea(c.a, c.b, c.c, box), c.area, 0.01f) << c.what;
}

namespace {
class Fill : public RenderTest {
protected:
    // The framebuffer is half the design size: a design point is a quarter of a pixel.
    static constexpr double kPixelsPerPoint = 0.25;
    double filled() const { return renderer->lastFrameStats().pixels; }
};
} // namespace

TEST_F(Fill, PixelsAreCountedOnScreenAsOftenAsTheyAreDrawn) {
    Ptr<Sprite> whole = Sprite::createWithTexture(solid(100, 100, {255, 0, 0, 255}));
    whole->setPosition(200, 200);
    scene->addChild(whole);
    Ptr<Sprite> halfOff = Sprite::createWithTexture(solid(100, 100, {0, 255, 0, 128}));
    halfOff->setPosition(0, 200); // half of it left of the screen
    scene->addChild(halfOff);
    Ptr<Sprite> over = Sprite::createWithTexture(solid(100, 100, {0, 0, 255, 128}));
    over->setPosition(200, 200); // right over the first: drawn twice there
    scene->addChild(over);
    render();
    EXPECT_NEAR(filled(), (10000 + 5000 + 10000) * kPixelsPerPoint, 1);
}

TEST_F(Fill, AClipCostsItsShapeAndItsContentButNoScreenSizedPass) {
    Ptr<DrawNode> mask = DrawNode::create();
    mask->drawSolidRect({100, 100}, {300, 200}, {1, 1, 1, 1}); // 200 x 100
    for (bool inverted : {false, true}) {
        scene->removeAllChildren();
        Ptr<ClippingNode> clip = ClippingNode::create(mask);
        clip->setInverted(inverted);
        Ptr<Sprite> content = Sprite::createWithTexture(solid(50, 50, {255, 0, 0, 255}));
        content->setPosition(150, 150);
        clip->addChild(content);
        scene->addChild(clip);
        render();
        EXPECT_NEAR(filled(), (20000 + 2500) * kPixelsPerPoint, 1) << (inverted ? "inverted" : "plain");
    }
}

namespace {
using renderdetail::QuadRef;
using renderdetail::trimHiddenQuads;
const Rect kScreen({0, 0}, {720, 1280});

// Appends an upright quad over `r` with texture coordinates 0..1 (v down), as drawQuad lays one out.
QuadRef quad(std::vector<Vertex>& verts, Rect r, uint32_t command, bool occluder) {
    QuadRef q;
    q.vertex = uint32_t(verts.size());
    q.command = command;
    q.occluder = occluder;
    verts.push_back({r.minX(), r.minY(), 255, 255, 255, 255, 0, 1});
    verts.push_back({r.maxX(), r.minY(), 255, 255, 255, 255, 1, 1});
    verts.push_back({r.minX(), r.maxY(), 255, 255, 255, 255, 0, 0});
    verts.push_back({r.maxX(), r.maxY(), 255, 255, 255, 255, 1, 0});
    return q;
}
Rect boundsOf(const std::vector<Vertex>& verts, const QuadRef& q) {
    Rect r;
    return renderdetail::uprightRect(&verts[q.vertex], r) ? r : Rect{};
}
} // namespace

TEST(Occlusion, AQuadLosesWhatAnOpaqueRectangleDrawnLaterCovers) {
    std::vector<Vertex> verts;
    // A background wider than the screen (a town dragged sideways), then a bar across the screen's top
    // made of a nine-slice's pieces (three rows of three).
    std::vector<QuadRef> quads{quad(verts, {-280, 0, 1280, 1280}, 0, true)};
    for (float y : {1110.f, 1150.f, 1240.f})
        for (float x : {0.f, 40.f, 680.f})
            quads.push_back(quad(verts, {x, y, x == 40 ? 640.f : 40.f, y == 1150 ? 90.f : 40.f}, 1, true));
    const QuadRef hidden = quad(verts, {100, 1200, 50, 50}, 0, false);       // under the bar, drawn before it
    const QuadRef above = quad(verts, {100, 1200, 50, 50}, 2, false);        // drawn after the bar
    const QuadRef clippedOut = quad(verts, {300, 1100, 100, 100}, 0, false); // reaches under it
    quads.insert(quads.end(), {hidden, above, clippedOut});
    const std::vector<uint32_t> rank{0, 1, 2};
    trimHiddenQuads(verts, quads, rank, kScreen);

    const Rect bg = boundsOf(verts, quads[0]);
    EXPECT_FLOAT_EQ(bg.maxY(), 1110) << "the background stops where the bar begins";
    EXPECT_FLOAT_EQ(bg.minY(), 0);
    // Its texture coordinates follow: the top edge now samples 1110/1280 of the way up.
    EXPECT_NEAR(verts[quads[0].vertex + 2].v, 1 - 1110.f / 1280, 1e-4);
    EXPECT_NEAR(verts[quads[0].vertex + 0].v, 1, 1e-4);
    EXPECT_NEAR(verts[quads[0].vertex + 0].u, 280.f / 1280, 1e-4) << "cut to the screen at the same time";
    EXPECT_EQ(boundsOf(verts, hidden).size.width, 0) << "wholly hidden: emptied";
    EXPECT_FLOAT_EQ(boundsOf(verts, above).size.height, 50) << "drawn after the bar: kept";
    const Rect cut = boundsOf(verts, clippedOut);
    EXPECT_FLOAT_EQ(cut.minY(), 1100);
    EXPECT_FLOAT_EQ(cut.maxY(), 1110);
}

TEST(Occlusion, RasterisingOrderDecidesAndSmallOrInnerCoversLeaveQuadsAlone) {
    std::vector<Vertex> verts;
    const QuadRef under = quad(verts, {0, 0, 300, 300}, 1, false);
    const QuadRef small = quad(verts, {0, 0, 120, 30}, 0, true);    // too small to be worth testing
    const QuadRef later = quad(verts, {0, 100, 300, 200}, 0, true); // queued first, rasterised last
    const QuadRef big = quad(verts, {400, 0, 300, 300}, 1, false);
    const QuadRef inner = quad(verts, {450, 100, 200, 100}, 2, true); // a hole would be needed
    std::vector<QuadRef> quads{under, small, later, big, inner};
    trimHiddenQuads(verts, quads, {2, 0, 1}, kScreen); // command 0 has the highest global z
    const Rect r = boundsOf(verts, under);
    EXPECT_FLOAT_EQ(r.minY(), 0) << "the small cover trims nothing";
    EXPECT_FLOAT_EQ(r.maxY(), 100) << "the cover rasterised later trims the top";
    EXPECT_FLOAT_EQ(boundsOf(verts, later).size.height, 200) << "nothing comes after it";
    EXPECT_FLOAT_EQ(boundsOf(verts, big).size.height, 300) << "covered only in its middle: kept whole";
}

TEST_F(Fill, WhatAnOpaqueBarHidesIsNotFilledAndThePictureStaysTheSame) {
    Ptr<Sprite> ground = Sprite::createWithTexture(solid(720, 1280, {0, 0, 255, 255}));
    ground->setPosition(360, 640);
    scene->addChild(ground);
    Ptr<Sprite> leaf = Sprite::createWithTexture(solid(64, 64, {0, 255, 0, 128}));
    leaf->setPosition(100, 1200);
    scene->addChild(leaf);
    Ptr<Sprite> bar = Sprite::createWithTexture(solid(72, 20, {255, 0, 0, 255}));
    bar->setScale(10);
    bar->setPosition(360, 1180); // 720 x 200 over the top
    scene->addChild(bar);
    render();
    const engtest::Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(at(100, 1200), red);
    EXPECT_EQ(at(100, 1070), blue);
    EXPECT_NEAR(filled(), (720 * 1080 + 720 * 200) * kPixelsPerPoint, 4)
        << "the leaf and the ground under the bar";

    // A bar that lets light through, or one clipped, hides nothing.
    bar->setOpacity(250);
    render();
    EXPECT_NEAR(filled(), (720 * 1280 + 64 * 64 + 720 * 200) * kPixelsPerPoint, 4);
    bar->setOpacity(255);
    bar->removeFromParent();
    Ptr<DrawNode> mask = DrawNode::create();
    mask->drawSolidRect({0, 1080}, {360, 1280}, {1, 1, 1, 1});
    Ptr<ClippingNode> clip = ClippingNode::create(mask);
    clip->addChild(bar);
    scene->addChild(clip);
    render();
    EXPECT_EQ(at(100, 1200), red);
    EXPECT_EQ(at(600, 1200), blue) << "outside the clip the ground shows";
}

TEST(Occlusion, ACoverInTheMiddleOfAQuadCutsItIntoTheBandsAroundIt) {
    std::vector<Vertex> verts;
    const QuadRef town = quad(verts, {0, 0, 720, 1280}, 0, false);
    const QuadRef window = quad(verts, {100, 300, 500, 600}, 1, true);
    std::vector<QuadRef> quads{town, window};
    std::vector<renderdetail::ExtraPiece> extras;
    const float saved = trimHiddenQuads(verts, quads, {0, 1}, kScreen, &extras);
    EXPECT_FLOAT_EQ(saved, 500 * 600);
    ASSERT_EQ(extras.size(), 3u) << "below, above, left and right of the window";
    float left = boundsOf(verts, town).size.width * boundsOf(verts, town).size.height;
    for (const auto& e : extras) {
        Rect r;
        ASSERT_TRUE(renderdetail::uprightRect(e.v, r));
        EXPECT_FALSE(r.intersects(Rect{101, 301, 498, 598})) << "no piece reaches under the window";
        left += r.size.width * r.size.height;
        // Texture coordinates follow the corners: u runs with x over the whole town.
        EXPECT_NEAR(e.v[0].u, e.v[0].x / 720, 1e-4);
        EXPECT_NEAR(e.v[0].v, 1 - e.v[0].y / 1280, 1e-4);
    }
    EXPECT_FLOAT_EQ(left, 720 * 1280 - 500 * 600);
    // Without room for pieces the quad is left whole, as before.
    std::vector<Vertex> again;
    std::vector<QuadRef> twice{quad(again, {0, 0, 720, 1280}, 0, false),
                               quad(again, {100, 300, 500, 600}, 1, true)};
    EXPECT_FLOAT_EQ(trimHiddenQuads(again, twice, {0, 1}, kScreen), 0);
}

TEST(Occlusion, TheCoversThatHideMostCutFirstWhenAQuadCanTakeOnlySoManyPieces) {
    // A card battle's field: its ground, a grid of cards over it, and a window over the middle drawn last.
    std::vector<Vertex> verts;
    std::vector<QuadRef> quads{quad(verts, {0, 0, 720, 1280}, 0, false)};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 6; ++col)
            quads.push_back(quad(verts, {10 + col * 120.f, 200 + row * 130.f, 100, 100}, 1, true));
    const Rect window{160, 400, 400, 400};
    quads.push_back(quad(verts, window, 2, true));
    std::vector<renderdetail::ExtraPiece> extras;
    const float saved = trimHiddenQuads(verts, quads, {0, 1, 2}, kScreen, &extras);
    EXPECT_GE(saved, window.size.width * window.size.height);
    std::vector<Rect> pieces{boundsOf(verts, quads[0])};
    for (const auto& e : extras) {
        Rect r;
        ASSERT_TRUE(renderdetail::uprightRect(e.v, r));
        pieces.push_back(r);
    }
    const Rect inside{window.minX() + 1, window.minY() + 1, window.size.width - 2, window.size.height - 2};
    for (const Rect& r : pieces)
        EXPECT_FALSE(r.intersects(inside)) << "no piece of the ground reaches under the window";
}

TEST(Occlusion, APictureOpaqueOnlyInsideHasACoreOffItsSoftEdge) {
    // 200 x 100: a transparent border of 10 pixels, then half-transparent ones, then opaque.
    std::vector<uint8_t> px(200 * 100 * 4, 255);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const int edge = std::min({x, y, 199 - x, 99 - y});
            px[size_t(y * 200 + x) * 4 + 3] = edge < 10 ? 0 : edge < 14 ? 128 : 255;
        }
    const renderdetail::TexBox core = renderdetail::opaqueCore(px.data(), 200, 100, 2, 64);
    EXPECT_NEAR(core.u0, 16.f / 200, 1e-6);
    EXPECT_NEAR(core.v0, 16.f / 100, 1e-6);
    EXPECT_NEAR(core.u1, 184.f / 200, 1e-6);
    EXPECT_NEAR(core.v1, 84.f / 100, 1e-6);
    EXPECT_TRUE(renderdetail::opaqueCore(px.data(), 200, 100, 2, 80).empty()) << "68 pixels high: too small";
}

TEST(Occlusion, APictureOfSeveralOpaquePartsHasACoreForEach) {
    // A hall of 200 x 180: a roof 120 wide over a base 180 wide, a clear gap between, clear around.
    std::vector<uint8_t> px(200 * 180 * 4, 0);
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                px[size_t(y * 200 + x) * 4 + 3] = 255;
    };
    fill(40, 10, 160, 70);  // roof
    fill(10, 90, 190, 170); // base
    const std::vector<renderdetail::TexBox> cores = renderdetail::opaqueCores(px.data(), 200, 180, 2, 24, 4);
    ASSERT_EQ(cores.size(), 2u) << "the base, then the roof; nothing else is opaque";
    EXPECT_NEAR(cores[0].u0, 12.f / 200, 1e-6);
    EXPECT_NEAR(cores[0].v1, 168.f / 180, 1e-6);
    EXPECT_NEAR(cores[1].u0, 42.f / 200, 1e-6);
    EXPECT_NEAR(cores[1].v0, 12.f / 180, 1e-6);
    EXPECT_NEAR(cores[1].u1, 158.f / 200, 1e-6);
    EXPECT_EQ(renderdetail::opaqueCores(px.data(), 200, 180, 2, 24, 1).size(), 1u) << "as many as asked";
    EXPECT_TRUE(renderdetail::opaqueCores(px.data(), 200, 180, 2, 80, 4).empty()) << "both too thin";
}

TEST_F(Fill, AWindowOpaqueInsideHidesTheTownUnderItsCoreAndThePictureStaysTheSame) {
    Ptr<Sprite> town = Sprite::createWithTexture(solid(720, 1280, {0, 0, 255, 255}));
    town->setPosition(360, 640);
    scene->addChild(town);
    // A window of 400 x 400 with a soft transparent rim of 20 pixels.
    std::vector<uint8_t> px;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const int edge = std::min({x, y, 399 - x, 399 - y});
            px.insert(px.end(), {255, 0, 0, uint8_t(edge < 20 ? 0 : 255)});
        }
    Ptr<Sprite> window = Sprite::createWithTexture(Texture::createFromPixels(400, 400, px));
    window->setPosition(360, 640);
    scene->addChild(window);
    render();
    const engtest::Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(at(360, 640), red);
    EXPECT_EQ(at(170, 640), blue) << "the rim lets the town through";
    EXPECT_EQ(at(100, 640), blue);
    EXPECT_EQ(at(360, 1000), blue);
    // The town less the core (the opaque 360 less a margin of 2 a side), and the window's visible part
    // (the opaque 360 and a pixel of the rim a side).
    EXPECT_NEAR(filled(), (720 * 1280 - 356 * 356 + 362 * 362) * kPixelsPerPoint, 40);
}

TEST_F(Fill, ADrawnOpaquePanelHidesWhatLiesUnderItAndKeepsTheOrderOfItsShapes) {
    Ptr<Sprite> ground = Sprite::createWithTexture(solid(720, 1280, {0, 0, 255, 255}));
    ground->setPosition(360, 640);
    scene->addChild(ground);
    // A panel as the card battle draws its cards: an edge, a triangle over it, a fill over both, and a
    // triangle again on top of the fill.
    Ptr<DrawNode> panel = DrawNode::create();
    panel->drawSolidRect({100, 100}, {500, 500}, {1, 0, 0, 1});
    panel->drawPolygon({{100, 100}, {140, 100}, {100, 140}}, {0, 1, 0, 1}, 0, {});
    panel->drawSolidRect({110, 110}, {490, 490}, {1, 1, 1, 1});
    panel->drawPolygon({{200, 200}, {300, 200}, {200, 300}}, {0, 0, 0, 1}, 0, {});
    scene->addChild(panel);
    render();
    const engtest::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255},
        black{0, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(at(104, 300), red) << "the edge";
    EXPECT_EQ(at(104, 104), green) << "the triangle over the edge";
    EXPECT_EQ(at(120, 120), white) << "the fill over the first triangle";
    EXPECT_EQ(at(220, 220), black) << "the last triangle over the fill";
    EXPECT_EQ(at(50, 50), blue);
    // The ground under the panel and the edge under the fill are not filled.
    const double uncovered = 720 * 1280 - 400 * 400, edge = 400 * 400 - 380 * 380;
    const double triangles = 40 * 40 / 2 + 100 * 100 / 2;
    EXPECT_NEAR(filled(), (uncovered + edge + 380 * 380 + triangles) * kPixelsPerPoint, 8);

    // Let through light, it hides nothing.
    panel->setOpacity(200);
    render();
    EXPECT_NEAR(filled(), (720 * 1280 + 400 * 400 + 380 * 380 + triangles) * kPixelsPerPoint, 8);
}
