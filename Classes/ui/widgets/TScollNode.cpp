/*
 * Keeps a stack of nodes under one content node, clipped to the view, with the newest at the
 * bottom. Adding or removing at the back recomputes the content size, puts the scroll back to its
 * origin and slides the items; removing at the front slides nothing, because the oldest item is on
 * top. Slides move the items while a drag moves the content node, so the two don't fight over one
 * position. setViewSize has to come before any drag, since the touch area and the scroll range
 * both depend on it.
 */
#include "ui/widgets/TScollNode.h"

#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"

#include <algorithm>

eng::Ptr<TScollNode> TScollNode::create() {
    return eng::createNode<TScollNode>();
}

bool TScollNode::init() {
    if (!eng::ColorLayer::initWithColor({150, 150, 150, 150}, {0, 0})) return false;
    setAnchorPoint({0, 0});
    _stencil = eng::DrawNode::create();
    _stencil->setLineWidth(2);
    _clipper = eng::ClippingNode::create(_stencil);
    addChild(_clipper);
    _content = eng::Node::create();
    _clipper->addChild(_content);
    _contentOrigin = _content->getPosition();

    _listener = eng::TouchListener::create();
    // Weak, because the node owns the listener and a strong pointer in its callbacks would keep
    // the node alive for good.
    eng::WeakPtr<TScollNode> self(this);
    _listener->onBegan = [self](eng::Touch& t) { return self ? self.get()->touchBegan(t) : false; };
    _listener->onMoved = [self](eng::Touch& t) {
        if (TScollNode* strip = self.get()) strip->touchMoved(t);
    };
    addTouchListener(_listener);
    return true;
}

void TScollNode::setBgColor(eng::Color4 colour) {
    setColor(colour.rgb());
    setOpacity(colour.a);
}

void TScollNode::setViewSize(eng::Size size) {
    _viewSize = size;
    setContentSize(size);
    _stencil->clear();
    _stencil->drawPolygon({{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}},
                          eng::Color4f{1, 1, 1, 1}, 2, eng::Color4f{1, 0, 0, 1});
}

void TScollNode::pushBackItem(eng::Ptr<eng::Node> item) {
    if (!item) return;
    // At the limit the oldest item leaves first: with a limit of 3 and 3 items, the count drops to
    // 2 and is 3 again below.
    if (_maxItems > 0 && static_cast<int>(_items.size()) >= _maxItems) popFontItem();
    item->setAnchorPoint({0, 0});
    const float height = item->getContentSize().height;
    // Starts just below the view, so that the slide up by the same height ends with this item at 0
    // and the older ones above it.
    item->setPosition(0, -height);
    _content->addChild(item);
    _items.push_back(std::move(item));
    correctPlate();
    moveItems(TScollDirection::Up, height);
}

void TScollNode::popBackItem() {
    popBackItem(1);
}

void TScollNode::popBackItem(int count) {
    // Asking for more items than there are removes none at all.
    if (count <= 0 || static_cast<int>(_items.size()) < count) return;
    float removed = 0;
    for (int i = 0; i < count; ++i) {
        removed += _items.back()->getContentSize().height;
        _items.back()->removeFromParent();
        _items.pop_back();
    }
    correctPlate();
    moveItems(TScollDirection::Down, removed);
}

void TScollNode::popFontItem() {
    popFontItem(1);
}

void TScollNode::popFontItem(int count) {
    if (count <= 0 || static_cast<int>(_items.size()) < count) return;
    for (int i = 0; i < count; ++i) {
        _items.front()->removeFromParent();
        _items.pop_front();
    }
}

void TScollNode::clearItems() {
    popFontItem(static_cast<int>(_items.size()));
}

void TScollNode::correctPlate() {
    float height = 0;
    for (const auto& item : _items)
        height += item->getContentSize().height;
    _contentSize = {_viewSize.width, height};
    _content->setContentSize(_contentSize);
    _content->setPosition(_contentOrigin);
}

void TScollNode::moveItems(TScollDirection direction, float distance) {
    const float dy = direction == TScollDirection::Up ? distance : -distance;
    for (const auto& item : _items)
        item->runAction(eng::MoveBy::create(kSlideSeconds, {0, dy}));
}

bool TScollNode::touchBegan(eng::Touch& touch) {
    _touchStart = convertToNodeSpace(touch.getLocation());
    _contentAtTouch = _content->getPosition();
    _touchInside = eng::Rect(0, 0, _viewSize.width, _viewSize.height).contains(_touchStart);
    // Only a touch that starts inside is kept from other listeners. The result is true either way,
    // so touchMoved has to check _touchInside.
    _listener->setSwallowTouches(_touchInside);
    return true;
}

void TScollNode::touchMoved(eng::Touch& touch) {
    if (!_touchInside || _contentSize.height <= _viewSize.height) return;
    const eng::Vec2 at = convertToNodeSpace(touch.getLocation());
    // A view of 200 with 500 of content lets y run from -300 to 0. The height check above also
    // keeps the lower bound below the upper one, as std::clamp requires.
    const float y =
        std::clamp(_contentAtTouch.y + at.y - _touchStart.y, _viewSize.height - _contentSize.height, 0.0f);
    _content->setPosition(_contentAtTouch.x, y);
}
