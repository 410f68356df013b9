#pragma once
// The controllers of the six kinds of field unit.

#include "battle/units/UnitBodies.h"
#include "battle/units/UnitController.h"

#include <map>

// Marks a circle between the player's hero and the nearest enemy, counts rounds down over it with a crow
// each round, and bombs it when the count has run out. Its count advances only with the PvE flow's rounds.
class BombBirdControl : public UnitController {
public:
    bool attachRigid(RigidBody* body) override;
    void controlBegan() override;
    void controlEnd() override;
    void step(float dt) override;
    void update(float dt) override;
    eng::Node* swipeBounds() const override;

    eng::Vec2 target() const { return _target; }
    int lastShown() const { return _lastShown; }

private:
    BombBird* bird() const { return dynamic_cast<BombBird*>(getUnitRigid()); }
    eng::Vec2 getTargetPosition() const;
    void startCountDown();
    void updateCountDown();
    void stopCountDown();
    // The crow's flight across the top of the screen: (start, end) on the field.
    std::pair<eng::Vec2, eng::Vec2> getBombBirdMoveLine() const;
    void startBombBirdAct();
    void explode();

    int _lastShown = 0;
    eng::Vec2 _target;
    bool _bombing = false;
};

// Rolls once down the field at a random x between the player's hero and the nearest enemy; breaks on the
// player's hero, pushing and hurting him, or at the bottom.
class RollStoneControl : public UnitController {
public:
    void controlBegan() override;
    void controlEnd() override;
    void step(float) override {}
    void update(float dt) override;
    eng::Node* swipeBounds() const override;
    void onUnitSlideSucc() override;

    eng::Vec2 start() const { return _start; }
    eng::Vec2 end() const { return _end; }
    // The whole roll, seconds.
    float rollTime() const;
    // A random x on the way from the player's hero to the nearest enemy; 0 without either.
    float getRandomX() const;

private:
    RollStone* stone() const { return dynamic_cast<RollStone*>(getUnitRigid()); }
    void onStoneRoll();
    void onCollisionSelf();
    void onCollision();

    eng::Vec2 _start;
    eng::Vec2 _end;
};

// Drives the escort cart along its waypoints: all passed wins the battle, its blood gone loses it. Only the
// capturable enemies can strike it.
class EscortControl : public UnitController {
public:
    static constexpr float kReach = 20;        // points, on each axis
    static constexpr float kSpeedScale = 0.2f; // speed to metres per second

    void controlBegan() override;
    void step(float dt) override { Interval::step(dt); }
    void update(float dt) override;
    void onAttacked(const AttackTargets& sources) override;

    bool succeeded() const { return _success; }
    bool failed() const { return _failure; }
    eng::Vec2 targetPoint() const { return _target; }

private:
    EscortRigid* cart() const { return dynamic_cast<EscortRigid*>(getUnitRigid()); }
    bool gotoNextPos();
    void gotoTargetPos(eng::Vec2 target);
    void finishEscortMission();

    bool _success = false;
    bool _failure = false;
    bool _finished = false;
    eng::Vec2 _target;
};

// Fires volleys of shells at the player's hero every `interval` seconds; shells can be swiped away, the
// turret swiped once or struck until its blood is gone.
class TurretControl : public UnitController {
public:
    void controlBegan() override;
    void controlEnd() override;
    void step(float dt) override { Interval::step(dt); }
    void update(float dt) override;
    void onAttacked(const AttackTargets& sources) override;
    void onDestroyUnit() override;
    eng::Node* swipeBounds() const override;

    int seconds() const { return _seconds; }
    std::size_t shellsInFlight() const { return _shells.size(); }
    // The muzzle and the aim point of the next shell, field points.
    eng::Vec2 muzzle() const;
    bool aimPoint(float dangerRadius, eng::Vec2& out) const;

private:
    struct Shell {
        SubShellInfo info;
        eng::WeakPtr<eng::Widget> widget;
        eng::WeakPtr<eng::Node> shadow;
        eng::Vec2 landing; // relative to the turret
    };
    TurretRigid* turret() const { return dynamic_cast<TurretRigid*>(getUnitRigid()); }
    const TurretUnitDef* def() const { return dynamic_cast<const TurretUnitDef*>(getUnitDef()); }
    void timerCnt(float dt) override;
    void onShoot();
    void excuteTurrectAct(int next, bool sequence);
    void excuteShellOfSequence(int n);
    void excuteShellOfSpawn();
    void fire(const SubShellInfo& info, eng::Vec2 landing, int sequenceIndex);
    // The shell's touch widget (with its animation) and its shadow on the turret, at `at`; null when the
    // widget cannot be made.
    eng::Ptr<eng::Widget> initShellSprites(int id, eng::Vec2 at);
    // The stroke of a swipe that destroyed a shell, for a moment, along the swipe.
    void showShellSlideSp(eng::Vec2 at, const unitrules::Segment& s);
    void onShellDone(int id, eng::Vec2 landing);
    void onShellSlide(eng::Ref* sender, eng::TouchEventType type);
    void onDestroyShell(eng::Widget* widget, const unitrules::Segment& s);

    int _seconds = 0;
    int _shellIds = 0;
    std::vector<eng::Vec2> _shellPoints;
    std::map<int, Shell> _shells;
};

// Walks after the player's hero and explodes on touching him, hurting and pushing every hero near it but
// the capturable ones; struck until its blood is gone, or swiped once, it bursts harmlessly.
class BombermanControl : public UnitController {
public:
    ~BombermanControl() override;
    bool init(int uid, UnitType type) override;
    void controlBegan() override;
    void controlEnd() override;
    void step(float dt) override { Interval::step(dt); }
    void update(float dt) override;
    void onAttack(const AttackTargets& targets) override;
    void onAttacked(const AttackTargets& sources) override;
    void onDestroyUnit() override;
    eng::Node* swipeBounds() const override;

    eng::Vec2 chaseTarget() const { return _target; }

private:
    BomberManRigid* walker() const { return dynamic_cast<BomberManRigid*>(getUnitRigid()); }
    const BombermanDef* def() const { return dynamic_cast<const BombermanDef*>(getUnitDef()); }
    void startBombermanAct();
    // On arrival: walk on while controlling.
    void startBombermanNextAct();
    void onConditionMeet();

    eng::Vec2 _target;
};

// Walks after the player's hero; ramming him charges every hero but the capturable ones, then it stands
// dazed. Struck, it is dazed too, and dies when its blood is gone. Takes no swipes.
class CollisionManControl : public UnitController {
public:
    ~CollisionManControl() override;
    bool init(int uid, UnitType type) override;
    void controlBegan() override;
    void controlEnd() override;
    void step(float dt) override { Interval::step(dt); }
    void update(float dt) override;
    void onAttack(const AttackTargets& targets) override;
    void onAttacked(const AttackTargets& sources) override;
    void onDestroyUnit() override;

    int dazeCounter() const { return _daze; }
    eng::Vec2 chaseTarget() const { return _target; }

private:
    CollisionMan* walker() const { return dynamic_cast<CollisionMan*>(getUnitRigid()); }
    const CollisionManDef* def() const { return dynamic_cast<const CollisionManDef*>(getUnitDef()); }
    void timerCnt(float dt) override;
    void startCollisionManAct();
    void stopCollisionManAct();

    int _daze = -1;
    eng::Vec2 _target;
};

// The heroes that the self hero's strike or a blast reaches, with their controllers.
std::vector<Controller*> heroControllers();
