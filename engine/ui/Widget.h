#pragma once
// Base of the UI widgets: a node that reports touches to one listener as began (0), moved (1), ended (2,
// released inside) or cancelled (3, released outside or taken over by a scrolling list).
//
// Touch rules: a widget takes a touch only when it is touch-enabled, enabled, visible together with all its
// ancestors, and the touch falls inside its content rectangle (which follows scale and rotation, and
// ignores transparency) and inside every clipping ancestor. A widget that takes a touch blocks the
// widgets below it unless swallowing is switched off. Attaching a listener does not enable touches.
// Every move sample is delivered. Touch-enabled and enabled are separate switches.
//
// Widgets are anchored at their centre by default; containers (panels, scroll and list views) at their
// bottom-left corner.
#include "engine/input/Listeners.h"
#include "engine/scene/Node.h"

#include <functional>

namespace eng {

class ScrollView;

enum class TouchEventType {
    Began = 0,
    Moved = 1,
    Ended = 2,
    Canceled = 3,
};

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Ptr<Widget> create();
    bool init() override;

    // One listener; a new one replaces the old. Does not change whether touches are enabled.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget takes no touches (a button also shows its disabled picture).
    virtual void setEnabled(bool on);
    bool isEnabled() const { return _enabled; }
    void setSwallowTouches(bool on) { _swallow = on; }
    bool isSwallowTouches() const { return _swallow; }
    // Pressed look while a touch is held inside.
    bool isHighlighted() const { return _highlighted; }
    virtual void setHighlighted(bool on);
    // Bright (normal) or dimmed look; setEnabled also sets it.
    virtual void setBright(bool on) { _bright = on; }
    bool isBright() const { return _bright; }

    // Whether a world point is inside the content rectangle.
    virtual bool hitTest(Vec2 world) const;
    // Whether every clipping ancestor contains the world point.
    bool isInsideClippingAncestors(Vec2 world) const;
    // Visible, with every ancestor.
    bool isVisibleInTree() const;

    Vec2 getTouchBeganPosition() const { return _touchBegan; }
    Vec2 getTouchMovePosition() const { return _touchMoved; }
    Vec2 getTouchEndPosition() const { return _touchEnded; }
    // Ends the touch in progress as cancelled (a scrolling list takes a drag over).
    void cancelTouch();

    // Widgets that clip their children (panels with clipping on, scroll views).
    virtual bool isClippingChildren() const { return false; }

    // A deep copy: the widget, its properties and its children (widgets, sprites, labels and plain nodes
    // with their own children). Animation nodes and listeners are not copied.
    Ptr<Widget> clone() const;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    Widget() = default;

protected:
    virtual Ptr<Widget> createCloneInstance() const;
    // Copies this class's own properties from `other` (overrides call the base first).
    virtual void copyProperties(const Widget& other);
    // Called on a copy once its children are copied, in the original's order.
    virtual void adoptClonedChildren(const Widget& original) {}
    // Touch hooks for subclasses, called before the listener hears of the touch.
    virtual void onTouchPhase(TouchEventType type, Touch& touch) {}
    void fireTouchEvent(TouchEventType type);

private:
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch, bool cancelled);
    ScrollView* enclosingScrollView() const;

    friend class ScrollView;
    Ptr<TouchListener> _listener;
    TouchCallback _touchCallback;
    bool _touchEnabled = false, _enabled = true, _swallow = true, _highlighted = false, _bright = true;
    bool _touchActive = false; // between a taken began and its end
    bool _touchTaken = false;  // a scroll view took the touch over
    Vec2 _touchBegan, _touchMoved, _touchEnded;
};

// Copies any node the way Widget::clone does; null for nodes that are not copied (animation nodes).
Ptr<Node> cloneNode(const Node* node);
// Copies the placement and look shared by all nodes (name, tag, position, anchor, size, scale, rotation,
// z order, visibility, opacity, colour, user data).
void copyNodeProperties(Node& to, const Node& from);

} // namespace eng
