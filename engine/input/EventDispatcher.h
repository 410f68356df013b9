#pragma once
// Routes the host's input to listeners, in the order their nodes are drawn, topmost first. Touches and
// keys stop at the topmost visible modal node (setModal): listeners of nodes drawn below it hear
// nothing, and a touch one of them held when the modal node opened ends for it as cancelled.
// Every dispatch survives what the callbacks do: listeners added during a dispatch wait for the next
// event, removed ones (or those of removed nodes) get nothing more.
#include "engine/base/Ref.h"
#include "engine/input/Listeners.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;
struct DrawRanking;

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
    // A modal node (a dialog) takes every touch and key while it is visible, with its ancestors, in the
    // running scene; what is drawn above it still hears them. It stays modal as long as it lives.
    void setModal(Node* node, bool on);
    bool isModal(const Node* node) const;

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
    // The nodes whose listeners claimed the last touch that began (and the all-at-once listeners it
    // reached), in dispatch order, those still alive: what a tap got to, for test drivers.
    std::vector<Node*> lastTouchHeardBy() const;
    // How many nodes the last ranking of listeners looked at: a touch costs by the branches that lead to
    // listeners and modal nodes, not by the size of the scene (for tests).
    size_t lastRankingWalk() const { return _lastWalk; }

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<Ptr<TouchListener>> claimedBy; // in dispatch order
        bool swallowed = false;
        std::vector<Ptr<MultiTouchListener>> cutOff; // all-at-once listeners a modal node cut off
    };
    // Deliverable listeners topmost first, each with whether it lies below the topmost modal node.
    template <class L> std::vector<std::pair<Ptr<L>, bool>> ranked(const std::vector<Ptr<L>>& list) const;
    // The same without those below the modal node.
    template <class L> std::vector<Ptr<L>> ordered(const std::vector<Ptr<L>>& list) const;
    bool deliverable(const Listener* l) const;
    bool belowModal(const Listener* l) const;
    // The draw order of `wanted` (listener nodes) and of the modal nodes in the running scene, found by
    // walking only the branches that lead to them.
    DrawRanking rankRunningScene(const std::vector<const Node*>& wanted) const;
    void cutOffBelowModal(ActiveTouch& touch);
    void endTouch(int id, Vec2 location, bool cancelled);
    void forMulti(Touch* t, int phase, ActiveTouch* active);

    std::vector<Ptr<TouchListener>> _touchListeners;
    std::vector<Ptr<MultiTouchListener>> _multiListeners;
    std::vector<Ptr<KeyListener>> _keyListeners;
    std::vector<Ptr<TiltListener>> _tiltListeners;
    std::map<int, ActiveTouch> _touches;
    std::vector<WeakPtr<Node>> _lastHeardBy;
    std::vector<WeakPtr<Node>> _modal;
    // The listeners of each node, so that a node that goes finds its own without a search, and where each
    // listener stands in its list. A removed listener leaves an empty place (and is let go at once); the
    // empty places go in one pass once they are many.
    struct Slot {
        int list = 0;
        size_t index = 0;
    };
    std::unordered_multimap<const Node*, Listener*> _byNode;
    std::unordered_map<const Listener*, Slot> _slots;
    size_t _removed = 0;
    mutable size_t _lastWalk = 0;
    template <class L> void listed(std::vector<Ptr<L>>& list, int which, Ptr<L> l, Node* node);
    void dropRemoved();
};

} // namespace eng
