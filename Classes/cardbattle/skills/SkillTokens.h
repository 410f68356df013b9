#pragma once

// Skills that act on the general tokens, on the time bar, and the four duel results.
#include "cardbattle/skills/CardSkillClass.h"

class CardResetTimeBar final : public CardSkillClass<CardResetTimeBar> {
public:
    bool onUse() override;
};

class CardShaChang final : public CardSkillClass<CardShaChang> {
public:
    bool onUse() override;
};

class CardShaChangDianBing final : public CardSkillClass<CardShaChangDianBing> {
public:
    bool onUse() override;
};

class CardYuYinRaoLiang final : public CardSkillClass<CardYuYinRaoLiang> {
public:
    bool onUse() override;
};

// The duel bonus on the held buff of its id: more stacks for every living target.
class CardDTBonus : public CardSkill {
public:
    bool onUse() override;

protected:
    virtual const char* bonusBuffId() const = 0;
};
template <class T> class CardDTClass : public CardDTBonus {
public:
    static std::unique_ptr<CardSkill> create(const std::string& skillId) { return make<T>(skillId); }
};
class CardDTGong final : public CardDTClass<CardDTGong> {
    const char* bonusBuffId() const override { return "cbuff_dt_gong"; }
};
class CardDTFang final : public CardDTClass<CardDTFang> {
    const char* bonusBuffId() const override { return "cbuff_dt_fang"; }
};
class CardDTBao final : public CardDTClass<CardDTBao> {
    const char* bonusBuffId() const override { return "cbuff_dt_bao"; }
};

// The duel's blood: a loss after a failed challenge, a heal through relays after a won duel.
class CardDTXue final : public CardSkillClass<CardDTXue> {
public:
    bool onUse() override;
};

// Grants general tokens to the player's pool.
void grantTokens(int n);
