/*
 * Covers the chain of gifts a player earns by staying online. The client tests load a small reward
 * table, deliver server replies and look at the current gift kept in NewHandRewardCfg, which the
 * claim request later reads back. The sandbox tests run the server's side: a gift's wait starts, a
 * claim is refused or granted, and the next gift follows. Table and handler are singletons, and
 * the table is loaded before the handler is created.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/NewHandRewardCfg.h"
#include "features/rewards/NewHandRewardDataInteract.h"
#include "sandbox/World.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

class OnlineGiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        NewHandRewardCfg::destroy(); // the tables of an earlier test in this program are not ours
        testsupport::MemoryFiles files;
        // Gift 1 mixes goods, a hero, a zero amount and a real amount of money; gift 2 is listed
        // but grants nothing. The two cover the cases of a claim that has something to show and
        // one that has not.
        files.files["g.xml"] = R"(<r>
            <onlinegift index="1" time_s="60" realmoney="0" desc1="In %s" desc2="Gift"><goods id="dj_a" num="2"/>
              <hero id="daQiao"/><realMoney num="0"/><gameMoney num="300"/></onlinegift>
            <onlinegift index="2" time_s="60" realmoney="0" desc1="In %s" desc2="Empty"/></r>)";
        ASSERT_TRUE(NewHandRewardCfg::getInstance()->initRewardInfoWithXml(files, "g.xml"));
        NewHandRewardDataInteract::create();
    }
    void TearDown() override {
        NewHandRewardDataInteract::destroy();
        NewHandRewardCfg::destroy();
    }
    // The begin time and the wait default to 0, as a claim reply needs only the gift id.
    static OnlineRewardMsg reply(OnlineRewardMsg::Type type, int gift, int begin = 0, int seconds = 0) {
        OnlineRewardMsg msg;
        msg.set_type(type);
        msg.mutable_rewardinfo()->set_taskuid(gift);
        msg.mutable_rewardinfo()->set_begintime(begin);
        msg.mutable_rewardinfo()->set_time_s(seconds);
        return msg;
    }
    NetCapture net;
};

TEST_F(OnlineGiftTest, CurrentGiftIsStoredAndOnlyRewardedClaimsPost) {
    auto* cfg = NewHandRewardCfg::getInstance();
    net.deliver(cscommon::MessageType::OnlineReward,
                reply(OnlineRewardMsg::CUR_CURONLINEREWARD, 1, 1000, 60));
    EXPECT_EQ(cfg->curGiftId, 1);
    EXPECT_EQ(cfg->curGiftBeginTime, 1000);
    EXPECT_EQ(cfg->curGiftSeconds, 60);
    // Closing the chain leaves the last reported gift as it was.
    net.deliver(cscommon::MessageType::OnlineReward, reply(OnlineRewardMsg::CLOSE_ONLINEREWARD, 7, 5, 5));
    EXPECT_EQ(cfg->curGiftId, 1);

    struct Case {
        int gift;
        int posts;
    };
    // Gift 1 is in the table with rewards and posts. Gift 2 is in the table but empty, and gift 99
    // is not in it at all; neither posts.
    for (const Case c : {Case{1, 1}, Case{2, 0}, Case{99, 0}}) {
        // A fresh counter in each round keeps the posts of one gift out of the next one's count.
        EventCounter events{DataChange::OnlineRewardTaken};
        net.deliver(cscommon::MessageType::OnlineReward, reply(OnlineRewardMsg::GETREWARDGOODS, c.gift));
        EXPECT_EQ(events.count(DataChange::OnlineRewardTaken), c.posts) << "gift " << c.gift;
    }
}

TEST_F(OnlineGiftTest, ClaimedPopupListsHeroesAsWjAndLeavesOutZeroMoney) {
    const auto rewards = NewHandRewardDataInteract::claimedRewards(
        NewHandRewardCfg::getInstance()->getNewHandRewardInfoByIndex(1));
    // The hero daQiao becomes the key "wj_daQiao" with a count of 1, the realMoney entry of 0 is
    // dropped, and gameMoney keeps its 300.
    EXPECT_EQ(rewards, (std::map<std::string, int>{{"dj_a", 2}, {"wj_daQiao", 1}, {"gameMoney", 300}}));
}

TEST_F(OnlineGiftTest, RequestsCarryTypeAndCurrentGift) {
    // The claim request takes no argument: it names the gift last reported as current, so a reply
    // for gift 2 has to come first.
    net.deliver(cscommon::MessageType::OnlineReward, reply(OnlineRewardMsg::CUR_CURONLINEREWARD, 2, 1, 1));
    auto* handler = NewHandRewardDataInteract::getInstance();
    handler->requestCurRewardInfo();
    handler->requestGetReward();
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::OnlineReward);
    EXPECT_EQ(net.sent[0].as<OnlineRewardMsg>().type(), OnlineRewardMsg::CUR_CURONLINEREWARD);
    const auto claim = net.sent[1].as<OnlineRewardMsg>();
    EXPECT_EQ(claim.type(), OnlineRewardMsg::GETREWARDGOODS);
    EXPECT_EQ(claim.rewardinfo().taskuid(), 2);
}

TEST(OnlineGiftSandbox, FirstGiftRunsFromTheFirstAskAndKeepsItsStart) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "xiaoqiao", "Xiao Qiao");
    ASSERT_TRUE(player.ok);
    OnlineRewardMsg ask;
    ask.set_type(OnlineRewardMsg_Type_CUR_CURONLINEREWARD);
    const auto first = player.ask(cscommon::MessageType::OnlineReward, ask);
    EXPECT_EQ(first.type(), OnlineRewardMsg_Type_CUR_CURONLINEREWARD);
    EXPECT_EQ(first.rewardinfo().taskuid(), 1001);
    EXPECT_GT(first.rewardinfo().time_s(), 0);
    EXPECT_GT(first.rewardinfo().begintime(), 0);
    // Asking again must not restart the wait, or a player who reopens the window would never reach
    // the gift. The second answer therefore has the same begin time as the first.
    EXPECT_EQ(player.ask(cscommon::MessageType::OnlineReward, ask).rewardinfo().begintime(),
              first.rewardinfo().begintime());
}

// A gift is given once its wait has run; then the next one starts, and after the last the chain names
// gift 1000, which tells the client that none is left.
TEST(OnlineGiftSandbox, AGiftIsGivenOnlyOnceItsWaitHasRunAndTheLastEndsTheChain) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    std::int64_t now = 1'900'000'000;
    // The lambda holds now by reference, so adding to now further down moves the server's clock
    // without real waiting.
    world.server.world().setClock([&now] { return now; });
    SandboxPlayer player(world, "zhouyu", "Zhou Yu");
    ASSERT_TRUE(player.ok);
    OnlineRewardMsg ask;
    ask.set_type(OnlineRewardMsg_Type_CUR_CURONLINEREWARD);
    OnlineRewardMsg gift = player.ask(cscommon::MessageType::OnlineReward, ask);
    ASSERT_EQ(gift.rewardinfo().taskuid(), 1001);

    OnlineRewardMsg claim;
    claim.set_type(OnlineRewardMsg_Type_GETREWARDGOODS);
    claim.mutable_rewardinfo()->set_taskuid(1001);
    // Sent and read in two steps because the refusal comes back as an ErrorMsg and not as an
    // OnlineRewardMsg. No time has passed since the gift started, so the claim must fail.
    player.client.send(cscommon::toInt(cscommon::MessageType::OnlineReward), claim);
    EXPECT_EQ(player.read<ErrorMsg>(cscommon::toInt(cscommon::MessageType::Error)).type(),
              ErrorMsg_ErrorType_conditionErr); // too early

    std::vector<int> given;
    // The chain ends at gift 1000; the limit of 8 rounds only stops the loop if the server never
    // gets there.
    for (int round = 0; round < 8 && gift.rewardinfo().taskuid() > 1000; ++round) {
        // Moves the clock by exactly the wait, which shows that a claim is good from the very
        // second the wait is over.
        now += gift.rewardinfo().time_s();
        claim.mutable_rewardinfo()->set_taskuid(gift.rewardinfo().taskuid());
        const auto taken = player.ask(cscommon::MessageType::OnlineReward, claim);
        EXPECT_EQ(taken.type(), OnlineRewardMsg_Type_GETREWARDGOODS);
        given.push_back(taken.rewardinfo().taskuid());
        // One claim brings two messages: the confirmation read above and then, without a request,
        // the next gift. Both must be taken, or the following round would read a stale one.
        gift = player.read<OnlineRewardMsg>(cscommon::toInt(cscommon::MessageType::OnlineReward));
        EXPECT_EQ(gift.type(), OnlineRewardMsg_Type_CUR_CURONLINEREWARD);
        // The closing gift 1000 is only a marker, so its begin time is not checked.
        if (gift.rewardinfo().taskuid() > 1000) {
            EXPECT_EQ(gift.rewardinfo().begintime(), now); // the next wait starts at the claim
        }
    }
    // The refused early claim did not use up gift 1001, which still heads the list.
    EXPECT_EQ(given, (std::vector<int>{1001, 1002, 1003, 1004}));
    EXPECT_EQ(gift.rewardinfo().taskuid(), 1000);
}

} // namespace
