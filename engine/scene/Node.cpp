/*
 * Keeps a tree in which parents own their children and children point back without owning.
 * Entering, leaving, opacity, colour and drawing travel from a node down to its children, which
 * stay sorted by z and then arrival; visit relies on that order. Actions, timers and listeners are
 * not kept in the node: the calls go to the director's managers with the node as target, and
 * actions and timers are paused while it is not running. Callbacks may change the tree, so the
 * enter, exit and cleanup walks hold the node and go over a copy of its child list.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
uint64_t g_arrival = 0;
} // namespace

Ptr<Node> Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A child held elsewhere outlives this node, and its plain _parent pointer must not dangle.
    for (auto& c : _children)
        c->_parent = nullptr;
    // existing() is used because get() would create a director just for a node released late. What
    // was registered with this node as target has to go before its memory does.
    if (Director* d = Director::existing()) {
        d->getActionManager().removeAllActionsFromTarget(this);
        d->getScheduler().unscheduleAllForTarget(this);
        if (_hasListeners) d->getEventDispatcher().removeListenersFor(this);
    }
}

Scheduler* Node::scheduler() const {
    return &Director::get().getScheduler();
}

// ---- tree

void Node::addChild(Ptr<Node> child) {
    if (child) {
        int z = child->_localZ;
        insertChild(std::move(child), z);
    }
}
void Node::addChild(Ptr<Node> child, int localZ) {
    insertChild(std::move(child), localZ);
}
void Node::addChild(Ptr<Node> child, int localZ, int tag) {
    if (child) child->_tag = tag;
    insertChild(std::move(child), localZ);
}
void Node::addChild(Ptr<Node> child, int localZ, std::string name) {
    if (child) child->_name = std::move(name);
    insertChild(std::move(child), localZ);
}

void Node::insertChild(Ptr<Node> child, int z) {
    if (!child) return;
    if (child->_parent) {
        log::error("node", "addChild: '{}' already has a parent", child->_name);
        return;
    }
    // The child has no parent here, yet it may be the root of this very tree. The walk starts at
    // this node, so adding a node to itself is refused too; a cycle would make the recursive walks
    // endless.
    for (const Node* n = this; n; n = n->_parent)
        if (n == child.get()) {
            log::error("node", "addChild: '{}' would become its own descendant", child->_name);
            return;
        }
    child->_localZ = z;
    child->_arrival = ++g_arrival;
    child->_parent = this;
    Node* raw = child.get();
    // Sorted by (z, arrival); a new child has the highest arrival, so it goes after equal z.
    auto pos = std::upper_bound(_children.begin(), _children.end(), z,
                                [](int zz, const Ptr<Node>& c) { return zz < c->_localZ; });
    _children.insert(pos, std::move(child));
    markChanged();
    // The displayed values are stored in each node, so a new subtree must take on the parent's
    // now. 255 and white leave the child's own values as they are.
    raw->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    raw->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3::white());
    if (_running) {
        // onEnter may remove the child again; keep holds it so that the parent check after it
        // reads a live node.
        Ptr<Node> keep(raw);
        raw->onEnter();
        if (raw->_parent == this) raw->onEnterTransitionDidFinish();
    }
}

// Moves child to where its present z belongs. With it taken out the rest is still sorted, so the
// binary search holds: z 0, 1, 1 with the first set to 1 leaves 1, 1 and puts it last.
void Node::sortIntoPlace(Node* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [child](auto& c) { return c.get() == child; });
    if (it == _children.end()) return;
    Ptr<Node> keep = std::move(*it);
    _children.erase(it);
    auto pos = std::upper_bound(_children.begin(), _children.end(), child->_localZ,
                                [](int zz, const Ptr<Node>& c) { return zz < c->_localZ; });
    _children.insert(pos, std::move(keep));
}

void Node::setLocalZOrder(int z) {
    markChanged();
    _localZ = z;
    // Setting the same z still counts as a new arrival: of siblings A, B at 0, setting A to 0
    // again gives B, A.
    _arrival = ++g_arrival;
    if (_parent) _parent->sortIntoPlace(this);
}

void Node::detachChild(size_t index, bool cleanup) {
    Ptr<Node> child = _children[index]; // alive until this call returns
    if (_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have re-arranged the children: find the child again.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        (*it)->_parent = nullptr;
        _children.erase(it);
        markChanged();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return detachChild(i, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}
void Node::removeChildByName(std::string_view name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // removeChild shrinks the list and its callbacks may change it, so the loop runs over a copy.
    // Children added meanwhile stay, and one already taken away is ignored.
    std::vector<Ptr<Node>> children = _children;
    for (auto& c : children)
        removeChild(c.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByName(std::string_view name) const {
    for (auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : _children)
        if (c->_tag == tag) return c.get();
    return nullptr;
}

Node* Node::findDescendant(std::string_view name) const {
    // Direct children win over deeper ones. Below them the search goes through one child's whole
    // subtree before the next, so a deep match under the first child beats a shallower one under
    // the second.
    for (auto& c : _children)
        if (c->_name == name) return c.get();
    for (auto& c : _children)
        if (Node* n = c->findDescendant(name)) return n;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent)
        n = n->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- placement

void Node::markChanged() {
    Director::markChanged();
}

void Node::setGlobalZOrder(float z) {
    if (z == _globalZ) return;
    _globalZ = z;
    markChanged();
}

void Node::setPosition(Vec2 p) {
    if (p == _position) return;
    _position = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    _anchor = a;
    markTransformDirty();
}
void Node::setPositionAtCorner(bool on) {
    _positionAtCorner = on;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    _size = s;
    markTransformDirty();
}
void Node::setScale(float s) {
    setScale(s, s);
}
void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
    markTransformDirty();
}
void Node::setScaleX(float s) {
    _scaleX = s;
    markTransformDirty();
}
void Node::setScaleY(float s) {
    _scaleY = s;
    markTransformDirty();
}
void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}
void Node::setTurnY(float degrees) {
    _turnY = degrees;
    markTransformDirty();
}

// ---- look

void Node::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    markChanged();
}

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    uint8_t parent = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parent);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // 128 under a parent's 128 gives 16384 / 255, cut down to 64; a parent's 255 changes nothing.
    _displayedOpacity = uint8_t(unsigned(_opacity) * parentOpacity / 255);
    markChanged();
    onLookChanged();
    uint8_t down = _cascadeOpacity ? _displayedOpacity : 255;
    for (auto& c : _children)
        c->updateDisplayedOpacity(down);
}

void Node::setCascadeOpacityEnabled(bool on) {
    _cascadeOpacity = on;
    // Switching off hands down 255 at once, or the children would keep the faded value until the
    // next change.
    uint8_t down = on ? _displayedOpacity : 255;
    for (auto& c : _children)
        c->updateDisplayedOpacity(down);
}

void Node::setColor(Color3 color) {
    _color = color;
    Color3 parent = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3::white();
    updateDisplayedColor(parent);
}

void Node::updateDisplayedColor(Color3 p) {
    _displayedColor = {uint8_t(unsigned(_color.r) * p.r / 255), uint8_t(unsigned(_color.g) * p.g / 255),
                       uint8_t(unsigned(_color.b) * p.b / 255)};
    markChanged();
    onLookChanged();
    Color3 down = _cascadeColor ? _displayedColor : Color3::white();
    for (auto& c : _children)
        c->updateDisplayedColor(down);
}

void Node::setCascadeColorEnabled(bool on) {
    _cascadeColor = on;
    Color3 down = on ? _displayedColor : Color3::white();
    for (auto& c : _children)
        c->updateDisplayedColor(down);
}

// ---- geometry

Affine Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _local;
    const Vec2 ap = getAnchorPointInPoints();
    Vec2 pos = _position;
    // The position then names the unscaled lower left corner. At (10, 10) with the anchor at (50,
    // 20) the anchor goes to (60, 30); at scale 1 the origin lands at (10, 10), at scale 2 at
    // (-40, -10), so scaling still works about the anchor.
    if (_positionAtCorner) pos += ap;
    // Clockwise rotation in a y-up space is a negative mathematical angle.
    const float r = -toRadians(_rotation);
    const float cr = std::cos(r), sr = std::sin(r);
    // A turn about the vertical axis is shown as narrowing only: 60 degrees gives half the width,
    // and just beyond 90 the cosine is negative and the picture is mirrored.
    const float turn = _turnY == 0 ? 1.0f : std::cos(toRadians(_turnY));
    const float sx = _scaleX * turn, sy = _scaleY;
    Affine t;
    t.a = cr * sx;
    t.b = sr * sx;
    t.c = -sr * sy;
    t.d = cr * sy;
    // Translate so that the anchor lands on the position.
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    _local = t;
    _transformDirty = false;
    return _local;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect({0, 0}, _size));
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// ---- life

void Node::onEnter() {
    // Enter code may remove nodes, this one included: keep holds this node, the copy holds the
    // children, and the parent check passes over those taken out meanwhile.
    Ptr<Node> keep(this);
    std::vector<Ptr<Node>> children = _children;
    for (auto& c : children)
        if (c->_parent == this && !c->_running) c->onEnter();
    // Actions and timers added before the node ran were added paused; this starts them, after the
    // children have entered.
    resume();
    _running = true;
    // Children added while the others entered (a window that opens a wait in its own onEnter) were not in
    // the list above and found this node not yet running: they enter now.
    for (bool late = true; late;) {
        // The loop ends when a pass finds each child here running, so an onEnter override has to
        // reach Node::onEnter, which sets _running.
        late = false;
        children = _children;
        for (auto& c : children) {
            if (c->_parent == this && !c->_running) {
                c->onEnter();
                late = true;
            }
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    Ptr<Node> keep(this);
    std::vector<Ptr<Node>> children = _children;
    for (auto& c : children)
        if (c->_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    Ptr<Node> keep(this);
    pause();
    // False before the children leave, so a child that their exit code adds here is not entered.
    _running = false;
    std::vector<Ptr<Node>> children = _children;
    for (auto& c : children)
        if (c->_parent == this && c->_running) c->onExit();
}

void Node::cleanup() {
    Ptr<Node> keep(this);
    // Ends actions and timers for the whole subtree, where onExit only pauses them. A node removed
    // without cleanup keeps them and goes on when it enters again.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Ptr<Node>> children = _children;
    for (auto& c : children)
        c->cleanup();
}

// ---- actions

Action* Node::runAction(Ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // The manager takes the action over; the pointer returned owns nothing. On a node that is not
    // running the action waits, paused, for onEnter.
    Director::get().getActionManager().addAction(std::move(action), this, !_running);
    return raw;
}
void Node::stopAction(Action* action) {
    Director::get().getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::get().getActionManager().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    Director::get().getActionManager().removeAllActionsByTag(tag, this);
}
void Node::stopAllActions() {
    Director::get().getActionManager().removeAllActionsFromTarget(this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::get().getActionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return Director::get().getActionManager().getNumberOfRunningActions(this);
}

// ---- timers

void Node::scheduleUpdate(int priority) {
    scheduler()->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !_running);
}
void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}
void Node::schedule(std::function<void(float)> fn, float interval, std::string key) {
    scheduler()->schedule(std::move(fn), this, interval, Scheduler::kRepeatForever, 0, !_running,
                          std::move(key));
}
void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    std::string key) {
    scheduler()->schedule(std::move(fn), this, interval, repeat, delay, !_running, std::move(key));
}
void Node::scheduleOnce(std::function<void(float)> fn, float delay, std::string key) {
    // The wait goes in as the interval with no repeats, and the delay argument stays 0.
    scheduler()->schedule(std::move(fn), this, delay, 0, 0, !_running, std::move(key));
}
void Node::unschedule(std::string_view key) {
    scheduler()->unschedule(this, key);
}
bool Node::isScheduled(std::string_view key) const {
    return scheduler()->isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    Director::get().getActionManager().pauseTarget(this);
}
void Node::resume() {
    scheduler()->resumeTarget(this);
    Director::get().getActionManager().resumeTarget(this);
}

// ---- input

void Node::addTouchListener(Ptr<TouchListener> l) {
    // Tells the destructor to take this node out of the dispatcher, which would otherwise keep a
    // target that is gone.
    _hasListeners = true;
    Director::get().getEventDispatcher().addTouchListener(std::move(l), this);
}
void Node::addMultiTouchListener(Ptr<MultiTouchListener> l) {
    _hasListeners = true;
    Director::get().getEventDispatcher().addMultiTouchListener(std::move(l), this);
}
void Node::addKeyListener(Ptr<KeyListener> l) {
    _hasListeners = true;
    Director::get().getEventDispatcher().addKeyListener(std::move(l), this);
}
void Node::addTiltListener(Ptr<TiltListener> l) {
    _hasListeners = true;
    Director::get().getEventDispatcher().addTiltListener(std::move(l), this);
}

// ---- drawing

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    // Read first, because getNodeToParentTransform clears _transformDirty. The flag goes down to
    // the whole subtree, whose world matrices depend on this one.
    const bool dirty = _transformDirty || (parentFlags & kDrawTransformDirty);
    const Affine world = parentTransform * getNodeToParentTransform();
    const uint32_t flags = parentFlags | (dirty ? kDrawTransformDirty : 0u);
    size_t i = 0;
    // The list is sorted by z, so the negative ones come first: with -2, -1, 0, 3 two children are
    // drawn, then the node, then the other two.
    for (; i < _children.size() && _children[i]->_localZ < 0; ++i)
        _children[i]->visit(renderer, world, flags);
    // Set only now, since the children drawn before have set their own global z on the renderer.
    renderer.setGlobalZ(_globalZ);
    draw(renderer, world, flags);
    for (; i < _children.size(); ++i)
        _children[i]->visit(renderer, world, flags);
}

} // namespace eng
