/*
 * Checks the welfare rewards: the tables read from XML, the states and grants the server reports,
 * and the requests the player sends. FuLiDataInteract takes the pay and consumption replies and
 * RiChongDataInteract the daily gift ones; they write the states into one manager per kind of
 * reward and post either a general change or an event of the grant's own. Tables and states arrive
 * separately, so only the table test loads the XML and the reply tests run without it. Every
 * manager is a singleton, cleared before and after each test.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/welfare/FuLiDataInteract.h"
#include "features/rewards/welfare/GrantedGoods.h"
#include "features/rewards/welfare/LeiJiChongDataMgr.h"
#include "features/rewards/welfare/RiChongDataInteract.h"
#include "features/rewards/welfare/WelfareTables.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"
#include "ui/GameTools.h"

namespace {

// One document holds the sections of several managers, with irregular entries among the good ones:
// copper of 0, goods with a count of 0, an equipment without its id, two tiers of 100, a tier of
// 300 without a picture, an amount with letters behind its digits, and a time limit whose end
// lacks the minute. The table test relies on each of them, so correcting one here changes what is
// checked.
constexpr const char* kPay = R"(<r>
  <firstPay><gameMoney values="0"/><goods goodsId="dj_a" value="0"/><realMoney values="50"/>
    <equip equipquality="4" equipLevel="10" isSuit="1" equipDesc="Blade" euqipImgStr="p.png"><equipinfo equipId="e1"/></equip>
    <equip equipquality="4" equipLevel="10" isSuit="0" equipDesc="No id"/><hero heroid="zhaoYun"/></firstPay>
  <payAccumulation><t rmb="100" showImgStr="a"><hero heroid="guanYu"/></t><t rmb="100" showImgStr="b"/>
    <t rmb="300"/><t rmb="12abc" showImgStr="c"><equip equipquality="2" equipLevel="5" isSuit="0" equipDesc="Bow"/></t>
  </payAccumulation>
  <fixedPayReward><t rmb="30" showImgStr="f"><hero heroid="guanYu"/></t></fixedPayReward>
  <timeLimit_pay beginTime_year="2026" beginTime_month="12" beginTime_day="1" beginTime_hour="8" beginTime_min="30"
    endTime_year="2027" endTime_month="1" endTime_day="2" endTime_hour="3"/>
</r>)";

// The files live in memory and SetUp only puts them in place; a test that needs a table loads it
// itself.
class WelfareTest : public ::testing::Test {
protected:
    void SetUp() override {
        TearDown(); // tables another test of this program loaded are not ours
        files.files["pay.xml"] = kPay;
        files.files["daily.xml"] = R"(<r><g rmbVal="6" showImgStr="d"><goods goodsid="dj_b" num="2"/>
            <realMoney num="0"/><hero heroid="zhaoYun"/></g></r>)";
        // The interactors must exist before a reply is delivered, since they are what takes it in.
        FuLiDataInteract::create();
        RiChongDataInteract::create();
    }
    // Also called at the start of SetUp, so each destroy has to accept that there is no instance
    // yet.
    void TearDown() override {
        FuLiDataInteract::destroy();
        RiChongDataInteract::destroy();
        ShouChongDataMgr::destroy();
        LeiJiChongDataMgr::destroy();
        DingChongDataMgr::destroy();
        RiChongDataMgr::destroy();
    }
    testsupport::MemoryFiles files;
    NetCapture net;
};

TEST_F(WelfareTest, TablesReadTheirSectionsWithTheirOwnItemRules) {
    EXPECT_FALSE(ShouChongDataMgr::getInstance()->initDataWithXml(files, "missing.xml"));
    // Three managers read the same document, each looking only at its own section, so none depends
    // on another being loaded.
    ASSERT_TRUE(ShouChongDataMgr::getInstance()->initDataWithXml(files, "pay.xml"));
    ASSERT_TRUE(LeiJiChongDataMgr::getInstance()->initDataWithXml(files, "pay.xml"));
    ASSERT_TRUE(DingChongDataMgr::getInstance()->initDataWithXml(files, "pay.xml"));
    ASSERT_TRUE(RiChongDataMgr::getInstance()->initDataWithXml(files, "daily.xml"));

    const auto& first = ShouChongDataMgr::getInstance()->getRewards();
    ASSERT_EQ(first.size(), 4u) << "copper 0 and an equipment without its id add nothing";
    // Goods stay in the list even with a count of 0, unlike copper, which adds nothing at 0.
    EXPECT_EQ(first[0].kind, FuLiGoodsInfo::Goods);
    EXPECT_EQ(first[0].count, 0);
    EXPECT_EQ(first[1].kind, FuLiGoodsInfo::Ingots);
    // isSuit="1" makes it a suit piece. Its id comes from the nested equipinfo, while picture and
    // description sit on the equip element itself.
    EXPECT_EQ(first[2].kind, FuLiGoodsInfo::SuitEquip);
    EXPECT_EQ(first[2].id, "e1");
    EXPECT_EQ(first[2].picture, "p.png");
    EXPECT_EQ(first[3].count, 1);

    const auto& pay = LeiJiChongDataMgr::getInstance()->pay().tiers;
    // Five things could go wrong in this section, and two tiers remain, 100 and 12: the second 100
    // yields to the first, and 300 has no picture.
    ASSERT_EQ(pay.size(), 2u) << "a tier without a picture is skipped";
    EXPECT_EQ(pay.at(100).first, "a") << "the first tier of an amount stays";
    EXPECT_EQ(pay.at(100).second.at(0).count, 1);
    EXPECT_EQ(pay.at(12).second.at(0).kind, FuLiGoodsInfo::Equip) << "leading digits count";
    // The same hero element counts as 1 in the accumulated tiers and as -1 in the fixed ones, so
    // the sections cannot share one reading rule.
    EXPECT_EQ(DingChongDataMgr::getInstance()->getTiers().at(30).second.at(0).count, -1);

    const auto& daily = RiChongDataMgr::getInstance()->getTiers().at(6).second;
    ASSERT_EQ(daily.size(), 1u) << "daily gifts have no heroes, ingots 0 add nothing";
    EXPECT_EQ(daily[0].id, "dj_b");

    auto* groups = LeiJiChongDataMgr::getInstance();
    // The parts of the date are joined with seconds of 00 and padded to two digits, so day 1 and
    // hour 8 have to equal the fully written time.
    EXPECT_EQ(groups->payTimeLimit().beginTime, GameTools::getTimeStampFromString("2026-12-01 08:30:00"));
    // One missing part makes the whole time -1; it is not filled up with a 0.
    EXPECT_EQ(groups->getEndTime_payTimeLimit(), -1) << "an end time without its minute";
    EXPECT_EQ(groups->getEndTime_consumeTimeLimit(), -1) << "no time element at all";
}

TEST_F(WelfareTest, StateRepliesFillTheTablesAndPostTheChange) {
    auto* groups = LeiJiChongDataMgr::getInstance();
    EventCounter events{DataChange::WelfareChanged};
    // States are given as plain numbers and cast, which lets the test send any value quickly;
    // `total` matters only to the replies that carry a sum paid.
    auto payStates = [](PayRewardMsg::Type type, std::vector<std::pair<int, int>> states, int total = 0) {
        PayRewardMsg msg;
        msg.set_type(type);
        msg.set_rolecurallpayrmb(total);
        for (auto [amount, state] : states) {
            auto* entry = msg.add_rewardinfo();
            entry->set_reward_rmb(amount);
            entry->set_curstate(static_cast<PayRewardMsg::Reward_Type>(state));
        }
        return msg;
    };
    net.deliver(cscommon::MessageType::PayReward, payStates(PayRewardMsg::FIRST_PAY_INFO, {{6, 1}, {6, 2}}));
    net.deliver(cscommon::MessageType::PayReward,
                payStates(PayRewardMsg::ACCUMULATION_PAY_INFO, {{100, 1}, {300, 3}}));
    net.deliver(cscommon::MessageType::PayReward, payStates(PayRewardMsg::FIX_PAY_INFO, {}));
    net.deliver(cscommon::MessageType::PayReward, payStates(PayRewardMsg::ROLE_ALL_PAYRMB, {}, 120));
    // The time-limited group gets 500 and 40 where the permanent one has 100, 300 and 120, so a
    // value landing in the wrong group would show.
    net.deliver(cscommon::MessageType::PayReward,
                payStates(PayRewardMsg::TIME_LIMIT_ACCUMULATION_PAY_INFO, {{500, 1}}));
    net.deliver(cscommon::MessageType::PayReward, payStates(PayRewardMsg::ROLE_TIME_LIMIT_PAYRMB, {}, 40));
    EXPECT_EQ(ShouChongDataMgr::getInstance()->getState(), 2) << "the last entry's state stays";
    EXPECT_EQ(groups->getReardInfoByNum(100), 1);
    EXPECT_EQ(groups->getReardInfoByNum(300), 3) << "stored as sent";
    // An amount never reported answers 0.
    EXPECT_EQ(groups->getReardInfoByNum(980), 0);
    EXPECT_EQ(groups->getPayNum(), 120);
    EXPECT_EQ(groups->getPayNum_timeLimit(), 40);
    // State 1 is the one that can be claimed, and a single tier in that state is enough.
    EXPECT_TRUE(groups->isCanReceiveReward_payTimeLimit());
    // The permanent group does hold a state for 100; the time-limited one must not see it.
    EXPECT_EQ(groups->getRewardState_payTimeLimit(100), 0);

    struct ConsumeCase {
        RealMoneyConsumeRewardMsg::Type type;
        RealMoneyConsumeRewardMsg::ConsumeRewardType reward;
        int total;
    };
    // The first two cases use different message types and are handled alike, as the reward kind
    // alone selects the group. The third has no kind, so its 999 must turn up in neither total.
    for (const ConsumeCase c : {ConsumeCase{RealMoneyConsumeRewardMsg::GET_ACCUMULATION_CONSUME_REWARD_STATE,
                                            RealMoneyConsumeRewardMsg::c_PERMANENT, 250},
                                ConsumeCase{RealMoneyConsumeRewardMsg::ACCUMULATION_CONSUME_STATE_CHANG,
                                            RealMoneyConsumeRewardMsg::c_TIME_LIMIT, 70},
                                ConsumeCase{RealMoneyConsumeRewardMsg::ACCUMULATION_CONSUME_STATE_CHANG,
                                            RealMoneyConsumeRewardMsg::c_NIL, 999}}) {
        RealMoneyConsumeRewardMsg msg;
        msg.set_type(c.type);
        msg.set_rewardtype(c.reward);
        msg.set_allconsumerealmoneynum(c.total);
        auto* entry = msg.add_rewardstateinfo();
        entry->set_reward_rmb(200);
        entry->set_curstate(RealMoneyConsumeRewardMsg::BE_GET);
        net.deliver(cscommon::MessageType::RealMoneyConsumeReward, msg);
    }
    EXPECT_EQ(groups->getConsumeNum(), 250);
    EXPECT_EQ(groups->getConsumeNum_timeLimit(), 70);
    EXPECT_TRUE(groups->isCanReceiveReward_consume());
    // BE_GET is stored as 1, the same number that marks a claimable pay tier.
    EXPECT_EQ(groups->getRewardState_consumeTimeLimit(200), 1);

    RMBGiftMsg daily;
    daily.set_type(RMBGiftMsg::RMB_GIFT_INFO);
    auto* gift = daily.add_giftstateinfo();
    gift->set_giftrmb(6);
    gift->set_giftstate(RMBGiftMsg::ST_NOGET);
    net.deliver(cscommon::MessageType::RmbGift, daily);
    EXPECT_EQ(RiChongDataMgr::getInstance()->getReardInfoByNum(6), 1);
    // Six pay replies, two consumption replies and one daily reply make 9.
    EXPECT_EQ(events.count(DataChange::WelfareChanged), 9)
        << "the consumption reply of no kind posts nothing";

    // A broken consumption frame is taken and dropped.
    net.deliverRaw(cscommon::MessageType::RealMoneyConsumeReward, "\xff\xff\xff");
    EXPECT_EQ(events.count(DataChange::WelfareChanged), 9);
}

TEST_F(WelfareTest, GrantRepliesPostTheirOwnEvent) {
    struct Case {
        PayRewardMsg::Type type;
        DataChange event;
    };
    for (const Case c : {Case{PayRewardMsg::GET_FIRST_PAY_REWARD, DataChange::FirstPayRewardGranted},
                         Case{PayRewardMsg::GET_ACCUMULATION_REWARD, DataChange::AccumulatedPayRewardGranted},
                         Case{PayRewardMsg::GET_FIX_PAY_REWARD, DataChange::FixedPayRewardGranted},
                         Case{PayRewardMsg::GET_TIME_LIMIT_ACCUMULATION_PAY_REWARD,
                              DataChange::TimeLimitedPayRewardGranted}}) {
        // A new counter for each round, so that the counts start at 0. WelfareChanged is watched
        // as well, to show that a grant does not pass for a change of state.
        EventCounter events{c.event, DataChange::WelfareChanged};
        PayRewardMsg msg;
        msg.set_type(c.type);
        msg.add_goodsinfo()->set_goodsuid(424242); // nothing held: left out, the event still comes
        net.deliver(cscommon::MessageType::PayReward, msg);
        EXPECT_EQ(events.count(c.event), 1) << c.type;
        EXPECT_EQ(events.count(DataChange::WelfareChanged), 0);
    }
    // For consumption the message type is the same each time, and the reward kind picks the event.
    // With c_NIL neither of the two may come.
    for (const auto reward : {RealMoneyConsumeRewardMsg::c_PERMANENT, RealMoneyConsumeRewardMsg::c_TIME_LIMIT,
                              RealMoneyConsumeRewardMsg::c_NIL}) {
        EventCounter events{DataChange::ConsumeRewardGranted, DataChange::TimeLimitedConsumeRewardGranted};
        RealMoneyConsumeRewardMsg msg;
        msg.set_type(RealMoneyConsumeRewardMsg::GET_CONSUME_REWARD);
        msg.set_rewardtype(reward);
        net.deliver(cscommon::MessageType::RealMoneyConsumeReward, msg);
        // The comparison gives 1 for the matching kind and 0 for the others, so one line covers
        // every round.
        EXPECT_EQ(events.count(DataChange::ConsumeRewardGranted),
                  reward == RealMoneyConsumeRewardMsg::c_PERMANENT);
        EXPECT_EQ(events.count(DataChange::TimeLimitedConsumeRewardGranted),
                  reward == RealMoneyConsumeRewardMsg::c_TIME_LIMIT);
    }
    EventCounter daily{DataChange::DailyGiftGranted};
    RMBGiftMsg gift;
    gift.set_type(RMBGiftMsg::RMB_GOODS_GIFT);
    net.deliver(cscommon::MessageType::RmbGift, gift);
    EXPECT_EQ(daily.count(DataChange::DailyGiftGranted), 1);
}

TEST_F(WelfareTest, GrantedGoodsTakeCopperFirstAndTheFirstOfAKey) {
    PayRewardMsg msg;
    auto add = [&](int copper, int ingots) {
        auto* entry = msg.add_goodsinfo();
        entry->set_gamemoney(copper);
        entry->set_realmoney(ingots);
    };
    // An entry with copper is read as copper only, so its 20 ingots are dropped. The second
    // entry's 300 gives way to the 500 already stored, and the third, without copper, brings the
    // 40 ingots.
    add(500, 20);
    add(300, 0);
    add(0, 40);
    EXPECT_EQ(welfare::grantedGoods(msg.goodsinfo(), true),
              (std::map<std::string, int>{{"gameMoney", 500}, {"realMoney", 40}}));
}

TEST_F(WelfareTest, RequestsCarryTheirTypeNumbersAndFields) {
    auto* fuli = FuLiDataInteract::getInstance();
    fuli->requestShouChongInfo();
    fuli->requestLeiChongInfo();
    fuli->requestDingChongInfo();
    fuli->requestLeiChongTotal_timeLimit();
    fuli->sendLeiChongGet(300);
    fuli->sendConsume_timeLimitGet(200);
    fuli->requestConsumeRewardState();
    RiChongDataInteract::getInstance()->sendGoodsGet(6);
    // More messages than calls: the first five calls give seven pay messages between them,
    // followed by the claim, the state request and the daily gift.
    ASSERT_EQ(net.sent.size(), 10u);
    // Written as numbers and not as enum names, so that renumbering the protocol would fail here.
    // The order counts too, as each entry is compared with the message at the same place.
    const std::vector<int> payTypes = {1, 2, 4, 3, 8, 10, 6};
    for (std::size_t i = 0; i < payTypes.size(); ++i) {
        EXPECT_EQ(net.sent[i].type, cscommon::MessageType::PayReward);
        EXPECT_EQ(net.sent[i].as<PayRewardMsg>().type(), payTypes[i]) << i;
    }
    // The claim for 300 is the last of the pay messages and has to name its tier.
    EXPECT_EQ(net.sent[6].as<PayRewardMsg>().rmbnum(), 300);
    const auto claim = net.sent[7].as<RealMoneyConsumeRewardMsg>();
    EXPECT_EQ(net.sent[7].type, cscommon::MessageType::RealMoneyConsumeReward);
    EXPECT_EQ(claim.type(), RealMoneyConsumeRewardMsg::GET_CONSUME_REWARD);
    EXPECT_EQ(claim.rewardtype(), RealMoneyConsumeRewardMsg::c_TIME_LIMIT);
    EXPECT_EQ(claim.rmbnum(), 200);
    // The state request asks for the permanent kind, whereas the claim just before it carried the
    // time-limited one.
    EXPECT_EQ(net.sent[8].as<RealMoneyConsumeRewardMsg>().rewardtype(),
              RealMoneyConsumeRewardMsg::c_PERMANENT);
    EXPECT_EQ(net.sent[9].type, cscommon::MessageType::RmbGift);
    EXPECT_EQ(net.sent[9].as<RMBGiftMsg>().rmbnum(), 6);
}

// Uses the real request path of a sandbox world, so the tiers come from the server's own tables;
// sizes are checked loosely except for the first payment, which has a single entry.
TEST(WelfareSandbox, FirstRequestsListEveryTierUnreached) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "ganning", "Gan Ning");
    ASSERT_TRUE(player.ok);
    PayRewardMsg ask;
    ask.set_type(PayRewardMsg_Type_ACCUMULATION_PAY_INFO);
    const auto tiers = player.ask(cscommon::MessageType::PayReward, ask);
    // Has to be an ASSERT, because the next line reads entry 0.
    ASSERT_GT(tiers.rewardinfo_size(), 0);
    EXPECT_EQ(tiers.rewardinfo(0).curstate(), PayRewardMsg_Reward_Type_Nil);
    // The same message is sent again with only its type changed.
    ask.set_type(PayRewardMsg_Type_FIRST_PAY_INFO);
    EXPECT_EQ(player.ask(cscommon::MessageType::PayReward, ask).rewardinfo_size(), 1);

    RealMoneyConsumeRewardMsg consume;
    // Only the reward kind is set and the type keeps its default. The reply must name the same
    // kind, as a client tells the two groups apart by it.
    consume.set_rewardtype(RealMoneyConsumeRewardMsg_ConsumeRewardType_c_TIME_LIMIT);
    const auto states = player.ask(cscommon::MessageType::RealMoneyConsumeReward, consume);
    EXPECT_EQ(states.rewardtype(), RealMoneyConsumeRewardMsg_ConsumeRewardType_c_TIME_LIMIT);
    EXPECT_GT(states.rewardstateinfo_size(), 0);

    RMBGiftMsg daily;
    daily.set_type(RMBGiftMsg_Type_RMB_GIFT_INFO);
    EXPECT_GT(player.ask(cscommon::MessageType::RmbGift, daily).giftstateinfo_size(), 0);
}

} // namespace
