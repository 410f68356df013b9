#pragma once
// One skill of an owned hero, and a hero's skills: one table for active skills, one for passive ones. Every
// operation on another kind does nothing.

#include "cscommon/GameTypes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct HeroSkill {
    int level = 0;
    int grade = 0;
    cscommon::HeroSkillType type = cscommon::SkillTypeNone;
    std::string id;

    HeroSkill() = default;
    HeroSkill(std::string id_, cscommon::HeroSkillType type_, int grade_, int level_)
        : level(level_), grade(grade_), type(type_), id(std::move(id_)) {}
};

class HeroSkillsControl {
public:
    using SkillTable = std::map<std::string, std::shared_ptr<HeroSkill>, std::less<>>;

    HeroSkillsControl() = default;
    HeroSkillsControl(const HeroSkillsControl& other) { *this = other; }
    HeroSkillsControl& operator=(const HeroSkillsControl& other);

    int addSkill(const HeroSkill& skill);
    int modifySkill(const HeroSkill& skill);
    HeroSkill* modifySkill(std::string_view id, cscommon::HeroSkillType type, int level);
    int replaceSkill(std::string_view oldId, const HeroSkill& skill);
    int removeSkill(std::string_view id, cscommon::HeroSkillType type);
    HeroSkill* getSkillById(std::string_view id, cscommon::HeroSkillType type) const;
    bool isSkillExsit(std::string_view id, cscommon::HeroSkillType type) const {
        return getSkillById(id, type);
    }
    bool isSkillEmpty(cscommon::HeroSkillType type) const;
    // A copy of the table; the skill records are shared with this control.
    SkillTable getSkills(cscommon::HeroSkillType type) const;
    void clearSkills(cscommon::HeroSkillType type);
    void cleanup();
    int initWithHeroId(std::string_view heroId);

private:
    SkillTable* tableOf(cscommon::HeroSkillType type);
    const SkillTable* tableOf(cscommon::HeroSkillType type) const;
    SkillTable _activeSkills;
    SkillTable _passiveSkills;
};
