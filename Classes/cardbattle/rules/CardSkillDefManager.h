#pragma once

#include "cardbattle/rules/CardRuleDefs.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

class _CARD_BATTLE_HERO_INFO;

// Every card skill definition (buffs are reached through the skills that list them), and the target
// selection that skills and buffs use to pick heroes.
//
// Each aim has its own operation; those that differ only in a flag share one here:
//   getAll(false)/getAll(true)        getAll, getAll_die
//   getRow(true)/getRow(false)        getFront, getBack (each falling back on the other row)
//   pickRandom(...)                   getRandom_die, getRandom_front, getRandom_back, getRandom_all and
//                                     getRandomByLine: the n-th of a set in position order (getByIndex)
//   getBloodLowestRow(true/false)     getBloodLowest_front, getBloodLowest_back
//   getBloodCurLowest                 getBloodCur_lowest
//   getFaceHero(slot, from)           getFace_front, getFace_back, getOtherhero_list; a slot without a
//                                     living hero searches from it (getOther_noHero) by getStandard
//   getRanking(aim)                   getWuGong_highest, getFaGong_highest, getWuFang_highest,
//                                     getFaFang_highest, getSpeed_highest, getGeDang_highest,
//                                     getShaBi_highest, getBaoJi_highest, getBlood_highest: a map from value
//                                     to hero in position order (getBloodInfo_FromLowest) read from either
//                                     end (getHighest)
class Card_SkillDefManager {
public:
    using HeroMap = std::map<int, _CARD_BATTLE_HERO_INFO*>; // position -> hero
    using TargetMap = std::map<int, int>;                   // uid -> position

    static Card_SkillDefManager* getInstance();
    static void destroy();

    bool initSkillConfigs(const std::string& skillFolder, const std::string& buffFolder);
    bool initSkill(const tinyxml2::XMLElement& element);
    const Card_skillDef* getCardSkillDef(const std::string& id) const;
    const std::map<std::string, std::unique_ptr<Card_skillDef>>& skills() const { return _skills; }

    TargetMap getTargetHerosByType(CardTargetType type, CardTargetAim aim, std::pair<int, int> actor);
    TargetMap getTargetByAim(CardTargetAim aim);
    TargetMap getTargetAim() const { return _result; }
    void clearTargetAim() { _result.clear(); }

    static bool checkIsStateOk(const _CARD_BATTLE_HERO_INFO* hero);

private:
    TargetMap getAll(bool dead) const;
    TargetMap getRow(bool front) const;
    TargetMap pickRandom(const TargetMap& from) const;
    TargetMap getBloodLowestRow(bool front) const;
    TargetMap getBloodCurLowest() const;
    TargetMap getStandard(int position) const;
    TargetMap getFaceHero(int slot, int searchFrom) const;
    TargetMap getRanking(CardTargetAim aim) const;
    bool living(int position) const;

    std::map<std::string, std::unique_ptr<Card_skillDef>> _skills; // lower-case id -> definition
    std::set<std::string> _loading; // skills whose files are being read (skills may list each other)
    CardTargetType _type = kTargetNone;
    int _actorTeam = 0;
    int _actorUid = -1;
    int _actorPosition = 0;
    HeroMap _candidates;
    TargetMap _result;
};
