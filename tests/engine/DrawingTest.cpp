/*
 * Draws small scenes and reads single pixels back to check what clips, sprites, panels, text and
 * custom programs put on the screen. Coordinates are design units on a 720 x 1280 screen with the
 * origin at the bottom left, and black is what shows where nothing was drawn. A test fills the
 * scene, calls render() and then asks at(); a later change to the scene shows only after another
 * render(). Tests that need their own frame call beginFrame and endFrame themselves and fill
 * `pixels` from readPixels before using at(). Some also count draw calls, to see what was batched
 * or skipped.
 */
#include "RenderFixture.h"

#include "engine/actions/Interval.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Text.h"

#include <cstdlib>

using namespace eng;
using engtest::RenderTest;
using engtest::Rgba;

namespace {
class Drawing : public RenderTest {};

// Compares red, green and blue only; alpha is ignored. The tolerance takes up rounding in blending
// and sampling.
bool near(Rgba a, Rgba b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[size_t(i)] - b[size_t(i)]) > tolerance) return false;
    return true;
}
const Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
} // namespace

TEST_F(Drawing, ClippingShowsInsideTheStencilOrOutsideWhenInverted) {
    auto clipped = [&](bool inverted, float x) {
        Ptr<DrawNode> stencil = DrawNode::create();
        stencil->drawSolidRect({100, 100}, {300, 300}, {1, 1, 1, 1});
        Ptr<ClippingNode> clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        // Moves stencil and content together: at x = 360 the hole of the inverted clip lies at
        // 460..660, and its layer starts at 360, clear of the plain clip on the left.
        clip->setPositionX(x);
        clip->addChild(ColorLayer::create({255, 0, 0, 255}));
        return clip;
    };
    scene->addChild(clipped(false, 0));
    scene->addChild(clipped(true, 360)); // the inverted one, moved right by half the screen
    render();
    EXPECT_TRUE(near(at(200, 200), kRed)) << "inside the plain clip";
    EXPECT_TRUE(near(at(50, 50), kBlack)) << "outside the plain clip";
    EXPECT_TRUE(near(at(560, 200), kBlack)) << "inside the inverted clip";
    EXPECT_TRUE(near(at(700, 1000), kRed)) << "outside the inverted clip";
}

TEST_F(Drawing, AStencilMovesByItsActionsAndMayAlsoBeAChild) {
    Ptr<DrawNode> stencil = DrawNode::create();
    stencil->drawSolidRect({0, 0}, {100, 100}, {1, 1, 1, 1});
    Ptr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->addChild(ColorLayer::create({0, 0, 255, 255}));
    scene->addChild(clip);
    // The stencil is not a child of the clip here, yet its action has to be stepped like that of a
    // node in the tree.
    stencil->runAction(MoveTo::create(0.1f, {300, 300}));
    frames(10);
    render();
    EXPECT_TRUE(near(at(350, 350), kBlue)) << "moved with its action";
    EXPECT_TRUE(near(at(50, 50), kBlack)) << "left its old place";

    Ptr<DrawNode> shown = DrawNode::create();
    shown->drawSolidRect({0, 0}, {100, 100}, {1, 0, 0, 1});
    Ptr<ClippingNode> clip2 = ClippingNode::create(shown);
    // One node in two roles: its shape cuts the clip and its red is the content. With the clip at
    // (500, 900) the square shows at 500..600 by 900..1000.
    clip2->addChild(shown); // drawn as content too
    clip2->setPosition(500, 900);
    scene->addChild(clip2);
    render();
    EXPECT_TRUE(near(at(550, 950), kRed));
    EXPECT_TRUE(near(at(450, 950), kBlack));
}

TEST_F(Drawing, AlphaThresholdCutsTheStencilToItsOpaquePixels) {
    // Left half opaque, right half transparent.
    std::vector<uint8_t> px;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            px.insert(px.end(), {255, 255, 255, uint8_t(x < 32 ? 255 : 0)});
    Ptr<Sprite> mask = Sprite::createWithTexture(Texture::createFromPixels(64, 64, px));
    // 64 texels become 256 units centred on 360, so the mask spans 232..488 and its opaque half
    // ends at 360. The samples at 300 and 420 fall on either side of that edge.
    mask->setScale(4);
    mask->setPosition(360, 640);
    Ptr<ClippingNode> clip = ClippingNode::create(mask);
    // Alpha 255 passes the threshold and alpha 0 does not, so the transparent half of the quad
    // must not open the clip.
    clip->setAlphaThreshold(0.5f);
    clip->addChild(ColorLayer::create({0, 255, 0, 255}));
    scene->addChild(clip);
    render();
    EXPECT_TRUE(near(at(300, 640), kGreen));
    EXPECT_TRUE(near(at(420, 640), kBlack));
    EXPECT_TRUE(near(at(100, 100), kBlack));
}

TEST_F(Drawing, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 30 x 30: a blue border 10 wide around a red middle.
    std::vector<uint8_t> px;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            px.insert(px.end(), {uint8_t(border ? 0 : 255), 0, uint8_t(border ? 255 : 0), 255});
        }
    Ptr<NineSlice> panel = NineSlice::createWithSpriteFrame(
        SpriteFrame::createWhole(Texture::createFromPixels(30, 30, px)), {10, 10, 10, 10});
    // The panel covers 100..500 by 100..400 with borders still 10 wide. Stretched as a plain
    // picture, the borders would be 133 wide and 100 high, and the samples at y = 114 and y = 150
    // would be blue.
    panel->setPreferredSize({400, 300});
    // Anchored at its bottom left corner, so the position is where the border begins.
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    scene->addChild(panel);
    render();
    EXPECT_TRUE(near(at(104, 104), kBlue)) << "corner";
    EXPECT_TRUE(near(at(300, 104), kBlue)) << "bottom edge stays 10 high";
    EXPECT_TRUE(near(at(300, 150), kRed)) << "above the bottom edge";
    EXPECT_FALSE(near(at(300, 114), kBlue)) << "the edge does not stretch";
    EXPECT_TRUE(near(at(300, 250), kRed)) << "middle";
    // The right border is 490..500, so 496 lies inside it.
    EXPECT_TRUE(near(at(496, 250), kBlue)) << "right edge";
    EXPECT_TRUE(near(at(50, 50), kBlack)) << "outside";
}

TEST_F(Drawing, GreyUsesLumaWeightsKeepsAlphaAndOnlyThatSprite) {
    Ptr<Sprite> red = Sprite::createWithTexture(solid(100, 100, {255, 0, 0, 255}));
    red->setPosition(200, 640);
    red->setGrey(true);
    Ptr<Sprite> child = Sprite::createWithTexture(solid(40, 40, {0, 0, 255, 255}));
    // Child positions count from the parent's bottom left corner, so (50, 50) is the middle of the
    // red square, (200, 640) on the screen.
    child->setPosition(50, 50);
    red->addChild(child); // children keep their colours
    Ptr<Sprite> half = Sprite::createWithTexture(solid(100, 100, {0, 255, 0, 128}));
    half->setPosition(500, 640);
    half->setGrey(true);
    scene->addChild(red);
    scene->addChild(half);
    render();
    // The red square starts at (150, 590) and the child at (180, 620), so this point shows the
    // parent alone.
    Rgba grey = at(170, 610);
    // Red's weight is 0.2126, and 0.2126 * 255 is about 54; a plain average of the channels would
    // give 85.
    EXPECT_NEAR(grey[0], 54, 2);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_TRUE(near(at(200, 640), kBlue)) << "child not greyed";
    // Green's weight gives 182, and alpha 128 over black halves it to 91. Losing the alpha would
    // leave 182.
    EXPECT_NEAR(at(500, 640)[1], int(0.7152 * 255 * 128 / 255), 3) << "alpha kept";
}

TEST_F(Drawing, ProgressBarsAndRadialSweeps) {
    Ptr<ProgressTimer> bar =
        ProgressTimer::create(Sprite::createWithTexture(solid(200, 40, {255, 0, 0, 255})));
    bar->setType(ProgressTimer::Type::Bar);
    // The fill grows from the left edge, and the change rate below lets only the width follow the
    // percentage. The bar spans 260..460, so 25 percent fills 260..310 at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    bar->setPosition(360, 1000);
    Ptr<ProgressTimer> radial =
        ProgressTimer::create(Sprite::createWithTexture(solid(200, 200, {0, 0, 255, 255})));
    // No type is set, so this also checks that a timer sweeps radially by default. Its square is
    // 260..460 by 300..500, and only the part right of 360 and above 400 may show.
    radial->setPercentage(25); // the upper right quarter, clockwise from twelve
    radial->setPosition(360, 400);
    scene->addChild(bar);
    scene->addChild(radial);
    render();
    EXPECT_TRUE(near(at(280, 1000), kRed));
    EXPECT_TRUE(near(at(400, 1000), kBlack));
    EXPECT_TRUE(near(at(420, 460), kBlue));
    EXPECT_TRUE(near(at(300, 460), kBlack));
    EXPECT_TRUE(near(at(420, 340), kBlack));
}

TEST_F(Drawing, ManySmallPicturesShareOneDrawCall) {
    for (int i = 0; i < 40; ++i) {
        // Each width differs, so these are 40 separate textures, and one draw call is possible
        // only if they share storage. The largest red is 39 * 6 = 234, which still fits a byte.
        Ptr<Sprite> s = Sprite::createWithTexture(solid(32 + i, 32, {uint8_t(i * 6), 100, 200, 255}));
        s->setPosition(float(40 + (i % 8) * 80), float(200 + (i / 8) * 100));
        scene->addChild(s);
    }
    // A plain colour has no picture of its own and must join the same batch.
    scene->addChild(ColorLayer::create({0, 0, 0, 100}, 720, 100));
    render();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
    // 40 sprites and the layer need at least four vertices each; this rules out a low call count
    // won by dropping something.
    EXPECT_GE(renderer->lastFrameStats().vertices, 41 * 4);
}

TEST_F(Drawing, CustomProgramsGetTheirUniformsAndTheScreenshotRoundTrips) {
    Ptr<Program> p = Program::create(Program::stockVertexSourceNoProjection(), R"(precision mediump float;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; })");
    p->setUniform("u_color", Color4f{0, 1, 0, 1});
    // Corners go bottom left, bottom right, top left, top right. The quad covers the lower half,
    // so y = 100 is green and y = 1000 stays black.
    const Vec2 corners[4] = {{0, 0}, {720, 0}, {0, 640}, {720, 640}};
    int w = 0, h = 0;
    window->drawableSize(w, h);
    // The frame takes the window's drawable size in pixels, which need not equal the design size.
    renderer->beginFrame(w, h, {0, 0, 0, 255});
    renderer->drawCustomQuad(p, nullptr, corners);
    renderer->endFrame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->lastFrameStats().vertices, 4);
    pixels = renderer->readPixels(width, height);
    EXPECT_TRUE(near(at(100, 100), kGreen));
    EXPECT_TRUE(near(at(100, 1000), kBlack));

    const std::string file = ::testing::TempDir() + "shot.png";
    ASSERT_TRUE(Renderer::writePng(file, width, height, pixels));
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<uint8_t> bytes;
    // The character is kept in an int so that the byte 255 is not mistaken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;)
        bytes.push_back(uint8_t(c));
    std::fclose(f);
    Ptr<Texture> back = Texture::createFromEncoded(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getWidth(), width);
    // PNG loses nothing, so the bytes must match exactly, which also proves that writer and reader
    // agree on row and channel order.
    EXPECT_EQ(back->pixels(), pixels);
}

TEST_F(Drawing, MissingPicturesGiveNullSprites) {
    // A failed load gives an empty handle, so callers must test the result before using it.
    EXPECT_FALSE(Sprite::create("no/such/picture.png"));
    EXPECT_FALSE(NineSlice::create("no/such/picture.png"));
}

namespace {
// Draws a solid quad over its content rectangle with a program of its own, as shader sprites do.
class CustomQuadNode : public Node {
public:
    Ptr<Program> program;
    // Uses the transform handed in, so the quad follows the node's place in the tree, and passes
    // the corners in the order bottom left, bottom right, top left, top right. The test has to set
    // `program` and a content size; without a size the quad is empty.
    void draw(Renderer& r, const Affine& t, uint32_t) override {
        const Size& s = getContentSize();
        const Vec2 corners[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                                 t.apply({s.width, s.height})};
        r.drawCustomQuad(program, nullptr, corners);
    }
};
Ptr<Program> solidProgram(Color4f c) {
    Ptr<Program> p = Program::create(Program::stockVertexSource(), R"(precision mediump float;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; })");
    p->setUniform("u_color", c);
    return p;
}
} // namespace

TEST_F(Drawing, GlobalZOrdersDrawsAcrossTheTreeAndCustomQuadsSortWithBatchedDraws) {
    auto square = [&](Color4 c, Vec2 at, float globalZ) {
        Ptr<Sprite> s = Sprite::createWithTexture(solid(200, 200, c));
        s->setPosition(at);
        s->setGlobalZOrder(globalZ);
        scene->addChild(s);
    };
    // Red comes first in the tree but above blue by its global z, even from deep inside a subtree.
    Ptr<Node> holder = Node::create();
    // Puts the holder, and red inside it, before the other squares in tree order, so only the
    // global z can bring red to the top.
    holder->setLocalZOrder(-5);
    scene->addChild(holder);
    Ptr<Sprite> red = Sprite::createWithTexture(solid(200, 200, {255, 0, 0, 255}));
    red->setPosition(200, 300);
    red->setGlobalZOrder(1);
    holder->addChild(red);
    square({0, 0, 255, 255}, {200, 300}, 0);

    // A custom quad at z -1, last in the tree, goes under an ordinary sprite drawn before it...
    square({0, 0, 255, 255}, {500, 300}, 0);
    auto under = createNode<CustomQuadNode>();
    under->program = solidProgram({0, 1, 0, 1});
    under->setContentSize({100, 100});
    // The quad covers 550..650 by 350..450 and the blue square ends at (600, 400). They share the
    // corner sampled at (575, 375), while (625, 425) lies outside the blue.
    under->setPosition(550, 350);
    under->setGlobalZOrder(-1);
    scene->addChild(under);
    // ...and one at z 2, first in the tree, over a sprite at z 1.
    auto over = createNode<CustomQuadNode>();
    over->program = solidProgram({0, 1, 0, 1});
    over->setContentSize({100, 100});
    over->setPosition(150, 850);
    over->setGlobalZOrder(2);
    scene->addChild(over, -10);
    square({255, 0, 0, 255}, {200, 900}, 1);

    // A routine of the caller's own is run in its place too.
    square({0, 0, 255, 255}, {500, 900}, 3);
    // The routine below captures this handle by reference and may run as late as endFrame, so it
    // has to live in the test's own scope.
    Ptr<Program> yellow = solidProgram({1, 1, 0, 1});
    int w = 0, h = 0;
    window->drawableSize(w, h);
    // The frame is opened by hand because the routine must be queued between beginFrame and the
    // scene's own draws.
    renderer->beginFrame(w, h, {0, 0, 0, 255});
    renderer->setGlobalZ(4); // queued before the scene, drawn after the sprite at z 3
    renderer->addCustomCommand([&](Renderer& r) {
        const Vec2 corners[4] = {{450, 850}, {550, 850}, {450, 950}, {550, 950}};
        r.drawCustomQuad(yellow, nullptr, corners);
    });
    // Back to 0 before the scene is queued, so that z 4 belongs to the routine alone.
    renderer->setGlobalZ(0);
    Director::get().drawScene(*renderer);
    renderer->endFrame();
    pixels = renderer->readPixels(width, height);

    EXPECT_TRUE(near(at(200, 300), kRed)) << "global z 1 over 0 whatever the tree says";
    EXPECT_TRUE(near(at(575, 375), kBlue)) << "custom quad at z -1 under the sprite";
    EXPECT_TRUE(near(at(625, 425), kGreen)) << "but drawn where nothing covers it";
    EXPECT_TRUE(near(at(180, 880), kGreen)) << "custom quad at z 2 over the z 1 sprite";
    EXPECT_TRUE(near(at(500, 900), Rgba{255, 255, 0, 255})) << "routine at z 4 over the z 3 sprite";
    // Inside the blue square, 400..600 by 800..1000, but outside the routine's quad, which ends at
    // (550, 950).
    EXPECT_TRUE(near(at(580, 980), kBlue));
}

TEST_F(Drawing, ClippedContentStaysInsideItsMaskWhateverItsGlobalZ) {
    Ptr<DrawNode> stencil = DrawNode::create();
    stencil->drawSolidRect({100, 100}, {300, 300}, {1, 1, 1, 1});
    Ptr<ClippingNode> clip = ClippingNode::create(stencil);
    Ptr<ColorLayer> inside = ColorLayer::create({255, 0, 0, 255});
    // Inside a clip the global z must not lift a child out of the group. Sorted on its own at z 5,
    // the red would escape the mask and also cover the blue square added later.
    inside->setGlobalZOrder(5);
    clip->addChild(inside);
    scene->addChild(clip);
    Ptr<Sprite> later = Sprite::createWithTexture(solid(100, 100, {0, 0, 255, 255}));
    later->setPosition(150, 150);
    scene->addChild(later);
    render();
    EXPECT_TRUE(near(at(250, 250), kRed));
    EXPECT_TRUE(near(at(50, 50), kBlack)) << "outside the mask";
    EXPECT_TRUE(near(at(120, 120), kBlue)) << "the clip draws at its own z, under what follows it";
}

TEST_F(Drawing, APushedTransitionDrawsTheCoveredSceneUnderItsOwnUntilItFinishes) {
    scene->addChild(ColorLayer::create({255, 0, 0, 255}));
    Ptr<Scene> incoming = Scene::create();
    incoming->addChild(ColorLayer::create({0, 255, 0, 255}, 720, 300));
    Ptr<TransitionScene> transition(new TransitionScene);
    // init has to succeed before the duration and incoming scene are set; && keeps that order and
    // stops at a failure. Even with a duration of 0 the transition stays up until finish() is
    // called below.
    ASSERT_TRUE(transition->init() && transition->initWithDuration(0, incoming));
    transition->addChild(ColorLayer::create({0, 0, 255, 255}, 360, 1280)); // its own animation, left half
    Director::get().pushScene(transition);
    // Gives the director frames in which to make the pushed scene the running one before anything
    // is drawn.
    frames(2);
    render();
    EXPECT_TRUE(near(at(200, 640), kBlue)) << "the transition's own children";
    EXPECT_TRUE(near(at(540, 640), kRed)) << "the covered scene shows under them";
    transition->finish();
    frames(1);
    render();
    EXPECT_TRUE(near(at(540, 100), kGreen)) << "the incoming scene after the finish";
    // The green layer is only 300 high, so here the incoming scene is empty; red would mean that
    // the covered scene is still being drawn.
    EXPECT_TRUE(near(at(540, 640), kBlack)) << "the covered scene stays on the stack, not on screen";
    // The covered scene and the incoming one: the incoming scene takes the transition's place and
    // does not go on top of it.
    EXPECT_EQ(Director::get().getSceneCount(), 2u);
}

namespace {
// A picture transparent but for one red block, pixels [x0, x1) x [y0, y1) counted from the top left.
Ptr<Texture> blockPicture(int w, int h, int x0, int y0, int x1, int y1) {
    // Starts fully transparent, so an empty block, as in 0, 0, 0, 0, leaves a picture with nothing
    // to see.
    std::vector<uint8_t> px(size_t(w * h * 4), 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Four bytes a pixel, row after row from the top. Only red and alpha are written
            // below; green and blue stay 0.
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = 255, p[3] = 255;
        }
    return Texture::createFromPixels(w, h, std::move(px));
}
} // namespace

TEST_F(Drawing, LargeMostlyTransparentPicturesKeepTheirPixelsWhereTheyWere) {
    // 400 x 400 centred at (360, 640): the block is the top-right corner, design (460..560, 740..840).
    Ptr<Texture> picture = blockPicture(400, 400, 300, 0, 400, 100);
    Ptr<Sprite> plain = Sprite::createWithTexture(picture);
    plain->setPosition(360, 640);
    scene->addChild(plain);
    render();
    EXPECT_TRUE(near(at(510, 790), kRed));
    // Five units left of the block, and the next sample is five below it: a picture trimmed to its
    // visible part but put back slightly off, or stretched to the full size, would show here.
    EXPECT_TRUE(near(at(455, 790), kBlack));
    EXPECT_TRUE(near(at(510, 735), kBlack));
    EXPECT_TRUE(near(at(360, 640), kBlack));
    plain->setFlippedX(true); // the block goes to the top-left corner
    plain->setFlippedY(true); // and then to the bottom-left
    render();
    // Mirrored about the centre (360, 640), the block moves from 460..560 by 740..840 to 160..260
    // by 440..540, and this is its middle.
    EXPECT_TRUE(near(at(210, 490), kRed));
    EXPECT_TRUE(near(at(510, 790), kBlack));
    plain->setScale(2, 0.5f); // 800 x 200 from (-40, 540): the block at (-40..160, 540..590)
    render();
    EXPECT_TRUE(near(at(100, 560), kRed));
    // Both flips are still on. The samples sit just above the block's top at 590 and right of its
    // edge at 160.
    EXPECT_TRUE(near(at(100, 600), kBlack));
    EXPECT_TRUE(near(at(200, 560), kBlack));

    // A fully transparent picture, of any size, costs no draw at all.
    plain->removeFromParent();
    Ptr<Sprite> blank = Sprite::createWithTexture(blockPicture(8, 8, 0, 0, 0, 0));
    blank->setPosition(360, 640);
    scene->addChild(blank);
    render();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0);
}

TEST_F(Drawing, AnOpaquePictureFillingTheScreenHidesWhatLiesUnderItButNotInsideAClip) {
    Ptr<Sprite> under = Sprite::createWithTexture(solid(100, 100, {255, 0, 0, 255}));
    under->setPosition(200, 200);
    scene->addChild(under);
    Ptr<Sprite> cover = Sprite::createWithTexture(solid(360, 640, {0, 255, 0, 255}));
    // 360 x 640 grows to 738 x 1312, reaching from -9 to 729 across and from -16 to 1296 up, so no
    // strip of the screen is left open.
    cover->setScale(2.05f); // past every edge
    cover->setPosition(360, 640);
    scene->addChild(cover);
    Ptr<Sprite> over = Sprite::createWithTexture(solid(100, 100, {0, 0, 255, 255}));
    over->setPosition(500, 500);
    scene->addChild(over);
    render();
    EXPECT_TRUE(near(at(200, 200), kGreen));
    EXPECT_TRUE(near(at(500, 500), kBlue));
    // The two calls are the cover and the blue square over it; drawing the hidden red square would
    // add a third.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2) << "what lies under the cover is not drawn";

    // Clipped, the same picture covers only its mask: what lies under it elsewhere shows.
    cover->removeFromParent();
    Ptr<DrawNode> mask = DrawNode::create();
    mask->drawSolidRect({400, 0}, {720, 1280}, {1, 1, 1, 1});
    Ptr<ClippingNode> clip = ClippingNode::create(mask);
    // The handle kept the sprite alive after its removal, with scale and position unchanged. It
    // still reaches past the screen, but only the mask's area, from x = 400 rightwards, may count
    // as covered.
    clip->addChild(cover);
    scene->addChild(clip);
    render();
    EXPECT_TRUE(near(at(200, 200), kRed));
    EXPECT_TRUE(near(at(600, 200), kGreen));
}

TEST_F(Drawing, BlackTextDrawsBlackOnALightPlate) {
    // On a white plate the darkest pixel inside the text's box is the glyph colour.
    Ptr<Sprite> plate = Sprite::createWithTexture(solid(720, 400, {255, 255, 255, 255}));
    plate->setPosition(360, 640);
    scene->addChild(plate);
    // Renders first, so the pixels belong to the text now in the scene. The bounding box is in the
    // parent's space, and with the scene as parent its coordinates can go straight to at().
    const auto darkest = [this](Text* t) {
        render();
        const Rect box = t->getBoundingBox();
        Rgba least{255, 255, 255, 255};
        for (float y = box.minY(); y < box.maxY(); y += 1)
            for (float x = box.minX(); x < box.maxX(); x += 1) {
                const Rgba p = at(x, y);
                // Darkness is the sum of the three channels. On a tie the earlier pixel stays, and
                // an empty box would return the white it began with.
                if (p[0] + p[1] + p[2] < least[0] + least[1] + least[2]) least = p;
            }
        return least;
    };
    struct Case {
        const char* what;
        Color4 colour;
        bool hadShadow;
    } cases[] = {
        {"black", {0, 0, 0, 255}, false},
        {"black after a shadow was taken off", {0, 0, 0, 255}, true},
        {"ink", {31, 26, 23, 255}, false},
        {"blue", {0, 0, 255, 255}, false},
    };
    for (const auto& c : cases) {
        Ptr<Text> t = Text::create("Rank 1", "Arial", 60);
        // The shadow is switched on and off before the first draw; nothing of its grey or of the
        // state it set may reach the black glyphs.
        if (c.hadShadow) t->enableShadow({110, 110, 110, 255}, {2, -2});
        if (c.hadShadow) t->disableEffect();
        t->setTextColor(c.colour);
        t->setAnchorPoint({0.5f, 0.5f});
        t->setPosition(360, 640);
        scene->addChild(t);
        const Rgba p = darkest(t.get());
        // Only upper limits are needed, since edge pixels mix with the white plate and get
        // lighter. Ink may thus read up to 39, 34, 31.
        EXPECT_LE(p[0], c.colour.r + 8) << c.what;
        EXPECT_LE(p[1], c.colour.g + 8) << c.what;
        EXPECT_LE(p[2], c.colour.b + 8) << c.what;
        // Taken out before the next case, whose text stands in the same place and would be
        // measured together with this one.
        t->removeFromParent();
    }
}
