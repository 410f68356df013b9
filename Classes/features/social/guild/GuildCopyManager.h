#pragma once
// The client side of the guild dungeon: own ranks per grade, the bosses of every level, the damage ranking,
// the blood the server reports for the running fight and that fight's damage feed, and the flags the fights
// read and write.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"

class CardBattlePlayerDef;
class TollgateInfo;

struct GuildBossInfo {
    std::int32_t sequence = -1; // the boss card's id in the stage's card scene
    std::int32_t curBlood = -1;
    std::int32_t maxBlood = -1;
    std::int32_t apn = -1;
    std::int32_t atn = -1;
    bool isMainBoss = false;
    bool isdie = false;
};

struct GuildDamageList {
    std::int32_t damage = 0;
    std::int32_t roleId = 0;
    std::string name;
};

struct GuildDamageInBattle {
    std::int32_t damage = 0;
    std::int32_t roleId = 0;
    std::string headIcon;
};

class GuildCopyManager : public Singleton<GuildCopyManager> {
public:
    static constexpr int kFirstGrade = 10;

    // How pending blood reaches the running fight; the fights install it. Given the pending map
    // (boss sequence to blood) and whether the fight is in a duel.
    using BloodApplier = std::function<void(const std::map<int, int>& blood, bool inDuel)>;
    static inline BloodApplier applyBlood;

    bool judgeOpen_guildCopy() const;

    // The dungeon's stages: one a grade (grade / 10 is the mission of the guild chapter), loaded once from
    // the chapters the guild dungeon lists. The stage cache owns them.
    static constexpr int kChapter = 300;
    void initTollgateInfo_allGrade();
    TollgateInfo* getTollgateInfoByGrade(int grade) const;
    // The main boss of the grade's stage, as its first card scene fields him; null when the stage is not
    // loaded or names no main boss.
    const CardBattlePlayerDef* getCurTolgateBossInfo(int grade) const;
    void clearTollgateInfo();

    void setSelfRankAndGrade(int grade, int rank) { _ranks[grade] = rank; }
    int getSelfRandByGrade(int grade) const;

    void setBossInfo(int level, const GuildBossInfo& boss);
    // The level's main boss, or a record of -1s.
    GuildBossInfo getBossInfoByLv(int level) const;
    std::vector<GuildBossInfo> getBossInfoByLv_all(int level) const;

    void setDamageListInfo(int damage, int roleId, const std::string& name);
    std::vector<GuildDamageList> getDamageListInfo() const { return {_ranking.begin(), _ranking.end()}; }
    void clearDamageListInfo() { _ranking.clear(); }
    int getSelfDamageVal() const;

    void updateCurBoosBlood(int sequence, int blood);
    const std::map<int, int>& pendingBlood() const { return _pendingBlood; }
    void clearBloodInfoOfBoss() { _pendingBlood.clear(); }

    void updateDamageInfoInBattle(int damage, int roleId, const std::string& headIcon);
    void resetDamageInfoInBattle();
    void clearDamageInfoInBattle() { _feed.clear(); }
    std::vector<GuildDamageInBattle> getDamageInfoInBattle() const { return {_feed.begin(), _feed.end()}; }

    // Pushes pending blood into the running fight, once.
    void update();
    // A new challenge starts clean: no blood, time-over or main-boss death left from an earlier fight.
    void prepareChallenge();

    bool isGuildFight = false;
    bool isInDuel = false;
    bool isTimeOverPending = false;
    bool isMainBossDiePending = false;
    bool isBloodPending = false;
    bool isReturnToCopy = false;
    bool isApplyingServerBlood = false;
    std::int32_t duelBossSequence = -1;
    std::int32_t damageAtFightStart = 0;
    std::int32_t curGrade = kFirstGrade;
    std::int32_t mainBossId = -1;

private:
    bool _stagesLoaded = false;
    std::map<int, TollgateInfo*> _stages;
    std::map<int, int> _ranks;
    std::map<int, std::vector<GuildBossInfo>> _bosses;
    std::list<GuildDamageList> _ranking;
    std::map<int, int> _pendingBlood;
    std::list<GuildDamageInBattle> _feed;
};
