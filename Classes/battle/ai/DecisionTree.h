#pragma once
// The default decision tree and the base of every other. A tree looks at its own hero and one target,
// chooses to attack or to defend, and forms a launch: a force along the move, a start point behind the
// hero and a spin; then the field presents and applies it. All positions are field points, angles
// anticlockwise radians.

#include "battle/ai/AiActor.h"

enum class DecisionType : int {
    TaoPao = 0, // flee
    Default = 1,
    Chase = 2,
    Deathmatch = 3,
    UnitPrio = 4,
    NetAi = 5,     // the virtual PvP opponent
    AutoFight = 6, // the player's auto-fight
    NetAllState = 7,
};

class DecisionTree {
public:
    static constexpr float kAttackDistance = 280.0f;
    static constexpr float kDefaultWarningDistance = 420.0f;
    static constexpr float kVariantWarningDistance = 380.0f;
    static constexpr float kFlatEpsilon = 1.1920929e-7f;
    static constexpr float kPi = 3.14159265f;
    static constexpr int kRankedRoomBattle = 3;

    DecisionTree(AiActor& self, AiField& field);
    virtual ~DecisionTree() = default;
    DecisionTree(const DecisionTree&) = delete;
    DecisionTree& operator=(const DecisionTree&) = delete;

    // The hero's turn: choose and launch against the target (null: only a ranked room moves at random).
    virtual void move(AiActor* target);
    // Drops a launch that has not happened yet (the battle ended first).
    virtual void cancelPending() {}

    float getDistance() const;
    bool isAttackDistance() const { return getDistance() <= _attackDistance; }
    bool isWarringDistance() const { return getDistance() <= _warningDistance; }
    // Whether the target's blood is low: at most a tenth of its maximum.
    bool isHpLarger() const;
    bool isWeaponLookAt() const;
    static bool isWeaponLookAt(const AiActor& body, eng::Vec2 other);
    // The signed angle from the direction to the other point to the weapon's direction.
    static float getWeaponPoint(const AiActor& body, eng::Vec2 other);
    bool isBattleObjectOnMovePath(eng::Vec2 dir, const AiObstacle* item) const;
    float getAngleOffset(eng::Vec2 dir, const AiObstacle& item, bool positive) const;
    // Turns the move round the scene items in the way, taking the smaller turn; nothing when none is.
    void bypassBattleObjects(eng::Vec2& dir, eng::Vec2& start) const;
    // Pushes away from the field's edges.
    void convertIfSide(eng::Vec2& dir, eng::Vec2& start) const;

    void moveAttack();
    void moveDefend();
    void moveDefend(bool) { moveDefend(); }
    void moveNotSure();
    void moveAttack_nilEnemy();

    AiActor* target() const { return _target; }
    float attackDistance() const { return _attackDistance; }
    float warningDistance() const { return _warningDistance; }

protected:
    // Launch strength S for the power scale k.
    float strength(float k) const;
    static eng::Vec2 weaponDirection(const AiActor& body);
    static eng::Vec2 rotateAround(eng::Vec2 point, eng::Vec2 pivot, float radians);
    // Stores the target; false when there is nothing to do (no target, or the target is the hero).
    bool takeTarget(AiActor* target);
    // The flee scheme, away from a point at the side: the target's, or a safe item's.
    void fleeFrom(eng::Vec2 point, eng::Size size);
    virtual void aiMoveAndWeaponPoint(int uid, float k, eng::Vec2 force, eng::Vec2 start, float spin);

    AiActor& _self;
    AiField& _field;
    AiActor* _target = nullptr;
    float _attackDistance = kAttackDistance;
    float _warningDistance = kDefaultWarningDistance;
};
