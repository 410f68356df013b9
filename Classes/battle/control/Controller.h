#pragma once
// The driver of one element that acts in the battle (hero, scene item, field unit): its uid and team, the
// three sub-controls (game attributes, physics body, skill presentations) and its per-turn state. The
// hero, item and unit controllers derive from it; the controller manager calls them by uid.

#include "battle/control/ControlTypes.h"
#include "battle/core/BattleDefs.h"
#include "battle/core/BattleGeometry.h"
#include "cscommon/hero/WuJiangAttribute.h"
#include "engine/base/Ref.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class BodyData;
class RigidBody;

// The presentation of one skill on an element (its pictures and effects). Shared: effect callbacks may
// hold it past its removal.
class SkillPresentation {
public:
    virtual ~SkillPresentation() = default;
    virtual std::string getId() const = 0;
    virtual void onUse() {}
    virtual void onRemove() {}
    virtual void onPush() {}
    virtual void onMove() {}
    virtual void onStopMove() {}
    virtual void onCollision(int) {}
    virtual void onCollisioned(int) {}
    virtual void onAttack(const AttackTargets&) {}
    virtual void onAttacked(const AttackTargets&) {}
    virtual void onBuff(const std::string&) {}
};

// What notification 4 carries: a state picture shown or hidden on an element.
struct StatePicChange {
    bool shown = false;
    std::string picture;
};

// Game attributes held in the element's body data.
class DataControl : public eng::Ref {
public:
    static eng::Ptr<DataControl> create() { return eng::make<DataControl>(); }
    virtual void step(float dt);
    virtual void update(float dt);
    virtual void attachBodyData(BodyData* data) { _data = data; }
    virtual void detachBodyData() { _data = nullptr; }
    virtual bool setAttribute(ClientAttributeId id, const common::Value& value);
    virtual bool getAttribute(ClientAttributeId id, common::Value& value) const;
    virtual void setDataAttribute(const cscommon::HeroDataAttribute& attr);
    virtual cscommon::HeroDataAttribute getDataAttribute() const;
    virtual bool isElemDie() const;
    virtual BodyData* getBodyData() const { return _data; }

protected:
    BodyData* _data = nullptr; // borrowed from the element
};

// The element's physics body.
class RigidControl : public eng::Ref {
public:
    static eng::Ptr<RigidControl> create() { return eng::make<RigidControl>(); }
    virtual void step(float dt);
    virtual void update(float dt);
    virtual void push(PowerInfo*) {}
    virtual void startControl() {}
    virtual void stopControl() {}
    virtual void attachRigidBody(RigidBody* body) { _body = body; }
    virtual void detachRigidBody() { _body = nullptr; }
    virtual bool setAttribute(ClientAttributeId, const common::Value&) { return false; }
    virtual bool getAttribute(ClientAttributeId, common::Value&) const { return false; }
    virtual void setRigidAttribute(const cscommon::HeroRigidAttribute& attr);
    virtual cscommon::HeroRigidAttribute getRigidAttribute() const;
    virtual bool isRigidStopMove();
    virtual void setLocalOrder(int z);
    virtual eng::Vec2 getRigidPos() const;
    virtual RigidBody* getRigid() const { return _body; }

protected:
    RigidBody* _body = nullptr; // borrowed from the element
};

// The skill presentations and buff names on an element. Skills hear in the order of their ids.
class SkillControl : public eng::Ref {
public:
    static eng::Ptr<SkillControl> create() { return eng::make<SkillControl>(); }
    ~SkillControl() override;
    bool addSkill(std::shared_ptr<SkillPresentation> skill);
    bool removeSkill(const std::string& id);
    bool addBuff(const std::string& name);
    void removeBuff(const std::string& name) { _buffs.erase(name); }
    std::set<std::string> getBuffs() const { return _buffs; }
    void onPush();
    void onMove();
    void onStopMove();
    void onCollision(int uid);
    void onCollisioned(int uid);
    void onAttack(const AttackTargets& targets);
    void onAttacked(const AttackTargets& sources);
    // Posts notification 4 for the state picture of the state id, when it has one.
    static void onStatePic(int uid, bool shown, const std::string& stateId);

private:
    template <class F> void each(F f);
    std::map<std::string, std::shared_ptr<SkillPresentation>> _skills;
    std::set<std::string> _buffs;
};

class Controller : public eng::Ref, public Interval {
public:
    static eng::Ptr<Controller> create(int uid);
    Controller() = default;
    ~Controller() override = default;

    virtual bool init(int uid);
    virtual void step(float dt);
    virtual void update(float dt);
    virtual void controlBegan() {}
    virtual void controlBegan(const eng::Vec2&) {}
    virtual void controlEnd() {}
    virtual void csChangePowerPoint(const eng::Vec2&) {}
    virtual void scChangePowerPoint(const eng::Vec2&) {}
    virtual bool attachBodyData(BodyData* data);
    virtual void detachDodyData();
    virtual bool attachRigid(RigidBody* body);
    virtual void detachRigid();
    virtual bool setAttribute(ClientAttributeType type, ClientAttributeId id, const common::Value& value);
    virtual bool setAttribute(ClientAttributeId id, const common::Value& value);
    virtual bool getAttribute(ClientAttributeType type, ClientAttributeId id, common::Value& value) const;
    virtual bool getAttribute(ClientAttributeId id, common::Value& value) const;
    virtual void onPush(PowerInfo* info);
    virtual void onAttack(const AttackTargets& targets);
    virtual void onAttacked(const AttackTargets& sources);
    virtual void onCollision(int uid);
    virtual void onCollisioned(int uid);
    virtual bool isStopMove();
    virtual void updateActivePushedState(bool pushed) { _activePushed = pushed; }
    virtual bool isActivePushed() const { return _activePushed; }
    virtual void updateMovedState(bool moved) { _hasMoved = moved; }
    virtual bool isHasMoved() const { return _hasMoved; }
    virtual bool isLifecycleEnd() { return _lifecycleEnd; }
    virtual void setLocalOrder(int z);
    virtual int getHCtrl() const { return _uid; }
    virtual DataControl* getDataCtrl() const { return _data.get(); }
    virtual RigidControl* getRigidCtrl() const { return _rigid.get(); }
    virtual SkillControl* getSkillCtrl() const { return _skills.get(); }
    virtual int getCollisionTarget() const { return _collisionTarget; }
    virtual int getCollisionSource() const { return _collisionSource; }
    virtual AttackTargets& getAttackTargets() { return _attackTargets; }
    virtual AttackTargets& getAttackSources() { return _attackSources; }

    int getTeam() const { return _team; }
    // Reads a number attribute; `fallback` when it cannot be read.
    float readReal(ClientAttributeId id, float fallback = 0) const;
    void setIsCollisionHurt(bool hurt) { _isCollisionHurt = hurt; }
    bool getIsCollisionHurt() const { return _isCollisionHurt; }
    void setPreRoundCnt(int n) { _preRoundCnt = n; }
    int getPreRoundCnt() const { return _preRoundCnt; }
    // Adds to the count: it does not replace it.
    void setCurRoundCnt(int n) { _curRoundCnt += n; }
    int getCurRoundCnt() const { return _curRoundCnt; }
    bool isAttackHit() const { return _isAttackHit; }
    void clearAttackHit() { _isAttackHit = false; }

protected:
    // Sub-controls made by init; subclasses supply their own kinds.
    virtual eng::Ptr<DataControl> makeDataControl() { return DataControl::create(); }
    virtual eng::Ptr<RigidControl> makeRigidControl() { return RigidControl::create(); }

    bool _lifecycleEnd = false;
    bool _isAttackHit = false;
    bool _activePushed = false;
    bool _hasMoved = false;
    int _team = TeamNone;
    int _uid = 0;
    eng::Ptr<DataControl> _data;
    eng::Ptr<RigidControl> _rigid;
    eng::Ptr<SkillControl> _skills;
    bool _isCollisionHurt = false;
    int _preRoundCnt = -1;
    int _curRoundCnt = 0;
    int _collisionTarget = 0;
    int _collisionSource = 0;
    AttackTargets _attackTargets;
    AttackTargets _attackSources;
};

// A group of controllers that steps with the battle: the scene items' and the field units' managers.
class ControlGroup : public eng::Ref {
public:
    virtual bool init() { return true; }
    virtual void start() {}
    virtual void stop() {}
    virtual void update(float) {}
    virtual Controller* getControler(int uid) const = 0;
};
