#pragma once
// Skill and buff definitions of the real-time battle, read from one XML file each: conditions, target,
// damage, attribute effects and the buffs a skill or buff hands on. A definition owns every part of it,
// the definitions of the buffs it refers to included (each reference reads a fresh copy, so two references
// to one buff file carry their own overrides).
//
// A definition file, with its required attributes (optional ones in brackets):
//   root        id, lifecycle; a buff also [buffType] [buffEffectType] [overlap] [overlapTimes]
//   Conditions  entries: type, sourceType; attribute: attrId judge value; event: eventType; buff: buffId
//   Target      type; "enemys" also num, and unless num is -1 range and center
//   Damage      valueType and value (else no damage record), [delta]
//   Effects     entries: index attrId valueType value [delta]
//   Buffs       entries: id [probability] [lifecycle], children [index] [valueType] [value] [delta]
//   Correlation entries without data
// All six children must be there (an empty element counts).

#include "cscommon/table/ContentFiles.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cscommon {

class XmlRow;

enum BuffEffectType : int {
    BuffEffectNone = 0,
    BuffEffectLiuXue = 1,  // bleeding
    BuffEffectZhongDu = 2, // poison
    BuffEffectXuanYun = 3, // stun
    BuffEffectMaBi = 4,    // numbness
    BuffEffectShiHun = 5,  // soul loss
    BuffEffectJianSu = 6,  // slowed
    BuffEffectWuDi = 7,    // invincible
    BuffEffectBuMie = 8,   // undying
};

enum ConditionType : int {
    ConditionNone = 0,
    ConditionActive = 1,
    ConditionPassive = 2
};
enum ConditionSource : int {
    SourceNone = 0,
    SourceAttribute = 1,
    SourceEvent = 2,
    SourceBuff = 3
};
enum ConditionJudge : int {
    JudgeNone = 0,
    JudgeEqual = 1,
    JudgeAtLeast = 2,
    JudgeAtMost = 3
};
enum EventType : int {
    EventNone = 0,
    EventRoundBegin = 1,
    EventPush = 2,
    EventAttackBegin = 3,
    EventAttack = 4,
    EventAttackEnd = 5,
    EventRoundEnd = 6,
};
enum TargetType : int {
    TargetNone = 0,
    TargetSelf = 1,
    TargetEnemy = 2,
    TargetEnemys = 3,
    TargetFriends = 4,
    TargetCollisionSource = 5,
    TargetCollisionTarget = 6,
};
enum TargetCenter : int {
    CenterNone = 0,
    CenterSelf = 1,
    CenterEnemy = 2,
    CenterCollisionSource = 3,
    CenterCollisionTarget = 4,
    CenterDesignated = 5,
};
enum BattleSkillType : int {
    BattleSkillNone = 0,
    BattleSkillActive = 1,
    BattleSkillPassive = 2
};

// The texts of the definition files, compared without regard to case; other texts give 0 (false).
int createAttributeIdWithString(std::string_view text);
int createBuffEffectTypeWithString(std::string_view text);
bool createBooleanWithString(std::string_view text);
int createEventTypeWithString(std::string_view text);
int createValueTypeWithString(std::string_view text);
int createTargetTypeWithString(std::string_view text);
int createTargetRangeCenterWithString(std::string_view text);
int createBuffTypeWithString(std::string_view text);
int createConditionTypeWithString(std::string_view text);
int createConditionSourceWithString(std::string_view text);
int createJudgeWithString(std::string_view text);
int createSkillTypeWithString(std::string_view text);

struct ConditionDef {
    int type = ConditionActive;
    int sourceType = SourceNone;
    int eventType = EventNone;
    int judge = JudgeNone;
    int attrId = 0; // AttributeId
    float value = 0;
    std::string buffId;
};

struct TargetDef {
    int type = TargetNone;
    int num = 0;
    int range = 0;
    int center = CenterNone;
};

// Overrides take texts; a null text leaves its field as it is, numbers are read as atoi does.
struct DamageDef {
    int valueType = 0; // ValueType
    int value = 0;
    int delta = 0;
    void setParamsWithExternConfig(const char* valueType, const char* value, const char* delta);
};

struct EffectDef {
    int attrId = 0;
    int valueType = 0; // ValueType
    int value = 0;
    int delta = 0;
    int index = 0;
    void setParamsWithExternConfig(const char* valueType, const char* value, const char* delta);
};

struct CorrelationDef {};

class BuffDef {
public:
    // The folders that skill and buff ids are looked up in; each ends with "/".
    static inline std::string g_skillConfigFileRootPath = "skill/";
    static inline std::string g_buffConfigFileRootPath = "skill/buffs/";

    BuffDef() = default;
    virtual ~BuffDef() = default;
    BuffDef(BuffDef&&) = default;
    BuffDef& operator=(BuffDef&&) = default;

    // Null when the file is missing, malformed, lacks a required part, or refers to itself.
    static std::unique_ptr<BuffDef> createWithXMLFile(const ContentFiles& files, const std::string& path);
    static std::unique_ptr<BuffDef> buildBuffDef(const ContentFiles& files, const std::string& path) {
        return createWithXMLFile(files, path);
    }

    void setBuffParamsWithExternConfig(const char* probability, const char* lifecycle, const char* overlap,
                                       const char* overlapTimes);
    // Changes the effect whose index is `index`; none: nothing.
    void setEffectParamsWithExternConfig(const char* index, const char* valueType, const char* value,
                                         const char* delta);

    // The condition of use (position 0) and of trigger (position 1), or null.
    const ConditionDef* getConditionOfUse() const;
    const ConditionDef* getConditionOfTrigger() const;

    bool overlap = false;
    int overlapTimes = 1;
    int lifecycle = 0; // -1: without end
    int probability = 100;
    int buffType = 0; // BuffType
    int buffEffectType = BuffEffectNone;
    std::string id;
    std::map<int, std::unique_ptr<ConditionDef>> conditions;
    std::unique_ptr<TargetDef> target;
    std::unique_ptr<DamageDef> damage;
    // By their "index"; the records are shared with the buffs made from this definition.
    std::map<int, std::shared_ptr<EffectDef>> effects;
    std::map<int, std::unique_ptr<BuffDef>> subs;
    std::map<int, std::unique_ptr<CorrelationDef>> correlations;

protected:
    // The files being read, outermost first, so that a chain of references that comes back fails.
    using ReadChain = std::vector<std::string>;

    virtual bool initWithXMLFile(const ContentFiles& files, const std::string& path, ReadChain& chain);
    virtual bool readRootAttributes(const XmlRow& root);
    bool initConditions(const XmlRow& element);
    bool initTarget(const XmlRow& element);
    bool initDamage(const XmlRow& element);
    bool initEffects(const XmlRow& element);
    virtual bool initSubs(const ContentFiles& files, const XmlRow& element, ReadChain& chain);
    bool initCorrelations(const XmlRow& element);

    static std::unique_ptr<BuffDef> readSub(const ContentFiles& files, const XmlRow& entry, ReadChain& chain);
};

class SkillDef : public BuffDef {
public:
    // A ChuanYunDef for exactly "jn_chuanYun", else a SkillDef.
    static std::unique_ptr<SkillDef> buildSkillDef(const ContentFiles& files, const std::string& id,
                                                   const std::string& path);
    static std::unique_ptr<SkillDef> createWithXMLFile(const ContentFiles& files, const std::string& path);

    void setSkillParamsWithExternConfig(const char* type, const char* lifecycle);

    int skillType = BattleSkillNone;

protected:
    bool readRootAttributes(const XmlRow& root) override; // a skill never overlaps
    bool loadFrom(const ContentFiles& files, const std::string& path);
};

// The definition of "jn_chuanYun": its buff references set the damage of the buffs it hands on
// ("damageValueType", "damageValue", "damageDelta") in place of their effects.
class ChuanYunDef : public SkillDef {
public:
    static std::unique_ptr<SkillDef> createWithXMLFile(const ContentFiles& files, const std::string& path);

protected:
    bool initSubs(const ContentFiles& files, const XmlRow& element, ReadChain& chain) override;
};

} // namespace cscommon
