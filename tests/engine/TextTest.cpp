/*
 * Checks how labels and rich text measure, wrap, shrink and draw, and how a glyph is grown by a
 * brush. The layout cases read sizes and line counts straight from the object, without rendering a
 * frame. The pixel cases put a label in the scene, call render() and then sample the frame with
 * at(), judging it by counts and thresholds instead of an exact image.
 */
#include "RenderFixture.h"

#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/text/RichText.h"

using namespace eng;
using engtest::EngineTest;
using engtest::RenderTest;

namespace {
class Text : public EngineTest {};
class TextPixels : public RenderTest {};

} // namespace

TEST_F(Text, WrapsEnglishAtSpacesChineseAnywhereAndLongWordsInside) {
    struct Case {
        const char* text;
        float width;
        // A lower bound, because the exact break points depend on the widths of the font's glyphs.
        int minLines;
    } cases[] = {
        {"Hold the pass until the third watch, then fall back to the river", 260, 3},
        {"三国英雄集结天下大势分久必合合久必分", 150, 3},
        {"Supercalifragilisticexpialidocious", 120, 2},
        {"one\ntwo\nthree", 0, 3},
    };
    for (const auto& c : cases) {
        Ptr<Label> l = Label::create(c.text, "Arial", 24, {c.width, 0});
        EXPECT_GE(l->getStringNumLines(), c.minLines) << c.text;
        // Width 0 sets no limit, so there is no box to compare with: the three lines of that case
        // come from its newlines alone.
        if (c.width > 0) {
            EXPECT_EQ(l->getContentSize().width, c.width) << c.text;
            EXPECT_LE(l->getTextSize().width, c.width) << c.text;
        }
        // Height 0 is free: it follows the lines.
        EXPECT_FLOAT_EQ(l->getContentSize().height, l->getLineHeight() * float(l->getStringNumLines()))
            << c.text;
    }
    Ptr<Label> single = Label::create("Short", "Verdana-Bold", 30);
    EXPECT_EQ(single->getStringNumLines(), 1);
    EXPECT_GT(single->getContentSize().width, 30); // known at once, before any drawing
}

TEST_F(Text, ShrinksToFitItsBoxAndKeepsTheBox) {
    Ptr<Label> l =
        Label::create("The whole army marches at dawn across the frozen river", "Arial", 40, {300, 60});
    // The text has to overflow first, or the height check after Shrink would pass without any
    // shrinking.
    EXPECT_GT(l->getTextSize().height, 60);
    l->setOverflow(Overflow::Shrink);
    EXPECT_LE(l->getTextSize().height, 60);
    EXPECT_LT(l->getFontSize(), 40.5f);
    EXPECT_EQ(l->getContentSize(), (Size{300, 60}));
}

TEST_F(TextPixels, TextDrawsInsideItsBoxWithOutlineAndShadow) {
    Ptr<Label> l = Label::create("Korvane 三国", "Arial", 48);
    l->setTextColor({255, 255, 255, 255});
    l->enableOutline({255, 0, 0, 255}, 3);
    l->setPosition(360, 640);
    scene->addChild(l);
    render();
    const Rect box = l->getBoundingBox();
    int bright = 0, red = 0, outside = 0;
    for (float y = 500; y < 780; y += 2)
        for (float x = 0; x < 720; x += 2) {
            auto p = at(x, y);
            bool inside = box.contains({x, y});
            // White counts as text and strong red with little green as outline. A blended edge
            // such as (120, 0, 0) is neither, but outside the box it still counts as a stray
            // pixel.
            if (p[0] > 200 && p[1] > 200) bright += inside;
            if (p[0] > 200 && p[1] < 60) red += inside;
            if (!inside && (p[0] > 40 || p[1] > 40)) ++outside;
        }
    EXPECT_GT(bright, 50);
    EXPECT_GT(red, 50);
    EXPECT_LT(outside, 10);
}

TEST(GlyphOutline, GrowsTheGlyphByARoundBrushOnEverySide) {
    // A 3 x 1 bar, half covered at its right end.
    std::vector<uint8_t> px(3 * 4, 255);
    px[2 * 4 + 3] = 128;
    Ptr<Texture> bar = Texture::createFromPixels(3, 1, px);
    Ptr<Texture> grown = text::grownGlyph(*bar, 2);
    ASSERT_TRUE(grown);
    // The brush adds its radius on both sides: 3 + 2 * 2 = 7 wide and 1 + 2 * 2 = 5 high. Bar
    // pixel (0, 0) therefore lands at (2, 2), and the half-covered one at (4, 2).
    ASSERT_EQ(grown->getWidth(), 7);
    ASSERT_EQ(grown->getHeight(), 5);
    const auto alpha = [&](int x, int y) { return int(grown->pixels()[size_t(y * 7 + x) * 4 + 3]); };
    const auto white = [&](int x, int y) { return grown->pixels()[size_t(y * 7 + x) * 4] == 255; };
    EXPECT_EQ(alpha(2, 2), 255) << "the glyph itself";
    EXPECT_EQ(alpha(2, 0), 255) << "two pixels above";
    EXPECT_EQ(alpha(0, 2), 255) << "two pixels to the left";
    // The corner is about 2.83 pixels from the nearest bar pixel, well past the radius of 2, while
    // (1, 0) is about 2.24 away and gets part of the rim.
    EXPECT_LT(alpha(0, 0), 64) << "the brush is round: no square corners";
    EXPECT_GT(alpha(1, 0), alpha(0, 0));
    EXPECT_LT(alpha(1, 0), 255) << "the rim is smoothed";
    // Only the half-covered pixel at (4, 2) is within reach here; the nearest full one, at (3, 2),
    // is three pixels away.
    EXPECT_EQ(alpha(6, 2), 128) << "a half-covered pixel grows half-covered";
    EXPECT_TRUE(white(0, 0) && white(6, 4));
    EXPECT_FALSE(text::grownGlyph(*bar, 0));
}

TEST_F(TextPixels, ABlurredShadowSpreadsFurtherThanASharpOne) {
    // Only the shadow shows: the text is black on black, the shadow white.
    const auto spread = [this](int blur) {
        Ptr<Label> l = Label::create("I", "Arial", 120);
        l->setTextColor({0, 0, 0, 255});
        l->enableShadow({255, 255, 255, 255}, {0, 0}, blur);
        l->setPosition(360, 640);
        // The label of the previous call must go, or its shadow would be counted in this
        // measurement too.
        scene->removeAllChildren();
        scene->addChild(l);
        render();
        int lit = 0, faint = 0;
        for (float x = 200; x < 520; x += 1) {
            const auto p = at(x, 640);
            lit += p[0] > 16;
            faint += p[0] > 16 && p[0] < 200;
        }
        return std::pair{lit, faint};
    };
    const auto [sharpLit, sharpFaint] = spread(0);
    const auto [softLit, softFaint] = spread(12);
    EXPECT_GT(sharpLit, 0);
    EXPECT_GT(softLit, sharpLit + 10); // it reaches past the glyph's edges
    EXPECT_GT(softFaint, sharpFaint);  // and fades there
}

TEST_F(Text, RichTextFlowsRunsAndWrapsInFixedSize) {
    Ptr<RichText> rich = RichText::create();
    rich->pushRun({.tag = 1, .color = {255, 0, 0}, .text = "Zhao Yun ", .size = 24});
    rich->pushRun({.tag = 2, .color = {0, 255, 0}, .opacity = 128, .text = "joins the vanguard", .size = 30});
    EXPECT_EQ(rich->getLineCount(), 1);
    const float oneLine = rich->getContentSize().width;
    EXPECT_GT(oneLine, 100);

    // At 0.6 of the measured width the runs cannot stay on one line: 300 would become 180, which
    // needs two.
    rich->setContentSize({oneLine * 0.6f, 200});
    rich->setFixedSize(true);
    EXPECT_EQ(rich->getLineCount(), 2);
    EXPECT_EQ(rich->getContentSize(), (Size{oneLine * 0.6f, 200}));
    for (auto& c : rich->getChildren())
        EXPECT_LE(c->getBoundingBox().maxX(), oneLine * 0.6f + 1);
    // What remains is the short first run, which fits the narrowed width again.
    rich->removeRunsByTag(2);
    EXPECT_EQ(rich->getLineCount(), 1);
}
