#pragma once
// Input listeners. Attach them to a node (Node::addTouchListener ...): they live as long as the node,
// receive events only while it is in the running scene, and are called topmost node first.
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

#include <functional>
#include <vector>

namespace eng {

class Node;

// Base of every listener: its node and its enabled flag.
class Listener : public Ref {
public:
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }
    // The node it is attached to, or null once that node is gone.
    Node* getNode() const { return _node; }
    bool isRegistered() const { return _registered; }

private:
    friend class EventDispatcher;
    Node* _node = nullptr;
    bool _registered = false;
    bool _enabled = true;
};

// One touch at a time. onBegan claims the touch by returning true: only then do moved, ended and
// cancelled follow. A claimed touch is taken from the listeners below only when swallowing is on at
// the moment onBegan returns, so onBegan may switch it per touch.
class TouchListener : public Listener {
public:
    static Ptr<TouchListener> create() { return Ptr<TouchListener>(new TouchListener); }
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    void setSwallowTouches(bool on) { _swallow = on; }
    bool isSwallowTouches() const { return _swallow; }

private:
    bool _swallow = false;
};

// All touches at once (for pinches); receives only touches that no single-touch listener swallowed.
// Every began is followed by ended or cancelled; without an onCancelled, a cancel arrives as onEnded.
class MultiTouchListener : public Listener {
public:
    static Ptr<MultiTouchListener> create() { return Ptr<MultiTouchListener>(new MultiTouchListener); }
    std::function<void(const std::vector<Touch*>&)> onBegan;
    std::function<void(const std::vector<Touch*>&)> onMoved;
    std::function<void(const std::vector<Touch*>&)> onEnded;
    std::function<void(const std::vector<Touch*>&)> onCancelled;
};

class KeyListener : public Listener {
public:
    static Ptr<KeyListener> create() { return Ptr<KeyListener>(new KeyListener); }
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
};

class TiltListener : public Listener {
public:
    static Ptr<TiltListener> create() { return Ptr<TiltListener>(new TiltListener); }
    std::function<void(const Tilt&)> onTilt;
};

} // namespace eng
