#pragma once
// Every skill's presentation. Most only show: the definition's effects on the user after the full-screen
// show, its first sub-definition on whoever the skill reaches, armatures that rise from the user. Four also
// act on the hero's body: the half turn, the vanish and strike from behind, the bouncy charge and the paper
// plane's glide.

#include "battle/skills/SkillClient.h"

// The show, then the user's effects; each hit (not with the weapon alone) shows the first sub-definition on
// the hit hero; looping effects of the user go at the end.
class ChuanYunClient : public SkillClient {
public:
    void onUse() override;
    void onAttack(const AttackTargets& targets) override;
    void onRemove() override;

protected:
    virtual eng::Vec2 ownOffset() const { return {}; }
    void showOnHit(int uid, const SkillClientDef& sub);
    AnimMap _own;
};
class DuoPoClient : public ChuanYunClient {};
// Its effects stand higher above the user.
class LeiMingClient : public ChuanYunClient {
protected:
    eng::Vec2 ownOffset() const override { return {0, 100}; }
};
// The show and the user's effects turned with the hero; no hit effects.
class MiaoShouHuiChunClient : public SkillClient {
public:
    void onUse() override;

protected:
    AnimMap _own;
};
// The user's effects at once, without a show; looping ones go at the end.
class TieBuShanClient : public SkillClient {
public:
    void onUse() override;
    void onRemove() override;

protected:
    AnimMap _own;
};

// The definition's effects as armatures rising from the user's body.
class EmergencyTreatmentClient : public SkillClient {
public:
    void onUse() override;

protected:
    virtual bool withSound() const { return true; }
    ArmatureMap _armatures;
};
class FengXiClient : public EmergencyTreatmentClient {
protected:
    bool withSound() const override { return false; }
};
class QingXinClient : public FengXiClient {};

// Shown when the rules add the named buff to the user: the first sub-definition rising from its body.
class BuffShownClient : public SkillClient {
public:
    void onBuff(const std::string& name) override;

protected:
    virtual const char* buffName() const = 0;
    ArmatureMap _armatures;
};
class BuMieClient : public BuffShownClient {
protected:
    const char* buffName() const override { return "buff_buMie"; }
};
class ErCiXingDongClient : public BuffShownClient {
protected:
    const char* buffName() const override { return "buff_erCiXingDong"; }
};
class PoFengClient : public BuffShownClient {
protected:
    const char* buffName() const override { return "buff_poFengQiJin"; }
};

// Effect 0 once on the user, effect 1 on the nearest opponent.
class QuSanClient : public SkillClient {
public:
    void onUse() override;

protected:
    ArmatureMap _armatures;
};

// When a charged attacker ("buff_chuDian") hits the user: the sub-definition's effects but the last rise
// from the user in reverse order, and the last plays on the attacker.
class ShanDianClient : public SkillClient {
public:
    void onAttacked(const AttackTargets& sources) override;

protected:
    // The built effects rise from the user, one after another; the last animation plays on the attacker.
    void playAnimatesOfSelf(RigidBody& self);
    void playAnimatesOfEnemy(RigidBody& attacker, const AnimateDef& last);

    ArmatureMap _armatures;
};

class YiBenShangRenClient : public SkillClient {};

// Turns the hero about on the spot, held inside the field.
class HuiMaQiangClient : public SkillClient {
public:
    void onUse() override;

protected:
    AnimMap _own;
};

// The hero vanishes, reappears behind the nearest opponent facing it, and is launched.
class WuShuangLuanWuClient : public SkillClient {
public:
    static constexpr const char* kSound = "Skill_WuShuang.ogg";
    void onUse() override;
    void onAttack(const AttackTargets& targets) override;
    void onRemove() override;

private:
    void playAnimateOfDisappear();
    void moveOffenderToTarget();
    void playAnimateOfAppear();
    void appearOffender();
    void playAnimateOfEnemy();
    void showSubOn(int uid);

    bool _enemyShown = false;
    bool _offenderAppeared = false;
    int _targetUid = -1000;
    AnimMap _disappear;
    AnimMap _appear;
};

// The hero's outline turns solid and very bouncy for a charge; whatever it strikes shows an impact.
class YeManChongZhuangClient : public SkillClient {
public:
    static constexpr float kBounce = 5.0f;
    void onUse() override;
    void onCollision(int uid) override;
    void onRemove() override;

private:
    void dropLoopingOwn();
    AnimMap _own;
};

// The hero glides as a paper plane that turns with the aiming pointer, with more damping, until it rests.
class ZhiFeiJiClient : public SkillClient {
public:
    static constexpr float kGlideDamping = 2.5f;
    ~ZhiFeiJiClient() override;
    bool init(int uid, const std::string& clientId) override;
    void onUse() override;
    void onPush() override { changeAnmState(); }
    void onMove() override;
    void onStopMove() override;
    void onRemove() override;

    bool hasEnded() const { return _ended; }

private:
    void changeAnmState();
    bool endGlide();

    bool _used = false;
    bool _moved = false;
    bool _ended = false;
    float _savedDamping = 0;
    AnimMap _own;
};
