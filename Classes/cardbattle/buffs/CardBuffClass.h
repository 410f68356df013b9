#pragma once

#include "cardbattle/buffs/CardBuff.h"

// The shared shape of a buff class: its own create, and the readings of its definition that many need.
template <class T> class CardBuffClass : public CardBuff {
public:
    static std::unique_ptr<CardBuff> create(const Card_BuffDef* def) { return make<T>(def); }

protected:
    const Card_effectDef* effectAt(int index) const { return buffDef ? buffDef->effect(index) : nullptr; }
    int effectValue(int index) const { return effectAt(index) ? effectAt(index)->value : 0; }
    const Card_OtherMsgDef* other() const { return buffDef ? buffDef->firstOther() : nullptr; }
    int damageValue() const { return buffDef ? buffDef->damageValue() : 0; }
    bool hasDamage() const { return buffDef && buffDef->damage.has_value(); }
    bool hasSubs() const { return buffDef && !buffDef->subBuffs.empty(); }
    // A buff hit on a hero by an attacker with a factor, through the normal damage application.
    CardBuffDamages buffHit(Hero* attacker, Hero* target, float factor, CardDamageDisposeInfo settings);
};

bool sameTeam(const _CARD_BATTLE_HERO_INFO* a, const _CARD_BATTLE_HERO_INFO* b);
CardTargetMap oneTarget(const _CARD_BATTLE_HERO_INFO* hero);

template <class T>
CardBuffDamages CardBuffClass<T>::buffHit(Hero* attacker, Hero* target, float factor,
                                          CardDamageDisposeInfo settings) {
    if (!attacker || !target) return {};
    return getBuffDamageInfo(attacker, oneTarget(target), kTargetEnemy, factor, settings);
}
