#pragma once
// Routes the host's input to listeners, in the order their nodes are drawn, topmost first.
// Every dispatch survives what the callbacks do: listeners added during a dispatch wait for the next
// event, removed ones (or those of removed nodes) get nothing more.
#include "engine/base/Ref.h"
#include "engine/input/Listeners.h"

#include <map>
#include <vector>

namespace eng {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addTouchListener(Ptr<TouchListener> listener, Node* node);
    void addMultiTouchListener(Ptr<MultiTouchListener> listener, Node* node);
    void addKeyListener(Ptr<KeyListener> listener, Node* node);
    void addTiltListener(Ptr<TiltListener> listener, Node* node);
    void removeListener(Listener* listener);
    void removeListenersFor(Node* node);
    void removeAllListeners();

    // ---- input from the host, in design coordinates.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    void tilt(const Tilt& reading);
    // Cancels every touch in progress (the window lost focus, say).
    void cancelAllTouches();
    // A two-finger pinch about a point, from one finger distance to another, for the all-at-once
    // listeners only (single-touch listeners, buttons above all, take no part). Used for the wheel.
    void pinch(Vec2 centre, float fromDistance, float toDistance);

    // The nodes of touch listeners that would be offered a touch beginning now, topmost first
    // (for test drivers that check what a tap would reach).
    std::vector<Node*> touchListenerNodesInOrder() const;
    size_t activeTouchCount() const { return _touches.size(); }

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<Ptr<TouchListener>> claimedBy; // in dispatch order
        bool swallowed = false;
    };
    template <class L> std::vector<Ptr<L>> ordered(const std::vector<Ptr<L>>& list) const;
    bool deliverable(const Listener* l) const;
    void endTouch(int id, Vec2 location, bool cancelled);
    void forMulti(Touch* t, int phase);

    std::vector<Ptr<TouchListener>> _touchListeners;
    std::vector<Ptr<MultiTouchListener>> _multiListeners;
    std::vector<Ptr<KeyListener>> _keyListeners;
    std::vector<Ptr<TiltListener>> _tiltListeners;
    std::map<int, ActiveTouch> _touches;
};

} // namespace eng
