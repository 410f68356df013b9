#pragma once
// The ranked-room lobby's list: cards in two columns inside a clipped view, scrolled vertically by
// dragging. Cards are placed in the order they are added, left then right, row under row; a card in the
// left column shows its decoration (its child tagged kDecorationTag). Deleting a card moves every card
// after it one place back, so the list keeps no gap.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace eng {
class ClippingNode;
class DrawNode;
class TouchListener;
} // namespace eng

class Clip_PWS : public eng::ColorLayer {
public:
    static constexpr int kDecorationTag = 110;
    static constexpr float kFirstRowGap = 30; // the first row stands this far below the top

    static eng::Ptr<Clip_PWS> create(eng::Rect view);
    bool initWithView(eng::Rect view);

    void setItemSize(eng::Size size) { _itemSize = size; }
    void setItemSpacing_RL(float spacing) { _spacingRL = spacing; }
    void setItemSpacing_UD(float spacing) { _spacingUD = spacing; }
    void setSacing_R(float margin) { _marginLeft = margin; }
    void setOk() { _contentHeight = _itemSize.height + _spacingUD; }

    // The card takes the uid as its user data, joins the list and is placed after the others.
    void addItem(int uid, eng::Ptr<eng::Node> card);
    void deleteItem(int uid);
    eng::Node* getItemByuId(int uid) const;

    // For the lobby's tests: the cards in list order, the slide node and the list's measures.
    const std::vector<eng::Ptr<eng::Node>>& items() const { return _items; }
    eng::Node* slide() const { return _slide.get(); }
    float contentHeight() const { return _contentHeight; }
    eng::Rect view() const { return _view; }
    // A drag by dy (positive: the finger moves up), as the touch handlers apply it.
    void dragBy(float dy);

    static int uidOf(const eng::Node* card);

private:
    void setItemPos(eng::Node* card);
    float getAllItemHeight() const;
    void correctLayout();
    bool canMove(float dy) const;
    float half() const;
    static void setImgGrassVisible(eng::Node* card, bool visible);

    eng::Rect _view;
    eng::Size _itemSize;
    float _spacingRL = 0, _spacingUD = 0, _marginLeft = 0;
    eng::Vec2 _last{0, 0};
    float _contentHeight = 0;
    eng::Vec2 _touchAt{0, 0};
    eng::Ptr<eng::Node> _slide;
    eng::Ptr<eng::ClippingNode> _clip;
    eng::Ptr<eng::DrawNode> _stencil;
    eng::Ptr<eng::TouchListener> _listener;
    std::vector<eng::Ptr<eng::Node>> _items;
};
