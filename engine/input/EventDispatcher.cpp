#include "engine/input/EventDispatcher.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace eng {
namespace {
// Draw order of every node of the running scene: children with negative z, the node, the rest.
void rankTree(Node* n, std::unordered_map<const Node*, int>& ranks, int& next) {
    const auto& children = n->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        rankTree(children[i].get(), ranks, next);
    ranks[n] = next++;
    for (; i < children.size(); ++i)
        rankTree(children[i].get(), ranks, next);
}

template <class L> void dropFrom(std::vector<Ptr<L>>& list, const Listener* l) {
    std::erase_if(list, [l](const Ptr<L>& p) { return p.get() == l; });
}
} // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::addTouchListener(Ptr<TouchListener> l, Node* node) {
    if (!l || !node || l->_registered) return;
    l->_node = node;
    l->_registered = true;
    _touchListeners.push_back(std::move(l));
}
void EventDispatcher::addMultiTouchListener(Ptr<MultiTouchListener> l, Node* node) {
    if (!l || !node || l->_registered) return;
    l->_node = node;
    l->_registered = true;
    _multiListeners.push_back(std::move(l));
}
void EventDispatcher::addKeyListener(Ptr<KeyListener> l, Node* node) {
    if (!l || !node || l->_registered) return;
    l->_node = node;
    l->_registered = true;
    _keyListeners.push_back(std::move(l));
}
void EventDispatcher::addTiltListener(Ptr<TiltListener> l, Node* node) {
    if (!l || !node || l->_registered) return;
    l->_node = node;
    l->_registered = true;
    _tiltListeners.push_back(std::move(l));
}

void EventDispatcher::removeListener(Listener* l) {
    if (!l || !l->_registered) return;
    Ptr<Listener> keep(l);
    l->_registered = false;
    l->_node = nullptr;
    dropFrom(_touchListeners, l);
    dropFrom(_multiListeners, l);
    dropFrom(_keyListeners, l);
    dropFrom(_tiltListeners, l);
    for (auto& [id, t] : _touches)
        std::erase_if(t.claimedBy, [l](auto& p) { return p.get() == l; });
}

void EventDispatcher::removeListenersFor(Node* node) {
    std::vector<Listener*> gone;
    auto collect = [&](auto& list) {
        for (auto& l : list)
            if (l->_node == node) gone.push_back(l.get());
    };
    collect(_touchListeners);
    collect(_multiListeners);
    collect(_keyListeners);
    collect(_tiltListeners);
    for (Listener* l : gone)
        removeListener(l);
}

void EventDispatcher::removeAllListeners() {
    auto clear = [](auto& list) {
        for (auto& l : list) {
            l->_registered = false;
            l->_node = nullptr;
        }
        list.clear();
    };
    clear(_touchListeners);
    clear(_multiListeners);
    clear(_keyListeners);
    clear(_tiltListeners);
    _touches.clear();
}

bool EventDispatcher::deliverable(const Listener* l) const {
    return l->_registered && l->_enabled && l->_node && l->_node->isRunning();
}

template <class L> std::vector<Ptr<L>> EventDispatcher::ordered(const std::vector<Ptr<L>>& list) const {
    std::unordered_map<const Node*, int> ranks;
    int next = 0;
    if (Scene* s = Director::get().getRunningScene()) rankTree(s, ranks, next);
    std::vector<std::pair<int, Ptr<L>>> ranked;
    for (auto& l : list) {
        if (!deliverable(l.get())) continue;
        auto it = ranks.find(l->_node);
        if (it == ranks.end()) continue; // running, but not under the running scene
        ranked.emplace_back(it->second, l);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<Ptr<L>> out;
    out.reserve(ranked.size());
    for (auto& [rank, l] : ranked)
        out.push_back(std::move(l));
    return out;
}

std::vector<Node*> EventDispatcher::touchListenerNodesInOrder() const {
    std::vector<Node*> nodes;
    for (auto& l : ordered(_touchListeners))
        nodes.push_back(l->_node);
    return nodes;
}

void EventDispatcher::forMulti(Touch* t, int phase) {
    for (auto& l : ordered(_multiListeners)) {
        if (!deliverable(l.get())) continue;
        std::vector<Touch*> touches{t};
        auto& fn = phase == 0   ? l->onBegan
                   : phase == 1 ? l->onMoved
                   : phase == 2
                       ? l->onEnded
                       // A listener that counts fingers may have no cancel handler: every begin still ends.
                       : (l->onCancelled ? l->onCancelled : l->onEnded);
        if (fn) {
            auto call = fn;
            call(touches);
        }
    }
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (_touches.count(id)) endTouch(id, location, true);
    ActiveTouch& fresh = _touches[id];
    fresh.touch = Touch{id, location, location, location};
    for (auto& l : ordered(_touchListeners)) {
        auto it = _touches.find(id);
        if (it == _touches.end()) return;
        if (!deliverable(l.get()) || !l->onBegan) continue;
        auto began = l->onBegan;
        Touch copy = it->second.touch;
        bool claimed = began(copy);
        it = _touches.find(id);
        if (it == _touches.end()) return;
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
        forMulti(&copy, 0);
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = location;
    const Touch touch = it->second.touch;
    const bool swallowed = it->second.swallowed;
    std::vector<Ptr<TouchListener>> claimed = it->second.claimedBy;
    for (auto& l : claimed) {
        if (!deliverable(l.get()) || !l->onMoved) continue;
        auto moved = l->onMoved;
        Touch copy = touch;
        moved(copy);
    }
    if (!swallowed && _touches.count(id)) {
        Touch copy = touch;
        forMulti(&copy, 1);
    }
}

void EventDispatcher::endTouch(int id, Vec2 location, bool cancelled) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    ActiveTouch at = std::move(it->second);
    _touches.erase(it);
    at.touch.previous = at.touch.location;
    at.touch.location = location;
    for (auto& l : at.claimedBy) {
        // A listener switched off during the touch hears nothing more of it.
        if (!deliverable(l.get())) continue;
        auto fn = cancelled ? l->onCancelled : l->onEnded;
        if (!fn) continue;
        Touch copy = at.touch;
        fn(copy);
    }
    if (!at.swallowed) forMulti(&at.touch, cancelled ? 3 : 2);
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

void EventDispatcher::pinch(Vec2 centre, float from, float to) {
    constexpr int kFirstId = 1001;
    Touch a{kFirstId, centre - Vec2{from / 2, 0}, centre - Vec2{from / 2, 0}, centre - Vec2{from / 2, 0}};
    Touch b{kFirstId + 1, centre + Vec2{from / 2, 0}, centre + Vec2{from / 2, 0}, centre + Vec2{from / 2, 0}};
    forMulti(&a, 0);
    forMulti(&b, 0);
    for (Touch* t : {&a, &b}) {
        t->previous = t->location;
        t->location = centre + Vec2{(t == &a ? -to : to) / 2, 0};
        forMulti(t, 1);
    }
    forMulti(&a, 2);
    forMulti(&b, 2);
}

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
    for (auto& l : ordered(_tiltListeners))
        if (deliverable(l.get()) && l->onTilt) {
            auto fn = l->onTilt;
            fn(reading);
        }
}

} // namespace eng
