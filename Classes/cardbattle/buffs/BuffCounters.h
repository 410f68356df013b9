#pragma once

// Buffs that strike back: the carrier of a counter-attack and the buffs that hang it on an attacker.
#include "cardbattle/buffs/CardBuffClass.h"

// Holds a counter-attack computed when it was provoked and fires it at the end of its holder's round.
class CardBuffFanJiShangHai final : public CardBuffClass<CardBuffFanJiShangHai> {
public:
    bool onRoundEnd() override;
};

class CardBuffBBeiMing final : public CardBuffClass<CardBuffBBeiMing> {
public:
    bool onDamaged_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

class CardBuffBFanGong final : public CardBuffClass<CardBuffBFanGong> {
public:
    bool onDamaged_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

// The revenge of a dying hero.
class CardBuffBaoFu final : public CardBuffClass<CardBuffBaoFu> {
public:
    bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

// A mark on an enemy: its first skill of a round hangs a counter on it.
class CardBuffFanJiYinJi final : public CardBuffClass<CardBuffFanJiYinJi> {
public:
    bool isUsedThisRound = false;
    bool onSkillBegin(int& cost) override;
    bool onRoundEnd() override;
};

// Blocks a direct hit and sends it back through counter carriers.
class CardBuffWuWei final : public CardBuffClass<CardBuffWuWei> {
public:
    bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

class CardBuffZPoJi final : public CardBuffClass<CardBuffZPoJi> {
public:
    bool onDamaged_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

// Whether a counter of this origin from this striker already waits on the attacker.
bool counterPending(const _CARD_BATTLE_HERO_INFO* attacker, const _CARD_BATTLE_HERO_INFO* striker,
                    const std::string& origin);
// Hangs a counter-attack on the attacker through every sub-buff whose roll succeeds.
void hangCounter(const CardBuff& origin, _CARD_BATTLE_HERO_INFO* attacker, const CardAttackInfo& counter,
                 const CardDamageDisposeInfo* settings);
