#pragma once
// A skill of the real-time battle in use. Using a skill builds its object by id, attaches it to the hero's
// agent as a buff and calls onUse; from then on it takes part in the owner's rounds and attacks through the
// buff hooks until its lifecycle ends. Each id of the family has its own rule; every other id with a
// definition is a generic skill that only counts down.

#include "cscommon/battle/Buff.h"

#include <memory>
#include <string>

namespace cscommon {

class SkillDef;

class Skill : public Buff {
public:
    // The class of the id (compared exactly), initialised from the definition found without regard to case;
    // null when there is no definition.
    static std::shared_ptr<Skill> create(const std::string& id, int level);

    virtual bool onUse() { return true; }
    // No rule consults it.
    virtual bool isCanUse() { return false; }

    // A generic skill reacts to nothing but its countdown.
    bool onRoundBegin() override { return true; }
    bool onAttackTo(HeroAgent*, AttackStepType, float, FixtureCategory) override { return true; }
    bool onAttackFrom(HeroAgent*, AttackStepType, float, FixtureCategory) override { return true; }

    int level() const { return _level; }
    const SkillDef* skillDef() const;

    // The damage record as a share of `offence`: (value + delta x level) percent, toward zero; 0 unless the
    // record is a percentage.
    int skillDamage(float offence) const;
    // Each buff of the definition's list, with its probability, goes to `target`, given by the owner. An id
    // without buff class is skipped.
    void handOnSubBuffs(HeroAgent* target) const;

protected:
    virtual bool init(const std::string& id, int level);

    int _level = 0;
};

// Every skill id outside the family.
class SkillCommon : public Skill {};

} // namespace cscommon
