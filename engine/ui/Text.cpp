/*
 * Each widget here owns a Label, keeps its own content size in step with it, and draws it by hand
 * from draw instead of adding it as a child. In Text, a setter that can alter the layout passes
 * its value to the label and then calls updateSize, which needs the label that init makes.
 * TextAtlas makes its label only in rebuild, once it has a picture and cell sizes, so its methods
 * allow for having none. Clones are filled by copyProperties, which reads the source's label and
 * recorded effects.
 */
#include "engine/ui/Text.h"

namespace eng {
namespace {
constexpr float DefaultFontSize = 24;
} // namespace

Ptr<Text> Text::create() {
    return createNode<Text>();
}

Ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    auto t = create();
    t->setFontName(font);
    t->setFontSize(size);
    t->setString(text);
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    _label = Label::create("", "", DefaultFontSize);
    if (!_label) return false;
    // The label is visited with this widget's own transform, so its corner has to lie on the
    // widget's origin.
    _label->setAnchorPoint({0, 0});
    updateSize();
    return true;
}

// The width alone picks the mode. An area of 200 by 0 wraps at 200 and takes the label's height,
// 200 by 50 is used as it stands, and 0 by 50 counts as no area. The dimensions go in before the
// size is read, because wrapping changes the height.
void Text::updateSize() {
    if (_area.width > 0) {
        _label->setDimensions(_area.width, _area.height);
        Size s = _label->getContentSize();
        setContentSize({_area.width, _area.height > 0 ? _area.height : s.height});
    } else {
        _label->setDimensions(0, 0);
        setContentSize(_label->getContentSize());
    }
}

std::size_t Text::getStringLength() const {
    std::size_t n = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, of which only C3 counts, giving 1.
    for (unsigned char c : _label->getString())
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    updateSize();
}

void Text::setFontName(const std::string& font) {
    _label->setFont(font);
    updateSize();
}

void Text::setFontSize(float size) {
    _label->setFontSize(size);
    updateSize();
}

void Text::setTextColor(Color4 color) {
    markChanged();
    _label->setTextColor(color);
}

void Text::setTextHorizontalAlignment(HAlign h) {
    // The label takes both alignments in one call, so the other axis is read back and passed on
    // unchanged.
    _label->setAlignment(h, _label->getVAlign());
}
void Text::setTextVerticalAlignment(VAlign v) {
    _label->setAlignment(_label->getHAlign(), v);
}

void Text::setTextAreaSize(Size size) {
    _area = size;
    updateSize();
}

// Turning this off freezes the present size as the area: a text measuring 120 by 30 wraps at 120
// from then on.
void Text::ignoreContentAdaptWithSize(bool adapt) {
    if (adapt)
        setTextAreaSize({});
    else
        setTextAreaSize(getContentSize());
}

void Text::setShrinkToFit(bool on) {
    _label->setOverflow(on ? Overflow::Shrink : Overflow::None);
    updateSize();
}

void Text::enableOutline(Color4 color, int width) {
    _effects.outline = true;
    _effects.outlineColor = color;
    _effects.outlineWidth = width;
    _label->enableOutline(color, width);
}
void Text::enableShadow(Color4 color, Vec2 offset, int blur) {
    _effects.shadow = true;
    _effects.shadowColor = color;
    _effects.shadowOffset = offset;
    _effects.shadowBlur = blur;
    _label->enableShadow(color, offset, blur);
}
void Text::disableEffect() {
    // Line spacing belongs to the layout, so its record outlives the reset while the other members
    // return to their defaults.
    _effects = Effects{.lineSpacing = _effects.lineSpacing};
    _label->disableEffects();
}

void Text::setLineSpacing(float spacing) {
    _effects.lineSpacing = spacing;
    _label->setLineSpacing(spacing);
    updateSize();
}

void Text::draw(Renderer& renderer, const Affine& transform, uint32_t flags) {
    _label->setOpacity(getDisplayedOpacity());
    _label->setColor(getDisplayedColor());
    _label->visit(renderer, transform, flags);
}

Ptr<Widget> Text::createCloneInstance() const {
    return Text::create();
}

// Effects are replayed only where the source has them, which suits a fresh target from
// createCloneInstance. The closing updateSize measures once string and area are both in place.
void Text::copyProperties(const Widget& other) {
    Widget::copyProperties(other);
    auto& o = static_cast<const Text&>(other);
    const Label& l = *o._label;
    _label->setFont(l.getFont());
    _label->setFontSize(l.getFontSize());
    _label->setTextColor(l.getTextColor());
    _label->setAlignment(l.getHAlign(), l.getVAlign());
    _label->setOverflow(l.getOverflow());
    const Effects& fx = o._effects;
    if (fx.outline) enableOutline(fx.outlineColor, fx.outlineWidth);
    if (fx.shadow) enableShadow(fx.shadowColor, fx.shadowOffset, fx.shadowBlur);
    if (fx.lineSpacing != 0) setLineSpacing(fx.lineSpacing);
    _label->setString(l.getString());
    _area = o._area;
    updateSize();
}

Ptr<TextAtlas> TextAtlas::create() {
    return createNode<TextAtlas>();
}

Ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMap, int itemWidth,
                                 int itemHeight, const std::string& startChar) {
    auto atlas = create();
    atlas->setProperty(text, charMap, itemWidth, itemHeight, startChar);
    return atlas;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMap, int itemWidth,
                            int itemHeight, const std::string& startChar) {
    _text = text;
    _charMap = charMap;
    _itemW = itemWidth;
    _itemH = itemHeight;
    // Only the first byte counts: "A5" starts the map at 'A'.
    _start = startChar.empty() ? '0' : startChar[0];
    rebuild();
}

// With a label in place only its string changes; without one, the new text is a fresh chance to
// build it.
void TextAtlas::setString(const std::string& text) {
    _text = text;
    if (_label) {
        _label->setString(text);
        setContentSize(_label->getContentSize());
    } else {
        rebuild();
    }
}

void TextAtlas::rebuild() {
    // Dropped first, so that each early return leaves no label and a zero size.
    _label = nullptr;
    if (_charMap.empty() || _itemW <= 0 || _itemH <= 0) {
        setContentSize({});
        return;
    }
    // Where char is signed, byte 0xB0 would widen to -80 without the cast instead of 176.
    _label = Label::createWithCharMap(_text, _charMap, _itemW, _itemH, static_cast<unsigned char>(_start));
    if (!_label) {
        setContentSize({});
        return;
    }
    _label->setAnchorPoint({0, 0});
    setContentSize(_label->getContentSize());
}

void TextAtlas::draw(Renderer& renderer, const Affine& transform, uint32_t flags) {
    if (!_label) return;
    _label->setOpacity(getDisplayedOpacity());
    _label->setColor(getDisplayedColor());
    _label->visit(renderer, transform, flags);
}

Ptr<Widget> TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copyProperties(const Widget& other) {
    Widget::copyProperties(other);
    auto& o = static_cast<const TextAtlas&>(other);
    setProperty(o._text, o._charMap, o._itemW, o._itemH, std::string(1, o._start));
}

} // namespace eng
