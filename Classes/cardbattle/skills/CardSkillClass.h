#pragma once

#include "cardbattle/skills/CardSkill.h"

// The shared shape of a skill class: its own create, and the readings of its definition that many need.
template <class T> class CardSkillClass : public CardSkill {
public:
    static std::unique_ptr<CardSkill> create(const std::string& skillId) { return make<T>(skillId); }

protected:
    int v() const { return skillDef->damageValue(); }
    int othersBonus() const { return skillDef->firstOther() ? skillDef->firstOther()->damageBonus : 0; }
};
