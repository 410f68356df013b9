#pragma once

// Buffs that control a hero: sleep, taunt, hesitation, pushes on the time bar, and the states that act only
// through their definition's effects (weakness, stun, silence, slowness, breaks and boosts).
#include "cardbattle/buffs/CardBuffClass.h"

class CardBuffShuiMian final : public CardBuffClass<CardBuffShuiMian> {
public:
    bool onDamaged_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

class CardBuffXinMo final : public CardBuffClass<CardBuffXinMo> {
public:
    bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

// Taunt: at its round begin the owner attacks the hero who taunted it.
class CardBuffChaoFeng final : public CardBuffClass<CardBuffChaoFeng> {
public:
    bool onRoundBegin() override;
};

class CardBuffZBaWang final : public CardBuffClass<CardBuffZBaWang> {
public:
    bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

class CardBuffZJifeng final : public CardBuffClass<CardBuffZJifeng> {
public:
    bool onRoundEnd() override;
};

class CardBuffBShenSu final : public CardBuffClass<CardBuffBShenSu> {
public:
    bool onRoundEnd() override;
};

// Sends its owner's icon back to the start of the time bar when it is used (no id makes it).
class CardBuffResetTimeBar final : public CardBuffClass<CardBuffResetTimeBar> {
public:
    bool onUse() override;
};

class CardBuffXuRuo final : public CardBuffClass<CardBuffXuRuo> {};
class CardBuffXuanYun final : public CardBuffClass<CardBuffXuanYun> {};
class CardBuffChenMo final : public CardBuffClass<CardBuffChenMo> {};
class CardBuffJianSu final : public CardBuffClass<CardBuffJianSu> {};
class CardBuffWuGongUp final : public CardBuffClass<CardBuffWuGongUp> {};
class CardBuffPoJia final : public CardBuffClass<CardBuffPoJia> {};
class CardBuffChiChengJiaSu final : public CardBuffClass<CardBuffChiChengJiaSu> {};
class CardBuffErCiXingDong final : public CardBuffClass<CardBuffErCiXingDong> {};
class CardBuffXiShengJiaSu final : public CardBuffClass<CardBuffXiShengJiaSu> {};

// Moves a hero's icon on the time bar by a percent (event 14).
void moveOnTimeBar(int uid, int percent);
