/*
 * Turns frame time into the fraction that update receives: startWithTarget resets the timing
 * state, then step calls update until the action is done.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Action::startWithTarget(Node* target) {
    _target = target;
}
void Action::stop() {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
    _done = false;
}

void IntervalAction::step(float dt) {
    if (_done) return;
    // The first dt is ignored: with duration 1 and steps of 0.5, update gets 0, 0.5, then 1.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    if (_duration <= 0 || _elapsed >= _duration) {
        // Set before update, so a restart from inside update is not overwritten.
        _done = true;
        update(1.0f);
        return;
    }
    update(std::clamp(_elapsed / _duration, 0.0f, 1.0f));
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void InstantAction::step(float) {
    if (_done) return;
    _done = true;
    update(1.0f);
}

} // namespace eng
