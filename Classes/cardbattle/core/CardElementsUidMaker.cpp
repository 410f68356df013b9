/*
 * Numbers heroes by counting up from their team's number and records each uid with hero id and
 * position, so lookups work in both directions. Counters and records share the instance's
 * lifetime: destroy drops both, and numbering starts over.
 */
#include "cardbattle/core/CardElementsUidMaker.h"

#include "cardbattle/core/CardBattleTypes.h"

using namespace cardbattle;

namespace {
// Each team's uids fill a block of this many, starting at the team's own number.
constexpr int kUidsPerTeam = 1000;

std::unique_ptr<CardElementsUidMaker>& instance() {
    static std::unique_ptr<CardElementsUidMaker> maker;
    return maker;
}
} // namespace

CardElementsUidMaker* CardElementsUidMaker::getInstance() {
    if (!instance()) instance() = std::make_unique<CardElementsUidMaker>();
    return instance().get();
}

void CardElementsUidMaker::destroy() {
    instance().reset();
}

int CardElementsUidMaker::getElemUid(int team, int position, const std::string& heroId) {
    if (team != kTeamSelf && team != kTeamFriend && team != kTeamThird && team != kTeamEnemy) return -1;
    // A new counter starts at 0 and is raised after use, so team 1001 yields 1001, then 1002.
    const int uid = team + _counters[team]++;
    _records.try_emplace(uid, heroId, position);
    return uid;
}

bool CardElementsUidMaker::getElemUid(int team, const std::string& heroId, int position, int& uid) const {
    // Records run in ascending uid order, so duplicates resolve to the lowest uid; without a match
    // uid stays untouched.
    for (const auto& [recorded, info] : _records) {
        if (recorded < team || recorded >= team + kUidsPerTeam) continue;
        if (info.first == heroId && info.second == position) {
            uid = recorded;
            return true;
        }
    }
    return false;
}

bool CardElementsUidMaker::getElemId(int uid, std::string& heroId) const {
    auto it = _records.find(uid);
    if (it == _records.end()) return false;
    heroId = it->second.first;
    return true;
}

int CardElementsUidMaker::teamOfUid(int uid) {
    // Goes by number range alone, whether or not the uid was handed out; getTeam adds that check.
    for (int team : {kTeamSelf, kTeamFriend, kTeamThird, kTeamEnemy, kTeamFifth, kTeamSixth})
        if (uid >= team && uid < team + kUidsPerTeam) return team;
    return kTeamDefault;
}

bool CardElementsUidMaker::getTeam(int uid, int& team) const {
    if (!_records.count(uid)) return false;
    team = teamOfUid(uid);
    return true;
}
