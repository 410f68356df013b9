#pragma once
// Text. UTF-8, "\n" breaks lines; with a width it wraps at spaces in English and between any two
// characters in Chinese (and inside words longer than the line). Font names: a .ttf file on the
// search paths, or a system name ("Arial", "Verdana-Bold" ...), which maps to the game's one font
// unless the content has a file of that name. The content size is known as soon as the text is set.
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace eng {

enum class HAlign {
    Left,
    Center,
    Right,
};
enum class VAlign {
    Top,
    Center,
    Bottom,
};
// What happens to text that does not fit the dimensions.
enum class Overflow {
    None,   // drawn beyond the box
    Clamp,  // lines below the box are cut
    Shrink, // the font shrinks until the text fits
};

class Label : public Node {
public:
    // Text in a font (file or system name) at a size in points; dimensions 0 = as wide/high as the
    // text; a width > 0 wraps; a height of 0 is free.
    static Ptr<Label> create(std::string text, std::string font, float size, Size dimensions = {},
                             HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    static Ptr<Label> createWithTTF(std::string text, std::string fontFile, float size, Size dimensions = {},
                                    HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
        return create(std::move(text), std::move(fontFile), size, dimensions, h, v);
    }
    static Ptr<Label> createWithSystemFont(std::string text, std::string fontName, float size,
                                           Size dimensions = {}, HAlign h = HAlign::Left,
                                           VAlign v = VAlign::Top) {
        return create(std::move(text), std::move(fontName), size, dimensions, h, v);
    }
    // Digits (or any run of characters from `startChar`) cut from a picture in cells of itemW x itemH.
    static Ptr<Label> createWithCharMap(std::string text, std::string picture, int itemWidth, int itemHeight,
                                        int startChar);

    void setString(std::string text);
    const std::string& getString() const { return _text; }
    void setFont(std::string font);
    const std::string& getFont() const { return _font; }
    void setFontSize(float size);
    float getFontSize() const { return _size; }
    // Colour of the glyphs (the node colour and opacity multiply it).
    void setTextColor(Color4 color);
    Color4 getTextColor() const { return _textColor; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setAlignment(HAlign h, VAlign v = VAlign::Top);
    HAlign getHAlign() const { return _hAlign; }
    VAlign getVAlign() const { return _vAlign; }
    void setOverflow(Overflow o);
    Overflow getOverflow() const { return _overflow; }
    // Extra pixels between lines (may be negative); the line height is the font's unless set.
    void setLineSpacing(float spacing);
    void setLineHeight(float height);
    float getLineHeight() const;
    int getStringNumLines() const;

    void enableOutline(Color4 color, int width);
    void enableShadow(Color4 color = {0, 0, 0, 128}, Vec2 offset = {2, -2}, int blur = 0);
    void disableEffects();

    // Natural size of the laid-out text (equals the content size unless dimensions are fixed).
    Size getTextSize() const;

    void setContentSize(Size s) override;
    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

    struct Layout; // shaped lines, for the renderer

protected:
    Label();
    ~Label() override;
    void relayout();
    void onLookChanged() override;

    std::string _text, _font;
    float _size = 20;
    Color4 _textColor;
    Size _dimensions;
    HAlign _hAlign = HAlign::Left;
    VAlign _vAlign = VAlign::Top;
    Overflow _overflow = Overflow::None;
    float _lineSpacing = 0, _lineHeight = 0;
    Color4 _outlineColor;
    int _outlineWidth = 0;
    Color4 _shadowColor;
    Vec2 _shadowOffset;
    int _shadowBlur = 0; // design points the shadow spreads over
    bool _shadow = false;
    // Character-map labels.
    std::string _charMap;
    int _itemW = 0, _itemH = 0, _startChar = 0;
    std::unique_ptr<Layout> _layout;
    bool _dirty = true;
};

} // namespace eng
