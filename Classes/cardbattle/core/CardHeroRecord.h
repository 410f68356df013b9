#pragma once

#include <memory>
#include <string>
#include <vector>

namespace cardbattle {

// One threshold of a hero's attribute record: its value with the bounds it is kept in.
struct CardStat {
    float value = 0;
    float max = 0;
    float min = 0;
    static CardStat fixed(float v) { return {v, v, 0}; }
    void scale(float factor);
};

// The part of a hero's attribute record the card battle reads.
struct CardHeroStats {
    CardStat gong, fang, minjie, xue, atn, apn, addef, apdef, speed, parry, dodge, bodynum;
};

// What the hero tables say of a hero id.
struct CardHeroBase {
    int grade = 1;
    int sex = 0;
    int attackType = 1; // 1 melee, 2 ranged
    int unitType = 1;   // 1, 2, 6 physical; 3, 4, 5, 7 magic
    int shape = 0;
    float speed = 0, parry = 0, dodge = 0, bodynum = 0;
};

// The full hero a card scene fields: identity, level and star, and its attribute record.
struct CardHeroRecord {
    std::string heroId;
    std::string name;
    long long ownedUid = 0; // the player's own hero number; 0 for enemies and tutorial heroes
    int star = 1;
    int level = 1;
    CardHeroBase base;
    CardHeroStats stats;
    std::vector<std::string> suitSkills; // card skills of the owned hero's equipment-suit effects
};

// The hero tables and the player's heroes as the card battle sees them. The client installs the one built
// on the game data; tests install their own tables.
class CardHeroSource {
public:
    virtual ~CardHeroSource() = default;
    virtual bool baseInfo(const std::string& heroId, CardHeroBase& out) const = 0;
    // The level and star attributes of a hero id (gong, fang, minjie, xue, atn, apn, addef, apdef).
    virtual bool baseAttributes(const std::string& heroId, int level, int star, CardHeroStats& out) const = 0;
    virtual bool ownedHero(const std::string& heroId, CardHeroRecord& out) const = 0;
    virtual std::string heroName(const std::string& heroId) const = 0;
    // The battle bonus that tutorial heroes add to their record, threshold by threshold.
    virtual CardHeroStats guideBonus(const std::string& heroId) const { return {}; }
    // The player's choice whether the automatic fight uses this owned hero's skill ("isFirstSkill%d").
    virtual bool firstSkillFlag(long long ownedUid) const { return true; }
};

void setHeroSource(std::shared_ptr<CardHeroSource> source);
const CardHeroSource* heroSource();

} // namespace cardbattle
