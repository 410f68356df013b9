#pragma once
// Actions that run over a duration: movement, scale, rotation, opacity, tint, jumps, curves, blinks,
// the turn around the vertical axis, and the plain delay.
// "By" actions are relative; moves stack, so two moves running on one node add up.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class MoveBy : public IntervalAction {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float d, Vec2 delta) : IntervalAction(d), _delta(delta) {}
    Vec2 _delta, _start, _previous;
};

class MoveTo : public MoveBy {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float d, Vec2 end) : MoveBy(d, {}), _end(end) {}
    Vec2 _end, _origin;
};

// Scales to the given factors (x and y may differ; negative mirrors).
class ScaleTo : public IntervalAction {
public:
    static Ptr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static Ptr<ScaleTo> create(float duration, float sx, float sy);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), _endX(sx), _endY(sy) {}
    float _endX, _endY, _startX = 1, _startY = 1;
};

// Multiplies the scale: by 0.5 and then by 2 restores the node exactly.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static Ptr<ScaleBy> create(float duration, float fx, float fy);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float d, float fx, float fy) : ScaleTo(d, fx, fy), _factorX(fx), _factorY(fy) {}
    float _factorX, _factorY;
};

// Clockwise degrees.
class RotateBy : public IntervalAction {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float d, float deg) : IntervalAction(d), _delta(deg) {}
    float _delta, _start = 0;
};

// Clockwise degrees; turns the short way round.
class RotateTo : public IntervalAction {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float d, float deg) : IntervalAction(d), _end(deg) {}
    float _end, _start = 0, _delta = 0;
};

// Opacity 0-255.
class FadeTo : public IntervalAction {
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float d, uint8_t o) : IntervalAction(d), _end(o) {}
    uint8_t _end, _start = 255;
};
class FadeIn {
public:
    static Ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};
class FadeOut {
public:
    static Ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public IntervalAction {
public:
    static Ptr<TintTo> create(float duration, Color3 color);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float d, Color3 c) : IntervalAction(d), _end(c) {}
    Color3 _end, _start;
};

// Jumps `jumps` times along a parabola of `height` while moving by delta.
class JumpBy : public IntervalAction {
public:
    static Ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float d, Vec2 delta, float h, int n) : IntervalAction(d), _delta(delta), _height(h), _jumps(n) {}
    Vec2 _delta, _start, _previous;
    float _height;
    int _jumps;
};

class JumpTo : public JumpBy {
public:
    static Ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    JumpTo(float d, Vec2 end, float h, int n) : JumpBy(d, {}, h, n), _end(end) {}
    Vec2 _end;
};

// Cubic curve from the node's position: control points and end relative to the start.
class BezierBy : public IntervalAction {
public:
    static Ptr<BezierBy> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float d, Vec2 c1, Vec2 c2, Vec2 e) : IntervalAction(d), _c1(c1), _c2(c2), _end(e) {}
    Vec2 _c1, _c2, _end, _start, _previous;
};

// Cubic curve to absolute control points and end.
class BezierTo : public BezierBy {
public:
    static Ptr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    BezierTo(float d, Vec2 c1, Vec2 c2, Vec2 e)
        : BezierBy(d, c1, c2, e), _absC1(c1), _absC2(c2), _absEnd(e) {}
    Vec2 _absC1, _absC2, _absEnd;
};

// Toggles visibility `times` times; the node's own visibility comes back at the end.
class Blink : public IntervalAction {
public:
    static Ptr<Blink> create(float duration, int times);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float d, int n) : IntervalAction(d), _times(n) {}
    int _times;
    bool _wasVisible = true;
};

// Turns the node around its vertical axis to the angle in degrees (180 shows it mirrored,
// 360 the right way round again).
class TurnYTo : public IntervalAction {
public:
    static Ptr<TurnYTo> create(float duration, float degrees);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TurnYTo(float d, float deg) : IntervalAction(d), _end(deg) {}
    float _end, _start = 0;
};

// Waits. Delay 0 still waits for the next action step.
class Delay : public IntervalAction {
public:
    static Ptr<Delay> create(float duration);
    Ptr<Action> clone() const override;

private:
    explicit Delay(float d) : IntervalAction(d) {}
};

} // namespace eng
