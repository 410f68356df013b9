/*
 * Turns the touches of one listener into began, moved, ended and cancelled reports, and makes deep
 * copies of widget trees. The began, moved and ended handlers tell the nearest enclosing scroll
 * view first, then the subclass hook, then the callback; cancelTouch lets a scroll view take the
 * touch over midway. clone and cloneNode call each other down the tree, so widgets and plain nodes
 * can be mixed in it.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

#include <typeinfo>

namespace eng {

Ptr<Widget> Widget::create() {
    return createNode<Widget>();
}

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    _listener = TouchListener::create();
    // A value set before init, when there was no listener to pass it to, takes effect here.
    _listener->setEnabled(_touchEnabled);
    _listener->onBegan = [this](Touch& t) { return touchBegan(t); };
    _listener->onMoved = [this](Touch& t) { touchMoved(t); };
    _listener->onEnded = [this](Touch& t) { touchEnded(t, false); };
    _listener->onCancelled = [this](Touch& t) { touchEnded(t, true); };
    addTouchListener(_listener);
    return true;
}

void Widget::setTouchEnabled(bool on) {
    _touchEnabled = on;
    if (_listener) _listener->setEnabled(on);
}

void Widget::setEnabled(bool on) {
    markChanged();
    _enabled = on;
    setBright(on);
}

void Widget::setHighlighted(bool on) {
    markChanged();
    _highlighted = on;
}

bool Widget::hitTest(Vec2 world) const {
    // The point is brought into local space, so scale and rotation need no further work. Points
    // exactly on an edge count as inside.
    Vec2 local = convertToNodeSpace(world);
    const Size& s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

bool Widget::isInsideClippingAncestors(Vec2 world) const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        // The qualified call tests the ancestor's plain content rectangle even if its class
        // overrides hitTest.
        if (w && w->isClippingChildren() && !w->Widget::hitTest(world)) return false;
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* s = dynamic_cast<ScrollView*>(n)) return s;
    return nullptr;
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!_touchCallback) return;
    // The listener may remove this widget or replace itself: keep both alive for the call.
    Ptr<Widget> self(this);
    TouchCallback callback = _touchCallback;
    callback(this, type);
}

bool Widget::touchBegan(Touch& touch) {
    if (!_touchEnabled || !_enabled || !isVisibleInTree()) return false;
    if (!hitTest(touch.location) || !isInsideClippingAncestors(touch.location)) return false;
    // The calls below may release the last outside reference to this widget; self keeps it alive
    // until the function returns.
    Ptr<Widget> self(this);
    // setSwallowTouches only stores the flag, so it reaches the listener here, and a change made
    // during a touch waits for the next one.
    _listener->setSwallowTouches(_swallow);
    _touchActive = true;
    _touchTaken = false;
    // The move position starts at the began point, which gives cancelTouch a location even if no
    // move has arrived.
    _touchBegan = _touchMoved = touch.location;
    setHighlighted(true);
    if (ScrollView* scroll = enclosingScrollView()) scroll->childTouch(TouchEventType::Began, this, touch);
    onTouchPhase(TouchEventType::Began, touch);
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::touchMoved(Touch& touch) {
    if (!_touchActive) return;
    Ptr<Widget> self(this);
    _touchMoved = touch.location;
    if (ScrollView* scroll = enclosingScrollView()) scroll->childTouch(TouchEventType::Moved, this, touch);
    // The scroll view may have called cancelTouch just now; the cancel has then been reported and
    // no move may follow it.
    if (!_touchActive || _touchTaken) return;
    setHighlighted(hitTest(touch.location));
    onTouchPhase(TouchEventType::Moved, touch);
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::touchEnded(Touch& touch, bool cancelled) {
    if (!_touchActive) return;
    Ptr<Widget> self(this);
    _touchEnded = touch.location;
    if (ScrollView* scroll = enclosingScrollView())
        scroll->childTouch(cancelled ? TouchEventType::Canceled : TouchEventType::Ended, this, touch);
    // The taken flag is saved before both flags are cleared, and they are cleared before the hook
    // and the callback run, so a cancelTouch call from either returns at once.
    bool taken = _touchTaken;
    _touchActive = false;
    _touchTaken = false;
    if (taken) return; // the cancel was already reported when the scroll view took over
    bool inside = !cancelled && hitTest(touch.location);
    setHighlighted(false);
    TouchEventType type = inside ? TouchEventType::Ended : TouchEventType::Canceled;
    onTouchPhase(type, touch);
    fireTouchEvent(type);
}

// _touchActive stays set, so the scroll view goes on receiving this touch through touchMoved and
// touchEnded, while _touchTaken keeps the widget itself silent and makes a second call do nothing.
void Widget::cancelTouch() {
    if (!_touchActive || _touchTaken) return;
    Ptr<Widget> self(this);
    _touchTaken = true;
    setHighlighted(false);
    Touch none;
    none.location = _touchMoved;
    onTouchPhase(TouchEventType::Canceled, none);
    fireTouchEvent(TouchEventType::Canceled);
}

Ptr<Widget> Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copyProperties(const Widget& other) {
    copyNodeProperties(*this, other);
    setTouchEnabled(other._touchEnabled);
    // Assigned directly rather than through setEnabled, which would also set the bright state; the
    // two are copied as separate values. The highlight of a press in progress is not copied.
    _enabled = other._enabled;
    _bright = other._bright;
    _swallow = other._swallow;
}

Ptr<Widget> Widget::clone() const {
    Ptr<Widget> copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(*this);
    // Children that cloneNode does not copy are skipped, so a child's index in the copy can be
    // lower than in the original.
    for (const auto& child : getChildren())
        if (Ptr<Node> c = cloneNode(child.get())) copy->addChild(c);
    copy->adoptClonedChildren(*this);
    return copy;
}

void copyNodeProperties(Node& to, const Node& from) {
    to.setName(from.getName());
    to.setTag(from.getTag());
    to.setUserData(from.getUserData());
    to.setPositionAtCorner(from.isPositionAtCorner());
    to.setAnchorPoint(from.getAnchorPoint());
    // A label's size follows its text; setting it would fix its dimensions.
    if (!dynamic_cast<const Label*>(&from)) to.setContentSize(from.getContentSize());
    to.setPosition(from.getPosition());
    to.setScale(from.getScaleX(), from.getScaleY());
    to.setRotation(from.getRotation());
    to.setTurnY(from.getTurnY());
    to.setLocalZOrder(from.getLocalZOrder());
    to.setGlobalZOrder(from.getGlobalZOrder());
    to.setVisible(from.isVisible());
    to.setOpacity(from.getOpacity());
    to.setColor(from.getColor());
    to.setCascadeOpacityEnabled(from.isCascadeOpacityEnabled());
    to.setCascadeColorEnabled(from.isCascadeColorEnabled());
}

Ptr<Node> cloneNode(const Node* node) {
    if (!node) return nullptr;
    if (auto* w = dynamic_cast<const Widget*>(node)) return w->clone();
    Ptr<Node> copy;
    // typeid matches the exact class, unlike the cast above, so a subclass of Sprite or Label ends
    // at the null return instead of being copied as its base without its own state.
    if (typeid(*node) == typeid(Node)) {
        copy = Node::create();
    } else if (typeid(*node) == typeid(Sprite)) {
        auto* s = static_cast<const Sprite*>(node);
        Ptr<Sprite> sprite = Sprite::create();
        if (s->getSpriteFrame()) sprite->setSpriteFrame(Ptr<SpriteFrame>(s->getSpriteFrame()));
        sprite->setFlippedX(s->isFlippedX());
        sprite->setFlippedY(s->isFlippedY());
        sprite->setBlendMode(s->getBlendMode());
        sprite->setGrey(s->isGrey());
        copy = sprite;
    } else if (typeid(*node) == typeid(NineSlice)) {
        auto* s = static_cast<const NineSlice*>(node);
        // A null return leaves out the node's children as well, since they are copied only after
        // the branches.
        if (!s->getSpriteFrame()) return nullptr;
        Ptr<NineSlice> slice =
            NineSlice::createWithSpriteFrame(Ptr<SpriteFrame>(s->getSpriteFrame()), s->getInsets());
        if (!slice) return nullptr;
        slice->setState(s->getState());
        copy = slice;
    } else if (typeid(*node) == typeid(Label)) {
        auto* l = static_cast<const Label*>(node);
        Ptr<Label> label = Label::create(l->getString(), l->getFont(), l->getFontSize(), l->getDimensions(),
                                         l->getHAlign(), l->getVAlign());
        label->setTextColor(l->getTextColor());
        label->setOverflow(l->getOverflow());
        copy = label;
    } else {
        return nullptr; // animation nodes and other special nodes stay with their original
    }
    copyNodeProperties(*copy, *node);
    for (const auto& child : node->getChildren())
        if (Ptr<Node> c = cloneNode(child.get())) copy->addChild(c);
    return copy;
}

} // namespace eng
