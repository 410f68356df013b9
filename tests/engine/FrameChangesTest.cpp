// Frames that change nothing are not drawn; a frame that changed a part draws only that part, and the
// picture is the same as drawing the whole frame.
#include "RenderFixture.h"

#include "engine/actions/Interval.h"
#include "engine/render/Damage.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <cstdlib>
#include <functional>

using namespace eng;
using engtest::RenderTest;

namespace {

class FrameChanges : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer->setKeepsImage(true);
        // A scenery of its own colour, pictures over it, text, and a clip with content inside.
        scene->addChild(ColorLayer::create({40, 60, 80, 255}));
        for (int i = 0; i < 6; ++i) {
            Ptr<Sprite> s =
                Sprite::createWithTexture(solid(48, 48, {uint8_t(200 - i * 20), 90, uint8_t(i * 40), 255}));
            s->setPosition(100 + float(i) * 90, 900);
            sprites.push_back(s.get());
            scene->addChild(s);
        }
        Ptr<Label> l = Label::create("twelve", "Arial", 32);
        l->setPosition(360, 600);
        label = l.get();
        scene->addChild(l);
        Ptr<DrawNode> mask = DrawNode::create();
        mask->drawSolidRect({0, 0}, {200, 120}, {1, 1, 1, 1});
        stencil = mask.get();
        Ptr<ClippingNode> c = ClippingNode::create(mask);
        c->setPosition(60, 200);
        Ptr<Sprite> inside = Sprite::createWithTexture(solid(300, 300, {250, 220, 30, 255}));
        inside->setPosition(100, 60);
        c->addChild(inside);
        clip = c.get();
        scene->addChild(c);
    }
    FrameDrawn drawChanges() {
        int w = 0, h = 0;
        window->drawableSize(w, h);
        return Director::get().drawChanges(*renderer, w, h, {0, 0, 0, 255});
    }
    // The framebuffer after the frame that drew only what changed, and after drawing all of it again.
    void expectSameAsWhole(const std::string& what) {
        int w = 0, h = 0;
        const std::vector<uint8_t> kept = renderer->readPixels(w, h);
        window->drawableSize(w, h);
        Director::get().drawWhole(*renderer, w, h, {0, 0, 0, 255});
        const std::vector<uint8_t> whole = renderer->readPixels(w, h);
        ASSERT_EQ(kept.size(), whole.size());
        size_t differing = 0;
        for (size_t i = 0; i < kept.size(); ++i)
            if (std::abs(int(kept[i]) - int(whole[i])) > 2) ++differing;
        EXPECT_EQ(differing, 0u) << what << ": the kept picture and the whole frame differ";
    }
    std::vector<Sprite*> sprites;
    Label* label = nullptr;
    DrawNode* stencil = nullptr;
    ClippingNode* clip = nullptr;
};

} // namespace

TEST_F(FrameChanges, AnUnchangedFrameIsNotDrawnAndAChangedNodeIsDrawnAgainAloneAsTheWholeFrameWouldBe) {
    ASSERT_EQ(drawChanges(), FrameDrawn::Whole) << "the first frame has nothing to keep";
    const double screen = 720.0 * 1280.0 / 4; // the test's framebuffer is half the design size

    // Nothing marked: the scene is not even walked. Marked but the same: walked, nothing drawn.
    EXPECT_EQ(drawChanges(), FrameDrawn::Nothing);
    sprites[0]->setPosition(sprites[0]->getPosition()); // not a change
    EXPECT_EQ(drawChanges(), FrameDrawn::Nothing);
    Director::markChanged();
    EXPECT_EQ(drawChanges(), FrameDrawn::Nothing);
    EXPECT_EQ(Director::get().drawCounts().unmarked, 2u);
    EXPECT_EQ(Director::get().drawCounts().unchanged, 1u);

    struct Change {
        std::string what;
        std::function<void()> change;
        double mostFilled = 0.1; // screens
    };
    const std::vector<Change> changes = {
        {"moved", [&] { sprites[1]->setPosition(sprites[1]->getPositionX() + 7, 880); }},
        {"hidden", [&] { sprites[2]->setVisible(false); }},
        {"faded", [&] { sprites[3]->setOpacity(120); }},
        {"tinted",
         [&] {
             sprites[4]->setColor({255, 0, 0});
         }},
        {"turned", [&] { sprites[5]->setRotation(30); }},
        {"removed", [&] { sprites[0]->removeFromParent(); }},
        // Drawn in another order: what is drawn after it in the tree is drawn again too.
        {"brought over its neighbour",
         [&] {
             sprites[1]->setPosition(sprites[3]->getPosition() + Vec2{20, 10});
             sprites[1]->setLocalZOrder(5);
         },
         0.5},
        {"text changed", [&] { label->setString("eleven"); }},
        {"mask moved", [&] { stencil->setPosition(30, 20); }},
        // Its old and new places, each filled by the scenery, the shape and what it shows.
        {"clip moved", [&] { clip->setPosition(80, 240); }, 0.15},
        {"picture added",
         [&] {
             Ptr<Sprite> s = Sprite::createWithTexture(solid(40, 40, {10, 250, 10, 255}));
             s->setPosition(600, 300);
             scene->addChild(s);
         }},
    };
    for (const auto& [what, change, mostFilled] : changes) {
        change();
        EXPECT_TRUE(Director::hasChanges()) << what << " marks the frame";
        EXPECT_EQ(drawChanges(), FrameDrawn::Part) << what;
        const FrameStats stats = renderer->lastFrameStats();
        EXPECT_GE(stats.changedAreas, 1) << what;
        EXPECT_LT(stats.pixels, mostFilled * screen) << what << ": only the changed part is filled";
        expectSameAsWhole(what);
        EXPECT_EQ(drawChanges(), FrameDrawn::Nothing) << what << ", then nothing more";
    }

    // A change over most of the screen draws the whole frame.
    scene->getChildren().front()->setColor({200, 10, 10});
    EXPECT_EQ(drawChanges(), FrameDrawn::Whole);
}

TEST_F(FrameChanges, ActionsAndTimersMarkTheirFramesAndIdleFramesAreNotMarked) {
    drawChanges();
    frames(3);
    EXPECT_FALSE(Director::hasChanges()) << "nothing runs: nothing marked";
    EXPECT_EQ(drawChanges(), FrameDrawn::Nothing);

    sprites[0]->runAction(MoveBy::create(0.1f, {40, 0}));
    Director::get().resetDrawCounts();
    for (int i = 0; i < 6; ++i) {
        frames(1);
        drawChanges();
    }
    EXPECT_EQ(Director::get().drawCounts().part, 4u) << "a frame for each step of the move";
    EXPECT_EQ(Director::get().drawCounts().notDrawn(), 2u) << "then none";
    expectSameAsWhole("after the move");

    // A timer that changes nothing drawn is walked but not drawn.
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, 0, "idle");
    frames(1);
    EXPECT_TRUE(Director::hasChanges());
    EXPECT_EQ(drawChanges(), FrameDrawn::Nothing);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameChanges, WithoutAKeptPictureAChangedFrameIsDrawnWhole) {
    renderer->setKeepsImage(false);
    drawChanges();
    sprites[1]->setPositionX(300);
    EXPECT_EQ(drawChanges(), FrameDrawn::Whole);
    EXPECT_EQ(drawChanges(), FrameDrawn::Nothing) << "and an unchanged one still not at all";

    renderer->setKeepsImage(true);
    renderer->forgetImage();
    sprites[1]->setPositionX(320);
    EXPECT_EQ(drawChanges(), FrameDrawn::Whole) << "a lost picture is drawn again whole";
}

// Loops spread over the screen (a glow behind each building of the town) change every frame: each is
// drawn again in its own rectangle, and each rectangle only with the draws that reach it.
TEST_F(FrameChanges, ScatteredLoopsAreDrawnInTheirOwnRectanglesWithOnlyTheDrawsThatReachThem) {
    const Vec2 places[] = {{80, 100},  {640, 100},  {80, 1180}, {640, 1180},
                           {360, 100}, {360, 1180}, {40, 640},  {680, 640}};
    std::vector<Sprite*> glows;
    for (size_t i = 0; i < std::size(places); ++i) {
        Ptr<Sprite> s = Sprite::createWithTexture(solid(40, 40, {250, 200, 60, 255}));
        s->setPosition(places[i]);
        s->setGlobalZOrder(float(i + 1)); // each a command of its own
        glows.push_back(s.get());
        scene->addChild(s);
    }
    ASSERT_EQ(drawChanges(), FrameDrawn::Whole);
    const FrameStats whole = renderer->lastFrameStats();
    const double screen = 720.0 * 1280.0 / 4;
    for (int frame = 0; frame < 3; ++frame) {
        for (Sprite* g : glows)
            g->setOpacity(uint8_t(200 - 40 * frame));
        EXPECT_EQ(drawChanges(), FrameDrawn::Part) << "frame " << frame;
        const FrameStats stats = renderer->lastFrameStats();
        EXPECT_EQ(stats.changedAreas, int(std::size(places))) << "frame " << frame;
        EXPECT_LT(stats.pixels, 0.05 * screen) << "frame " << frame;
        expectSameAsWhole("glows pulsed");
    }
    glows[3]->setOpacity(255);
    EXPECT_EQ(drawChanges(), FrameDrawn::Part);
    // The scenery and the one glow; not the other pictures, the text or the clip.
    EXPECT_LT(renderer->lastFrameStats().vertices * 4, whole.vertices);
    expectSameAsWhole("one glow");
}

// A frame with more or fewer draws than the one before (a number that grew a digit, an effect that came
// or went) differs only where those draws are: what is drawn between them and another change further
// on, the same as before, is kept.
TEST_F(FrameChanges, DrawsPutInOrTakenAwayRedrawOnlyWhereTheyAre) {
    Ptr<Label> count = Label::create("7", "Arial", 32);
    count->setPosition(600, 1200);
    scene->addChild(count);
    Ptr<Node> effects = Node::create();
    scene->addChild(effects);
    // Cards over most of the screen, drawn after the number and the effects.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            Ptr<Sprite> card =
                Sprite::createWithTexture(solid(150, 190, {uint8_t(60 * col), 120, uint8_t(40 * row), 255}));
            card->setPosition(100 + float(col) * 170, 130 + float(row) * 205);
            scene->addChild(card);
        }
    // And a countdown over them that ticks with every change.
    Ptr<Label> countdown = Label::create("60", "Arial", 32);
    countdown->setPosition(360, 1240);
    scene->addChild(countdown);
    int seconds = 60;
    ASSERT_EQ(drawChanges(), FrameDrawn::Whole);
    const double screen = 720.0 * 1280.0 / 4;
    struct Change {
        std::string what;
        std::function<void()> change;
    };
    Sprite* effect = nullptr;
    const std::vector<Change> changes = {
        {"a digit more", [&] { count->setString("12"); }},
        {"three more", [&] { count->setString("1,024"); }},
        {"no digits", [&] { count->setString(""); }},
        {"an effect put in before the cards",
         [&] {
             Ptr<Sprite> s = Sprite::createWithTexture(solid(60, 60, {250, 250, 0, 200}));
             s->setPosition(80, 1200);
             effect = s.get();
             effects->addChild(s);
         }},
        {"and taken away", [&] { effect->removeFromParent(); }},
        {"a digit again", [&] { count->setString("3"); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        countdown->setString(std::to_string(--seconds));
        EXPECT_EQ(drawChanges(), FrameDrawn::Part) << what;
        EXPECT_LT(renderer->lastFrameStats().pixels, 0.05 * screen) << what << ": the cards are kept";
        expectSameAsWhole(what);
    }
}

TEST(Damage, ChangesAreJoinedOnlyWhereTheirHullAddsFewPixels) {
    // A town's pulsing glows, a short way apart in rows: one hull over them would be most of the screen.
    std::vector<Rect> glows;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            glows.push_back({10 + col * 250.f, 300 + row * 280.f, 200, 180});
    EXPECT_EQ(renderdetail::joinAreas(glows, 24).size(), glows.size());
    // The glyphs of a marquee, each at its old and new place: one strip.
    std::vector<Rect> glyphs;
    for (int i = 0; i < 30; ++i) {
        glyphs.push_back({100 + i * 16.f, 1100, 15, 30});
        glyphs.push_back({98 + i * 16.f, 1100, 15, 30});
    }
    const std::vector<Rect> strip = renderdetail::joinAreas(glyphs, 24);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_FLOAT_EQ(strip[0].minX(), 98);
    EXPECT_FLOAT_EQ(strip[0].maxX(), 100 + 29 * 16 + 15);
    // More than allowed: joined further, the glows of a row before the rows.
    const std::vector<Rect> rows = renderdetail::joinAreas(glows, 3);
    ASSERT_EQ(rows.size(), 3u);
    for (const Rect& r : rows)
        EXPECT_FLOAT_EQ(r.size.height, 180);
}
