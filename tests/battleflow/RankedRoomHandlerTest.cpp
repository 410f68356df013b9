/*
 * Checks how ranked room messages are handled and sent while no battle is running. Delivered
 * QualiyingBattleMsg frames change the room list in PWSHomeManager or the scores and flags in
 * PvpBattleStatistics, and the tests read both back along with the posted notifications. In the
 * other direction, calls on PWSBattleInteract are judged by the frames left in net.sent. Whether a
 * message concerns the player himself depends on the role id in userInfo(), which is set before
 * each test.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleGeometry.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/net/PWSHomeManager.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "support/NetCapture.h"

namespace {

using cscommon::MessageType;
using Msg = QualiyingBattleMsg;
constexpr int kOwnRole = 77;

// Recreates the statistics and the interaction object for each test, so flags such as
// joinFromWatch or a begun battle don't carry over.
class RankedRoom : public ::testing::Test {
protected:
    void SetUp() override {
        userInfo().id = kOwnRole;
        PvpBattleStatistics::create();
        PWSBattleInteract::create();
        // The room manager is not created or destroyed by this fixture, so rooms listed by an
        // earlier test would still be there and upset the counts.
        PWSHomeManager::getInstance()->clearAllHomeInfo();
    }
    void TearDown() override {
        PWSBattleInteract::destroy();
        PvpBattleStatistics::destroy();
        // The test of the sent actions fetches PvpUtils for its wire conversion; it is dropped
        // here with the other singletons.
        PvpUtils::destroy();
        userInfo().cleanup();
    }
    // Leaves the room id and both role lists empty. That matters for ROLE_DIE and
    // ROLE_BASEINFO_CHANGED, where an empty list has a meaning of its own.
    static Msg of(Msg::Type type) {
        Msg msg;
        msg.set_type(type);
        return msg;
    }
    // Takes kills before score, the same order as the pair returned by getRoleScore_PWS().
    static void addRole(Msg& msg, int roleId, int kills, int score) {
        auto* role = msg.add_baseinfo();
        role->set_roleid(roleId);
        role->set_killnum(kills);
        role->set_score(score);
        role->set_name(roleId == kOwnRole ? "Tester" : "Rival");
    }
    // Watchers travel in watchinfo, apart from the fighters in baseinfo; an EXIT_WATCH names the
    // one who leaves there.
    static void addWatcher(Msg& msg, int roleId) {
        auto* watcher = msg.add_watchinfo();
        watcher->set_roleid(roleId);
        watcher->set_rolename("Watcher");
    }
    // Looks the instance up on every call, because each test has a new one.
    PvpBattleStatistics& stats() { return *PvpBattleStatistics::getInstance(); }
    NetCapture net;
};

TEST_F(RankedRoom, TheRoomListFollowsTheServer) {
    EventCounter events({DataChange::RankedRoomListReceived, DataChange::RankedRoomCountsChanged,
                         DataChange::RankedRoomDeleted});
    Msg all = of(Msg::GET_ALL_CELLCFGINFO);
    for (auto [uid, level] : {std::pair{1, Msg::q_Nomal}, std::pair{2, Msg::q_Nil}}) {
        auto* room = all.add_allcellcfginfo();
        room->set_celluid(uid);
        room->set_celllevel(level);
        // Both rooms start with five fighters, so the single join delivered below must make room 1
        // report itself full.
        room->set_curfightnum(5);
    }
    net.deliver(MessageType::QualiyingBattle, all);
    const auto rooms = PWSHomeManager::getInstance()->getAllHomeInfo();
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_FALSE(rooms[0].elite);
    EXPECT_TRUE(rooms[1].elite); // a room of no level counts as elite
    Msg joined = of(Msg::CELLCFGINFO_CHANGED);
    joined.set_cellchangedtype(Msg::c_NewFightRole);
    joined.set_celluid(1);
    net.deliver(MessageType::QualiyingBattle, joined);
    EXPECT_TRUE(PWSHomeManager::getInstance()->isFull_challenge(1));
    joined.set_celluid(99); // an unknown room: nothing changes, the count is still posted
    net.deliver(MessageType::QualiyingBattle, joined);
    Msg gone = of(Msg::CELLCFGINFO_CHANGED);
    gone.set_cellchangedtype(Msg::c_DelCell);
    gone.set_celluid(2);
    net.deliver(MessageType::QualiyingBattle, gone);
    EXPECT_EQ(PWSHomeManager::getInstance()->getAllHomeInfo().size(), 1u);
    EXPECT_EQ(events.count(DataChange::RankedRoomListReceived), 1);
    // The two joins account for both posts, the one for unknown room 99 included. Deleting room 2
    // posts its own event and leaves this count alone.
    EXPECT_EQ(events.count(DataChange::RankedRoomCountsChanged), 2);
    EXPECT_EQ(events.count(DataChange::RankedRoomDeleted), 1);
}

TEST_F(RankedRoom, OnlyTheOwnExitOfAWatcherWhoAskedToFightJoinsTheFight) {
    EventCounter events({DataChange::RankedRoomWatcherFights, DataChange::RankedRoomWatcherLeft,
                         DataChange::RankedRoomWatchEnded});
    stats().battleMode = PvpBattleStatistics::kModeRankedWatch;
    stats().joinFromWatch = true;
    // Set beforehand so that the last check can see the flag being cleared.
    stats().setBattleBeginState(true);
    Msg other = of(Msg::EXIT_WATCH);
    addWatcher(other, 500);
    net.deliver(MessageType::QualiyingBattle, other);
    EXPECT_TRUE(stats().joinFromWatch); // another watcher's exit does not use it up
    EXPECT_EQ(events.count(DataChange::RankedRoomWatcherLeft), 1);
    Msg own = of(Msg::EXIT_WATCH);
    addWatcher(own, kOwnRole);
    // The same message is delivered twice in this test with different results. The first finds
    // joinFromWatch set, uses it up and posts RankedRoomWatcherFights; the second finds it cleared
    // and posts RankedRoomWatchEnded.
    net.deliver(MessageType::QualiyingBattle, own);
    EXPECT_FALSE(stats().joinFromWatch);
    EXPECT_EQ(events.count(DataChange::RankedRoomWatcherFights), 1);
    // Now a plain watcher leaving for good: the begun flag is cleared for the next battle.
    net.deliver(MessageType::QualiyingBattle, own);
    EXPECT_EQ(events.count(DataChange::RankedRoomWatchEnded), 1);
    EXPECT_FALSE(stats().isExcutedBattleBegin());
}

TEST_F(RankedRoom, ExitsAndDeathsEndOnlyTheOwnBattle) {
    EventCounter events({DataChange::RankedRoomFightEnded, DataChange::RankedRoomFighterLeft});
    // Role 600 starts with 1 kill and a score of 40. The exit below names it as the last attacker
    // with 25, which is added to the old score instead of replacing it: 40 + 25 = 65.
    stats().setRoleScore_PWS(600, 1, 40);
    Msg left = of(Msg::EXIT_FIGHT);
    addRole(left, 500, 0, 10);
    left.set_lastattackroleuid(600);
    left.set_lastattackrolecurscore(25);
    left.set_lastattackrolename("Killer");
    net.deliver(MessageType::QualiyingBattle, left);
    EXPECT_EQ(events.count(DataChange::RankedRoomFighterLeft), 1);
    EXPECT_EQ(stats().getRoleScore_PWS(600).second, 65);
    EXPECT_EQ(stats().getFrontInfo_ExitFight().leaverName, "Rival");

    // A death that lists only another role must not end the player's battle.
    Msg otherDied = of(Msg::ROLE_DIE);
    addRole(otherDied, 500, 0, 10);
    net.deliver(MessageType::QualiyingBattle, otherDied);
    EXPECT_EQ(events.count(DataChange::RankedRoomFightEnded), 0);

    stats().setBattleBeginState(true);
    net.deliver(MessageType::QualiyingBattle, of(Msg::ROLE_DIE)); // no roles: the player's own end
    EXPECT_EQ(events.count(DataChange::RankedRoomFightEnded), 1);
    EXPECT_FALSE(stats().isExcutedBattleBegin());
}

TEST_F(RankedRoom, ActionsCarryTheRoomAndStopOnceAnExitWasSent) {
    stats().curRoomUid = 31;
    PWSBattleInteract* pws = PWSBattleInteract::getInstance();
    // Coordinates go out times 10000, so x 100 becomes 1000000 and y 50 becomes 500000. The aim on
    // the next line goes through toWire() instead, so the same point gives different numbers.
    pws->sendSelfStopMove({{.elementId = kOwnRole, .angle = 0, .x = 100, .y = 50}});
    pws->sendSelfChangePowerPoint({100, 50});
    ASSERT_EQ(net.sent.size(), 2u);
    const auto position = net.sent[0].as<Msg>();
    EXPECT_EQ(position.celluid(), 31);
    EXPECT_EQ(position.curroundnum(), -1); // the round lives with the battle, and none runs here
    EXPECT_FLOAT_EQ(position.posinfo(0).posx(), 1000000); // positions are only scaled
    EXPECT_FLOAT_EQ(position.posinfo(0).posy(), 500000);
    const auto aim = net.sent[1].as<Msg>();
    const eng::Vec2 wire = PvpUtils::getInstance()->toWire({100, 50}); // the aim is turned first
    EXPECT_FLOAT_EQ(aim.powerx(), wire.x);
    EXPECT_FLOAT_EQ(aim.powery(), wire.y);

    // The room to watch comes from the argument: 32 goes out although curRoomUid is 31.
    pws->sendWatchHome(32);
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_EQ(net.sent[2].as<Msg>().type(), Msg::WATCH_FIGHT);
    EXPECT_EQ(net.sent[2].as<Msg>().celluid(), 32);

    // Five calls, one message: the first exit is sent and raises the count from 3 to 4. The
    // repeated exit, the watcher's exit, the skill and the push after it are all dropped.
    pws->sendExitChallenge(31);
    pws->sendExitChallenge(31);
    pws->sendExitWatch(31);
    pws->sendSelfSkill("jn_poFeng", 1);
    pws->sendSelfPush({.pushPoint = {0, 0}, .force = {1, 1}});
    ASSERT_EQ(net.sent.size(), 4u);
    EXPECT_EQ(net.sent[3].as<Msg>().type(), Msg::EXIT_FIGHT);
}

TEST_F(RankedRoom, ScoresReplaceTheChangesOfTheLastUpdate) {
    EventCounter events({DataChange::RankedRoomScoresChanged});
    Msg scores = of(Msg::ROLE_BASEINFO_CHANGED);
    addRole(scores, 500, 1, 30);
    net.deliver(MessageType::QualiyingBattle, scores);
    net.deliver(MessageType::QualiyingBattle, of(Msg::ROLE_BASEINFO_CHANGED)); // empty: nothing
    EXPECT_EQ(events.count(DataChange::RankedRoomScoresChanged), 1);
    // Kills and score are taken over as sent, 1 and 30.
    EXPECT_EQ(stats().getRoleScore_PWS(500), std::pair(1, 30));
    // The empty update between the two checks leaves the recorded change in place as well: the
    // list still holds the one entry from the first message.
    EXPECT_EQ(stats().getKillMsg_PWS().size(), 1u);
}

} // namespace
