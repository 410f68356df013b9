#pragma once

#include <set>

#include "core/net/MessageHandler.h"
#include "features/social/friends/FriendsDataMgr.h"

class FriendMsg;

// The network side of friends and friend duels (message type 20). Every reply and push becomes state
// in FriendsDataMgr and an event; frames are still offered to the other dispatchers afterwards.
class FriendsDataInteract : public MessageHandler<FriendMsg> {
public:
    FriendsDataInteract();

    static FriendsDataInteract* create();
    static FriendsDataInteract* getInstance();
    static void destroy();

    bool sendGetList();
    bool sendCheckTargetInfo(int roleId);
    bool sendAdd(int roleId);
    bool sendAdd_PWS(int roleId);
    bool sendAgree(int roleId);
    bool sendRefuse(int roleId);
    // The friend list window deletes one selected friend; with several, the greatest id goes.
    bool sendDel(const std::set<int>& roleIds);
    bool sendAskPk(const std::set<int>& roleIds, bool practice);
    bool sendAgreePk(int leaderId);
    bool sendRefusePk(int leaderId);
    bool sendLeave();
    bool sendReadyPk();
    bool sendCancelReadyPk();
    bool sendBeginPk();
    bool sendCancelPk();

    // The wire's waiting states to the client's.
    static FriendPkWaitState convertWaitState(int wireState);

private:
    void handle(const FriendMsg& msg) override;
    void onTeamUpdate(const FriendMsg& msg);
    void endTeam();
};
