#pragma once
// Actions change a node over time. They are run through Node::runAction and stepped by the
// ActionManager once per frame.
//
// Timing rules the game relies on:
//  - runAction only starts an action; its first step comes with the next frame's action step, so
//    instant actions (Call, RemoveSelf, Place...) and zero delays never run inside runAction.
//  - the first step of an interval action counts as time 0; the action then takes its duration.
//  - a zero-length action finishes on its first step; an infinite duration is harmless.
//  - every action ends exactly on its end value (a MoveTo lands on its target, compared with ==).
//  - an action may be run again after it finished (it restarts), but on one node at a time.
#include "engine/base/Ref.h"

#include <limits>

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Ptr<Action> clone() const = 0;
    // Binds the action to its node and resets it to the beginning.
    virtual void startWithTarget(Node* target);
    // Ends the action early or after its last step; the node keeps its current state.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state for the fraction t of the action (0 start, 1 end).
    virtual void update(float t) {}

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr; // the node keeps the action; the action does not keep the node
    int _tag = kInvalidTag;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d > 0 ? d : 0; }

protected:
    float _duration = 0;
};

class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    float getElapsed() const { return _elapsed; }

protected:
    explicit IntervalAction(float duration) { setDuration(duration); }
    float _elapsed = 0;
    bool _firstTick = true;
    bool _done = false;
};

class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    bool _done = false;
};

} // namespace eng
