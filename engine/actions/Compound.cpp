/*
 * Composite actions that drive their members themselves: the ActionManager steps the outermost
 * action, which starts, updates and stops what it contains. Sequence, Parallel and Repeat turn
 * their own fraction back into seconds and give each member its local fraction, while Forever and
 * Speed pass step time on. A member's callback may stop the composite in the middle of an update,
 * so the first three hold a handle on themselves and check _stopped after updating a member.
 */
#include "engine/actions/Compound.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
float totalDuration(const std::vector<Ptr<FiniteTimeAction>>& v) {
    float d = 0;
    for (auto& a : v)
        d += a->getDuration();
    return d;
}
float longestDuration(const std::vector<Ptr<FiniteTimeAction>>& v) {
    float d = 0;
    for (auto& a : v)
        d = std::max(d, a->getDuration());
    return d;
}
// Done before construction, because the duration sums and the update loops dereference members
// without a check.
std::vector<Ptr<FiniteTimeAction>> withoutNulls(std::vector<Ptr<FiniteTimeAction>> v) {
    std::erase_if(v, [](const auto& a) { return !a; });
    return v;
}
std::vector<Ptr<FiniteTimeAction>> cloneAll(const std::vector<Ptr<FiniteTimeAction>>& v) {
    std::vector<Ptr<FiniteTimeAction>> out;
    for (auto& a : v) {
        Ptr<Action> c = a->clone();
        // The cast relies on a finite action's clone being finite too; the return type does not
        // enforce it.
        out.emplace_back(static_cast<FiniteTimeAction*>(c.get()));
    }
    return out;
}
} // namespace

// ---- Sequence

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> a) : IntervalAction(0), _actions(std::move(a)) {
    setDuration(totalDuration(_actions));
}
Ptr<Sequence> Sequence::create(std::vector<Ptr<FiniteTimeAction>> actions) {
    return Ptr<Sequence>(new Sequence(withoutNulls(std::move(actions))));
}
Ptr<Action> Sequence::clone() const {
    return Ptr<Sequence>(new Sequence(cloneAll(_actions)));
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _stopped = false;
}

// One call can finish several members. With lengths 1, 0 and 2 the duration is 3; a jump to t =
// 0.5 gives now = 1.5, so the first two finish and the third gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    Ptr<Sequence> self(this); // a member may stop and drop this sequence
    const float now = t >= 1 ? _duration : t * _duration;
    float start = 0;
    for (size_t i = 0; i < _current; ++i)
        start += _actions[i]->getDuration();
    while (_current < _actions.size() && !_stopped) {
        FiniteTimeAction* a = _actions[_current];
        const float d = a->getDuration();
        if (!_currentStarted) {
            _currentStarted = true;
            a->startWithTarget(_target);
            if (_stopped) return;
        }
        // At t = 1 all remaining members finish, whatever rounding did to the summed lengths.
        const bool finishes = t >= 1 || now >= start + d;
        if (!finishes) {
            a->update(d > 0 ? std::clamp((now - start) / d, 0.0f, 1.0f) : 1.0f);
            return;
        }
        a->update(1.0f);
        // Sequence::stop has already stopped this member, so it is neither stopped twice nor
        // followed by the next.
        if (_stopped) return;
        a->stop();
        start += d;
        ++_current;
        _currentStarted = false;
    }
}

void Sequence::stop() {
    _stopped = true;
    // Only the running member needs stopping: earlier ones were stopped as they finished, later
    // ones never started.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    IntervalAction::stop();
}

// ---- Parallel

Parallel::Parallel(std::vector<Ptr<FiniteTimeAction>> a) : IntervalAction(0), _actions(std::move(a)) {
    setDuration(longestDuration(_actions));
}
Ptr<Parallel> Parallel::create(std::vector<Ptr<FiniteTimeAction>> actions) {
    return Ptr<Parallel>(new Parallel(withoutNulls(std::move(actions))));
}
Ptr<Action> Parallel::clone() const {
    return Ptr<Parallel>(new Parallel(cloneAll(_actions)));
}

void Parallel::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _stopped = false;
    _finished.assign(_actions.size(), false);
    for (auto& a : _actions)
        a->startWithTarget(target);
}

void Parallel::update(float t) {
    Ptr<Parallel> self(this);
    const float now = t >= 1 ? _duration : t * _duration;
    for (size_t i = 0; i < _actions.size() && !_stopped; ++i) {
        if (_finished[i]) continue;
        const float d = _actions[i]->getDuration();
        // With lengths 1 and 4, t = 0.5 gives now = 2: the first member finishes and the second
        // gets 0.5.
        const bool finishes = t >= 1 || now >= d;
        _actions[i]->update(finishes || d <= 0 ? 1.0f : std::clamp(now / d, 0.0f, 1.0f));
        // If the update stopped the whole group, Parallel::stop has already stopped this member,
        // as it was not yet marked finished.
        if (finishes && !_stopped) {
            _finished[i] = true;
            _actions[i]->stop();
        }
    }
}

void Parallel::stop() {
    _stopped = true;
    // _finished is empty until the first start, so stopping an unstarted group touches no member.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    IntervalAction::stop();
}

// ---- Repeat

Repeat::Repeat(Ptr<FiniteTimeAction> a, unsigned times)
    : IntervalAction(0), _inner(std::move(a)), _times(times) {
    setDuration(_inner->getDuration() * float(times));
}
Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times) {
    if (!action) return nullptr;
    return Ptr<Repeat>(new Repeat(std::move(action), std::max(1u, times)));
}
Ptr<Action> Repeat::clone() const {
    Ptr<Action> c = _inner->clone();
    return create(Ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.get())), _times);
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // This _done counts finished rounds and hides the flag of the same name in IntervalAction,
    // which the base call has just reset.
    _done = 0;
    _stopped = false;
    _inner->startWithTarget(target);
}

// With 3 rounds of 2 seconds, t = 0.75 gives now = 4.5: rounds one and two end, and the third gets
// (4.5 - 4) / 2 = 0.25. Rounds of zero length all run in the first update.
void Repeat::update(float t) {
    Ptr<Repeat> self(this);
    const float d = _inner->getDuration();
    const float now = t >= 1 ? _duration : t * _duration;
    // Finish every round whose end has been passed, then place the current one.
    while (_done < _times && !_stopped && (t >= 1 || d <= 0 || now >= d * float(_done + 1))) {
        _inner->update(1.0f);
        if (_stopped) return;
        _inner->stop();
        ++_done;
        if (_done < _times) _inner->startWithTarget(_target);
    }
    if (_done < _times && !_stopped && d > 0)
        _inner->update(std::clamp((now - d * float(_done)) / d, 0.0f, 1.0f));
}

void Repeat::stop() {
    _stopped = true;
    // After the last round the inner action is already stopped, so it is left alone.
    if (_done < _times) _inner->stop();
    IntervalAction::stop();
}

// ---- Forever

Ptr<Forever> Forever::create(Ptr<IntervalAction> action) {
    // Needs an IntervalAction, because step reads its elapsed time to work out the carry-over.
    if (!action) return nullptr;
    return Ptr<Forever>(new Forever(std::move(action)));
}
Ptr<Action> Forever::clone() const {
    Ptr<Action> c = _inner->clone();
    return create(Ptr<IntervalAction>(static_cast<IntervalAction*>(c.get())));
}
void Forever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}
void Forever::step(float dt) {
    Ptr<Forever> self(this);
    _inner->step(dt);
    if (_inner->isDone()) {
        // Carries the time past the end into the next round, one restart per frame.
        float over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        // Uses up the first tick, which ignores its dt; otherwise the carried time would be lost.
        // With length 1 and 1.25 elapsed, the new round continues at 0.25.
        _inner->step(0);
        if (over > 0) _inner->step(over);
    }
}
void Forever::stop() {
    _inner->stop();
    Action::stop();
}

// ---- Speed

Ptr<Speed> Speed::create(Ptr<Action> action, float speed) {
    // Speed is not a FiniteTimeAction, so a Sequence or Repeat cannot take it as a member.
    if (!action) return nullptr;
    return Ptr<Speed>(new Speed(std::move(action), speed));
}
Ptr<Action> Speed::clone() const {
    return create(_inner->clone(), _speed);
}
void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}
void Speed::stop() {
    _inner->stop();
    Action::stop();
}

} // namespace eng
