#pragma once
// Text widgets. Text is a label with a widget's touch handling: its size is the text's natural size, or a
// fixed area (wrapping inside it, shrinking to fit when asked). TextAtlas shows digits (or any run of
// characters) cut from a picture in equal cells.
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace eng {

class Text : public Widget {
public:
    static Ptr<Text> create();
    static Ptr<Text> create(const std::string& text, const std::string& font, float size);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    // Characters, not bytes.
    std::size_t getStringLength() const;
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return _label->getFont(); }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    void setTextColor(Color4 color);
    Color4 getTextColor() const { return _label->getTextColor(); }
    void setTextHorizontalAlignment(HAlign h);
    void setTextVerticalAlignment(VAlign v);
    // A fixed area (height 0 = as high as the wrapped text); a zero size returns to the natural size.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return _area; }
    void ignoreContentAdaptWithSize(bool adapt);
    // Shrink the font until the text fits the area.
    void setShrinkToFit(bool on);
    void enableOutline(Color4 color, int width);
    void enableShadow(Color4 color = {0, 0, 0, 128}, Vec2 offset = {2, -2}, int blur = 0);
    void disableEffect();
    void setLineSpacing(float spacing);
    // The natural size of the laid-out text.
    Size getAutoRenderSize() const { return _label->getTextSize(); }
    Label* getVirtualRenderer() const { return _label.get(); }

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    Text() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;
    void updateSize();

    Ptr<Label> _label;
    Size _area;
    // Kept here as well, so that copies (list rows made from a model) look the same.
    struct Effects {
        bool outline = false, shadow = false;
        Color4 outlineColor, shadowColor;
        int outlineWidth = 0, shadowBlur = 0;
        Vec2 shadowOffset;
        float lineSpacing = 0;
    } _effects;
};

class TextAtlas : public Widget {
public:
    static Ptr<TextAtlas> create();
    static Ptr<TextAtlas> create(const std::string& text, const std::string& charMap, int itemWidth,
                                 int itemHeight, const std::string& startChar);
    void setProperty(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    TextAtlas() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;

private:
    void rebuild();

    std::string _text, _charMap;
    int _itemW = 0, _itemH = 0;
    char _start = '0';
    Ptr<Label> _label;
};

} // namespace eng
