#pragma once
// Names shared by the battle rules of client and server: hero attributes and the fixture categories of a
// hero's body.

#include <string_view>

namespace cscommon {

enum AttributeId : int {
    AttrNone = 0,
    AttrOffence = 1,
    AttrDefence = 2,
    AttrBlood = 3,
    AttrCrit = 4,
    AttrPower = 5,
    AttrSteering = 6,
    AttrUnnamed = 7,
    AttrBonus = 8,
    AttrSensor = 9,
    AttrFilter = 10,
    AttrRound = 11,
    AttrForbidControl = 12,
    AttrForbidMove = 13,
    AttrForbidSkill = 14,
    AttrIgnoreWind = 15,
    AttrInvincible = 16,
    AttrImmortal = 17,
    AttrAnger = 18,
    AttrEnergy = 19,
};
constexpr int kAttributeCount = 19;

// The definition files' name of an attribute, without regard to case; AttrNone for any other text.
AttributeId attributeIdOf(std::string_view name);

enum FixtureCategory : int {
    FixtureHead = 1,
    FixtureBody = 2,
    FixtureHorse = 4,
    FixtureWeapon = 16,
    FixtureNone = 0xffff,
};

// Value types of effects and damage records.
enum ValueType : int {
    ValueNone = 0,
    ValuePercent = 1,
    ValueAbsolute = 2,
    ValueRelative = 3
};

// Buff types of a definition.
enum BuffType : int {
    BuffTypeNone = 0,
    BuffTypeHelpful = 1,
    BuffTypeHarmful = 2
};

} // namespace cscommon
