#pragma once

// Buffs that move blood: the general relay that applies an amount, the buffs that hand amounts to relays
// (heals over time, drains, rewards for hits and kills), bigger heals, and the revivals.
#include "cardbattle/buffs/CardBuffClass.h"

// The general relay: applies its value to the heroes its target chooses (positive hurts, negative heals).
class CardBuffTongYongHuiXue final : public CardBuffClass<CardBuffTongYongHuiXue> {
public:
    bool onUse() override;
};

// Hands an amount to every relay sub-buff that its roll lets through (the shared step of the relay grants).
class CardRelayGrant : public CardBuff {
protected:
    void grantRelays(float amount, Hero* receiver, Hero* caster, bool rolled, bool show,
                     const CardDamageDisposeInfo& settings);
    void grantRelaysToChosen(float amount, const CardDamageDisposeInfo& settings);
    const Card_OtherMsgDef* other() const { return buffDef ? buffDef->firstOther() : nullptr; }
};
template <class T> class CardRelayClass : public CardRelayGrant {
public:
    static std::unique_ptr<CardBuff> create(const Card_BuffDef* def) { return make<T>(def); }
};

class CardBuffMie final : public CardRelayClass<CardBuffMie> {
public:
    bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};
class CardBuffShengHua final : public CardRelayClass<CardBuffShengHua> {
public:
    bool onDamaged_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};
class CardBuffXianXueZhiCi final : public CardRelayClass<CardBuffXianXueZhiCi> {
public:
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};
class CardBuffShengMingFuSu final : public CardRelayClass<CardBuffShengMingFuSu> {
public:
    bool onOtherHeroRoundBegin(int uid) override;
};
class CardBuffShuJinHuoLuo final : public CardRelayClass<CardBuffShuJinHuoLuo> {
public:
    bool onRoundBegin() override;
};
class CardBuffNingShen final : public CardRelayClass<CardBuffNingShen> {
public:
    bool onRoundBegin() override;
};
class CardBuffTiaoZhuHanYu final : public CardRelayClass<CardBuffTiaoZhuHanYu> {
public:
    bool onRoundBegin() override;
};
class CardBuffZXiXueZhiYi final : public CardRelayClass<CardBuffZXiXueZhiYi> {
public:
    bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};
class CardBuffChunNiHuHua final : public CardRelayClass<CardBuffChunNiHuHua> {
public:
    bool onRoundBegin() override;
};
class CardBuffBuQi final : public CardRelayClass<CardBuffBuQi> {
public:
    bool onDamaged_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) override;
};

class CardBuffMiaoShou_ZB final : public CardBuffClass<CardBuffMiaoShou_ZB> {
public:
    bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) override;
};

class CardBuffShouHu final : public CardBuffClass<CardBuffShouHu> {
public:
    bool onDie() override;
};

class CardBuffYuanQi_Zi final : public CardBuffClass<CardBuffYuanQi_Zi> {
public:
    bool onDie() override;
};
