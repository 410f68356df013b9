/*
 * Animates a node's position, scale, rotation, opacity, color, visibility and turn over a
 * duration. startWithTarget takes the node's state at that moment, so it has to run before update,
 * which works out the value for progress t from it. At t >= 1 the end value is taken directly
 * instead of blended. Jumps, curves and moves add up with other movers; scale, rotation, opacity,
 * color and turn are written as absolute values, so the last writer wins. clone builds a fresh
 * action from the creation arguments, not from the running state.
 */
#include "engine/actions/Interval.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng {
namespace {
// Returns b itself at the end, because a + (b - a) can miss b by a rounding error.
float lerp(float a, float b, float t) {
    return t >= 1 ? b : a + (b - a) * t;
}
// One axis of a cubic Bezier curve with a and d as ends and b and c as controls. At t = 0.5 the
// weights are 1/8, 3/8, 3/8 and 1/8.
float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

// ---- moves: each remembers where it put the node, so that another mover's change is kept.

Ptr<MoveBy> MoveBy::create(float d, Vec2 delta) {
    return Ptr<MoveBy>(new MoveBy(d, delta));
}
Ptr<Action> MoveBy::clone() const {
    return create(_duration, _delta);
}
void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = _previous = target->getPosition();
}
void MoveBy::update(float t) {
    Vec2 now = _target->getPosition();
    // Whatever moved the node since the last update shifts the start of the path. With a delta of
    // 100 from 0, t = 0.25 puts the node at 25; if another mover makes that 35, _start becomes 10
    // and t = 0.5 gives 60.
    _start += now - _previous;
    Vec2 pos = t >= 1 ? _start + _delta : _start + _delta * t;
    _target->setPosition(pos);
    _previous = pos;
}

Ptr<MoveTo> MoveTo::create(float d, Vec2 end) {
    return Ptr<MoveTo>(new MoveTo(d, end));
}
Ptr<Action> MoveTo::clone() const {
    // Passes _end, since _delta is overwritten by each start and depends on where that node stood.
    return create(_duration, _end);
}
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // _start moves with every foreign change, so the untouched starting point is kept apart to
    // measure the drift at the end.
    _origin = target->getPosition();
    _delta = _end - _origin;
}
void MoveTo::update(float t) {
    if (t < 1) return MoveBy::update(t);
    // Exactly on the target, plus whatever another mover added meanwhile.
    _start += _target->getPosition() - _previous;
    Vec2 drift = _start - _origin;
    // Without drift _end is used as it is, since _start + _delta could be off by rounding. With an
    // origin of 10, an end of 100 and 5 added by another mover, the node lands on 105.
    Vec2 pos = drift == Vec2{} ? _end : _end + drift;
    _target->setPosition(pos);
    _previous = pos;
}

Ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    return Ptr<ScaleTo>(new ScaleTo(d, sx, sy));
}
Ptr<Action> ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    _target->setScaleX(lerp(_startX, _endX, t));
    _target->setScaleY(lerp(_startY, _endY, t));
}

Ptr<ScaleBy> ScaleBy::create(float d, float fx, float fy) {
    return Ptr<ScaleBy>(new ScaleBy(d, fx, fy));
}
Ptr<Action> ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The target scale depends on the scale at the start, so it is worked out here and
    // ScaleTo::update does the rest. The factors stay untouched, which lets clone and a second
    // start use them again.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

Ptr<RotateBy> RotateBy::create(float d, float deg) {
    return Ptr<RotateBy>(new RotateBy(d, deg));
}
Ptr<Action> RotateBy::clone() const {
    return create(_duration, _delta);
}
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getRotation();
}
void RotateBy::update(float t) {
    _target->setRotation(t >= 1 ? _start + _delta : _start + _delta * t);
}

Ptr<RotateTo> RotateTo::create(float d, float deg) {
    return Ptr<RotateTo>(new RotateTo(d, deg));
}
Ptr<Action> RotateTo::clone() const {
    return create(_duration, _end);
}
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getRotation();
    // remainder brings the difference into -180 to 180. From 10 to 350 the difference of 340
    // becomes -20, so the node ends at -10, the same direction as 350 but not the same number. A
    // difference of exactly 180 keeps its sign.
    _delta = std::remainder(_end - _start, 360.0f);
}
void RotateTo::update(float t) {
    _target->setRotation(t >= 1 ? _start + _delta : _start + _delta * t);
}

Ptr<FadeTo> FadeTo::create(float d, uint8_t o) {
    return Ptr<FadeTo>(new FadeTo(d, o));
}
Ptr<Action> FadeTo::clone() const {
    return create(_duration, _end);
}
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getOpacity();
}
void FadeTo::update(float t) {
    // Rounds to the nearest step, where a plain cast would cut the fraction off: from 255 to 0, t
    // = 0.5 gives 127.5 and so 128.
    _target->setOpacity(uint8_t(std::lround(lerp(_start, _end, t))));
}

Ptr<TintTo> TintTo::create(float d, Color3 c) {
    return Ptr<TintTo>(new TintTo(d, c));
}
Ptr<Action> TintTo::clone() const {
    return create(_duration, _end);
}
void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getColor();
}
void TintTo::update(float t) {
    // Blends one channel; red, green and blue run separately and meet their end values together.
    auto ch = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(lerp(a, b, t))); };
    _target->setColor({ch(_start.r, _end.r), ch(_start.g, _end.g), ch(_start.b, _end.b)});
}

Ptr<JumpBy> JumpBy::create(float d, Vec2 delta, float h, int n) {
    return Ptr<JumpBy>(new JumpBy(d, delta, h, n));
}
Ptr<Action> JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}
void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = _previous = target->getPosition();
}
void JumpBy::update(float t) {
    Vec2 now = _target->getPosition();
    // Foreign movement shifts the base of the jump, as in MoveBy. _previous includes the jump
    // height, so the action's own rise is not mistaken for such movement.
    _start += now - _previous;
    Vec2 pos;
    if (t >= 1) {
        pos = _start + _delta;
    } else {
        // The fraction of the current jump, from 0 up to 1. With 2 jumps, t = 0.25 gives 0.5, the
        // top of the first one. A count of zero or less is treated as one jump.
        float frac = std::fmod(t * float(std::max(1, _jumps)), 1.0f);
        // The factor 4 makes the peak equal _height, as frac * (1 - frac) is at most 0.25.
        float y = _height * 4 * frac * (1 - frac);
        pos = _start + Vec2{_delta.x * t, _delta.y * t + y};
    }
    _target->setPosition(pos);
    _previous = pos;
}

Ptr<JumpTo> JumpTo::create(float d, Vec2 end, float h, int n) {
    return Ptr<JumpTo>(new JumpTo(d, end, h, n));
}
Ptr<Action> JumpTo::clone() const {
    return create(_duration, _end, _height, _jumps);
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Only the delta is needed to reach an absolute point; JumpBy::update then runs unchanged, and
    // other movers' changes still add to the landing point.
    _delta = _end - target->getPosition();
}

Ptr<BezierBy> BezierBy::create(float d, Vec2 c1, Vec2 c2, Vec2 e) {
    return Ptr<BezierBy>(new BezierBy(d, c1, c2, e));
}
Ptr<Action> BezierBy::clone() const {
    return create(_duration, _c1, _c2, _end);
}
void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = _previous = target->getPosition();
}
void BezierBy::update(float t) {
    Vec2 now = _target->getPosition();
    _start += now - _previous;
    // The curve starts at 0 because it is an offset from _start, which is added afterwards and may
    // shift during the run.
    Vec2 offset = t >= 1 ? _end : Vec2{cubic(0, _c1.x, _c2.x, _end.x, t), cubic(0, _c1.y, _c2.y, _end.y, t)};
    Vec2 pos = _start + offset;
    _target->setPosition(pos);
    _previous = pos;
}

Ptr<BezierTo> BezierTo::create(float d, Vec2 c1, Vec2 c2, Vec2 e) {
    return Ptr<BezierTo>(new BezierTo(d, c1, c2, e));
}
Ptr<Action> BezierTo::clone() const {
    return create(_duration, _absC1, _absC2, _absEnd);
}
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 p = target->getPosition();
    // The relative points are derived anew at each start from the absolute ones, so the action can
    // run again from another position.
    _c1 = _absC1 - p;
    _c2 = _absC2 - p;
    _end = _absEnd - p;
}

Ptr<Blink> Blink::create(float d, int n) {
    return Ptr<Blink>(new Blink(d, n));
}
Ptr<Action> Blink::clone() const {
    return create(_duration, _times);
}
void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _wasVisible = target->isVisible();
}
void Blink::update(float t) {
    // Handles a count of zero or less before the division below; such a blink just keeps the
    // node's own visibility.
    if (t >= 1 || _times <= 0) return _target->setVisible(_wasVisible);
    float slice = 1.0f / float(_times);
    float m = std::fmod(t, slice);
    // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is 0.5
    // long: t = 0.1 hides the node and t = 0.3 shows it.
    _target->setVisible(m > slice / 2);
}
void Blink::stop() {
    // A blink cut short in a hidden half would otherwise leave the node invisible.
    if (_target) _target->setVisible(_wasVisible);
    IntervalAction::stop();
}

Ptr<TurnYTo> TurnYTo::create(float d, float deg) {
    return Ptr<TurnYTo>(new TurnYTo(d, deg));
}
Ptr<Action> TurnYTo::clone() const {
    return create(_duration, _end);
}
void TurnYTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getTurnY();
}
void TurnYTo::update(float t) {
    // Goes straight from one angle to the other, without the short way of RotateTo, so 0 to 360 is
    // a full turn.
    _target->setTurnY(lerp(_start, _end, t));
}

Ptr<Delay> Delay::create(float d) {
    return Ptr<Delay>(new Delay(d));
}
Ptr<Action> Delay::clone() const {
    return create(_duration);
}

} // namespace eng
