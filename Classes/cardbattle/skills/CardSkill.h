#pragma once

#include "cardbattle/rules/CardRuleDefs.h"
#include "cardbattle/runtime/CardAttackInfo.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class _CARD_BATTLE_HERO_INFO;

// What a hero card does when it uses one of its skills: damage by the battle's formula changed by the
// skill's numbers, buffs put on the targets, further skills set off. A skill object lives for one use.
class CardSkill {
public:
    using Hero = _CARD_BATTLE_HERO_INFO;

    virtual ~CardSkill() = default;

    int skillIndex = 0;
    int timeCnt = 0;
    CardTargetMap targetInfo;
    Hero* from = nullptr;
    CardTargetType targetType = kTargetNone;
    CardAttackInfo attackInfo;
    const Card_skillDef* skillDef = nullptr;

    // Preset damage of a skill use, by skill-use number (the counter-attack skill reads it).
    static std::map<int, int> _damageMap;

    virtual bool onUse();
    virtual bool onSub();
    virtual bool init(const std::string& skillId);
    virtual bool onHandleSubs(int uid, float amount);
    virtual bool onHandleSubSkill(int uid, float amount, int repetition);
    virtual void handleDamageInfo();
    virtual void calculateDamage();

    void setFrom(Hero* hero) { from = hero; }
    Hero* getFrom() const { return from; }
    void setTargetType(CardTargetType type) { targetType = type; }
    void setTargetInfo(const CardTargetMap& targets) { targetInfo = targets; }
    // Posts an attack record without hits, so the show knows the skill has nothing to deal.
    void handleNoticeDamage();

    static std::unique_ptr<CardSkill> create(const std::string& skillId);
    static std::unique_ptr<CardSkill> createWithUniversal(const std::string& skillId);

    // Shared steps of the family, written once.
    // The formula with a factor for the user against the targets, each target applied, the record named.
    void standardDamage(float factor);
    // The formula's entries with factor 1, before any change of the skill.
    void formulaDamage() { attackInfo = formula(1.0f); }
    CardAttackInfo formula(float factor) const;
    // Every hit of the record applied with the skill's settings, then the record named.
    void applyAll();
    void nameRecord();
    void postAttack();
    const std::string& id() const { return skillDef->id; }
    // Gives a buff definition to a hero from the user (no draw).
    class CardBuff* giveBuff(const Card_BuffDef* def, Hero* to) const;
    // Starts a new use of a skill by the user: the next skill number and a skill event of kind 0.
    void postNewUse(const std::string& skillId, const CardTargetMap& targets, int repetition) const;
    // Targets of the definition's others entries, each uid once, one hit each.
    CardTargetMap targetsOfOthers() const;

protected:
    template <class T> static std::unique_ptr<CardSkill> make(const std::string& skillId) {
        auto skill = std::make_unique<T>();
        if (!skill->init(skillId)) return nullptr;
        return skill;
    }
};

// Applies skills when their apply event arrives (event 12 kind 2), and keeps the wild-dance record.
class CardSkillManager {
public:
    // Constructs the manager and runs init.
    static std::unique_ptr<CardSkillManager> create();
    CardSkillManager() = default;
    ~CardSkillManager();
    CardSkillManager(const CardSkillManager&) = delete;
    CardSkillManager& operator=(const CardSkillManager&) = delete;

    // Registers handleSkillDamage for the skill event; unregiste takes it off the bus again.
    bool init();
    void unregiste();
    void handleSkillDamage(const CardSkillDamageInfo& info);
    bool setSkill_luanWu(std::pair<int, int> pair);
    void clearSkill_luanWu() { _luanWu.clear(); }

private:
    int _counter = 0;
    std::map<int, std::pair<int, int>> _luanWu;
};

// Every skill id the factory knows, in its comparison order.
std::vector<std::string> CardSkillFactoryIds();
