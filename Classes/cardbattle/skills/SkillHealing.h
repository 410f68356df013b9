#pragma once

// Skills that give blood back: the four heals, the life drains, the revival and the sacrifice.
#include "cardbattle/skills/CardSkillClass.h"

// The shared heal: an amount from the user's values put on every living target, recorded before or
// after the blood changes.
class CardHealSkill : public CardSkill {
public:
    bool onUse() override;

protected:
    virtual float healAmount() const = 0;
    virtual int recordKind() const { return kAttackSkill; }
    virtual bool recordBeforeChange() const { return false; }
};

template <class T> class CardHealClass : public CardHealSkill {
public:
    static std::unique_ptr<CardSkill> create(const std::string& skillId) { return make<T>(skillId); }
};

class CardHuoMai final : public CardHealClass<CardHuoMai> {
    float healAmount() const override;
};
class CardJiJiu final : public CardHealClass<CardJiJiu> {
    float healAmount() const override;
};
class CardJingQi final : public CardHealClass<CardJingQi> {
    float healAmount() const override;
    int recordKind() const override { return kAttackByBuff; }
    bool recordBeforeChange() const override { return true; }
};
class CardQingNangShu final : public CardHealClass<CardQingNangShu> {
    float healAmount() const override;
    bool recordBeforeChange() const override { return true; }
};

// A share of the damage dealt handed to relay buffs on the chosen heroes.
class CardLuoShenFu final : public CardSkillClass<CardLuoShenFu> {
public:
    bool onUse() override;
};
class CardShengMingXiQu final : public CardSkillClass<CardShengMingXiQu> {
public:
    bool onUse() override;
};

class CardXSFuHuo final : public CardSkillClass<CardXSFuHuo> {
public:
    bool onUse() override;
};

class CardXiSheng final : public CardSkillClass<CardXiSheng> {
public:
    bool onUse() override;
    bool onHandleSubSkill(int uid, float amount, int repetition) override;
};

// The life drain both drains share: relay a share of the damage dealt to the heroes of the first effect.
void drainToRelays(CardSkill& skill, bool truncateShare, const CardDamageDisposeInfo& relaySettings);
