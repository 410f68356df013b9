#pragma once

// Skills whose work is their damage: repeated strikes, bonuses by speed or blood, the counter-attack and
// the splash, and the plain strikes that are the base skill.
#include "cardbattle/skills/CardSkillClass.h"

class CardTianXiangZhan final : public CardSkillClass<CardTianXiangZhan> {
public:
    bool onUse() override;
    void calculateDamage() override;
};

class CardTouXi final : public CardSkillClass<CardTouXi> {
public:
    int speedBonus = 0;
    bool onUse() override;
    void calculateDamage() override;
};

// Damage by the target's blood ratio: more on a healthy target, less on a weakened one.
class CardTuCi final : public CardSkillClass<CardTuCi> {
public:
    bool onUse() override;
    void calculateDamage() override;
};

// The opposite of the thrust, carried from target to target.
class CardYaoShuZhenPan final : public CardSkillClass<CardYaoShuZhenPan> {
public:
    bool onUse() override;
    void calculateDamage() override;
};

class CardTunShi final : public CardSkillClass<CardTunShi> {
public:
    void calculateDamage() override;
};

class CardYaoShuJianSu final : public CardSkillClass<CardYaoShuJianSu> {
public:
    void calculateDamage() override;
};

class CardZhiSi final : public CardSkillClass<CardZhiSi> {
public:
    bool onUse() override;
    void calculateDamage() override;
    void onHandleBuff();
};

// Deals the preset damage of a counter-attack.
class CardFanJiShanghai final : public CardSkillClass<CardFanJiShanghai> {
public:
    bool onUse() override;
};

// The splash of the roar onto the rest of a row.
class CardKuangXiaoJianShe final : public CardSkillClass<CardKuangXiaoJianShe> {
public:
    static int _damageJianShe;
    bool onUse() override;
};

class CardCangYue final : public CardSkillClass<CardCangYue> {};
class CardDuoPo final : public CardSkillClass<CardDuoPo> {};
class CardGongJian final : public CardSkillClass<CardGongJian> {};
class CardGu final : public CardSkillClass<CardGu> {};
class CardHuXiao final : public CardSkillClass<CardHuXiao> {};
class CardLongXiao final : public CardSkillClass<CardLongXiao> {};
class CardPoBing final : public CardSkillClass<CardPoBing> {};
class CardDingJun final : public CardSkillClass<CardDingJun> {}; // made by no id
class CardKuangQi final : public CardSkill {};                   // made by no id
