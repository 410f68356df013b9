#pragma once

// Buffs that deal damage of their own: extra strikes, executions, overflows, and damage over time.
#include "cardbattle/buffs/CardBuffClass.h"

class CardBuffBLianZhan final : public CardBuffClass<CardBuffBLianZhan> {
public:
    bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

class CardBuffBZhuRi final : public CardBuffClass<CardBuffBZhuRi> {
public:
    bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

class CardBuffBFengZhiWu final : public CardBuffClass<CardBuffBFengZhiWu> {
public:
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

// Poison: one hit from its caster at the next round begin, then it is gone.
class CardBuffGuDu final : public CardBuffClass<CardBuffGuDu> {
public:
    bool onRoundBegin() override;
};

// A wound that bleeds at every round begin while it lasts.
class CardBuffZhongShang final : public CardBuffClass<CardBuffZhongShang> {
public:
    bool onRoundBegin() override;
};

// A delayed curse that bursts after its rounds, or on every cursed team-mate when its holder dies.
class CardBuffZuZhou final : public CardBuffClass<CardBuffZuZhou> {
public:
    int roundCount = 0;
    bool onRoundBegin() override;
    bool onDie() override;
};

class CardBuffJueQing final : public CardBuffClass<CardBuffJueQing> {
public:
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

class CardBuffKuangQi_Zi final : public CardBuffClass<CardBuffKuangQi_Zi> {
public:
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

class CardBuffJuQi_Zi final : public CardBuffClass<CardBuffJuQi_Zi> {
public:
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

class CardBuffLongYa final : public CardBuffClass<CardBuffLongYa> {
public:
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

class CardBuffTieQi_ZB final : public CardBuffClass<CardBuffTieQi_ZB> {
public:
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

class CardBuffZPoJianZhen final : public CardBuffClass<CardBuffZPoJianZhen> {
public:
    bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

// An extra hit on a target that was above (slaughter) or below (judgement) a share of its blood.
class CardBloodShareHit : public CardBuff {
public:
    bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;

protected:
    virtual bool wanted(float beforePercent, int threshold) const = 0;
};
template <class T> class CardBloodShareClass : public CardBloodShareHit {
public:
    static std::unique_ptr<CardBuff> create(const Card_BuffDef* def) { return make<T>(def); }
};
class CardBuffZShaLu final : public CardBloodShareClass<CardBuffZShaLu> {
    bool wanted(float before, int threshold) const override { return before > threshold; }
};
class CardBuffZYanLuo final : public CardBloodShareClass<CardBuffZYanLuo> {
    bool wanted(float before, int threshold) const override { return before < threshold; }
};
