#pragma once

#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/core/CardHeroRecord.h"
#include "cardbattle/runtime/CardAttackInfo.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class CardBuff;
class _CARD_BATTLE_PLAY_INFO;

// One card skill a hero owns.
struct cardHeroskill {
    std::string skillId;
    int kind = 0; // 1 active, 2 passive
    int form = 0;
    int tokenCost = 0;
    std::string ownerHeroId;
    int ownerPosition = 0;
    int ownerUid = -1;
};

// One entry of a hero's attribute table.
struct CardAttriValue {
    float base = 0;
    float current = 0;
};

// One hero at run time: its attributes, buffs, skills, death and revival. The single source of truth of
// the battle; its hooks fan the battle's moments out to the buffs it holds.
class _CARD_BATTLE_HERO_INFO {
public:
    _CARD_BATTLE_HERO_INFO();
    ~_CARD_BATTLE_HERO_INFO();
    _CARD_BATTLE_HERO_INFO(const _CARD_BATTLE_HERO_INFO&) = delete;
    _CARD_BATTLE_HERO_INFO& operator=(const _CARD_BATTLE_HERO_INFO&) = delete;

    int teamId = 0;
    int uid = -1;
    std::string heroId;
    std::string heroName;
    int star = 1;
    int position = 0;
    bool dead = false;
    bool reviving = false;
    int attackCount = 0;
    int shape = 0;
    int attackType = 1;
    int unitsType = 1;
    int grade = 1;
    int level = 1;
    cardbattle::CardHeroStats stats;
    std::map<std::string, cardHeroskill> skills;
    cardHeroskill activeSkill;
    std::vector<cardHeroskill> passiveSkills;
    bool autoSkill = true;
    bool skillQueued = false;
    bool duelQueued = false;

    // Numbers every skill use of the process; whoever posts a skill event takes the next one.
    static int _skillIndex;

    float getAttribute(CardAttributeId id, bool current = true) const;
    void setAttribute(CardAttributeId id, float value, bool setBase = false);
    void initHeroBaseData();
    void checkAttributeChange();
    _CARD_BATTLE_PLAY_INFO* getPlayer() const { return _team; }
    void setPlayer(_CARD_BATTLE_PLAY_INFO* team) { _team = team; }

    float hp() const { return stats.xue.value; }
    float maxHp() const { return stats.xue.max; }

    // Takes the buff by its stacking rule; answers the buff when it joined, null when it was refused or
    // merged.
    CardBuff* addBuff(std::unique_ptr<CardBuff> buff);
    bool removeBuff(CardBuff* buff, bool = true);
    const std::map<int, std::unique_ptr<CardBuff>>& buffs() const { return _buffs; }
    std::vector<CardBuff*> heldBuffs() const; // the living buffs, in priority order
    CardBuff* findBuff(const std::string& id) const;

    int onSkill(const std::string& skillId, int tokenCost, int timeCnt);
    void onSkill(const std::string& skillId, int tokenCost, const std::map<int, int>& targets, int timeCnt,
                 int presetDamage);

    void onRoundBegin();
    void onRoundEnd();
    void onDamage_Begin(_CARD_BATTLE_HERO_INFO* target, int& damage, CardDamageDisposeInfo& info);
    void onDamaged_Begin(_CARD_BATTLE_HERO_INFO* attacker, int& damage, CardDamageDisposeInfo& info);
    void onDamage_End(_CARD_BATTLE_HERO_INFO* target, int damage, CardDamageDisposeInfo info);
    void onDamaged_End(_CARD_BATTLE_HERO_INFO* attacker, int damage, CardDamageDisposeInfo info);
    void onOtherHeroDied_Begin(int deadUid);
    void onDieBegin();
    void onDieEnd();

    // Brings a dead hero back with that blood: it stays untouchable until its card's revive show ends.
    void revive(float blood);
    void initHeroOpenSkill(const std::string& skillId);

private:
    void postBuffEvent(int kind, CardBuff* buff, int fromUid, bool replay);
    void releaseEnded();

    _CARD_BATTLE_PLAY_INFO* _team = nullptr;
    CardAttriValue _attributes[kAttrCount];
    std::map<int, std::unique_ptr<CardBuff>> _buffs; // priority number -> buff
    std::vector<std::unique_ptr<CardBuff>> _ended;   // kept until no hook runs any more
};

// One team: its heroes by position, its living count and (the player's team only) its general tokens.
class _CARD_BATTLE_PLAY_INFO {
public:
    int teamId = 0;
    float generalTokens = 0;
    int aliveCount = 0;
    std::map<int, _CARD_BATTLE_HERO_INFO*> heroes; // position -> hero, dead ones included
    std::map<std::string, cardHeroskill*> activeSkills;

    void createAllHeroActiveSkill();
};

class CardBattleSceneDef;

// The battle's hero registry: both teams and every hero of the battle. A guild fight's bosses come into it
// already corrected by the guild's boss records (correctHeroBaseData is guildfight::applyBosses, run on the
// scene before the registry is built from it).
class Card_BattleUserManager {
public:
    static Card_BattleUserManager* getInstance();
    static Card_BattleUserManager* existing(); // the registry when a battle holds one, else null
    static Card_BattleUserManager* createWithDef(const CardBattleSceneDef& def);
    static void releaseInfo();

    bool initWithDef(const CardBattleSceneDef& def);
    _CARD_BATTLE_HERO_INFO* getHeroInfo(int uid) const;
    _CARD_BATTLE_HERO_INFO* getHeroInfo(const _CARD_BATTLE_PLAY_INFO* team, int position) const;
    _CARD_BATTLE_HERO_INFO* getHeroInfo(const _CARD_BATTLE_PLAY_INFO* team, const std::string& heroId) const;
    _CARD_BATTLE_PLAY_INFO* selfTeam() { return _self.get(); }
    _CARD_BATTLE_PLAY_INFO* enemyTeam() { return _enemy.get(); }
    // The team of the hero, or the other team.
    _CARD_BATTLE_PLAY_INFO* teamOf(const _CARD_BATTLE_HERO_INFO* hero, bool opposite);
    // Every hero of the battle: by hero id, then team, then uid, so heroes of the same id all take part.
    std::vector<_CARD_BATTLE_HERO_INFO*> allHeroes() const;
    int getMinTime() const;
    int getCardCurDieHero(bool own) const;
    std::map<std::string, cardHeroskill*> getAllActiveSkill(bool own) const;
    // A guild dungeon's boss standing at that position takes its physical and magic attack and its blood
    // from the dungeon's boss record at the current level; nothing when the record has no such boss.
    void correctHeroBaseData(int position, _CARD_BATTLE_HERO_INFO& hero) const;
    // That team's active skill of that id; null when no hero of the team has it.
    cardHeroskill* getActiveSkill(bool own, const std::string& skillId) const;
    // A skill the hero at that position (or of that id) of the team owns; null when it has none such.
    cardHeroskill* getPassiveSkill(const _CARD_BATTLE_PLAY_INFO* team, int position,
                                   const std::string& skillId) const;
    cardHeroskill* getPassiveSkill(const _CARD_BATTLE_PLAY_INFO* team, const std::string& heroId,
                                   const std::string& skillId) const;

private:
    std::vector<std::unique_ptr<_CARD_BATTLE_HERO_INFO>> _storage;
    std::unique_ptr<_CARD_BATTLE_PLAY_INFO> _self;
    std::unique_ptr<_CARD_BATTLE_PLAY_INFO> _enemy;
    std::map<std::tuple<std::string, int, int>, _CARD_BATTLE_HERO_INFO*> _all;
};
