#pragma once
// The buffs that skills hand on. Their attribute changes are the effects of their definition files; a class
// adds at most a blood loss at the owner's round begin or a stack count.

#include "cscommon/battle/Buff.h"

namespace cscommon {

// Every hook does nothing but the countdown at the owner's round end.
class BuffPlain : public Buff {
public:
    bool onRoundBegin() override { return true; }
    bool onAttackTo(HeroAgent*, AttackStepType, float, FixtureCategory) override { return true; }
    bool onAttackFrom(HeroAgent*, AttackStepType, float, FixtureCategory) override { return true; }
};

// At each of the owner's round begins he loses the damage record's blood: a percentage of the giver's
// offence (the last one known once the giver has left the battle), or an absolute amount.
class BuffBleeding : public BuffPlain {
public:
    bool onRoundBegin() override;
};

class BuffLiuXue : public BuffBleeding {};  // "buff_liuXue": bleeding
class BuffChuDian : public BuffBleeding {}; // "buff_chuDian": charged, which the lightning skill answers
class BuffMaBi : public BuffBleeding {};    // "buff_maBi": numbness
class BuffShiHun : public BuffBleeding {};  // "buff_shiHun": soul loss
class BuffXuanYun : public BuffBleeding {}; // "buff_xuanYun": stun

class BuffWuDi : public BuffPlain {};         // "buff_wuDi": invincible, by its effects
class BuffBuMie : public BuffPlain {};        // "buff_buMie": given by the undying skill at death
class BuffErCiXingDong : public BuffPlain {}; // "buff_erCiXingDong": a second move, by its effects

// "buff_poFengQiJin": counts its stacks up to the definition's overlapTimes. The count is shown, not
// applied: the attribute recomputation, shared with the server, starts from the base values and the
// effects alone.
class BuffPoFengQiJin : public BuffPlain {
public:
    bool onOverlap() override;
    int stacks() const { return _stacks; }

private:
    int _stacks = 1;
};

} // namespace cscommon
