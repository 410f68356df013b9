#pragma once

// Skills that set off further uses of themselves or of other skills: rampages, pursuits, the wild dance,
// the roar and its splash, knock-backs.
#include "cardbattle/skills/CardSkillClass.h"

// The rampage's own chain step, onHandleSubSkill (uid, x) of two arguments, is chainStep here: the base
// form of three arguments keeps its own meaning for the other skills.
class CardBaoZou final : public CardSkillClass<CardBaoZou> {
public:
    bool onUse() override;
    void calculateDamage() override;
    bool chainStep(int uid, float amount);
};

class CardKuangBaoShaLu final : public CardSkillClass<CardKuangBaoShaLu> {
public:
    bool onUse() override;
    void calculateDamage() override;
    // New targets from the others entries, and a new use of this skill on them.
    void getTargetInfo();
    void onSkill();
};

class CardKuangXiao final : public CardSkillClass<CardKuangXiao> {
public:
    CardTargetMap splashTargets;
    bool onUse() override;
    void getTargetInfo();
    void onSkill();
};

class CardLuanWu final : public CardSkillClass<CardLuanWu> {
public:
    bool onUse() override;
    void calculateDamage() override;
};

class CardZhuiJi final : public CardSkillClass<CardZhuiJi> {
public:
    bool onUse() override;
    void calculateDamage() override;
    // The pursuit's targets from the others entries, and a new use of this skill on them.
    void getTargetInfo();
    void onSkill();
};

// The sub-skills are drawn for every hit, whatever it dealt.
class CardSuiBoZhuLiu final : public CardSkillClass<CardSuiBoZhuLiu> {
public:
    bool onHandleSubSkill(int uid, float amount, int repetition) override;
};

class CardJiTui final : public CardSkillClass<CardJiTui> {
public:
    bool onSub() override;
};

// Draws every sub-skill for the hero of the uid without a test on the amount (shared by two skills).
bool drawSubSkillsAlways(CardSkill& skill, int uid, int repetition);
