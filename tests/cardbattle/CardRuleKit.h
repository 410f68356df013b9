#pragma once

// Rule files written in a line for the worked examples: a skill or buff file from its parts.
#include "CardTestWorld.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardDamage.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/skills/CardSkill.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace cardtest {

struct RuleKit {
    MemoryContent content;
    std::string list = "<skills>";

    // A skill file and its line in the skill list; parts are the file's inner elements.
    void skill(const std::string& id, const std::string& type, const std::string& parts, int times = 1) {
        list += "<s id=\"" + id + "\" type=\"" + type + "\" lifecycle=\"0\" skillForm=\"damage\"/>";
        content.put("skillCard/" + id + ".xml", "<skill id=\"" + id + "\" times=\"" + std::to_string(times) +
                                                    "\">" + withDefaults(parts, false) + "</skill>");
    }
    void buff(const std::string& id, const std::string& type, const std::string& parts) {
        content.put("skillCard/CardBuff/" + id + ".xml",
                    "<buff id=\"" + id + "\" type=\"" + type + "\">" + withDefaults(parts, true) + "</buff>");
    }
    bool load() {
        content.put("skillCard/cardSkills.xml", list + "</skills>");
        return Card_SkillDefManager::getInstance()->initSkillConfigs("skillCard/", "skillCard/CardBuff/");
    }

private:
    static std::string withDefaults(std::string parts, bool buffFile) {
        for (const char* tag : {"Conditions", "Target", "Damage", "Effects"})
            if (parts.find(std::string("<") + tag) == std::string::npos)
                parts += std::string("<") + tag + "/>";
        if (buffFile && parts.find("<Buffs") == std::string::npos) parts += "<Buffs/>";
        return parts;
    }
};

// A team of two against a team of two, with a kit of rule files loaded for the test.
struct Field : World {
    explicit Field(RuleKit& kit) {
        EXPECT_TRUE(kit.load());
        add({.team = 1001, .position = 1, .heroId = "a", .attack = 400, .defence = 100, .blood = 1000});
        add({.team = 1001, .position = 2, .heroId = "b", .attack = 400, .defence = 100, .blood = 1000});
        add({.team = 4001, .position = 1, .heroId = "x", .attack = 400, .defence = 100, .blood = 1000});
        add({.team = 4001, .position = 2, .heroId = "y", .attack = 400, .defence = 100, .blood = 1000});
        EXPECT_TRUE(build());
        CardBattleNotification::getInstance()->registeEvent(
            CardBattleEventType::BuffShow, this,
            [this](void*, void*, void* info) { shown.push_back(*static_cast<CardBuffDamageInfo*>(info)); });
    }
    // Gives the buff listed first by a skill to a hero, from a caster.
    CardBuff* give(const std::string& skillId, _CARD_BATTLE_HERO_INFO* to, _CARD_BATTLE_HERO_INFO* from,
                   int index = 0) {
        const auto* def = Card_SkillDefManager::getInstance()->getCardSkillDef(skillId);
        return CardBuff::grant(def->subBuffs.at(index).get(), from, to);
    }
    // A direct hit of a fixed amount, through every hook.
    int strike(_CARD_BATTLE_HERO_INFO* from, _CARD_BATTLE_HERO_INFO* to, int amount,
               int kind = kAttackNormal) {
        BeAttackedHeroInfo hit{from, to, {{amount, false, false, false}}};
        CardDamageDisposeInfo info;
        info.isAttack = true;
        info.attackType = kind;
        CardBuffHookScope scope;
        Card_DamageDispose::getInstance()->ChangedHeroHp(hit, info);
        return hit.damages[0].damage;
    }
    // Applies a skill as its show would: the apply event with the given targets.
    void apply(const std::string& skillId, _CARD_BATTLE_HERO_INFO* user,
               std::vector<_CARD_BATTLE_HERO_INFO*> targets, int timeCnt = 0) {
        std::vector<std::pair<_CARD_BATTLE_HERO_INFO*, int>> once;
        for (auto* t : targets)
            once.emplace_back(t, 1);
        applyHits(skillId, user, once, timeCnt);
    }
    // The same with the number of hits of each target.
    void applyHits(const std::string& skillId, _CARD_BATTLE_HERO_INFO* user,
                   const std::vector<std::pair<_CARD_BATTLE_HERO_INFO*, int>>& targets, int timeCnt = 0) {
        CardSkillDamageInfo info;
        info.kind = CardSkillDamageInfo::kApply;
        info.skillIndex = _CARD_BATTLE_HERO_INFO::_skillIndex++;
        info.uid = user->uid;
        info.skillId = skillId;
        info.timeCnt = timeCnt;
        for (const auto& [target, hits] : targets)
            info.targets[target->uid] = {target->position, hits};
        int uid = user->uid;
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::Skill, &uid, nullptr,
                                                                 &info);
    }
    int count(int kind) const {
        return static_cast<int>(
            std::count_if(shown.begin(), shown.end(), [kind](const auto& s) { return s.kind == kind; }));
    }
    std::vector<CardBuffDamageInfo> shown;
};

inline std::string lists(const std::string& entries) {
    return "<Buffs>" + entries + "</Buffs>";
}

} // namespace cardtest
