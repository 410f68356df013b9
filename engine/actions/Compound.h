#pragma once
// Actions made of actions: one after another, side by side, repeated, forever, and sped up.
#include "engine/actions/Action.h"

#include <initializer_list>
#include <vector>

namespace eng {

// Runs its actions one after another. Zero-length members (calls, delay 0) run at the step where
// their turn comes; a member may stop the sequence (by stopping its node's actions), and then no
// later member runs.
class Sequence : public IntervalAction {
public:
    static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions);
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
        return create(std::vector<Ptr<FiniteTimeAction>>(actions));
    }
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> a);
    std::vector<Ptr<FiniteTimeAction>> _actions;
    size_t _current = 0;
    bool _currentStarted = false;
    bool _stopped = false;
};

// Runs its actions together; it lasts as long as the longest.
class Parallel : public IntervalAction {
public:
    static Ptr<Parallel> create(std::vector<Ptr<FiniteTimeAction>> actions);
    static Ptr<Parallel> create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
        return create(std::vector<Ptr<FiniteTimeAction>>(actions));
    }
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Parallel(std::vector<Ptr<FiniteTimeAction>> a);
    std::vector<Ptr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
    bool _stopped = false;
};

// Runs the action `times` times in a row.
class Repeat : public IntervalAction {
public:
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Repeat(Ptr<FiniteTimeAction> a, unsigned times);
    Ptr<FiniteTimeAction> _inner;
    unsigned _times, _done = 0;
    bool _stopped = false;
};

// Runs the action again and again until stopped.
class Forever : public Action {
public:
    static Ptr<Forever> create(Ptr<IntervalAction> action);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    explicit Forever(Ptr<IntervalAction> a) : _inner(std::move(a)) {}
    Ptr<IntervalAction> _inner;
};

// Steps the inner action with dt multiplied by the speed.
class Speed : public Action {
public:
    static Ptr<Speed> create(Ptr<Action> action, float speed);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override { _inner->step(dt * _speed); }
    void stop() override;
    bool isDone() const override { return _inner->isDone(); }
    void setSpeed(float s) { _speed = s; }
    float getSpeed() const { return _speed; }

private:
    Speed(Ptr<Action> a, float s) : _inner(std::move(a)), _speed(s) {}
    Ptr<Action> _inner;
    float _speed;
};

} // namespace eng
