#pragma once
// A long text in a clipped view that the player drags up and down. The message boxes use it for
// texts of more than two lines, the hero picker for hero descriptions.

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <string>

namespace eng {
class ClippingNode;
}

class TextView : public eng::Layer {
public:
    static eng::Ptr<TextView> createWithSystemFont(eng::Size size, const std::string& text,
                                                   const std::string& font, float fontSize);
    static eng::Ptr<TextView> createWithTTFFont(eng::Size size, const std::string& text,
                                                const std::string& fontFile, float fontSize);
    // Number of "\n" in a text.
    static int getEnterNum(const std::string& text);

    // The label itself: callers change its colour and effects directly.
    eng::Label* label() const { return _label.get(); }
    // Replaces the text only; the scroll range keeps its size.
    void setLabelString(const std::string& text) { _label->setString(text); }
    void setLabelColor(eng::Color4 colour) { _label->setTextColor(colour); }
    void setLabelContentOffset(eng::Vec2 offset);
    eng::Vec2 getContentOffset() const { return _offset; }

    virtual bool initWithSystemFont(eng::Size size, const std::string& text, const std::string& font,
                                    float fontSize);
    virtual bool initWithTTFFont(eng::Size size, const std::string& text, const std::string& fontFile,
                                 float fontSize);

private:
    bool build(eng::Size size, const std::string& text, const std::string& font, float fontSize, bool ttf);
    bool touchBegan(eng::Touch& touch);
    void touchMoved(eng::Touch& touch);

    eng::Vec2 _touchStart;
    eng::Vec2 _offsetAtTouch;
    eng::Vec2 _offset;
    eng::Size _viewSize;
    float _textHeight = 0;
    eng::Ptr<eng::Label> _label;
    eng::Ptr<eng::Node> _container;
    eng::Ptr<eng::ClippingNode> _clip;
};
