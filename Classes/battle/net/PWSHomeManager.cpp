/*
 * Keeps the lobby's ranked rooms in memory and answers questions about them by uid, taking the
 * first match. Adding a room, changing a known room's count or deleting a known room also copies
 * that room into _changed for the lobby to read. The hero query is separate: it filters the
 * player's own heroes by level.
 */
#include "battle/net/PWSHomeManager.h"

#include <algorithm>

#include "cscommon/ClampedSum.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"

PWSHomeManager* PWSHomeManager::getInstance() {
    static PWSHomeManager instance; // the list lives as long as the process
    return &instance;
}

void PWSHomeManager::addHome(const PWS_HomeInfo& room) {
    // Uids are not checked for duplicates; a second entry stays hidden behind the first until that
    // is deleted.
    _rooms.push_back(room);
    _changed = room;
}

const PWS_HomeInfo* PWSHomeManager::find(int uid) const {
    auto it =
        std::find_if(_rooms.begin(), _rooms.end(), [uid](const PWS_HomeInfo& r) { return r.uid == uid; });
    return it == _rooms.end() ? nullptr : &*it;
}

void PWSHomeManager::changeHomeInfo(int uid, int delta, bool fighter) {
    auto* room = const_cast<PWS_HomeInfo*>(find(uid));
    if (!room) return;
    int& count = fighter ? room->fighters : room->watchers;
    count = cscommon::addClamped(count, delta); // counts from the server stay inside int
    _changed = *room;
}

void PWSHomeManager::deleteHome(int uid) {
    auto it =
        std::find_if(_rooms.begin(), _rooms.end(), [uid](const PWS_HomeInfo& r) { return r.uid == uid; });
    if (it == _rooms.end()) {
        _changed.uid = uid; // the lobby still learns which room went
        return;
    }
    // Copied before the erase, which invalidates the iterator.
    _changed = *it;
    _rooms.erase(it);
}

bool PWSHomeManager::isFight(int uid) const {
    const PWS_HomeInfo* room = find(uid);
    return room && room->fighting;
}

bool PWSHomeManager::isFull_challenge(int uid) const {
    const PWS_HomeInfo* room = find(uid);
    // Five fighters do not fill a room, six do.
    return room && room->fighters > kRoomSize;
}

bool PWSHomeManager::isFull_watch(int uid) const {
    const PWS_HomeInfo* room = find(uid);
    return room && room->watchers > kRoomSize;
}

std::vector<const WuJiangInfo*> PWSHomeManager::getAllHeroByType(bool elite) {
    // The pointers are borrowed; the hero manager keeps ownership.
    std::vector<const WuJiangInfo*> heroes;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos()) // a map: ascending uid
        if ((hero->level >= kEliteLevel) == elite) heroes.push_back(hero.get());
    return heroes;
}
