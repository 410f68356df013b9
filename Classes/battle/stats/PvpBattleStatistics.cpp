/*
 * Holds the state of networked PvP battles as independent stores: role scores, queues of messages,
 * and lists of players. Scores flow through setRoleScore_PWS, which compares them with the stored
 * ones, plays the kill effect and leaves the differences in roleScoreChanges for others to read.
 * Kill messages, new names and exit records are queues, read at the front and popped in a separate
 * step. The player lists are searched by role id through findRole, so a role appears once in each.
 */
#include "battle/stats/PvpBattleStatistics.h"

#include <algorithm>

#include "core/Singleton.h"
#include "cscommon/ClampedSum.h"

namespace {
// A template so that const and non-const lists both work; it returns the list's end when the role
// is missing, which callers must test before use.
template <class List> auto findRole(List& list, int roleId) {
    return std::find_if(list.begin(), list.end(), [roleId](const auto& e) { return e.roleId == roleId; });
}
} // namespace

PvpBattleStatistics* PvpBattleStatistics::create() {
    auto* stats = Singleton<PvpBattleStatistics>::adopt(std::make_unique<PvpBattleStatistics>());
    stats->init();
    return stats;
}

PvpBattleStatistics* PvpBattleStatistics::getInstance() {
    return Singleton<PvpBattleStatistics>::getInstance();
}

void PvpBattleStatistics::destroy() {
    Singleton<PvpBattleStatistics>::destroy();
}

PvpBattleStatistics::KillEffect& PvpBattleStatistics::killEffect() {
    // Created on first use and independent of the instance, so an effect can be installed before
    // create and outlasts destroy.
    static KillEffect effect;
    return effect;
}

void PvpBattleStatistics::playKillEffect(int kills) {
    // Calling an empty std::function throws, so without an installed effect nothing is played.
    if (killEffect()) {
        killEffect()(kills);
    }
}

void PvpBattleStatistics::setBattleBeginState(bool handled) {
    _beginHandled = handled;
    // Cleared whichever state is passed, so an end type set before this call is lost.
    _endType = BattleEndType::None;
}

bool PvpBattleStatistics::initBattleGain(std::vector<std::pair<std::string, int>> gain) {
    _gain = std::move(gain);
    return true;
}

bool PvpBattleStatistics::initBoxGoodsInfo(std::map<std::string, int> goods) {
    _boxGoods = std::move(goods);
    return true;
}

void PvpBattleStatistics::setRoleScore_PWS(int roleId, int kills, int score) {
    auto known = _roleScores.find(roleId);
    if (known == _roleScores.end()) {
        _roleScores.emplace(roleId, std::pair{kills, score});
        // A role seen for the first time counts its whole score as the change, and a start at zero
        // kills plays no effect.
        roleScoreChanges.try_emplace(roleId, kills, score);
        if (kills != 0) {
            playKillEffect(kills);
        }
        return;
    }
    auto& [oldKills, oldScore] = known->second;
    if (kills != oldKills) {
        // The effect receives the new total, not the difference: going from 2 to 3 kills passes 3,
        // while the recorded change is 1. A lowered count plays it too.
        playKillEffect(kills);
    }
    // Kills and scores come from the server: their changes are taken wide and kept inside int.
    roleScoreChanges.try_emplace(roleId, cscommon::clampToInt(static_cast<long long>(kills) - oldKills),
                                 cscommon::clampToInt(static_cast<long long>(score) - oldScore));
    // Stored last, because the old values are references into this entry and the differences above
    // need them. try_emplace keeps a role's first change until the map is emptied.
    known->second = {kills, score};
}

void PvpBattleStatistics::addRoleScore_PWS(int roleId, int n) {
    if (auto known = _roleScores.find(roleId); known != _roleScores.end()) {
        // Raises only the stored score, without a recorded change. With 50 raised by 10, a later
        // score of 80 gives a change of 20, not 30.
        known->second.second = cscommon::addClamped(known->second.second, n);
    }
}

std::pair<int, int> PvpBattleStatistics::getRoleScore_PWS(int roleId) const {
    auto known = _roleScores.find(roleId);
    return known == _roleScores.end() ? std::pair{0, 0} : known->second;
}

void PvpBattleStatistics::setKillMsg_PWS(int roleId, int kills, const std::string& text) {
    _killMsgs.emplace_back(text, roleId, kills);
}

void PvpBattleStatistics::killMsg_pop() {
    // pop_front on an empty deque is undefined, so popping with nothing queued does nothing.
    if (!_killMsgs.empty()) {
        _killMsgs.pop_front();
    }
}

void PvpBattleStatistics::popNewRoleName() {
    if (!_newRoleNames.empty()) {
        _newRoleNames.pop_front();
    }
}

void PvpBattleStatistics::setLastInfo(int attackerId, int attackerScore, const std::string& attackerName,
                                      const std::string& leaverName) {
    // The record holds the leaver's name before the attacker's, the reverse of the parameters;
    // both are strings, so a swap would compile.
    _exitRecords.push_back({attackerId, attackerScore, leaverName, attackerName});
}

PWS_EXIT_RecordInfo PvpBattleStatistics::getFrontInfo_ExitFight() const {
    if (_exitRecords.empty()) {
        PWS_EXIT_RecordInfo none;
        // A default record has attacker id 0, so -1 is what marks the queue as empty.
        none.attackerId = -1;
        return none;
    }
    return _exitRecords.front();
}

void PvpBattleStatistics::popLastInfo() {
    if (!_exitRecords.empty()) {
        _exitRecords.pop_front();
    }
}

void PvpBattleStatistics::addInfo_PwsRecommend(const PWS_RecommendInfo& info) {
    // A listed role keeps its old name and head, unlike in addBattleRoleInfo_PWS.
    if (findRole(_recommendations, info.roleId) == _recommendations.end()) {
        _recommendations.push_back(info);
    }
}

void PvpBattleStatistics::addHero_Watch(const PWS_RecommendInfo& info) {
    if (findRole(_watchers, info.roleId) == _watchers.end()) {
        _watchers.push_back(info);
    }
}

void PvpBattleStatistics::deleteHero_Watch(int roleId) {
    if (auto found = findRole(_watchers, roleId); found != _watchers.end()) {
        // One erase is enough, since addHero_Watch refuses a second entry for the same role.
        _watchers.erase(found);
    }
}

void PvpBattleStatistics::addBattleRoleInfo_PWS(const PWS_RecommendInfo& info) {
    if (auto found = findRole(_battleRoles, info.roleId); found != _battleRoles.end()) {
        found->headIcon = info.headIcon;
        found->name = info.name;
    } else {
        _battleRoles.push_back(info);
    }
}

PWS_RecommendInfo PvpBattleStatistics::getIconByName(const std::string& name) const {
    auto found = std::find_if(_battleRoles.begin(), _battleRoles.end(),
                              [&](const PWS_RecommendInfo& e) { return e.name == name; });
    // With equal names the earliest added role wins. An unknown name gives empty strings and role
    // id 0.
    return found == _battleRoles.end() ? PWS_RecommendInfo{} : *found;
}

PWS_RecommendInfo PvpBattleStatistics::getIconByRoleId(int roleId) const {
    auto found = findRole(_battleRoles, roleId);
    return found == _battleRoles.end() ? PWS_RecommendInfo{} : *found;
}
