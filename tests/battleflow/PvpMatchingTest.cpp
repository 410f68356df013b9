/*
 * Drives the matching side of a player duel with captured network traffic instead of a server.
 * NetCapture records what the client sends and delivers replies, which come out as notifications,
 * as values in userInfo() or as further requests. Each test creates the battle statistics and
 * PvpDataInteract afresh, registers its listeners before delivering a message, then checks counts,
 * posted values and net.sent. Delayed answers appear only when runFor() advances the scheduler,
 * since no real time is waited for.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

#include "battle/net/PvpDataInteract.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/battle/Random.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "support/NetCapture.h"

namespace {

using cscommon::MessageType;
constexpr int kOwnRole = 77;

// Counts posts of the parameter channel that carry the word 0.
class ParamCounter {
public:
    // Registers one handler per id, all under this object's address, so that a single
    // unregisteParam(this) drops them together. A null word fails the running test and is not
    // counted; a word other than 0 is ignored without failing.
    explicit ParamCounter(std::initializer_list<DataChange> ids) {
        for (DataChange id : ids)
            DataChangeNotification::getInstance()->registeParam(id, this, [this, id](void* word) {
                EXPECT_NE(word, nullptr);
                if (word && *static_cast<const int*>(word) == 0) ++m_counts[id];
            });
    }
    ~ParamCounter() { DataChangeNotification::getInstance()->unregisteParam(this); }
    // The handlers hold this object's address. A copy would have no registrations of its own, and
    // its destructor would unregister an address that was never registered.
    ParamCounter(const ParamCounter&) = delete;
    ParamCounter& operator=(const ParamCounter&) = delete;
    // An id that was never posted has no entry in the map, so it reads as 0.
    int count(DataChange id) const {
        auto found = m_counts.find(id);
        return found == m_counts.end() ? 0 : found->second;
    }

private:
    std::map<DataChange, int> m_counts;
};

// Gives each test a logged-in role and new singletons. The capture is a member, so it exists
// before SetUp() and outlives TearDown().
class Matching : public ::testing::Test {
protected:
    void SetUp() override {
        userInfo().id = kOwnRole;
        PvpBattleStatistics::create();
        PvpDataInteract::create();
    }
    // Destroys in the reverse order of SetUp(), so the statistics outlive the interaction object.
    // Tests register lambdas that refer to their own locals under the fixture's address; these
    // must be gone before the next test posts anything.
    void TearDown() override {
        PvpDataInteract::destroy();
        PvpBattleStatistics::destroy();
        DataChangeNotification::getInstance()->unregisteParam(this);
        userInfo().cleanup();
    }
    // Advances the scheduler in frames of 0.025 s: runFor(1.95f) makes about 78 updates. Float
    // rounding may add one frame, so limits checked with it need at least that much room.
    void runFor(float seconds) {
        constexpr float kFrame = 1.0f / 40;
        for (float t = 0; t < seconds; t += kFrame)
            eng::Director::get().getScheduler().update(kFrame);
    }
    static PvpRequestMsg request(PvpRequestMsg::Type type, int roleId) {
        PvpRequestMsg msg;
        msg.set_type(type);
        msg.set_requestroleid(roleId);
        msg.set_requestrolename("Ma Chao");
        msg.set_requestheroid("maChao");
        return msg;
    }
    NetCapture net;
};

TEST_F(Matching, RequestsCarryTheirFields) {
    PvpDataInteract* pvp = PvpDataInteract::getInstance();
    pvp->sendSelfPvpHeroAndAskEnemyList(12, PvpListMsg::GOLD, PvpListMsg::test);
    pvp->sendCancel();
    pvp->sendGetTXLRefreshTime();
    ASSERT_EQ(net.sent.size(), 3u);
    const auto ask = net.sent[0].as<PvpListMsg>();
    EXPECT_EQ(net.sent[0].type, MessageType::PvpList);
    EXPECT_EQ(ask.type(), PvpListMsg::GOLD);
    EXPECT_EQ(ask.level(), PvpListMsg::test);
    EXPECT_EQ(ask.pvpherouid(), 12);
    const auto cancel = net.sent[1].as<PvpListMsg>();
    // A cancel is also a PvpListMsg, told apart by leavepvplist rather than by its type.
    EXPECT_EQ(cancel.type(), PvpListMsg::STONE);
    EXPECT_TRUE(cancel.leavepvplist());
    EXPECT_EQ(net.sent[2].type, MessageType::Jjc);
}

TEST_F(Matching, MatchRepliesAndWaitingCount) {
    EventCounter events({DataChange::PvpEnemyListReceived, DataChange::ConditionFailed});
    // Starts at -1 because the count delivered below is 0, which would otherwise look the same as
    // no post at all.
    int waiting = -1;
    DataChangeNotification::getInstance()->registeParam(DataChange::PvpWaitingCount, this,
                                                        [&](void* p) { waiting = *static_cast<int*>(p); });
    PvpListMsg msg;
    msg.set_type(PvpListMsg::STONE);
    msg.set_isaccess(true);
    net.deliver(MessageType::PvpList, msg);
    msg.set_isaccess(false);
    msg.set_type(PvpListMsg::TYPE);
    net.deliver(MessageType::PvpList, msg);
    // The message object is reused, so isaccess is still false from the refused reply.
    // ConditionFailed must stay at 1 all the same: a waiting count is no refusal.
    msg.set_type(PvpListMsg::WAITENUM);
    msg.set_waitpeople(0);
    net.deliver(MessageType::PvpList, msg);
    EXPECT_EQ(events.count(DataChange::PvpEnemyListReceived), 1);
    EXPECT_EQ(events.count(DataChange::ConditionFailed), 1);
    EXPECT_EQ(waiting, 0);
}

TEST_F(Matching, VirtualOpponentAgreesOnceTwoToFiveSecondsLater) {
    // Seeds the random source so that each run draws the same numbers.
    cscommon::seedRandom(5);
    ParamCounter events({DataChange::PvpChallengeAgreed});
    PvpRequester asked;
    DataChangeNotification::getInstance()->registeParam(
        DataChange::PvpChallengeAsked, this, [&](void* p) { asked = *static_cast<PvpRequester*>(p); });
    // A request carrying the player's own role id, 77, stands for the virtual opponent; the real
    // challenger in the next test has 901.
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::REQUEST, kOwnRole));
    EXPECT_TRUE(PvpBattleStatistics::getInstance()->isPkWithVirtualPlayer());
    EXPECT_EQ(asked.roleId, 0); // nothing posted for the virtual opponent
    // Stops just short of the two-second minimum; even one extra frame gives only 1.975 s. The
    // next run brings the total to about 5.05 s, just past the five-second maximum, so exactly one
    // agreement must have gone out by then.
    runFor(1.95f);
    EXPECT_TRUE(net.sent.empty());
    runFor(3.1f);
    ASSERT_EQ(net.sent.size(), 1u);
    const auto agree = net.sent[0].as<PvpRequestMsg>();
    EXPECT_EQ(agree.type(), PvpRequestMsg::AGREE);
    EXPECT_EQ(agree.requestroleid(), kOwnRole);

    // Against the virtual opponent only the first agreement counts.
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::AGREE, kOwnRole));
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::AGREE, kOwnRole));
    EXPECT_EQ(events.count(DataChange::PvpChallengeAgreed), 1);
}

TEST_F(Matching, RealChallengerIsPostedAndNothingSent) {
    // The challenge's steps come on the parameter channel, with the word 0.
    ParamCounter events({DataChange::PvpChallengeAgreed, DataChange::PvpChallengeRefused});
    PvpRequester asked;
    int state = 0;
    auto* bus = DataChangeNotification::getInstance();
    bus->registeParam(DataChange::PvpChallengeAsked, this,
                      [&](void* p) { asked = *static_cast<PvpRequester*>(p); });
    bus->registeParam(DataChange::PvpChallengeState, this, [&](void* p) { state = *static_cast<int*>(p); });
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::REQUEST, 901));
    EXPECT_EQ(asked.roleId, 901);
    EXPECT_EQ(asked.roleName, "Ma Chao");
    EXPECT_EQ(asked.heroId, "maChao");
    // Longer than the virtual opponent's maximum of five seconds, so an automatic answer would
    // have shown up. A real challenge waits for the player.
    runFor(6);
    EXPECT_TRUE(net.sent.empty());
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::AGREE, 901));
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::AGREE, 901));
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::REFUSE, 901));
    // Both agreements are posted here, whereas the virtual opponent's second one is dropped.
    EXPECT_EQ(events.count(DataChange::PvpChallengeAgreed), 2);
    EXPECT_EQ(events.count(DataChange::PvpChallengeRefused), 1);
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::PKING, 901));
    // PKING posts state 2 and OUTPKLIST posts 1. Neither equals the initial 0, so a missing post
    // would fail the check.
    EXPECT_EQ(state, 2);
    net.deliver(MessageType::PvpRequest, request(PvpRequestMsg::OUTPKLIST, 901));
    EXPECT_EQ(state, 1);
}

TEST_F(Matching, RefreshTimeIsStoredOnlyForItsType) {
    EventCounter events({DataChange::RoleInfoChanged});
    JJCMsg msg;
    msg.set_type(JJCMsg::TXL_REFRESH_TIME);
    msg.set_txlrefreshtime(3600);
    net.deliver(MessageType::Jjc, msg);
    EXPECT_EQ(userInfo().txlRefreshTime, 3600);
    EXPECT_EQ(events.count(DataChange::RoleInfoChanged), 1);
    msg.set_type(static_cast<JJCMsg::Type>(5));
    // A value different from the stored 3600 makes a wrong write visible: the message of another
    // type must neither store 10 nor post RoleInfoChanged again.
    msg.set_txlrefreshtime(10);
    net.deliver(MessageType::Jjc, msg);
    EXPECT_EQ(userInfo().txlRefreshTime, 3600);
    EXPECT_EQ(events.count(DataChange::RoleInfoChanged), 1);
}

} // namespace
