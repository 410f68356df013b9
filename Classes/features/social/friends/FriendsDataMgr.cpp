/*
 * Keeps friends and friend requests in two maps ordered by a running list index, each with a
 * second map from role id to that index, so lookups by role go through the index map and iteration
 * follows the order of adding. Both maps of a pair must change together, because a lookup uses the
 * stored index with at(), which throws if the record is missing. A full list is expected to arrive
 * as a series of addFriend calls closed by correctFriendsSize, which settles the red dots.
 */
#include "features/social/friends/FriendsDataMgr.h"

#include "core/Singleton.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "ui/menu/ConditionManager.h"

FriendsDataMgr* FriendsDataMgr::getInstance() {
    return Singleton<FriendsDataMgr>::getInstance();
}

void FriendsDataMgr::destroy() {
    Singleton<FriendsDataMgr>::destroy();
}

// An unknown role is ignored. The record goes first because its key is read from the index entry
// erased after it; pointers handed out by getFriendInfo for this role dangle from then on.
void FriendsDataMgr::removeFrom(RoleList& list, std::map<int, int>& index, int roleId) {
    auto found = index.find(roleId);
    if (found != index.end()) {
        list.erase(found->second);
        index.erase(found);
    }
}

// A role that changes lists gets a new record at the end of the other one. With a friend at 0 and
// a request at 1, accepting the request stores it as friend 2 and removes 1, so indexes may have
// gaps and are not positions.
void FriendsDataMgr::addFriend(int roleId, int level, int vipLevel, cscommon::UserState state,
                               const std::string& name, const std::string& headIcon, bool isFriend,
                               int lastLoginTime, int requestTime) {
    RoleList& list = isFriend ? friends : requests;
    std::map<int, int>& index = isFriend ? m_friendIndex : m_requestIndex;
    auto known = index.find(roleId);
    if (known == index.end()) {
        auto record = std::make_unique<FriendRoleInfo>(
            FriendRoleInfo{roleId, level, vipLevel, requestTime, lastLoginTime, state, name, headIcon});
        list.emplace(m_nextIndex, std::move(record));
        index.emplace(roleId, m_nextIndex);
        ++m_nextIndex;
    } else {
        FriendRoleInfo& record = *list.at(known->second);
        record.roleId = roleId;
        record.level = level;
        record.vipLevel = vipLevel;
        record.state = state;
        record.name = name;
        record.headIcon = headIcon;
        if (isFriend) {
            record.lastLoginTime = lastLoginTime; // a friend keeps the time it was asked
        } else {
            record.requestTime = requestTime; // a request keeps its last login time
        }
    }
    if (isFriend) {
        removeFrom(requests, m_requestIndex, roleId);
    } else {
        removeFrom(friends, m_friendIndex, roleId);
    }
    ConditionManager::getInstance()->updateFriendRequestListState(!requests.empty());
}

void FriendsDataMgr::correctFriendsSize() {
    // Only the counts are compared: 3 friends before and 4 now light the dot, while one lost and
    // one gained do not. The suppression lasts for a single call, and the count is remembered even
    // when the dot stays dark, so the login list becomes the baseline.
    const bool lit = !suppressNextDot && userInfo().getUserState() >= cscommon::UserStateInGame &&
                     friends.size() != m_lastFriendCount;
    suppressNextDot = false;
    if (lit) {
        ConditionManager::getInstance()->updateFriendsListState(true);
    }
    m_lastFriendCount = friends.size();
    m_lastRequestCount = requests.size();
    ConditionManager::getInstance()->updateFriendRequestListState(!requests.empty());
}

// The record stays owned by its list; null means the role is in neither.
FriendRoleInfo* FriendsDataMgr::getFriendInfo(int roleId) const {
    if (auto f = m_friendIndex.find(roleId); f != m_friendIndex.end()) {
        return friends.at(f->second).get();
    }
    if (auto r = m_requestIndex.find(roleId); r != m_requestIndex.end()) {
        return requests.at(r->second).get();
    }
    return nullptr;
}

int FriendsDataMgr::getRoleIdxMine(int roleId) const {
    auto found = m_friendIndex.find(roleId);
    return found == m_friendIndex.end() ? -1 : found->second;
}

int FriendsDataMgr::getRoleIdxRequestList(int roleId) const {
    auto found = m_requestIndex.find(roleId);
    return found == m_requestIndex.end() ? -1 : found->second;
}

void FriendsDataMgr::delFriend(int roleId) {
    removeFrom(friends, m_friendIndex, roleId);
    removeFrom(requests, m_requestIndex, roleId);
}

// The remembered counts survive the clear, so a refilled list is still compared with the one
// before it.
void FriendsDataMgr::cleanupFriendsList() {
    friends.clear();
    requests.clear();
    m_friendIndex.clear();
    m_requestIndex.clear();
    m_nextIndex = 0;
}

void FriendsDataMgr::cleanup() {
    cleanupFriendsList();
    waitList.clear();
}
