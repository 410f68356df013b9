/*
 * Scrolls children by moving them: _inner is the lower left corner of an inner area at least as
 * large as the view, and a change of it through scrolling is added to the children's positions.
 * Touches on the view and its children meet in track, which turns them into drags and, on a fast
 * release, a glide. Timed scrolls and glides share one schedule key and one flag, so starting
 * either stops the other. Drawing skips children far outside the view when clipping is on.
 */
#include "engine/ui/ScrollView.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

// How far a finger moves along the scroll direction before a drag is the view's, not the child's.
constexpr float DragThreshold = 12;
constexpr float ScrollBarWidth = 6;
constexpr float ScrollBarMargin = 4;
constexpr const char* AutoScrollKey = "eng.autoScroll";
constexpr const char* DragTrackKey = "eng.dragTrack";
// A released drag glides on when it was this fast (points a second), slowing by this factor each second.
constexpr float MinFlickSpeed = 300;
// Speed is multiplied by exp(-4 * dt), so half a second leaves about 14 percent; a glide starting
// at 300 falls below the stop speed after roughly 0.58 seconds.
constexpr float GlideDecay = 4;
constexpr float GlideStopSpeed = 30;

} // namespace

Ptr<ScrollView> ScrollView::create() {
    return createNode<ScrollView>();
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0}); // containers are placed by their corner
    setTouchEnabled(true);
    return true;
}

// The walk up meets the nearest view first, so reading the vector backwards settles the outermost
// view first. The node itself is not included, and a null node does nothing.
void ScrollView::settleAbove(const Node* node) {
    std::vector<const ScrollView*> views;
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* view = dynamic_cast<const ScrollView*>(n)) views.push_back(view);
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        (*it)->settle();
}

// With a view 100 high and an inner area 300 high at y -200, the tops agree; growing the view to
// 150 gives y -150, so they still agree and the children move up by 50. The base size and
// _innerSize must be set before clampInner, which reads both.
void ScrollView::setContentSize(Size size) {
    float oldTop = _inner.y + _innerSize.height;
    float oldHeight = getContentSize().height;
    Widget::setContentSize(size);
    Size inner{std::max(_innerSize.width, size.width), std::max(_innerSize.height, size.height)};
    // Keep the distance of the inner top edge from the view's top edge.
    Vec2 target{_inner.x, (oldTop - oldHeight) + size.height - inner.height};
    _innerSize = inner;
    Vec2 clamped = clampInner(target);
    Vec2 delta = clamped - _inner;
    _inner = clamped;
    if (delta.x != 0 || delta.y != 0) onInnerMoved(delta);
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size& view = getContentSize();
    Size inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    // The top edge stays: content placed from the top does not move.
    float top = _inner.y + _innerSize.height;
    // An inner area without height has no top edge to keep yet, so it starts at the view's top.
    if (_innerSize.height <= 0) top = view.height;
    _innerSize = inner;
    Vec2 wanted{_inner.x, top - inner.height};
    Vec2 clamped = clampInner(wanted);
    // Measured from the wanted place, not from the old _inner: growth moves the area's lower
    // corner but must not move the children. In a view 100 high, growing from 100 to 300 takes y
    // from 0 to -200 with a delta of 0; only a correction by the clamp shifts them.
    Vec2 delta = clamped - wanted;
    _inner = clamped;
    if (delta.x != 0 || delta.y != 0) onInnerMoved(delta);
}

// Keeps the inner area covering the view: 300 in a view of 100 allows y from -200 to 0. The min
// with 0 also keeps the lower bound from passing the upper one, which std::clamp requires.
Vec2 ScrollView::clampInner(Vec2 p) const {
    const Size& view = getContentSize();
    float minX = std::min(0.0f, view.width - _innerSize.width),
          minY = std::min(0.0f, view.height - _innerSize.height);
    return {std::clamp(p.x, minX, 0.0f), std::clamp(p.y, minY, 0.0f)};
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    settle();
    Vec2 clamped = clampInner(position);
    Vec2 delta = clamped - _inner;
    _inner = clamped;
    if (delta.x != 0 || delta.y != 0) onInnerMoved(delta);
}

// Children are placed in the view's space, not the inner area's, so they have to be carried along.
void ScrollView::onInnerMoved(Vec2 delta) {
    for (const auto& child : getChildren())
        child->setPosition(child->getPosition() + delta);
}

// Vertical percent counts from the top, where y is lowest: with minY -200, 0 gives -200, 25 gives
// -150 and 100 gives 0. Horizontal percent counts from the left, where x is 0.
Vec2 ScrollView::percentPosition(float vertical, float horizontal) const {
    settle();
    const Size& view = getContentSize();
    float v = std::clamp(vertical, 0.0f, 100.0f) / 100.0f, h = std::clamp(horizontal, 0.0f, 100.0f) / 100.0f;
    float minX = std::min(0.0f, view.width - _innerSize.width),
          minY = std::min(0.0f, view.height - _innerSize.height);
    return {minX * h, minY * (1 - v)};
}

float ScrollView::getScrolledPercentVertical() const {
    settle();
    float minY = std::min(0.0f, getContentSize().height - _innerSize.height);
    // The inverse of percentPosition: y -150 with minY -200 gives 25. Without room to scroll the
    // answer is 0, which also avoids dividing by zero.
    return minY == 0 ? 0 : 100.0f * (1 - _inner.y / minY);
}

float ScrollView::getScrolledPercentHorizontal() const {
    settle();
    float minX = std::min(0.0f, getContentSize().width - _innerSize.width);
    return minX == 0 ? 0 : 100.0f * _inner.x / minX;
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    settle();
    // A scroll still running would overwrite the jump at its next step.
    stopAutoScroll();
    setInnerContainerPosition({_inner.x, percentPosition(percent, 0).y});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    settle();
    stopAutoScroll();
    setInnerContainerPosition({percentPosition(0, percent).x, _inner.y});
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPercentVertical(100, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    settle();
    autoScrollTo({_inner.x, percentPosition(percent, 0).y}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    settle();
    autoScrollTo({percentPosition(0, percent).x, _inner.y}, seconds, attenuated);
}

void ScrollView::autoScrollTo(Vec2 target, float seconds, bool attenuated) {
    stopAutoScroll();
    // Written as a negation so that NaN also jumps at once instead of reaching the division by
    // _autoTime.
    if (!(seconds > 0)) {
        setInnerContainerPosition(target);
        return;
    }
    _autoFrom = _inner;
    _autoTo = clampInner(target);
    _autoTime = seconds;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
    _autoScrolling = true;
    schedule(
        [this](float dt) {
            _autoElapsed += dt;
            float t = std::min(1.0f, _autoElapsed / _autoTime);
            // Attenuated scrolls start fast and slow down: at half the time 1 - 0.5^3 = 0.875 of
            // the way is done. The last step uses _autoTo itself, so rounding cannot leave the
            // view short of it.
            float eased = _autoAttenuated ? 1 - std::pow(1 - t, 3.0f) : t;
            Vec2 p = t >= 1 ? _autoTo : _autoFrom + (_autoTo - _autoFrom) * eased;
            setInnerContainerPosition(p);
            if (t >= 1) stopAutoScroll();
        },
        0, AutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    if (!_autoScrolling) return;
    _autoScrolling = false;
    unschedule(AutoScrollKey);
}

void ScrollView::glide(Vec2 velocity) {
    stopAutoScroll();
    _glideVelocity = velocity;
    _autoScrolling = true;
    schedule(
        [this](float dt) {
            Vec2 before = _inner;
            setInnerContainerPosition(_inner + _glideVelocity * dt);
            _glideVelocity = _glideVelocity * std::exp(-GlideDecay * dt);
            // An unchanged place means that the clamp held the view at its edge, so the glide ends
            // there instead of running until the speed has decayed.
            bool stuck = _inner.x == before.x && _inner.y == before.y;
            if (stuck || _glideVelocity.length() < GlideStopSpeed) stopAutoScroll();
        },
        0, AutoScrollKey);
}

// Began stops any running scroll and notes the start; Moved becomes a drag once past the
// threshold; the remaining phases end it.
void ScrollView::track(TouchEventType type, Widget* sender, Touch& touch) {
    settle();
    switch (type) {
    case TouchEventType::Began:
        stopAutoScroll();
        _dragging = false;
        _dragStart = touch.location;
        break;
    case TouchEventType::Moved: {
        if (_direction == Direction::None) break;
        if (!_dragging) {
            Vec2 d = touch.location - _dragStart;
            // Only movement along the scroll direction counts, so a sideways swipe does not start
            // a drag in a vertical view.
            float along = _direction == Direction::Vertical     ? std::abs(d.y)
                          : _direction == Direction::Horizontal ? std::abs(d.x)
                                                                : d.length();
            if (along < DragThreshold) break;
            _dragging = true;
            _dragVelocity = {};
            _trackedInner = _inner;
            // The speed of the drag, measured frame by frame, decides whether the release glides on.
            schedule(
                [this](float dt) {
                    if (!(dt > 0)) return;
                    Vec2 frameVelocity = (_inner - _trackedInner) / dt;
                    // Averaging smooths out single frames: at a steady 800 the value goes 400,
                    // 600, 700. It also forgets quickly: a finger then held still takes 700 to 350
                    // and 175, too slow for a glide.
                    _dragVelocity = (_dragVelocity + frameVelocity) / 2;
                    _trackedInner = _inner;
                },
                0, DragTrackKey);
            // The view takes the touch over from the child it began on.
            if (sender && sender != this) sender->cancelTouch();
        }
        Vec2 step = touch.location - touch.previous;
        // Drags are measured in the parent's space; a scaled view scrolls by the matching inner distance.
        Vec2 local = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previous);
        if (step.x == 0 && step.y == 0) break;
        if (_direction == Direction::Vertical) local.x = 0;
        if (_direction == Direction::Horizontal) local.y = 0;
        setInnerContainerPosition(_inner + local);
        break;
    }
    default:
        // A touch that never became a drag has no speed tracker to remove and nothing to glide.
        if (!_dragging) break;
        _dragging = false;
        unschedule(DragTrackKey);
        if (_dragVelocity.length() >= MinFlickSpeed) glide(_dragVelocity);
        break;
    }
}

void ScrollView::childTouch(TouchEventType type, Widget* sender, Touch& touch) {
    track(type, sender, touch);
}

void ScrollView::onTouchPhase(TouchEventType type, Touch& touch) {
    track(type, this, touch);
}

void ScrollView::visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) {
    settle();
    if (!isVisible()) return;
    if (_clip) {
        visitClipped(*this, renderer, parentTransform, parentFlags,
                     [](Node& n, Renderer& r, const Affine& t, uint32_t f) {
                         static_cast<ScrollView&>(n).visitInView(r, t, f);
                     });
    } else {
        Widget::visit(renderer, parentTransform, parentFlags);
    }
    const Size& view = getContentSize();
    // The half point of slack keeps rounding differences from showing a bar.
    if (!_scrollBar || _innerSize.height <= view.height + 0.5f || _direction == Direction::Horizontal) return;
    // The bar takes the share of the view that the view takes of the inner area: 100 over 400
    // gives 25, with 18 as the least. The travel is then 75, so y is 75 at the top and 0 at the
    // bottom.
    float length = std::max(ScrollBarWidth * 3, view.height * view.height / _innerSize.height);
    float travel = view.height - length;
    float y = travel * (1 - getScrolledPercentVertical() / 100.0f);
    const Affine world = parentTransform * getNodeToParentTransform();
    Rect bar{view.width - ScrollBarWidth - ScrollBarMargin, y, ScrollBarWidth, length};
    auto alpha = static_cast<uint8_t>(140 * getDisplayedOpacity() / 255);
    // Drawn after the clipped visit has closed its stencil, so the bar lies over the children.
    renderer.drawQuad(nullptr, world, bar, {0, 0}, {1, 1}, Color4{31, 26, 23, alpha});
}

// The view with a margin of its own size on each side: a view 100 wide reaches from -100 to 200.
// Children that draw somewhat beyond their own box are thus still visited near the edge.
Rect ScrollView::visitWindow() const {
    const Size& view = getContentSize();
    return Rect{-view.width, -view.height, view.width * 3, view.height * 3};
}

bool ScrollView::visitsChild(const Node& child) const {
    if (!_clip) return true;
    const Rect box = child.getBoundingBox();
    // An empty box says nothing about where the node's own children draw, so it is not skipped.
    if (box.size.width <= 0 || box.size.height <= 0) return true;
    return box.intersects(visitWindow());
}

void ScrollView::childrenInView(std::vector<Node*>& out) const {
    for (const auto& child : getChildren())
        if (visitsChild(*child)) out.push_back(child.get());
}

void ScrollView::visitInView(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) {
    const Affine world = parentTransform * getNodeToParentTransform();
    const uint32_t flags = parentFlags | kDrawTransformDirty; // the children move as the view scrolls
    // A child's visit may draw a nested view, which fills its own list: take this one's out meanwhile.
    std::vector<Node*> inView = std::move(_inView);
    inView.clear();
    childrenInView(inView);
    // Children below zero in local Z go behind the view's own look, the others in front. The split
    // relies on the list being ordered by local Z, so an override of childrenInView must keep
    // child order.
    size_t i = 0;
    for (; i < inView.size() && inView[i]->getLocalZOrder() < 0; ++i)
        inView[i]->visit(renderer, world, flags);
    // Set again here because the children visited above may have changed it.
    renderer.setGlobalZ(getGlobalZOrder());
    draw(renderer, world, flags);
    for (; i < inView.size(); ++i)
        inView[i]->visit(renderer, world, flags);
    // Handing the vector back keeps its capacity for the next visit.
    _inView = std::move(inView);
}

Ptr<Widget> ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copyProperties(const Widget& other) {
    Widget::copyProperties(other);
    auto& o = static_cast<const ScrollView&>(other);
    _direction = o._direction;
    _bounce = o._bounce;
    _scrollBar = o._scrollBar;
    _clip = o._clip;
    // Assigned directly because the setters would clamp and could move children. A running scroll
    // or drag is not copied.
    _innerSize = o._innerSize;
    _inner = o._inner; // children are copied at their current places
}

} // namespace eng
