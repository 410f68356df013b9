/*
 * Stores ranking entries by place and gives out the list objects through Singleton. Both ways of
 * adding a row go through entryAt, which finds or makes the entry for a place and refills its
 * common fields. The arena stage is worked out from the score by GameTools, for a row when it is
 * written and for the player's own standing when it is asked for.
 */
#include "features/pvp/ranking/RankingLists.h"

#include "core/Singleton.h"
#include "ui/GameTools.h"

RankingListUserInfo& RankingEntries::entryAt(int ranking, int score, int winAmount, int roleLevel,
                                             const std::string& header, const std::string& name) {
    // Indexing adds a null pointer for a new place, so null means a first write. A known place
    // keeps its object, since replacing it would leave earlier pointers to it dangling.
    auto& slot = m_entries[ranking];
    if (!slot) {
        slot = std::make_unique<RankingListUserInfo>();
    }
    RankingListUserInfo& entry = *slot;
    entry.ranking = ranking;
    entry.score = score;
    entry.winAmount = winAmount;
    entry.roleLevel = roleLevel;
    entry.roleHeader = header;
    entry.roleName = name;
    entry.stage = GameTools::calculateJJCStage(score);
    return entry;
}

void RankingEntries::addUserRankingInfo(int score, int ranking, int winAmount, int roleLevel,
                                        const std::string& header, const std::string& name) {
    entryAt(ranking, score, winAmount, roleLevel, header, name);
}

template <class Key> std::pair<int, int> RankingStandings<Key>::getSelfRankingDan() const {
    return GameTools::calculateJJCStage(m_selfScore);
}

// The template's member is defined in this file, so another Key needs its own line here, below the
// definition, or calls to getSelfRankingDan will not link.
template class RankingStandings<int>;
template class RankingStandings<std::string>;

RankingDataManager* RankingDataManager::create() {
    return Singleton<RankingDataManager>::adopt(std::make_unique<RankingDataManager>());
}
RankingDataManager* RankingDataManager::getInstance() {
    return Singleton<RankingDataManager>::getInstance();
}
void RankingDataManager::destroy() {
    Singleton<RankingDataManager>::destroy();
}

QualifyingWeekDataManager* QualifyingWeekDataManager::getInstance() {
    return Singleton<QualifyingWeekDataManager>::getInstance();
}
void QualifyingWeekDataManager::destroy() {
    Singleton<QualifyingWeekDataManager>::destroy();
}

QualifyingMonDataManager* QualifyingMonDataManager::getInstance() {
    return Singleton<QualifyingMonDataManager>::getInstance();
}
void QualifyingMonDataManager::destroy() {
    Singleton<QualifyingMonDataManager>::destroy();
}

RankFriendDataManager* RankFriendDataManager::getInstance() {
    return Singleton<RankFriendDataManager>::getInstance();
}
void RankFriendDataManager::destroy() {
    Singleton<RankFriendDataManager>::destroy();
}

// This overload hides the inherited six-argument one for callers holding a RankFriendDataManager.
void RankFriendDataManager::addUserRankingInfo(int score, int ranking, int winAmount, int roleLevel,
                                               const std::string& header, const std::string& name,
                                               int qualifyingRanking) {
    entryAt(ranking, score, winAmount, roleLevel, header, name).qualifyingRanking = qualifyingRanking;
}
