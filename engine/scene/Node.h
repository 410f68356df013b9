#pragma once
// The scene-tree node. Everything drawn or touched is a Node: it has a place in its parent (position,
// anchor, scale, clockwise rotation, z order), a content size, opacity and colour that reach its
// children, a name, a tag and user data, and it runs actions and timers.
//
// Lifetime: nodes are reference counted. A parent holds its children; Ptr<T> holds strongly,
// WeakPtr<T> observes. Removing a node with cleanup (the default) stops its and its children's
// actions and timers; detaching without cleanup keeps them (paused while out of a running scene)
// for a re-attach elsewhere. A node may remove itself or its parent from inside any of its own
// callbacks and goes on running until that callback returns.
//
// Order: children are kept sorted by local z, then by the order they were added (a later child,
// or one whose z was set later, draws above an equal z). Negative z draws behind the parent.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Action;
class Renderer;
class Scheduler;
class TouchListener;
class MultiTouchListener;
class KeyListener;
class TiltListener;

// Bits passed down the tree while drawing.
enum DrawFlags : uint32_t {
    kDrawTransformDirty = 1u << 0,
    kDrawGrey = 1u << 1, // reserved for subtree effects
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Ptr<Node> create();
    // Called by create(); may also be called again later by a subclass that defers its set-up.
    virtual bool init() { return true; }

    // ---- identity
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    // A strongly held object of the caller's choosing.
    Ref* getUserObject() const { return _userObject.get(); }
    void setUserObject(Ptr<Ref> object) { _userObject = std::move(object); }

    // ---- tree
    // Keeps the child's own z order. Logs and does nothing when the child already has a parent.
    void addChild(Ptr<Node> child);
    void addChild(Ptr<Node> child, int localZ);
    void addChild(Ptr<Node> child, int localZ, int tag);
    void addChild(Ptr<Node> child, int localZ, std::string name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return _parent; }
    const std::vector<Ptr<Node>>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    // First direct child with the name or tag, in child order; null when there is none.
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    template <class T> T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Depth-first search of the whole subtree (this node excluded), children before grandchildren.
    Node* findDescendant(std::string_view name) const;
    // The scene this node is in, or null.
    class Scene* getScene() const;

    // ---- placement
    int getLocalZOrder() const { return _localZ; }
    void setLocalZOrder(int z);
    // Draw order across the whole scene: what this node draws (its own draws, not its children's) is
    // queued under this z, and the frame is drawn in rising z; equal z keeps tree order. Default 0.
    float getGlobalZOrder() const { return _globalZ; }
    void setGlobalZOrder(float z);
    const Vec2& getPosition() const { return _position; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition({x, _position.y}); }
    void setPositionY(float y) { setPosition({_position.x, y}); }
    // Anchor as a fraction of the content size: (0, 0) bottom-left, (0.5, 0.5) centre.
    const Vec2& getAnchorPoint() const { return _anchor; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPointInPoints() const { return {_anchor.x * _size.width, _anchor.y * _size.height}; }
    // When true the position places the bottom-left corner, while scale and rotation still turn
    // about the anchor (layers and scenes work this way).
    bool isPositionAtCorner() const { return _positionAtCorner; }
    void setPositionAtCorner(bool on);
    const Size& getContentSize() const { return _size; }
    virtual void setContentSize(Size s);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    // Clockwise degrees.
    float getRotation() const { return _rotation; }
    void setRotation(float degrees);
    // Turn about the vertical axis in degrees (0 faces the viewer, 180 shows the mirror image).
    float getTurnY() const { return _turnY; }
    void setTurnY(float degrees);

    // ---- look
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible);
    uint8_t getOpacity() const { return _opacity; }
    virtual void setOpacity(uint8_t opacity);
    // Own opacity times the ancestors' (when they cascade), 0-255.
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool on);
    const Color3& getColor() const { return _color; }
    virtual void setColor(Color3 color);
    const Color3& getDisplayedColor() const { return _displayedColor; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeColorEnabled(bool on);

    // ---- geometry
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // As above, with local points measured from the anchor.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;

    // ---- life in a running scene
    // Entering and leaving a running scene. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions and timers of this node and all below it.
    virtual void cleanup();

    // ---- actions (see engine/actions/Action.h for the timing rules)
    Action* runAction(Ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- timers (see engine/sched/Scheduler.h); they are paused while the node is not running.
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void schedule(std::function<void(float)> fn, float interval, std::string key);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  std::string key);
    void scheduleOnce(std::function<void(float)> fn, float delay, std::string key);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions and timers (not its children's).
    virtual void pause();
    virtual void resume();

    // ---- input; listeners live as long as the node and get events only while it runs.
    void addTouchListener(Ptr<TouchListener> listener);
    void addMultiTouchListener(Ptr<MultiTouchListener> listener);
    void addKeyListener(Ptr<KeyListener> listener);
    void addTiltListener(Ptr<TiltListener> listener);

    // ---- drawing
    // Draws the subtree: children with negative z, this node, then the others.
    virtual void visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags);
    // Draws this node alone; `transform` maps the node's space to the screen's design space.
    virtual void draw(Renderer& renderer, const Affine& transform, uint32_t flags) {}

    // Public so that createNode<T> can build subclasses; the protected destructor keeps nodes off
    // the stack, so every node lives in a Ptr.
    Node();

protected:
    ~Node() override;
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3 parentColor);
    // Hook for subclasses whose drawing depends on the look (opacity or colour changed).
    virtual void onLookChanged() {}
    void markTransformDirty() {
        _transformDirty = true;
        markChanged();
    }
    // Tells the director that what this node draws changed (see Director::markChanged): every change
    // to what a node draws calls it.
    static void markChanged();
    Scheduler* scheduler() const;

private:
    void insertChild(Ptr<Node> child, int z);
    void detachChild(size_t index, bool cleanup);
    void sortIntoPlace(Node* child);

    std::string _name;
    int _tag = kInvalidTag;
    void* _userData = nullptr;
    Ptr<Ref> _userObject;

    Node* _parent = nullptr;
    std::vector<Ptr<Node>> _children;
    int _localZ = 0;
    uint64_t _arrival = 0;
    float _globalZ = 0;

    Vec2 _position, _anchor;
    Size _size;
    float _scaleX = 1, _scaleY = 1, _rotation = 0, _turnY = 0;
    bool _positionAtCorner = false;
    mutable Affine _local;
    mutable bool _transformDirty = true;

    bool _visible = true, _running = false;
    uint8_t _opacity = 255, _displayedOpacity = 255;
    bool _cascadeOpacity = true, _cascadeColor = false;
    Color3 _color, _displayedColor;
    bool _hasListeners = false;
};

// Creates a node of type T and runs its init(); null when init fails.
template <class T, class... Args> Ptr<T> createNode(Args&&... args) {
    Ptr<T> node(new T(std::forward<Args>(args)...));
    if (!node->init()) return nullptr;
    return node;
}

} // namespace eng
