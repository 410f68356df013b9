/*
 * Holds a hero's skills in two tables keyed by skill id, with tableOf picking the table for a kind
 * and returning null for kinds that have none. The other methods go through that choice and turn a
 * null into 0, false, null or an empty result. Records are shared pointers: getSkills hands out
 * the same records, while assigning one control to another clones them.
 */
#include "data/model/HeroSkill.h"

#include "cscommon/hero/HeroTables.h"
#include "data/tables/SkillsCfg.h"

using cscommon::HeroSkillType;

HeroSkillsControl& HeroSkillsControl::operator=(const HeroSkillsControl& other) {
    if (this == &other) return *this;
    _activeSkills.clear();
    _passiveSkills.clear();
    // New records are made here because copying the maps alone would share them, and a level
    // change in one control would show in the other.
    for (const auto& [id, skill] : other._activeSkills)
        _activeSkills.emplace(id, std::make_shared<HeroSkill>(*skill));
    for (const auto& [id, skill] : other._passiveSkills)
        _passiveSkills.emplace(id, std::make_shared<HeroSkill>(*skill));
    return *this;
}

HeroSkillsControl::SkillTable* HeroSkillsControl::tableOf(HeroSkillType type) {
    return type == cscommon::SkillActive    ? &_activeSkills
           : type == cscommon::SkillPassive ? &_passiveSkills
                                            : nullptr;
}

const HeroSkillsControl::SkillTable* HeroSkillsControl::tableOf(HeroSkillType type) const {
    return const_cast<HeroSkillsControl*>(this)->tableOf(type);
}

// A skill already held takes only the new level; its grade stays. The result is 1 for both an
// insert and an update, and 0 just for a kind without a table.
int HeroSkillsControl::addSkill(const HeroSkill& skill) {
    SkillTable* table = tableOf(skill.type);
    if (!table) return 0;
    auto it = table->find(skill.id);
    if (it == table->end())
        table->emplace(skill.id, std::make_shared<HeroSkill>(skill));
    else
        it->second->level = skill.level;
    return 1;
}

int HeroSkillsControl::modifySkill(const HeroSkill& skill) {
    return modifySkill(skill.id, skill.type, skill.level) ? 1 : 0;
}

// Changes the shared record in place, so tables returned earlier by getSkills see the new level
// too. Returns null when the skill is not held.
HeroSkill* HeroSkillsControl::modifySkill(std::string_view id, HeroSkillType type, int level) {
    HeroSkill* skill = getSkillById(id, type);
    if (skill) skill->level = level;
    return skill;
}

int HeroSkillsControl::replaceSkill(std::string_view oldId, const HeroSkill& skill) {
    SkillTable* table = tableOf(skill.type);
    if (!table) return 0;
    // Erasing comes first so that replacing a skill by one with the same id stores the new record;
    // try_emplace would otherwise keep the old one. A missing old id does not stop the insert.
    if (auto it = table->find(oldId); it != table->end()) table->erase(it);
    table->try_emplace(skill.id, std::make_shared<HeroSkill>(skill));
    return 1;
}

// Returns 1 even when the id was not held; 0 means the kind has no table.
int HeroSkillsControl::removeSkill(std::string_view id, HeroSkillType type) {
    SkillTable* table = tableOf(type);
    if (!table) return 0;
    if (auto it = table->find(id); it != table->end()) table->erase(it);
    return 1;
}

HeroSkill* HeroSkillsControl::getSkillById(std::string_view id, HeroSkillType type) const {
    const SkillTable* table = tableOf(type);
    if (!table) return nullptr;
    auto it = table->find(id);
    return it == table->end() ? nullptr : it->second.get();
}

// A kind without a table answers false, not true.
bool HeroSkillsControl::isSkillEmpty(HeroSkillType type) const {
    const SkillTable* table = tableOf(type);
    return table && table->empty();
}

HeroSkillsControl::SkillTable HeroSkillsControl::getSkills(HeroSkillType type) const {
    const SkillTable* table = tableOf(type);
    return table ? *table : SkillTable{};
}

void HeroSkillsControl::clearSkills(HeroSkillType type) {
    if (SkillTable* table = tableOf(type)) table->clear();
}

void HeroSkillsControl::cleanup() {
    _activeSkills.clear();
    _passiveSkills.clear();
}

int HeroSkillsControl::initWithHeroId(std::string_view heroId) {
    // Only the active table is tested, so a control that already has an active skill is left
    // untouched and 0 is returned.
    if (!_activeSkills.empty()) return 0;
    const auto& heroes = cscommon::csHeroCfg::getInstance()->heroBase;
    const auto& skills = SkillsCfg::getInstance()->base;
    // An empty id means there is nothing to add for this kind. Skills start at level 1.
    if (std::string id = heroes.getHeroActiveSkillId(heroId); !id.empty())
        addSkill(HeroSkill(id, cscommon::SkillActive, skills.getSkillPinJie(id), 1));
    if (std::string id = heroes.getHeroPassiveSkillId(heroId); !id.empty())
        addSkill(HeroSkill(id, cscommon::SkillPassive, skills.getSkillPinJie(id), 1));
    return 1;
}
