#pragma once
// The driver of one field unit, and what all kinds share: being struck by the player's hero, the anger
// reward, the hit flash, one swipe across the unit in its first seconds, and the ways a unit hurts or pushes
// heroes. A unit acts from its registration (controlBegan) until controlEnd; the unit control manager drops
// it once its life has ended.

#include "battle/control/Controller.h"
#include "battle/units/UnitDef.h"
#include "battle/units/UnitRigid.h"
#include "battle/units/UnitRules.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace cscommon {
class RoundMgr;
}
class HeroRigidBody;

class UnitController : public Controller {
public:
    // The controller of the kind; null for a kind without one.
    static eng::Ptr<UnitController> build(int uid, UnitType type);

    ~UnitController() override;
    virtual bool init(int uid, UnitType type);
    void controlBegan() override { _controlling = true; }
    void controlEnd() override;
    bool isLifecycleEnd() override { return _lifecycleEnd; }
    void onAttack(const AttackTargets&) override {}
    void onAttacked(const AttackTargets&) override {}

    // The unit loses the attacker's attack value.
    virtual void onAttackedBy(Controller& attacker);
    virtual void showAttackedAnm();
    virtual void onUnitSlide(eng::Ref* sender, eng::TouchEventType type);
    virtual void onUnitSlideSucc();
    virtual void onDestroyUnit() { _lifecycleEnd = true; }
    virtual void enableUnitSlide(bool on);
    virtual void showSlideSp(const unitrules::Segment& s);
    // The animation whose box counts as the unit for a swipe.
    virtual eng::Node* swipeBounds() const { return nullptr; }

    Controller* getSelfCtrl() const;
    HeroRigidBody* getSelfRigid() const;
    cscommon::RoundMgr* rules() const;
    virtual void increaseSelfAnger(int n);
    // The longest step between consecutive swipe samples: a swipe succeeds on one long enough step.
    virtual unitrules::Segment getMaxDistance(const std::vector<eng::Vec2>& points) const;
    // The HUD's dragging of the field, held (off) while a swipe on the unit or one of its shells is being
    // made. Only a hold of this unit's is given back: a field that the HUD switched off itself, when the
    // battle stopped, stays off.
    void holdField(bool hold);

    UnitDef* getUnitDef() const;
    UnitRigid* getUnitRigid() const;
    UnitType kind() const { return _kind; }

    // Damage of a hero by the unit: a share of his maximum blood (percent or ratio) and a push away from
    // `from`, whose size is `unitWidth`.
    void percentHurt(Controller& hero, float gong);
    void ratioHurt(Controller& hero, float ratio);
    void knockBack(Controller& hero, eng::Vec2 from, float unitWidth, float power);

protected:
    // Changes the unit's blood and tells the blood bar and the damage display.
    void changeBlood(int change);
    // The kinds' one-second timer: counts the swipe window down; `tick` runs first.
    void startTimer();
    void stopTimer();
    virtual void timerCnt(float dt);
    // Listens to the unit's touch area (kinds that take swipes).
    void listenToSwipes();

    bool _controlling = false;
    int _slideTimer = 0;
    std::vector<eng::Vec2> _slidePoints;
    UnitType _kind = UNIT_NONE;
    bool _holdingField = false;
};

// Owns the unit controllers of one battle; steps them and removes a unit whose life has ended.
class UnitControlManager : public ControlGroup {
public:
    static eng::Ptr<UnitControlManager> create();

    void start() override;
    void stop() override { _started = false; }
    void step(float dt);
    void update(float dt) override;
    Controller* getControler(int uid) const override { return getUnitControler(uid); }
    UnitController* getUnitControler(int uid) const;

    // Makes (or refreshes) the controller of a unit and starts it.
    bool addControler(int uid, UnitType type, BodyData* data, RigidBody* body);
    // False when the uid already has a controller.
    bool addControler(eng::Ptr<UnitController> controller);
    void removeControler(int uid) { _controllers.erase(uid); }
    std::size_t size() const { return _controllers.size(); }

private:
    template <class F> void each(float dt, F f);
    // Follows the PvE turn manager's round counter: each completed round steps the spawner and the units.
    void followRounds();
    bool _started = false;
    double _roundsSeen = -1;
    std::map<int, eng::Ptr<UnitController>> _controllers;
};
