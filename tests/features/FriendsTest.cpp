/*
 * Feeds friend messages to the handler and checks the two role lists, the duel waiting room and
 * the requests sent back. Incoming lists are sorted into friends and requests, which share one
 * running index. Team updates build up the invitation and then the waiting room, until the start
 * message clears both and prepares the battle. The tests depend on global user data, which the
 * fixture sets first and partly restores.
 */
#include <gtest/gtest.h>

#include "battle/stats/BackFromBattle.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "support/NetCapture.h"
#include "ui/menu/ConditionManager.h"

namespace {

// The player is given id 1 so that a team entry with that id is his own, and he is put in the game
// state. TearDown destroys the handler and the store, so lists and counters begin afresh in the
// next test.
class FriendsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FriendsDataInteract::create();
        userInfo().id = 1;
        userInfo().setUserState(cscommon::UserStateInGame);
    }
    void TearDown() override {
        FriendsDataInteract::destroy();
        FriendsDataMgr::destroy();
        userInfo().setUserState(cscommon::UserStateInitial);
    }
    // Builds a message for either a full list or an addition. The kind given with each id decides
    // which of the two lists the role belongs to.
    static FriendMsg listOf(FriendMsg::Type type,
                            std::initializer_list<std::pair<int, FriendMsg::FriendType>> roles) {
        FriendMsg msg;
        msg.set_type(type);
        for (auto [id, kind] : roles) {
            auto* role = msg.add_flist();
            role->set_friendid(id);
            role->set_name("Role " + std::to_string(id));
            role->set_ftype(kind);
            role->set_state(1);
        }
        return msg;
    }
    // Returns the ids in the list's own order and drops the index keys, so a test can compare
    // order and content at once.
    static std::vector<int> ids(const FriendsDataMgr::RoleList& list) {
        std::vector<int> out;
        for (const auto& [index, role] : list)
            out.push_back(role->roleId);
        return out;
    }
    NetCapture net;
};

TEST_F(FriendsTest, ListsReplaceAddsMoveRolesBetweenLists) {
    auto* store = FriendsDataMgr::getInstance();
    net.deliver(
        cscommon::MessageType::Friend,
        listOf(FriendMsg::list, {{5, FriendMsg::already}, {3, FriendMsg::already}, {9, FriendMsg::queset}}));
    // The order is that of arrival, not of the ids: 5 came before 3.
    EXPECT_EQ(ids(store->friends), (std::vector{5, 3}));
    EXPECT_EQ(ids(store->requests), (std::vector{9}));
    EXPECT_TRUE(ConditionManager::getInstance()->isFriendRequest());
    // Role 5 got index 0 and role 3 got index 1, so the request from 9 gets 2 and not 0.
    EXPECT_EQ(store->getRoleIdxRequestList(9), 2) << "one counter serves both lists";

    // A friend that asks again moves to the requests; the reverse works the same way.
    net.deliver(cscommon::MessageType::Friend,
                listOf(FriendMsg::add, {{3, FriendMsg::queset}, {9, FriendMsg::already}}));
    EXPECT_EQ(ids(store->friends), (std::vector{5, 9}));
    EXPECT_EQ(ids(store->requests), (std::vector{3}));
    // A role that has left the list is reported as -1.
    EXPECT_EQ(store->getRoleIdxMine(3), -1);

    // A second full list leaves only its roles, numbered from 0 again; no requests clears the dot.
    net.deliver(cscommon::MessageType::Friend, listOf(FriendMsg::list, {{7, FriendMsg::already}}));
    EXPECT_EQ(ids(store->friends), (std::vector{7}));
    EXPECT_EQ(store->getRoleIdxMine(7), 0);
    EXPECT_FALSE(ConditionManager::getInstance()->isFriendRequest());
}

TEST_F(FriendsTest, TeamUpdatesAndDuelStart) {
    EventCounter events{DataChange::FriendDuelTeamUpdated, DataChange::FriendDuelBegan};
    auto* store = FriendsDataMgr::getInstance();
    FriendMsg update;
    update.set_type(FriendMsg::fightTeamUpdate);
    update.set_pktype(FriendMsg::pk);
    auto* leader = update.add_fightlist();
    leader->set_id(8);
    // The leader is the entry whose team index equals its own id, here 8. The player's entry
    // carries the same index with id 1, which makes him a member of that team.
    leader->set_teamindex(8);
    leader->set_waitestate(FriendMsg::createState);
    auto* me = update.add_fightlist();
    me->set_id(1);
    me->set_teamindex(8);
    me->set_waitestate(FriendMsg::join);
    // The first update raises only the invitation, although the player's own entry already says
    // join. The waiting room takes a second update while the invitation is up.
    net.deliver(cscommon::MessageType::Friend, update);
    EXPECT_EQ(store->teamLeader.roleId, 8);
    EXPECT_EQ(store->duelKind, FriendPkType::Duel);
    EXPECT_TRUE(store->invitationShown);
    EXPECT_FALSE(store->waitingRoomShown);
    net.deliver(cscommon::MessageType::Friend, update); // invited and joined: the waiting room
    EXPECT_TRUE(store->waitingRoomShown);
    EXPECT_EQ(store->waitList.at(1)->state, FriendPkWaitState::Joined);

    FriendMsg begin;
    begin.set_type(FriendMsg::fightBegin);
    // The start message empties the waiting list, hides the invitation, records where to return
    // after the battle and sets the battle mode.
    net.deliver(cscommon::MessageType::Friend, begin);
    EXPECT_TRUE(store->waitList.empty());
    EXPECT_FALSE(store->invitationShown);
    EXPECT_EQ(BackFromBattle::getInstance()->value, BackFromBattle::kFriendDuel);
    EXPECT_EQ(PvpBattleStatistics::getInstance()->battleMode, 0) << "a duel, not practice";
    EXPECT_EQ(events.count(DataChange::FriendDuelTeamUpdated), 2);
    EXPECT_EQ(events.count(DataChange::FriendDuelBegan), 1);
}

TEST_F(FriendsTest, RequestsCarryTheirFields) {
    auto* friends = FriendsDataInteract::getInstance();
    // Of the three numbers, the second is the one sent as the friend id.
    friends->sendDel({4, 11, 6});
    // True asks for practice instead of a duel. The ids are given as 9, 2, but 2 is sent first.
    friends->sendAskPk({9, 2}, true);
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0].as<FriendMsg>().type(), FriendMsg::delect);
    EXPECT_EQ(net.sent[0].as<FriendMsg>().friendid(), 11);
    const auto ask = net.sent[1].as<FriendMsg>();
    ASSERT_EQ(ask.fightlist_size(), 2);
    EXPECT_EQ(ask.fightlist(0).id(), 2);
    EXPECT_EQ(ask.pktype(), FriendMsg::practice);
}

} // namespace
