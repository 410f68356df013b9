#pragma once
// The bodies of the six kinds of field unit.

#include "battle/units/UnitRigid.h"

#include <deque>

// Marks a danger circle and drops a bomb on it; no physics body, flies over the field.
class BombBird : public UnitRigid {
public:
    static eng::Ptr<BombBird> create(float range, float hurtRatio, float lifecycle);
    bool init(float range, float hurtRatio, float lifecycle);
    bool initSprites() override;

    float range = 0;
    float hurtRatio = 0;
    float lifecycle = 0;
    eng::Armature* bird = nullptr;     // in the touch area
    eng::Ptr<eng::Armature> circle;    // on the field's layer
    eng::Ptr<eng::Armature> explosion; // on the field's layer
    eng::Ptr<eng::Armature> digit;     // the countdown's number, on the circle
};

// Rolls down the field once; no physics body.
class RollStone : public UnitRigid {
public:
    static eng::Ptr<RollStone> create(float power, float hurtRatio, float speed);
    bool init(float power, float hurtRatio, float speed);
    bool initSprites() override;
    // The rolling node while it shows, else the breaking node while it shows, else null.
    eng::Node* getCurArmature() const;

    float speed = 0;
    float power = 0;
    float hurtRatio = 0;
    eng::Armature* emerging = nullptr; // only its size is used
    eng::Node* rolling = nullptr;      // timeline effects
    eng::Node* breaking = nullptr;
};

// Drives along its waypoints; takes no swipes.
class EscortRigid : public UnitRigid {
public:
    static eng::Ptr<EscortRigid> create(const EscortDef& def);
    bool init(const EscortDef& def);
    bool initSprites(const EscortDef& def);
    bool initRigid(const EscortDef& def);
    void switchToMove();
    void switchToStop();
    // Follows its body without the stop test: the cart's speed is set every frame.
    void update(float dt) override;

    float speed = 0;
    std::deque<eng::Ptr<eng::Sprite>> markers; // on the field's layer, in path order
    std::deque<eng::Vec2> waypoints;
    eng::Node* cart = nullptr;
    eng::Armature* driving = nullptr;
    eng::Armature* standing = nullptr;
};

// A fixed gun; heroes bounce off it.
class TurretRigid : public UnitRigid {
public:
    static eng::Ptr<TurretRigid> create(const TurretUnitDef& def);
    bool init(const TurretUnitDef& def);
    bool initSprites() override;
    bool initArmatures();
    bool initRigid();
    // true: the idle animation, false: the firing one.
    void switchTurretAnm(bool idle);
    eng::Armature* getCurTurretAnm() const;
    eng::Armature* getTurretAnm() const { return firing; }

    float x = 0, y = 0;
    eng::Armature* idle = nullptr;
    eng::Armature* firing = nullptr;
};

// A walker whose node moves and whose body follows the node.
class WalkerRigid : public UnitRigid {
public:
    void update(float dt) override;
    bool isStop() override { return true; }

protected:
    // The static picture, the touch area with the two animations, then a dynamic body of the shape.
    bool build(const std::string& still, const std::string& first, const std::string& second, float x,
               float y);
    // Shows and plays the first animation (looping) and hides and stops the second, or the other way
    // round (the second played once).
    void switchWalkerAnm(bool first);
    eng::Armature* _first = nullptr;
    eng::Armature* _second = nullptr;
};

class BomberManRigid : public WalkerRigid {
public:
    static eng::Ptr<BomberManRigid> create(const BombermanDef& def);
    bool init(const BombermanDef& def);
    // true: the walking animation, false: its spare.
    void switchBombermanAnm(bool walk) { switchWalkerAnm(walk); }
    eng::Armature* getCurBombermanAnm() const;
};

class CollisionMan : public WalkerRigid {
public:
    static eng::Ptr<CollisionMan> create(const CollisionManDef& def);
    bool init(const CollisionManDef& def);
    // true: walking, false: charging.
    void switchCollisionManAnm(bool walk);
    eng::Armature* getCurCollisionManAnm() const;
    eng::Armature* walking() const { return _first; }
    eng::Armature* charging() const { return _second; }
};
