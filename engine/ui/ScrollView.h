#pragma once
// A widget that shows a window onto a larger inner area and scrolls it by dragging, or on request by
// percent, at once or over a time. Its children are the inner area's content: they are placed in the
// view's space and move as the view scrolls. Children are clipped to the view. A drag that starts on a
// child widget (a button in a list) is taken over once it moves far enough along the scroll direction:
// the child then hears "cancelled". A fast drag glides on after the release, slowing down. The view's own
// touch callback reports touches on its empty parts.
#include "engine/ui/Widget.h"

#include <vector>

namespace eng {

class ScrollView : public Widget {
public:
    enum class Direction {
        None,
        Vertical,
        Horizontal,
        Both,
    };

    static Ptr<ScrollView> create();
    bool init() override;

    void setDirection(Direction d) { _direction = d; }
    Direction getDirection() const { return _direction; }

    // The inner area is never smaller than the view. Changing it keeps the top edge where it is.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const {
        settle();
        return _innerSize;
    }
    // Bottom-left corner of the inner area in the view's space: (0, view height - inner height) at the top.
    Vec2 getInnerContainerPosition() const {
        settle();
        return _inner;
    }
    void setInnerContainerPosition(Vec2 position);
    void setContentSize(Size size) override;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 = top (left), 100 = bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Over `seconds` (0 = at once); attenuated eases out.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return _autoScrolling; }
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setBounceEnabled(bool on) { _bounce = on; }
    bool isBounceEnabled() const { return _bounce; }
    void setScrollBarEnabled(bool on) { _scrollBar = on; }
    bool isScrollBarEnabled() const { return _scrollBar; }
    void setClippingEnabled(bool on) { _clip = on; }
    bool isClippingEnabled() const { return _clip; }
    bool isClippingChildren() const override { return _clip; }

    void visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) override;

    // Places put-off content now: for code that reads where a child lies in the world before the view is
    // next drawn. Callable on a const view: the placing is what any reader would see anyway.
    void settle() const { const_cast<ScrollView*>(this)->layoutIfNeeded(); }
    // Settles every scroll view above `node`, outermost first.
    static void settleAbove(const Node* node);

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    ScrollView() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;
    void onTouchPhase(TouchEventType type, Touch& touch) override;
    // Places the content now if placing it was put off (a list places its items once, before it is drawn,
    // measured, scrolled or touched, not on every insert).
    virtual void layoutIfNeeded() {}
    // The inner area moved by `delta`: the base moves every child with it.
    virtual void onInnerMoved(Vec2 delta);
    // A clipping view draws no child that lies wholly beyond one view's size past its edges, so that a
    // long list costs about what its rows in sight cost. A child without a size is always drawn.
    bool visitsChild(const Node& child) const;
    // The window of the view's space that visitsChild keeps: one view's size past each edge.
    Rect visitWindow() const;
    // The children to draw this frame, in child order. The base tests every child with visitsChild; a
    // view that knows where its children lie finds those in the window without looking at the others.
    virtual void childrenInView(std::vector<Node*>& out) const;
    // A touch of a widget inside the view.
    virtual void childTouch(TouchEventType type, Widget* sender, Touch& touch);
    Vec2 clampInner(Vec2 position) const;
    Vec2 percentPosition(float vertical, float horizontal) const;
    void autoScrollTo(Vec2 target, float seconds, bool attenuated);
    // Moves on after a fast drag, slowing down until it stops or meets an edge.
    void glide(Vec2 velocity);

    friend class Widget;

private:
    void track(TouchEventType type, Widget* sender, Touch& touch);
    // Node::visit with the children visitsChild leaves out skipped.
    void visitInView(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags);

    std::vector<Node*> _inView; // kept from frame to frame, so that drawing allocates nothing
    Direction _direction = Direction::Vertical;
    Size _innerSize;
    Vec2 _inner;
    bool _bounce = false, _scrollBar = true, _clip = true;
    bool _dragging = false, _autoScrolling = false;
    Vec2 _dragStart;
    Vec2 _dragVelocity, _trackedInner, _glideVelocity;
    Vec2 _autoFrom, _autoTo;
    float _autoTime = 0, _autoElapsed = 0;
    bool _autoAttenuated = false;
};

} // namespace eng
