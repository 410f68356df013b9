#pragma once
// Actions without duration. Like every action they take effect at the next action step, never
// inside runAction: a Call or RemoveSelf runs one frame later.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace eng {

// Calls a function. The function may stop its node's actions, run new ones or remove the node.
class Call : public InstantAction {
public:
    static Ptr<Call> create(std::function<void()> fn);
    // The function receives the node the action runs on.
    static Ptr<Call> withNode(std::function<void(Node*)> fn);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    Call() = default;
    std::function<void()> _fn;
    std::function<void(Node*)> _nodeFn;
};

class Place : public InstantAction {
public:
    static Ptr<Place> create(Vec2 position);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    explicit Place(Vec2 p) : _position(p) {}
    Vec2 _position;
};

class Show : public InstantAction {
public:
    static Ptr<Show> create();
    Ptr<Action> clone() const override { return create(); }
    void update(float t) override;
};

class Hide : public InstantAction {
public:
    static Ptr<Hide> create();
    Ptr<Action> clone() const override { return create(); }
    void update(float t) override;
};

class ToggleVisibility : public InstantAction {
public:
    static Ptr<ToggleVisibility> create();
    Ptr<Action> clone() const override { return create(); }
    void update(float t) override;
};

// Removes the node from its parent; with cleanup (the default) its actions and timers stop too.
class RemoveSelf : public InstantAction {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true);
    Ptr<Action> clone() const override { return create(_cleanup); }
    void update(float t) override;

private:
    explicit RemoveSelf(bool c) : _cleanup(c) {}
    bool _cleanup;
};

} // namespace eng
