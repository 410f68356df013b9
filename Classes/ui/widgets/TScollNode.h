#pragma once
// A coloured, clipped strip that stacks items from the bottom up: a new item slides the others up,
// the strip can hold a maximum number of items, and the player drags it to scroll. The exploration
// detail window lists its events in one.

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

#include <list>

namespace eng {
class ClippingNode;
class DrawNode;
} // namespace eng

enum class TScollDirection {
    Up = 0,
    Down = 1,
};

class TScollNode : public eng::ColorLayer {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static eng::Ptr<TScollNode> create();

    void setBgColor(eng::Color4 colour);
    void setViewSize(eng::Size size);
    // 0 or less: no limit.
    void setMaxShowItemNum(int count) { _maxItems = count; }
    void pushBackItem(eng::Ptr<eng::Node> item);
    void popBackItem();
    void popBackItem(int count);
    void popFontItem();
    void popFontItem(int count);
    void clearItems();
    size_t itemCount() const { return _items.size(); }
    eng::Node* content() const { return _content.get(); }

    bool init() override;

private:
    void correctPlate();
    void moveItems(TScollDirection direction, float distance);
    bool touchBegan(eng::Touch& touch);
    void touchMoved(eng::Touch& touch);

    bool _touchInside = true;
    int _maxItems = -1;
    eng::Size _contentSize;
    eng::Vec2 _contentOrigin;
    eng::Vec2 _contentAtTouch;
    eng::Vec2 _touchStart;
    eng::Size _viewSize;
    std::list<eng::Ptr<eng::Node>> _items; // oldest first
    eng::Ptr<eng::ClippingNode> _clipper;
    eng::Ptr<eng::DrawNode> _stencil;
    eng::Ptr<eng::Node> _content;
    eng::Ptr<eng::TouchListener> _listener;
};
