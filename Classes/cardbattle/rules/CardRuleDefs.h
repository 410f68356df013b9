#pragma once

#include "cardbattle/core/CardBattleTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

// The words of the rule files, each with its fixed value. Words are compared without regard to case.
enum CardTargetType : int {
    kTargetNone = 0,
    kTargetFriends = 1,
    kTargetEnemy = 2
};

enum CardTargetAim : int {
    kAimNone = 0,
    kAimAll = 1,
    kAimBloodLowestFront = 2,
    kAimBloodLowestBack = 3,
    kAimFront = 4,
    kAimBack = 5,
    kAimAllDie = 6,
    kAimBloodCurLowest = 7,
    kAimOtherHeroList = 8,
    kAimStandard = 9,
    kAimRandomAll = 10,
    kAimRandomFront = 11,
    kAimRandomBack = 12,
    kAimFaceFront = 13,
    kAimFaceBack = 14,
    kAimRandomDie = 15,
    kAimSelf = 16,
    kAimRankFirst = 1000, // 1000-1008 highest, 1009-1017 lowest of an attribute
    kAimRankLast = 1017,
};

enum CardValueKind : int {
    kValueNone = 0,
    kValuePercent = 1,
    kValueAbsolute = 2,
    kValueRelative = 3
};
enum CardUnitType : int {
    kUnitNone = 0,
    kUnitPhysical = 1,
    kUnitMagic = 2
};
enum CardConditionType : int {
    kConditionNone = 0,
    kConditionActive = 1,
    kConditionPassive = 2
};
enum CardBuffType : int {
    kBuffTypeNone = 0,
    kBuffTypeOther = 1,
    kBuffTypeBuff = 2,
    kBuffTypeDebuff = 3
};
enum CardBuffStackType : int {
    kStackRefresh = 0,
    kStackReplace = 1,
    kStackTimes = 2,
    kStackBuff = 3
};
using CardBuffPriority = int; // class 0-9
enum CardSkillType : int {
    kSkillTypeNone = 0,
    kSkillActive = 1,
    kSkillPassive = 2
};
enum CardSkillForm : int {
    kFormNone = 0,
    kFormDamage = 1,
    kFormDefensive = 2,
    kFormTreatment = 3,
    kFormResurrection = 4,
};

struct Card_targetDef {
    CardTargetType type = kTargetNone;
    CardTargetAim aim = kAimNone;
    int times = 1;
};

struct Card_DamageDef {
    CardValueKind valueType = kValueNone;
    CardUnitType unitType = kUnitNone;
    int value = 0;
};

struct Card_effectDef {
    CardAttributeId attrId = kAttrNone;
    CardValueKind valueType = kValueNone;
    int value = 0;
    std::optional<Card_targetDef> target;
};

struct Card_ConditionDef {
    CardConditionType type = kConditionNone;
    int value = 0;
};

struct Card_OtherMsgDef {
    CardTargetAim aim = kAimNone;
    CardTargetType type = kTargetNone;
    int times = 0;
    int damageBonus = 0;
    int roundBonus = 0;
};

// The definition of a card buff, read from its file and from the Buffs entry that lists it.
class Card_BuffDef {
public:
    virtual ~Card_BuffDef() = default;

    CardBuffType type = kBuffTypeNone;
    CardBuffStackType stackType = kStackRefresh;
    CardBuffPriority priority = 0;
    bool overloop = false;
    int overlooptimes = 0; // maximum stack count, 0 for none
    int lifecycle = 0;     // rounds
    int probability = 100; // percent
    int times = 1;
    std::string id;
    Card_targetDef target;
    std::optional<Card_DamageDef> damage;
    std::map<int, Card_effectDef> effects;
    std::map<int, Card_effectDef> othersEffects;
    std::map<int, std::unique_ptr<Card_BuffDef>> subBuffs;
    std::map<int, Card_OtherMsgDef> others;
    std::map<std::string, int> subSkills; // skill id -> probability
    std::map<int, Card_ConditionDef> conditions;

    static std::string card_skillConfigFileRootPath;
    static std::string card_buffConfigFileRootPath;

    static std::unique_ptr<Card_BuffDef> createWithXMLFile(const std::string& path);

    virtual bool initWithXMLFile(const std::string& path);
    virtual bool initConditions(const tinyxml2::XMLElement& element);
    virtual bool initTarget(const tinyxml2::XMLElement& element);
    virtual bool initDamage(const tinyxml2::XMLElement& element);
    virtual bool initEffects(const tinyxml2::XMLElement& element, std::map<int, Card_effectDef>& out);
    // The effects that act on the other heroes ("OthersE").
    virtual bool initOEffects(const tinyxml2::XMLElement& element) {
        return initEffects(element, othersEffects);
    }
    virtual bool initSubs(const tinyxml2::XMLElement& element);
    virtual bool initOtherMsg(const tinyxml2::XMLElement& element);
    virtual void setBuffParamsWithExternConfig(const char* probability, const char* lifecycle,
                                               const char* overloop, const char* overlooptimes,
                                               const char* stackType, const char* priority);
    // Frees everything the definition read.
    virtual void cleanup();

    const Card_effectDef* effect(int index) const;
    const Card_OtherMsgDef* firstOther() const;
    const Card_BuffDef* firstSubBuff() const;
    int damageValue() const { return damage ? damage->value : 0; }

protected:
    bool readCommonParts(const tinyxml2::XMLElement& root);
};

// The definition of a card skill: a buff definition with the skill list's kind and form.
class Card_skillDef : public Card_BuffDef {
public:
    CardSkillType skillType = kSkillTypeNone;
    CardSkillForm skillForm = kFormNone;

    static std::unique_ptr<Card_skillDef> createWithXmlFile(const std::string& path);
    bool initWithXMLFile(const std::string& path) override;
    void setSkillParamsWithExternConfig(const char* type, const char* lifecycle, const char* skillForm);
    // The general-token cost: the value of the first condition.
    int tokenCost() const { return conditions.empty() ? 0 : conditions.begin()->second.value; }
};

// Word parsers of the rule files.
namespace CardWords {
std::string lower(const char* text);
int number(const char* text); // an optional sign then digits; 0 when there are none
CardAttributeId attribute(const char* text);
CardTargetType targetType(const char* text);
CardTargetAim targetAim(const char* text);
CardValueKind valueKind(const char* text);
CardUnitType unitType(const char* text);
CardConditionType conditionType(const char* text);
CardBuffType buffType(const char* text);
CardBuffStackType stackType(const char* text);
CardBuffPriority priority(const char* text);
CardSkillType skillType(const char* text);
CardSkillForm skillForm(const char* text);
} // namespace CardWords

namespace CardAttributeDef {
inline CardAttributeId createAttributeIdWithString(const std::string& name) {
    return CardWords::attribute(name.c_str());
}
} // namespace CardAttributeDef

// The static text-to-value readers under the names the rule files' readers use.
inline CardUnitType createUnitTypeWithString(const std::string& word) {
    return CardWords::unitType(word.c_str());
}
inline CardTargetAim createTargetAim(const std::string& word) {
    return CardWords::targetAim(word.c_str());
}
inline CardTargetType createTargetType(const std::string& word) {
    return CardWords::targetType(word.c_str());
}
