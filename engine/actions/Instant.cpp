/*
 * One-off changes to a node, each made in the single update call that InstantAction's step issues
 * per start. Call runs a stored function, while the others act on the target directly.
 */
#include "engine/actions/Instant.h"

#include "engine/scene/Node.h"

namespace eng {

Ptr<Call> Call::create(std::function<void()> fn) {
    Ptr<Call> c(new Call);
    c->_fn = std::move(fn);
    return c;
}
Ptr<Call> Call::withNode(std::function<void(Node*)> fn) {
    Ptr<Call> c(new Call);
    c->_nodeFn = std::move(fn);
    return c;
}
Ptr<Action> Call::clone() const {
    Ptr<Call> c(new Call);
    c->_fn = _fn;
    c->_nodeFn = _nodeFn;
    return c;
}
void Call::update(float) {
    // Keeps the node alive through the call even when the function removes it from the tree.
    Ptr<Node> keep(_target);
    // The function may stop this action and so drop the last other handle on it.
    Ptr<Call> self(this);
    if (_fn) {
        // Runs a copy, so changes a mutable lambda makes to its captured values do not carry over
        // to the next run.
        auto fn = _fn;
        fn();
    } else if (_nodeFn) {
        auto fn = _nodeFn;
        fn(keep.get());
    }
}

Ptr<Place> Place::create(Vec2 p) {
    return Ptr<Place>(new Place(p));
}
Ptr<Action> Place::clone() const {
    return create(_position);
}
void Place::update(float) {
    _target->setPosition(_position);
}

Ptr<Show> Show::create() {
    return Ptr<Show>(new Show);
}
void Show::update(float) {
    _target->setVisible(true);
}
Ptr<Hide> Hide::create() {
    return Ptr<Hide>(new Hide);
}
void Hide::update(float) {
    _target->setVisible(false);
}
Ptr<ToggleVisibility> ToggleVisibility::create() {
    return Ptr<ToggleVisibility>(new ToggleVisibility);
}
void ToggleVisibility::update(float) {
    _target->setVisible(!_target->isVisible());
}

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return Ptr<RemoveSelf>(new RemoveSelf(cleanup));
}
void RemoveSelf::update(float) {
    // Holds the node through its own removal, when the parent may give up the last other
    // reference.
    Ptr<Node> keep(_target);
    keep->removeFromParent(_cleanup);
}

} // namespace eng
