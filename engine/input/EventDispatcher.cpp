/*
 * Hands touches, keys and tilt readings to listeners tied to scene nodes, topmost node first. To
 * find that order, ranked() walks the running scene, gives the listeners' nodes their draw ranks
 * and flags those below the topmost visible modal node. A touch lives in _touches from touchBegan
 * to endTouch with the listeners that claimed it; its moves and its end go to those and, unless it
 * was swallowed, to the multi-touch listeners. Callbacks may remove listeners or end touches, so
 * dispatch loops run over copied handles and deliverable() is asked again before a call.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace eng {

// The outcome of one walk over the scene. A higher rank is drawn later, so lies on top; only nodes
// on a marked branch get one. modalFloor stays -1 when no visible modal node is met, and as ranks
// start at 0 nothing is then below it.
struct DrawRanking {
    std::unordered_map<const Node*, int> ranks;
    std::unordered_set<const Node*> modal;
    // The nodes on a branch to a node that is ranked, each with the number of its children on one.
    std::unordered_map<const Node*, int> branches;
    int next = 0;
    int modalFloor = -1;
    size_t looked = 0; // nodes looked at, the root and every child scanned
};

namespace {
// Marks `n` and the nodes above it as on a branch.
void markBranch(const Node* n, DrawRanking& r) {
    // A node already marked has had its ancestors counted, so a second listener on it changes
    // nothing.
    if (!r.branches.try_emplace(n, 0).second) return;
    for (const Node* p = n->getParent(); p; p = p->getParent()) {
        auto [it, fresh] = r.branches.try_emplace(p, 0);
        ++it->second;
        // The parent counts this child, but if it was known before, the nodes above have already
        // counted it. Marking siblings A and B under P under S leaves P at 2 and S at 1.
        if (!fresh) break;
    }
}

// Draw order of the marked nodes: children with negative z, the node, the rest. A node's subtree takes
// the ranks from its entry on; the subtree of the topmost visible modal node marks the floor below which
// no touch goes. Branches that lead to no marked node are not walked: the order of the others is the
// same without them.
void rankTree(Node* n, DrawRanking& r, bool shown) {
    shown = shown && n->isVisible();
    // Taken before the children with negative z, so these belong to the modal subtree: if such a
    // child gets rank 5 and the node itself 6, the floor is 5 and the child still hears touches.
    const int first = r.next;
    int pending = r.branches.at(n);
    const auto& children = n->getChildren();
    auto down = [&](Node* child) {
        ++r.looked;
        if (pending > 0 && r.branches.count(child)) {
            --pending;
            rankTree(child, r, shown);
        }
    };
    size_t i = 0;
    // Relies on the children being in ascending z: it stops at the first one with z of 0 or more,
    // and the rest follow the node.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        down(children[i].get());
    r.ranks[n] = r.next++;
    for (; i < children.size() && pending > 0; ++i)
        down(children[i].get());
    // A hidden modal node, or one under a hidden parent, holds nothing back. Of several, the
    // largest start wins, which is the one drawn last.
    if (shown && r.modal.count(n)) r.modalFloor = std::max(r.modalFloor, first);
}

} // namespace

DrawRanking EventDispatcher::rankRunningScene(const std::vector<const Node*>& wanted) const {
    DrawRanking r;
    for (const Node* n : wanted)
        if (n) markBranch(n, r);
    for (const auto& m : _modal)
        if (const Node* alive = m.get()) {
            r.modal.insert(alive);
            markBranch(alive, r);
        }
    if (Scene* s = Director::get().getRunningScene(); s && r.branches.count(s)) {
        ++r.looked;
        rankTree(s, r, true);
    }
    _lastWalk = r.looked;
    return r;
}

void EventDispatcher::setModal(Node* node, bool on) {
    if (!node) return;
    std::erase_if(_modal, [node](const WeakPtr<Node>& m) { return !m.get() || m.get() == node; });
    if (on) _modal.emplace_back(node);
}

bool EventDispatcher::isModal(const Node* node) const {
    return node &&
           std::any_of(_modal.begin(), _modal.end(), [node](const auto& m) { return m.get() == node; });
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

// A listener has one node and one place in one list, so one still registered is turned away. The
// list numbers 0 to 3 passed here and below must match the order of ListKind, which removeListener
// switches on.
void EventDispatcher::addTouchListener(Ptr<TouchListener> l, Node* node) {
    if (!l || !node || l->_registered) return;
    listed(_touchListeners, 0, std::move(l), node);
}
void EventDispatcher::addMultiTouchListener(Ptr<MultiTouchListener> l, Node* node) {
    if (!l || !node || l->_registered) return;
    listed(_multiListeners, 1, std::move(l), node);
}
void EventDispatcher::addKeyListener(Ptr<KeyListener> l, Node* node) {
    if (!l || !node || l->_registered) return;
    listed(_keyListeners, 2, std::move(l), node);
}
void EventDispatcher::addTiltListener(Ptr<TiltListener> l, Node* node) {
    if (!l || !node || l->_registered) return;
    listed(_tiltListeners, 3, std::move(l), node);
}

namespace {
enum ListKind {
    kTouchList,
    kMultiList,
    kKeyList,
    kTiltList
};
} // namespace

template <class L> void EventDispatcher::listed(std::vector<Ptr<L>>& list, int which, Ptr<L> l, Node* node) {
    l->_node = node;
    l->_registered = true;
    _byNode.emplace(node, l.get());
    _slots[l.get()] = Slot{which, list.size()};
    list.push_back(std::move(l));
}

void EventDispatcher::removeListener(Listener* l) {
    if (!l || !l->_registered) return;
    // The list may hold the last handle; this one keeps the listener alive to the end of the
    // method.
    Ptr<Listener> keep(l);
    auto [first, last] = _byNode.equal_range(l->_node);
    for (auto it = first; it != last; ++it)
        if (it->second == l) {
            _byNode.erase(it);
            break;
        }
    // The cleared flag makes deliverable() false for handles that a running dispatch has already
    // copied.
    l->_registered = false;
    l->_node = nullptr;
    for (auto& [id, t] : _touches)
        std::erase_if(t.claimedBy, [l](auto& p) { return p.get() == l; });
    // Its place in the list is emptied, not closed up: ending a window of thousands of widgets takes
    // linear time. Nothing is ever delivered to an empty place.
    if (auto slot = _slots.find(l); slot != _slots.end()) {
        const Slot at = slot->second;
        _slots.erase(slot);
        switch (at.list) {
        case kTouchList:
            _touchListeners[at.index].reset();
            break;
        case kMultiList:
            _multiListeners[at.index].reset();
            break;
        case kKeyList:
            _keyListeners[at.index].reset();
            break;
        default:
            _tiltListeners[at.index].reset();
            break;
        }
        ++_removed;
    }
    // Closing up waits until more than 64 places are empty and they outnumber the live ones: of
    // 200 listeners, the 101st removal, with 99 left, triggers it.
    if (_removed > 64 && _removed > _slots.size()) dropRemoved();
}

// Positions shift, so each slot is written anew; a stale index would make a later removal empty
// another listener's place.
void EventDispatcher::dropRemoved() {
    auto drop = [this](auto& list, int which) {
        std::erase_if(list, [](const auto& p) { return !p; });
        for (size_t i = 0; i < list.size(); ++i)
            _slots[list[i].get()] = Slot{which, i};
    };
    drop(_touchListeners, kTouchList);
    drop(_multiListeners, kMultiList);
    drop(_keyListeners, kKeyList);
    drop(_tiltListeners, kTiltList);
    _removed = 0;
}

void EventDispatcher::removeListenersFor(Node* node) {
    // Gathered first, as removeListener erases from _byNode and would invalidate the iterators in
    // use.
    std::vector<Listener*> gone;
    auto [first, last] = _byNode.equal_range(node);
    for (auto it = first; it != last; ++it)
        gone.push_back(it->second);
    for (Listener* l : gone)
        removeListener(l);
}

// Open touches are forgotten without a cancel call. Listeners someone still holds can be
// registered again, as their flag is cleared.
void EventDispatcher::removeAllListeners() {
    auto clear = [](auto& list) {
        for (auto& l : list)
            if (l) {
                l->_registered = false;
                l->_node = nullptr;
            }
        list.clear();
    };
    clear(_touchListeners);
    clear(_multiListeners);
    clear(_keyListeners);
    clear(_tiltListeners);
    _byNode.clear();
    _slots.clear();
    _removed = 0;
    _touches.clear();
}

bool EventDispatcher::deliverable(const Listener* l) const {
    return l && l->_registered && l->_enabled && l->_node && l->_node->isRunning();
}

template <class L>
std::vector<std::pair<Ptr<L>, bool>> EventDispatcher::ranked(const std::vector<Ptr<L>>& list) const {
    std::vector<const Node*> nodes;
    for (auto& l : list)
        if (deliverable(l.get())) nodes.push_back(l->_node);
    if (nodes.empty()) return {};
    const DrawRanking r = rankRunningScene(nodes);
    std::vector<std::pair<int, Ptr<L>>> found;
    for (auto& l : list) {
        if (!deliverable(l.get())) continue;
        auto it = r.ranks.find(l->_node);
        if (it == r.ranks.end()) continue; // running, but not under the running scene
        found.emplace_back(it->second, l);
    }
    // Highest rank first; the sort is stable, so listeners on the same node keep their order in
    // the list. With ranks 9, 4 and 2 and a floor of 4, only the last is flagged.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::pair<Ptr<L>, bool>> out;
    out.reserve(found.size());
    for (auto& [rank, l] : found)
        out.emplace_back(std::move(l), rank < r.modalFloor);
    return out;
}

template <class L> std::vector<Ptr<L>> EventDispatcher::ordered(const std::vector<Ptr<L>>& list) const {
    std::vector<Ptr<L>> out;
    for (auto& [l, belowModal] : ranked(list))
        if (!belowModal) out.push_back(std::move(l));
    return out;
}

// Walks the scene anew on each call while modal entries exist, because an earlier callback may
// have opened or closed one.
bool EventDispatcher::belowModal(const Listener* l) const {
    if (!l->_node || _modal.empty()) return false;
    const DrawRanking r = rankRunningScene({l->_node});
    auto it = r.ranks.find(l->_node);
    return it != r.ranks.end() && it->second < r.modalFloor;
}

std::vector<Node*> EventDispatcher::touchListenerNodesInOrder() const {
    std::vector<Node*> nodes;
    for (auto& l : ordered(_touchListeners))
        nodes.push_back(l->_node);
    return nodes;
}

std::vector<Node*> EventDispatcher::lastTouchHeardBy() const {
    std::vector<Node*> nodes;
    for (const auto& n : _lastHeardBy)
        if (Node* alive = n.get()) nodes.push_back(alive);
    return nodes;
}

// phase is 0 for began, 1 for moved, 2 for ended and 3 for cancelled. active is null for pinch,
// whose touches have no record; a listener below a modal node then hears nothing.
void EventDispatcher::forMulti(Touch* t, int phase, ActiveTouch* active) {
    for (auto& [l, belowModal] : ranked(_multiListeners)) {
        if (!deliverable(l.get())) continue;
        std::vector<Touch*> touches{t};
        const bool cutOff =
            active && std::find(active->cutOff.begin(), active->cutOff.end(), l) != active->cutOff.end();
        if (cutOff) continue;
        int asPhase = phase;
        if (belowModal) {
            // A modal node opened during the touch: the listener's touch ends here, once, as cancelled.
            if (phase == 0 || !active) continue;
            active->cutOff.push_back(l);
            asPhase = 3;
        }
        auto& fn = asPhase == 0   ? l->onBegan
                   : asPhase == 1 ? l->onMoved
                   : asPhase == 2
                       ? l->onEnded
                       // A listener that counts fingers may have no cancel handler: every begin still ends.
                       : (l->onCancelled ? l->onCancelled : l->onEnded);
        if (asPhase == 0) _lastHeardBy.emplace_back(l->_node);
        if (fn) {
            auto call = fn;
            call(touches);
        }
    }
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    // An id still open has had no end reported: the old touch is cancelled before the new one
    // starts.
    if (_touches.count(id)) endTouch(id, location, true);
    _lastHeardBy.clear();
    ActiveTouch& fresh = _touches[id];
    fresh.touch = Touch{id, location, location, location};
    for (auto& l : ordered(_touchListeners)) {
        auto it = _touches.find(id);
        if (it == _touches.end()) return;
        if (!deliverable(l.get()) || !l->onBegan) continue;
        auto began = l->onBegan;
        WeakPtr<Node> node(l->_node); // the callback may end its node
        Touch copy = it->second.touch;
        bool claimed = began(copy);
        it = _touches.find(id);
        if (it == _touches.end()) return;
        if (claimed) _lastHeardBy.push_back(node);
        // A listener that removed itself in onBegan is not noted as claiming, and its swallow
        // setting is not applied.
        if (claimed && l->_registered) {
            it->second.claimedBy.push_back(l);
            // Read after onBegan: the listener may switch swallowing for this touch.
            if (l->isSwallowTouches()) {
                it->second.swallowed = true;
                break;
            }
        }
    }
    auto it = _touches.find(id);
    if (it != _touches.end() && !it->second.swallowed) {
        Touch copy = it->second.touch;
        forMulti(&copy, 0, &it->second);
    }
}

// Runs before each move, so a modal node opened since the last one ends the claims below it. The
// claims are erased before the callbacks, so a listener hears the cancel once and endTouch does
// not reach it again.
void EventDispatcher::cutOffBelowModal(ActiveTouch& at) {
    std::vector<Ptr<TouchListener>> cut;
    for (auto& l : at.claimedBy)
        if (deliverable(l.get()) && belowModal(l.get())) cut.push_back(l);
    if (cut.empty()) return;
    std::erase_if(at.claimedBy,
                  [&cut](auto& l) { return std::find(cut.begin(), cut.end(), l) != cut.end(); });
    for (auto& l : cut) {
        if (!deliverable(l.get()) || !l->onCancelled) continue;
        auto fn = l->onCancelled;
        Touch copy = at.touch;
        fn(copy);
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // A touch seen at x 10, then 14, then 20 reports location 20 and previous 14 on the last move.
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = location;
    cutOffBelowModal(it->second);
    it = _touches.find(id);
    if (it == _touches.end()) return;
    const Touch touch = it->second.touch;
    const bool swallowed = it->second.swallowed;
    std::vector<Ptr<TouchListener>> claimed = it->second.claimedBy;
    for (auto& l : claimed) {
        if (!deliverable(l.get()) || !l->onMoved) continue;
        auto moved = l->onMoved;
        Touch copy = touch;
        moved(copy);
    }
    it = _touches.find(id);
    if (!swallowed && it != _touches.end()) {
        Touch copy = touch;
        forMulti(&copy, 1, &it->second);
    }
}

void EventDispatcher::endTouch(int id, Vec2 location, bool cancelled) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // The record leaves _touches before any callback, so a nested end for this id finds nothing
    // and a new touch may use the id at once.
    ActiveTouch at = std::move(it->second);
    _touches.erase(it);
    at.touch.previous = at.touch.location;
    at.touch.location = location;
    for (auto& l : at.claimedBy) {
        // A listener switched off during the touch hears nothing more of it.
        if (!deliverable(l.get())) continue;
        // One below a modal node that opened during the touch hears it cancelled.
        auto fn = cancelled || belowModal(l.get()) ? l->onCancelled : l->onEnded;
        if (!fn) continue;
        Touch copy = at.touch;
        fn(copy);
    }
    if (!at.swallowed) forMulti(&at.touch, cancelled ? 3 : 2, &at);
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    endTouch(id, location, false);
}
void EventDispatcher::touchCancelled(int id, Vec2 location) {
    endTouch(id, location, true);
}

void EventDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> ids;
    for (auto& [id, t] : _touches)
        ids.emplace_back(id, t.touch.location);
    for (auto& [id, loc] : ids)
        endTouch(id, loc, true);
}

// Plays two fingers on a horizontal line through centre, for multi-touch listeners only. With
// centre x 400, from 200 and to 100, they begin at 300 and 500 and move to 350 and 450, one after
// the other.
void EventDispatcher::pinch(Vec2 centre, float from, float to) {
    constexpr int kFirstId = 1001;
    Touch a{kFirstId, centre - Vec2{from / 2, 0}, centre - Vec2{from / 2, 0}, centre - Vec2{from / 2, 0}};
    Touch b{kFirstId + 1, centre + Vec2{from / 2, 0}, centre + Vec2{from / 2, 0}, centre + Vec2{from / 2, 0}};
    forMulti(&a, 0, nullptr);
    forMulti(&b, 0, nullptr);
    for (Touch* t : {&a, &b}) {
        t->previous = t->location;
        t->location = centre + Vec2{(t == &a ? -to : to) / 2, 0};
        forMulti(t, 1, nullptr);
    }
    forMulti(&a, 2, nullptr);
    forMulti(&b, 2, nullptr);
}

// Keys are not claimed: each deliverable listener not below a modal node hears the key, topmost
// first.
void EventDispatcher::keyPressed(KeyCode key) {
    for (auto& l : ordered(_keyListeners))
        if (deliverable(l.get()) && l->onPressed) {
            auto fn = l->onPressed;
            fn(key);
        }
}

void EventDispatcher::keyReleased(KeyCode key) {
    for (auto& l : ordered(_keyListeners))
        if (deliverable(l.get()) && l->onReleased) {
            auto fn = l->onReleased;
            fn(key);
        }
}

void EventDispatcher::tilt(const Tilt& reading) {
    // The device's attitude is no touch: a modal node does not hold it back.
    for (auto& [l, below] : ranked(_tiltListeners))
        if (deliverable(l.get()) && l->onTilt) {
            auto fn = l->onTilt;
            fn(reading);
        }
}

} // namespace eng
