#pragma once

// Buffs that guard their owner or its team-mates: shields, sharing, cover, rescue and damage cuts.
#include "cardbattle/buffs/CardBuffClass.h"

// A shield sized from its caster's maximum blood that absorbs hits until it is spent.
class CardShieldBuff : public CardBuff {
public:
    int shieldLeft = 0;
    void setFrom(Hero* hero) override;
    bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};
template <class T> class CardShieldClass : public CardShieldBuff {
public:
    static std::unique_ptr<CardBuff> create(const Card_BuffDef* def) { return make<T>(def); }
};
class CardBuffPoFuChenZhou final : public CardShieldClass<CardBuffPoFuChenZhou> {};
class CardBuffZDunQiang final : public CardShieldClass<CardBuffZDunQiang> {};
class CardBuffZShouHuHuDun final : public CardShieldClass<CardBuffZShouHuHuDun> {};

class CardBuffShengMingGongXiang final : public CardBuffClass<CardBuffShengMingGongXiang> {
public:
    bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

// Takes a direct hit in place of the weakest team-mate.
class CardBuffYuanHu final : public CardBuffClass<CardBuffYuanHu> {
public:
    bool onOtherHeroDamaged_Begin(Hero* attacker, Hero* target, int& damage,
                                  CardDamageDisposeInfo& info) override;
};

class CardBuffZJiuYuan final : public CardBuffClass<CardBuffZJiuYuan> {
public:
    bool onOtherHeroDamaged_Begin(Hero* attacker, Hero* target, int& damage,
                                  CardDamageDisposeInfo& info) override;
};

class CardBuffBShenXian final : public CardBuffClass<CardBuffBShenXian> {
public:
    bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

class CardBuffJianRen_ZB final : public CardBuffClass<CardBuffJianRen_ZB> {
public:
    bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};
