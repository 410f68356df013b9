#pragma once

// Skills that work through buffs: cleansing, stances, marks, sleep, curses and the heals over time they
// put on heroes.
#include "cardbattle/skills/CardSkillClass.h"

class CardBaTi final : public CardSkillClass<CardBaTi> {
public:
    bool onUse() override;
};

// One draw for the first sub-buff, then it goes on every living target (shared by three skills).
class CardOneDrawForAll : public CardSkill {
public:
    bool onUse() override;
};
template <class T> class CardOneDrawClass : public CardOneDrawForAll {
public:
    static std::unique_ptr<CardSkill> create(const std::string& skillId) { return make<T>(skillId); }
};
class CardChunNiHuHua final : public CardOneDrawClass<CardChunNiHuHua> {};
class CardNingShen final : public CardOneDrawClass<CardNingShen> {};
class CardTiaoZhuHanYu final : public CardOneDrawClass<CardTiaoZhuHanYu> {};

class CardLaiDaWoA final : public CardSkillClass<CardLaiDaWoA> {
public:
    bool onUse() override;
};

class CardQingXin final : public CardSkillClass<CardQingXin> {
public:
    bool onUse() override;
};

class CardRenChiCheng final : public CardSkillClass<CardRenChiCheng> {
public:
    bool onSub() override;
};

class CardShouHuYinJi final : public CardSkillClass<CardShouHuYinJi> {
public:
    bool onSub() override;
};

// Fury: the sub-buffs go to the user, one draw per damage entry.
class CardNuHuo final : public CardSkillClass<CardNuHuo> {
public:
    bool onHandleSubs(int uid, float amount) override;
};

class CardMengYan final : public CardSkillClass<CardMengYan> { // made by no id
public:
    bool onUse() override;
};

class CardYaoShuFengYin final : public CardSkillClass<CardYaoShuFengYin> {};
class CardYaoShuHuiMeng final : public CardSkillClass<CardYaoShuHuiMeng> {};
class CardYaoShuXuRuo final : public CardSkillClass<CardYaoShuXuRuo> {};
class CardYaoShuXuanYun final : public CardSkillClass<CardYaoShuXuanYun> {};
class CardYaoShuZuZhou final : public CardSkillClass<CardYaoShuZuZhou> {};

// Removes every debuff the hero holds (cleansing skills share it).
void removeDebuffs(_CARD_BATTLE_HERO_INFO* hero);
