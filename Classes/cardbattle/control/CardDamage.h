#pragma once

#include "cardbattle/runtime/CardAttackInfo.h"

#include <string>
#include <vector>

// Picks the target of a normal attack and builds its record.
class CardHeroAttackMgr {
public:
    bool setCurAttackhero(_CARD_BATTLE_HERO_INFO* hero);
    void setIsAutoFight(bool autoFight) { _auto = autoFight; }
    void setCurAttackPos(std::vector<int> positions) { _positions = std::move(positions); }

    CardAttackInfo getHeroAttack();
    bool AddAttackInfo(CardAttackInfo& record);
    void getHitHeros(CardAttackInfo& record);
    std::vector<int> getAttackPostion(const CardAttackInfo& record) const;
    void addHitHeroInfo(CardAttackInfo& record, const std::vector<int>& positions) const;
    // The entries of one normal hit on the target (attribute 16 many).
    static void addDamage(CardAttackInfo& record, _CARD_BATTLE_HERO_INFO* target);
    // What the builder makes: normal attacks (kind 1), which name no skill.
    static int getAttackType() { return kAttackNormal; }
    static std::string getAttackSkillId() { return {}; }

private:
    _CARD_BATTLE_HERO_INFO* _hero = nullptr;
    bool _auto = true;
    std::vector<int> _positions;
};

// Applies damage: dodge, parry, the damage hooks of both heroes' buffs and the change of blood.
class Card_DamageDispose {
public:
    static Card_DamageDispose* getInstance();

    CardAttackInfo record;
    void DisposeDamage();
    bool DisposeDamageOnlyOneHero(BeAttackedHeroInfo& hit, CardDamageDisposeInfo& info);
    static bool isdodge(BeAttackedHeroInfo& hit);
    static bool isParry(BeAttackedHeroInfo& hit);
    bool ChangedHeroHp(BeAttackedHeroInfo& hit, CardDamageDisposeInfo& info);
};

// The battle's damage formula shared by normal attacks, skills and buffs.
namespace CardDamageFormula {
// The attacker's attack value by its units type: physical for 1, 2 and 6, magic for 3, 4, 5 and 7, else 1.
int attackValue(const _CARD_BATTLE_HERO_INFO* attacker);
float defenceValue(const _CARD_BATTLE_HERO_INFO* attacker, const _CARD_BATTLE_HERO_INFO* target);
bool isPhysical(int unitsType);
bool knownUnits(int unitsType);
// Critical test: a uniform draw in [0, 100] at most the attacker's critical chance; factor 1.5 or 1.0.
bool getAgile(float& factor, const _CARD_BATTLE_HERO_INFO* attacker);
// Damage spread in [0.9, 1.1]; exactly 1 during the first guided battle.
float spread(bool fixedDuringGuide);
} // namespace CardDamageFormula
