/*
 * Turns a string into lines of placed glyphs and draws them as textured quads. Setters that affect
 * measurements run relayout, which rebuilds the shared Layout and sets the content size; colour,
 * alignment and effect setters only mark the node as changed, because draw reads those fields
 * afresh. Lines are stored unaligned, starting at x 0, and draw moves them into the box. Both
 * relayout and draw take a separate, shorter path when a character-map picture is set.
 */
#include "engine/text/Label.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Shrinking stops here even if the text still does not fit, and a label whose own size is 8 or
// less is never shrunk.
constexpr float kMinShrinkSize = 8;

// Characters a line may not start with (closing punctuation), so a break moves before the word.
bool noLineStart(char32_t c) {
    static const std::u32string kClosing = U"，。！？、；：）》」』】〉,.!?;:)]}";
    return kClosing.find(c) != std::u32string::npos;
}

struct Placed {
    char32_t ch;
    float x; // pen position within the line, design points
};
struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
};
} // namespace

// Result of the last relayout, read by draw and the size getters. Character-map labels fill in
// only the lines, line height and text size; the font fields keep their defaults.
struct Label::Layout {
    std::vector<Line> lines;
    float fontSize = 0;   // after shrinking
    float lineHeight = 0; // design points
    float ascent = 0;
    float textWidth = 0, textHeight = 0;
    int font = -1;
};

Label::Label() : _layout(std::make_unique<Layout>()) {}
Label::~Label() = default;

Ptr<Label> Label::create(std::string text, std::string font, float size, Size dimensions, HAlign h,
                         VAlign v) {
    Ptr<Label> l(new Label);
    if (!l->init()) return nullptr;
    l->setAnchorPoint({0.5f, 0.5f});
    l->setCascadeColorEnabled(true);
    l->_text = std::move(text);
    l->_font = std::move(font);
    // The fields are set directly so that the text is laid out once, at the end, and not once per
    // setter.
    l->_size = size > 0 ? size : 20;
    l->_dimensions = dimensions;
    l->_hAlign = h;
    l->_vAlign = v;
    l->relayout();
    return l;
}

Ptr<Label> Label::createWithCharMap(std::string text, std::string picture, int itemW, int itemH,
                                    int startChar) {
    // Cell sizes must be above zero because draw divides the picture's width by the cell width.
    if (itemW <= 0 || itemH <= 0 || !TextureCache::get().load(picture)) return nullptr;
    Ptr<Label> l(new Label);
    if (!l->init()) return nullptr;
    l->setAnchorPoint({0.5f, 0.5f});
    l->_text = std::move(text);
    l->_charMap = std::move(picture);
    l->_itemW = itemW;
    l->_itemH = itemH;
    l->_startChar = startChar;
    l->relayout();
    return l;
}

void Label::setString(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    relayout();
}
void Label::setFont(std::string font) {
    _font = std::move(font);
    relayout();
}
void Label::setFontSize(float size) {
    // A size of zero or less keeps the old one, so _size stays positive; relayout divides by it.
    _size = size > 0 ? size : _size;
    relayout();
}
void Label::setTextColor(Color4 color) {
    _textColor = color;
    markChanged();
}
void Label::setDimensions(float w, float h) {
    // Negative values become 0, which means no limit in that direction.
    _dimensions = {std::max(0.0f, w), std::max(0.0f, h)};
    relayout();
}
void Label::setAlignment(HAlign h, VAlign v) {
    _hAlign = h;
    _vAlign = v;
    // No new layout is needed: draw computes each line's offset from the stored widths.
    markChanged();
}
void Label::setOverflow(Overflow o) {
    _overflow = o;
    relayout();
}
void Label::setLineSpacing(float s) {
    _lineSpacing = s;
    relayout();
}
void Label::setLineHeight(float h) {
    _lineHeight = h;
    relayout();
}
float Label::getLineHeight() const {
    // This is the height in use, with line spacing and any shrinking included, so it can differ
    // from the value given to setLineHeight.
    return _layout->lineHeight;
}
int Label::getStringNumLines() const {
    return int(_layout->lines.size());
}
Size Label::getTextSize() const {
    return {_layout->textWidth, _layout->textHeight};
}

void Label::enableOutline(Color4 color, int width) {
    _outlineColor = color;
    _outlineWidth = std::max(0, width);
    markChanged();
}
void Label::enableShadow(Color4 color, Vec2 offset, int blur) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = std::max(0, blur);
    markChanged();
}
void Label::disableEffects() {
    _shadow = false;
    _outlineWidth = 0;
    markChanged();
}

void Label::setContentSize(Size s) {
    // This leaves _dimensions alone, so the wrap width stays as it was and the next relayout sets
    // the content size again.
    Node::setContentSize(s);
}
void Label::onLookChanged() {}

// Measures the text and fills the Layout. With a font it wraps greedily in one pass over the
// characters, and repeats the whole pass at smaller sizes when the overflow mode is Shrink.
void Label::relayout() {
    markChanged();
    Layout& L = *_layout;
    L.lines.clear();
    const std::u32string text = text::decodeUtf8(_text);

    if (!_charMap.empty()) {
        Line line;
        for (char32_t c : text) {
            // Character maps have a single line, so newlines are dropped. That line exists even
            // for empty text, and draw relies on it when it reads lines[0].
            if (c == U'\n') continue;
            line.glyphs.push_back({c, line.width});
            line.width += float(_itemW);
        }
        L.lines.push_back(std::move(line));
        L.lineHeight = float(_itemH);
        L.textWidth = L.lines[0].width;
        L.textHeight = float(_itemH);
        setContentSize({L.textWidth, L.textHeight});
        return;
    }

    auto& fonts = text::FontSet::get();
    L.font = fonts.resolve(_font);
    const float maxWidth = _dimensions.width;
    float size = _size;
    // Each turn lays out everything at one size. From 10.5 the tries are 10.5, 9.5, 8.5 and 8,
    // measured at 11, 10, 9 and 8 pixels.
    for (;;) {
        const int px = std::max(1, int(std::lround(size)));
        const text::FontMetrics m = fonts.metrics(L.font, px);
        // Each try starts with one empty line, so lines.back() is valid and empty text still has
        // the height of a line.
        L.lines.assign(1, Line{});
        L.fontSize = float(px);
        L.ascent = m.ascent;
        // A set line height shrinks along with the font: 30 at size 20 becomes 15 when the text is
        // laid out at 10. The extra spacing is added unscaled.
        L.lineHeight = (_lineHeight > 0 ? _lineHeight * float(px) / _size : m.lineSkip) + _lineSpacing;
        // Greedy wrapping: remember the last place a line may break.
        size_t breakAt = 0; // index into the line's glyphs where the next line would start (0: none)
        for (char32_t c : text) {
            Line* line = &L.lines.back();
            if (c == U'\n') {
                L.lines.emplace_back();
                // The index belongs to the glyphs of the line just ended, so it must not carry
                // over.
                breakAt = 0;
                continue;
            }
            if (c == U'\r') continue;
            // Pairs the font kerns (none in the game's own font) sit closer or further apart.
            const float kern =
                line->glyphs.empty() ? 0 : fonts.kerning(L.font, px, line->glyphs.back().ch, c);
            line->width += kern;
            const float adv = fonts.advance(L.font, px, c);
            // A space never causes a break; it may hang over the edge and is trimmed later. An
            // empty line accepts a glyph of any width, so a very narrow box still makes progress.
            if (maxWidth > 0 && line->width + adv > maxWidth && !line->glyphs.empty() && c != U' ') {
                Line next;
                // Characters after the last break move to the next line; a word longer than the
                // line breaks where it overflows; closing punctuation takes the character before it.
                size_t cut = breakAt > 0 ? breakAt : line->glyphs.size();
                // Three 20-wide Chinese characters fill a width of 60. If a closing comma follows,
                // cut goes from 3 to 2, the line keeps 40, and the third character opens the next
                // line with the comma behind it. The test for more than one glyph keeps this line
                // from being emptied.
                if (noLineStart(c) && cut == line->glyphs.size() && cut > 1) --cut;
                // Pen positions restart at 0 on the new line. With 10-wide glyphs and a width of
                // 40, "ab cd" overflows at "d": cut is 3, shift is 30, and "c" moves from x 30 to
                // 0.
                float shift = cut < line->glyphs.size() ? line->glyphs[cut].x : line->width;
                for (size_t i = cut; i < line->glyphs.size(); ++i)
                    next.glyphs.push_back({line->glyphs[i].ch, line->glyphs[i].x - shift});
                next.width = line->width - shift;
                line->glyphs.resize(cut);
                line->width = shift;
                // Spaces at the end of a line take no room.
                while (!line->glyphs.empty() && line->glyphs.back().ch == U' ') {
                    line->width = line->glyphs.back().x;
                    line->glyphs.pop_back();
                }
                while (!next.glyphs.empty() && next.glyphs.front().ch == U' ') {
                    // The distance to remove reaches to the next glyph's pen position, which
                    // includes kerning, or is the whole width if the space stands alone.
                    float s = next.glyphs.size() > 1 ? next.glyphs[1].x : next.width;
                    next.glyphs.erase(next.glyphs.begin());
                    for (auto& g : next.glyphs)
                        g.x -= s;
                    next.width -= s;
                }
                L.lines.push_back(std::move(next));
                // Adding a line can move the vector's storage, so the old pointer must not be used
                // past this point.
                line = &L.lines.back();
                breakAt = 0;
            }
            if (text::isCjk(c) && !noLineStart(c)) breakAt = line->glyphs.size();
            line->glyphs.push_back({c, line->width});
            line->width += adv;
            // Taken after the push, the index leaves this character on the line and lets the
            // following one start the next.
            if (c == U' ' || text::isCjk(c)) breakAt = line->glyphs.size();
        }
        L.textWidth = 0;
        // Lines ended by a newline or by the end of the text have not been trimmed yet. Without
        // this, trailing spaces would widen the label and push right-aligned text inwards.
        for (auto& l : L.lines) {
            while (!l.glyphs.empty() && l.glyphs.back().ch == U' ') {
                l.width = l.glyphs.back().x;
                l.glyphs.pop_back();
            }
            L.textWidth = std::max(L.textWidth, l.width);
        }
        L.textHeight = L.lineHeight * float(L.lines.size());
        // A dimension of 0 sets no limit, so a Shrink label without dimensions keeps its full
        // size.
        const bool tooTall = _dimensions.height > 0 && L.textHeight > _dimensions.height;
        const bool tooWide = maxWidth > 0 && L.textWidth > maxWidth;
        if (_overflow != Overflow::Shrink || !(tooTall || tooWide) || size <= kMinShrinkSize) break;
        size = std::max(kMinShrinkSize, size - 1);
    }
    setContentSize({_dimensions.width > 0 ? _dimensions.width : L.textWidth,
                    _dimensions.height > 0 ? _dimensions.height : L.textHeight});
}

void Label::draw(Renderer& renderer, const Affine& transform, uint32_t) {
    const Layout& L = *_layout;
    if (L.lines.empty()) return;
    const Size box = getContentSize();
    const Color3 dc = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    auto tint = [&](Color4 c) {
        // Channels multiply as fractions of 255: 200 under a displayed 128 gives 25600 / 255, cut
        // to 100.
        return Color4(uint8_t(unsigned(c.r) * dc.r / 255), uint8_t(unsigned(c.g) * dc.g / 255),
                      uint8_t(unsigned(c.b) * dc.b / 255), uint8_t(unsigned(c.a) * opacity / 255));
    };
    // Y grows upwards, and top is the upper edge of the text block. For a box 100 high and text 40
    // high it is 100, 70 or 40 for top, centre or bottom.
    float top = box.height;
    if (_vAlign == VAlign::Center) top = (box.height + L.textHeight) / 2;
    if (_vAlign == VAlign::Bottom) top = L.textHeight;
    auto lineX = [&](const Line& l) {
        // A line wider than the box gets a negative offset and overhangs both sides equally: 120
        // in a box of 100 starts at -10.
        if (_hAlign == HAlign::Center) return (box.width - l.width) / 2;
        if (_hAlign == HAlign::Right) return box.width - l.width;
        return 0.0f;
    };

    if (!_charMap.empty()) {
        Ptr<Texture> tex = TextureCache::get().load(_charMap);
        if (!tex) return;
        const int cols = std::max(1, tex->getWidth() / _itemW);
        const float tw = float(tex->getWidth()), th = float(tex->getHeight());
        const Color4 c = tint(Color4(255, 255, 255, 255));
        for (const auto& g : L.lines[0].glyphs) {
            const int index = int(g.ch) - _startChar;
            if (index < 0) continue;
            // Cells are counted row by row. With 16-wide cells in an 80-wide picture there are 5
            // columns, so index 7 is column 2 of row 1 and u is 32.
            const float u = float((index % cols) * _itemW), v = float((index / cols) * _itemH);
            // A character whose cell lies below the picture is not drawn, but its advance was
            // counted in relayout, so a gap remains.
            if (v + float(_itemH) > th) continue;
            renderer.drawQuad(
                tex.get(), transform,
                Rect(lineX(L.lines[0]) + g.x, top - float(_itemH), float(_itemW), float(_itemH)),
                {u / tw, v / th}, {(u + float(_itemW)) / tw, (v + float(_itemH)) / th}, c);
        }
        return;
    }

    // Glyphs are rasterised at the screen's pixel size and placed in design points, so text stays
    // sharp however large the window is.
    const float scale = std::max(0.25f, renderer.pixelScale());
    const int rasterPx = std::max(1, int(std::lround(L.fontSize * scale)));
    // Dividing by the rounded raster size cancels the rounding. Size 20 at scale 2 is rasterised
    // at 40, and a bitmap 30 pixels wide covers 15 points.
    const float toDesign = L.fontSize / float(rasterPx);
    const int outlinePx = _outlineWidth > 0 ? std::max(1, int(std::lround(float(_outlineWidth) * scale))) : 0;
    auto& fonts = text::FontSet::get();
    const float clipBottom = _overflow == Overflow::Clamp ? 0 : -1e9f;

    // Draws the whole text once in one colour, with a given outline and offset; shadow, outline
    // and fill are all built from it.
    auto pass = [&](int outline, Vec2 offset, Color4 color) {
        const Color4 c = tint(color);
        if (c.a == 0) return;
        for (size_t i = 0; i < L.lines.size(); ++i) {
            const Line& line = L.lines[i];
            const float baseline = top - float(i) * L.lineHeight - L.ascent;
            // Clamp drops whole lines by baseline, so the tails of the last one may still reach
            // below the box. The offset is left out of the test, so shadow and text lose the same
            // lines.
            if (baseline < clipBottom) break;
            const float x0 = lineX(line);
            for (const auto& g : line.glyphs) {
                const text::Glyph& gl = fonts.glyph(L.font, rasterPx, outline, g.ch);
                if (!gl.texture) continue;
                // The bitmap's top is measured up from the baseline, so top minus height gives its
                // lower edge: 14 - 18 at a factor of 0.5 lies 2 points below the baseline.
                Rect r(x0 + g.x + gl.left * toDesign + offset.x,
                       baseline + (gl.top - gl.height) * toDesign + offset.y, gl.width * toDesign,
                       gl.height * toDesign);
                renderer.drawQuad(gl.texture.get(), transform, r, {0, 0}, {1, 1}, c);
            }
        }
    };
    if (_shadow && _shadowBlur == 0) {
        pass(outlinePx, _shadowOffset, _shadowColor);
    } else if (_shadow) {
        // A soft shadow: the shadow drawn at its place and on two rings around it, each copy faint,
        // so that it is densest under the glyph and fades over the blur distance.
        constexpr int kRingTaps = 8;
        constexpr float kPi = 3.14159265f;
        Color4 faint = _shadowColor;
        // Overlapping copies add up, so each has a quarter of the alpha: 128 becomes 32. Blur
        // costs 17 passes over the text, one in the centre and 8 on each ring.
        faint.a = uint8_t(std::max(1, int(_shadowColor.a) / 4));
        pass(outlinePx, _shadowOffset, faint);
        for (const float ring : {0.5f, 1.0f}) {
            const float radius = float(_shadowBlur) * ring;
            for (int k = 0; k < kRingTaps; ++k) {
                // Adding the ring's factor staggers the copies: the inner ring starts at 22.5
                // degrees and the outer at 45, both in steps of 45.
                const float angle = 2 * kPi * (float(k) + ring) / float(kRingTaps);
                pass(outlinePx, _shadowOffset + Vec2{radius * std::cos(angle), radius * std::sin(angle)},
                     faint);
            }
        }
    }
    // Later passes cover earlier ones, so the order must stay shadow, outline, fill.
    if (outlinePx > 0) pass(outlinePx, {}, _outlineColor);
    pass(0, {}, _textColor);
}

} // namespace eng
