/*
 * Hands out element uids by adding a per-side counter to the team code, and records which element
 * id each uid stands for. The team is never stored: it is worked out from the number range, while
 * the record decides whether a uid is still known. The type checks go through getTeam, so an
 * erased uid fails them all.
 */
#include "battle/core/ElementsUidMaker.h"

namespace {
std::unique_ptr<ElementsUidMaker>& instance() {
    static std::unique_ptr<ElementsUidMaker> maker;
    return maker;
}
} // namespace

ElementsUidMaker* ElementsUidMaker::create() {
    instance() = std::make_unique<ElementsUidMaker>();
    return instance().get();
}

ElementsUidMaker* ElementsUidMaker::getInstance() {
    return instance().get();
}

void ElementsUidMaker::destroy() {
    // Moved out first, so getInstance already gives null while the old allocator is being
    // destroyed.
    auto old = std::move(instance());
    old.reset();
}

int ElementsUidMaker::getElemUid(BattleTeamBelong team, int elementId) {
    int uid = -1;
    if (team == TeamSelf) {
        uid = TeamSelf;
    } else if (auto it = _counters.find(team); it != _counters.end()) {
        // The counter is read before it is raised, so a side's first uid is the team code itself.
        uid = team + it->second;
        ++it->second;
    } else {
        return -1;
    }
    // The own hero's uid is the same on every call, so a repeated request keeps the first element
    // id.
    _elementIds.try_emplace(uid, elementId);
    return uid;
}

bool ElementsUidMaker::getElemUid(int elementId, int& uid) const {
    for (const auto& [u, id] : _elementIds) {
        if (id == elementId) {
            uid = u;
            return true;
        }
    }
    return false;
}

bool ElementsUidMaker::getElemId(int uid, int& elementId) const {
    auto it = _elementIds.find(uid);
    if (it == _elementIds.end()) return false;
    elementId = it->second;
    return true;
}

// Upper bounds are inclusive: 3000 is still a friend and 3001 an enemy. It looks only at the
// number, so it also answers for uids that were never issued.
int ElementsUidMaker::teamOfUid(int uid) {
    if (uid == TeamSelf) return TeamSelf;
    if (uid <= 2000) return TeamNone;
    if (uid <= 3000) return TeamFriend;
    if (uid <= 4000) return TeamEnemy;
    if (uid <= 5000) return TeamCapturable;
    if (uid <= 6000) return TeamItem;
    if (uid <= 7000) return TeamUnit;
    return TeamNone;
}

bool ElementsUidMaker::getTeam(int uid, int& team) const {
    if (!_elementIds.contains(uid)) return false;
    team = teamOfUid(uid);
    return true;
}

bool ElementsUidMaker::isUser(int uid) const {
    int team = 0;
    if (!getTeam(uid, team)) return false;
    return team == TeamSelf || team == TeamFriend || team == TeamEnemy || team == TeamCapturable;
}

bool ElementsUidMaker::isItem(int uid) const {
    int team = 0;
    return getTeam(uid, team) && team == TeamItem;
}

bool ElementsUidMaker::isUnit(int uid) const {
    int team = 0;
    return getTeam(uid, team) && team == TeamUnit;
}

// The side's counter is left alone, so the next element gets a fresh number.
void ElementsUidMaker::eraseElemByUid(int uid) {
    _elementIds.erase(uid);
}
