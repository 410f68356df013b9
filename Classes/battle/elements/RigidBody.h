#pragma once
// Where a battle element is: an engine node that owns one Box2D body in the battle world. The node follows
// the body every frame. Destroying the node destroys the body while the world stands; the world ends the
// bodies still alive when it goes first.

#include "engine/scene/Node.h"

#include <box2d/box2d.h>
#include <string>

class RigidBody : public eng::Node {
public:
    // A body from a shape file: null when the file is missing or not a shape list.
    static eng::Ptr<RigidBody> create(const std::string& plist, const std::string& shape,
                                      const eng::Vec2& pos, float angle, b2BodyType type);
    // A body without fixtures.
    static eng::Ptr<RigidBody> create(const eng::Vec2& pos, float angle, b2BodyType type);

    virtual bool initWithPlist(const std::string& plist, const std::string& shape, const eng::Vec2& pos,
                               float angle, b2BodyType type);
    virtual bool initWithPos(const eng::Vec2& pos, float angle, b2BodyType type);
    virtual void step(float) {}
    virtual void setContentAngle(float) {}
    virtual bool isStop() { return true; }
    virtual float getMovingDistance() const { return 0; }
    // Drawn above the others (z 10) while active.
    virtual void setActiveState(bool active);
    // A body that may move fast enough to pass through another within a step is swept (continuous
    // collision) in the steps where it is fast. At rest the stop rule holds it at zero speed and it cannot
    // run into anything, and at a walking pace the discrete solver catches every touch, so it is not swept
    // then: a crowd of resting or jostling heroes costs no sweeps.
    virtual void setBullet(bool bullet);
    bool isSweptWhenMoving() const { return _sweptWhenMoving; }
    // Before each step. The body is fast in this step when a point of its solid fixtures would travel
    // more than `safeTravel` metres in it at its present speeds; a body that asked to be swept is swept
    // in this step when it is fast, or when `evenAtRest`. True when it is fast.
    bool prepareSweep(bool evenAtRest, float safeTravel);
    // The width of its narrowest solid fixture across its narrowest side, in metres (a circle: its
    // diameter); infinite when it has none (only sensors, or walls of edges, which have no inside).
    float narrowestSolid() const;
    virtual b2Body* getBody() const { return _body; }
    virtual bool isCollided() const { return true; }
    virtual void setRotateAngle(float angle) { _rotateAngle = angle; }
    virtual float getRotateAngle() const { return _rotateAngle; }
    void setUserData(int uid);
    int getUid() const;

    // Places body and node (field points, clockwise degrees).
    void setBodyTransform(const eng::Vec2& pos, float degrees);
    // Moves a body from outside the solver (metres, radians). A resting body may sleep, and the contacts
    // of two sleeping bodies are not looked at: one that is moved is woken, so that what it now touches,
    // or no longer touches, is seen in the next step.
    static void placeBody(b2Body* body, const b2Vec2& position, float angle);
    // Wakes the bodies whose fixtures overlap this one's: a body that appears on them (a turret, say)
    // is seen by sleeping ones too.
    void wakeWhatItTouches();
    // Wakes the body too: after its fixtures changed what they collide with.
    void wakeWithWhatItTouches();
    // Ends the Box2D body now (the world calls it before it goes).
    void releaseBody();

protected:
    ~RigidBody() override;
    bool createBody(b2BodyType type, bool allowSleep);

    b2Body* _body = nullptr;
    float _rotateAngle = 0;
    bool _sweptWhenMoving = false;
};

// A moving body that knows when it rests: stopped once its speeds fall below the stop thresholds, moving
// again once one exceeds the move threshold; a stopped body is frozen. Only these bodies may sleep: a
// stopped one stands still, so nothing it touches changes until something moves it, which wakes it.
class DynamicRigidBody : public RigidBody {
public:
    static constexpr float kStopSpeed = 0.09375f; // metres and radians per second
    static constexpr float kMoveSpeed = 1.0f;

    static eng::Ptr<DynamicRigidBody> create(const std::string& plist, const std::string& shape,
                                             const eng::Vec2& pos, float angle);
    bool initWithPlist(const std::string& plist, const std::string& shape, const eng::Vec2& pos, float angle,
                       b2BodyType type) override;
    void update(float dt) override;
    bool isStop() override;
    float getMovingDistance() const override { return _lastStop.distance(_prevStop); }

protected:
    // Node follows body; then the stop test with the given thresholds.
    void followAndTest(float stopSpeed, float moveSpeed);

    bool _stopped = true;
    bool _stopReported = false;
    eng::Vec2 _prevStop;
    eng::Vec2 _lastStop;
};
