#pragma once
// The skills of the real-time battle that have rules of their own. Numbers come from their definitions: the
// damage record, the buffs they hand on with their probabilities, the lifecycle, and for the dodging skill
// the values of "HuiBiGuLiConfig.xml".

#include "cscommon/battle/Skill.h"

namespace cscommon {

// A landing hit (head, body or horse) in the owner's round takes the skill damage from the target and hands
// the definition's buffs on to it, on top of the ordinary attack damage.
class SkillStrike : public Skill {
public:
    bool onAttackTo(HeroAgent* target, AttackStepType step, float damage, FixtureCategory kind) override;
};
class ChuanYun : public SkillStrike {}; // "jn_chuanYun"; its definition also sets the handed-on damage
class DuoPo : public SkillStrike {};    // "jn_duoPo"
class LeiMing : public SkillStrike {};  // "jn_leiMing"

// At each of the owner's round ends, the nearest enemy takes the skill damage and the buffs; without an enemy
// nothing happens, the countdown included.
class WuShuangLuanWu : public SkillCommon {
public:
    bool onRoundEnd() override;
};

// The nearest enemy loses its helpful buffs.
class QuSan : public Skill {
public:
    bool onUse() override;
};

// The owner loses its harmful buffs.
class QingXin : public Skill {
public:
    bool onUse() override;
};

// The owner's blood changes by the damage record's share of its base blood (a negative share heals).
class MiaoShouHuiChun : public Skill {
public:
    bool onUse() override;
};
class EmergencyTreatment : public MiaoShouHuiChun {};

// When a hit lands on the owner in the attacker's round, each "buff_chuDian" the attacker carries earns him
// the definition's buffs.
class ShanDian : public Skill {
public:
    bool onAttackFrom(HeroAgent* attacker, AttackStepType step, float damage, FixtureCategory kind) override;
};

// At the owner's round end he gets the definition's buffs; the skill stays for good.
class ErCiXingDong : public Skill {
public:
    bool onRoundEnd() override;
};

// Waits for the owner's death, then gives him its buffs and blood 0, once.
class BuMie : public Skill {
public:
    bool onRoundEnd() override { return true; }
    bool onDie() override;

private:
    bool _spent = false;
};

// The owner gets the definition's buffs whenever "jn_chuanYun" arrives on him; the skill stays for good.
class PoFeng : public Skill {
public:
    bool onBuff(Buff* arriving) override;
    bool onRoundEnd() override { return true; }
    bool onDie() override { return true; }
};

// Counts down at the owner's round begin instead of its end.
class TieBuShan : public SkillCommon {
public:
    bool onRoundBegin() override;
    bool onRoundEnd() override { return true; }
    bool onBuff(Buff*) override { return true; }
    bool onDie() override { return true; }
};

// Landing and taking hits moves the owner's bonus, by the part hit; it never drops below 1. The change holds
// until the owner's attributes are next recomputed.
class HuiBiGuLi : public Skill {
public:
    bool onAttackTo(HeroAgent* target, AttackStepType step, float damage, FixtureCategory kind) override;
    bool onAttackFrom(HeroAgent* attacker, AttackStepType step, float damage, FixtureCategory kind) override;

    int attackHead = 0;
    int attackBody = 0;
    int attackMount = 0;
    int attackedHead = 0;
    int attackedBody = 0;
    int attackedMount = 0;
    int max = 0;

protected:
    bool init(const std::string& id, int level) override;
};

// Ends at the owner's first round end, whatever its definition says.
class ZhiFeiJi : public SkillCommon {
protected:
    bool init(const std::string& id, int level) override;
};

// Built by no id: they behave as the generic skill.
class FengXi : public SkillCommon {};
class HuiMaQiang : public SkillCommon {};
class YeManChongZhuang : public SkillCommon {};

// The nearest agent of another team than `owner`'s: teams in key order, agents in order, a later one only
// when strictly nearer. Null when there is none.
HeroAgent* nearestEnemyOf(const HeroAgent& owner);

} // namespace cscommon
