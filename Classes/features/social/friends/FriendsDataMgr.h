#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "cscommon/GameTypes.h"

// One friend, or one player asking to be a friend.
struct FriendRoleInfo {
    int roleId = 0;
    int level = 0;
    int vipLevel = 0;
    int requestTime = 0;   // seconds, shown as a duration
    int lastLoginTime = 0; // seconds, shown as a duration while offline
    cscommon::UserState state = cscommon::UserStateInitial;
    std::string name;
    std::string headIcon;
};

// A member's place in a friend duel team. The wire numbers differ: see FriendsDataInteract.
enum class FriendPkWaitState : int {
    Creator = 0,
    Joined = 1,
    Left = 2,
    Ready = 3,
};

enum class FriendPkType : int {
    Practice = 0,
    Duel = 1,
};

// One member of a friend duel team being formed; teamIndex is the role id of the team's leader.
struct FriendPkWaitInfo {
    int roleId = 0;
    int level = 0;
    int heroStar = 0;
    int heroLevel = 0;
    int teamIndex = 0;
    FriendPkWaitState state = FriendPkWaitState::Creator;
    std::string name;
    std::string headIcon;
    std::string heroId;
};

// The friend list, the friend requests, the last role lookup and the friend duel team. A role stands in
// at most one of the two lists; both keep the order in which their records were added.
class FriendsDataMgr {
public:
    using RoleList = std::map<int, std::unique_ptr<FriendRoleInfo>>; // list index -> record

    static FriendsDataMgr* getInstance();
    static void destroy();

    // Adds or updates the role in the list the flag names and takes it out of the other one.
    void addFriend(int roleId, int level, int vipLevel, cscommon::UserState state, const std::string& name,
                   const std::string& headIcon, bool isFriend, int lastLoginTime, int requestTime);
    // The red dots after a full list: a changed friend count lights the friend dot, unless the player
    // deleted a friend himself or is not in game yet (the login list).
    void correctFriendsSize();

    FriendRoleInfo* getFriendInfo(int roleId) const;
    int getRoleIdxMine(int roleId) const;
    int getRoleIdxRequestList(int roleId) const;
    void delFriend(int roleId);
    void cleanRoleInWaitList() { waitList.clear(); }
    void cleanupFriendsList();
    void cleanup();

    bool suppressNextDot = false; // set just before the player deletes a friend
    FriendRoleInfo searchResult;
    RoleList friends;
    RoleList requests;
    bool invitationShown = false;
    bool waitingRoomShown = false;
    FriendPkType duelKind = FriendPkType::Practice;
    FriendPkWaitInfo teamLeader;
    std::map<int, std::unique_ptr<FriendPkWaitInfo>> waitList; // role id -> member

private:
    static void removeFrom(RoleList& list, std::map<int, int>& index, int roleId);

    int m_nextIndex = 0; // shared by both lists; only a full clear resets it
    std::size_t m_lastFriendCount = 0;
    std::size_t m_lastRequestCount = 0;
    std::map<int, int> m_friendIndex;  // role id -> list index
    std::map<int, int> m_requestIndex; // role id -> list index
};
