// The sandbox's reward rules: tasks counted from what the lord does and claimed once, the two sign-in
// calendars signed a day at a time (a full backpack refuses a goods day until there is room), growth
// packages by level, welfare tiers reached by their totals, and gift codes.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "sandbox/features/rewards/TaskProgress.h"
#include "sandbox/features/rewards/WelfareProgress.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

constexpr std::int64_t kDay = 86400;
// 2026-12-10 08:00 UTC: a month of 31 days.
constexpr std::int64_t kMorning = 1796889600 + 8 * 3600;

// Each test runs against the small rule files written here, not the shipped ones, so every
// expected sum can be worked out from the figures in prepareAssets. Requests go through call(),
// which returns the frames of the answer; deeds are counted directly on the feature and their
// frames are fetched with drain().
class SandboxRewards : public sandboxtest::SandboxSession {
protected:
    SandboxRewards() : SandboxSession("kv-rewards") {}
    // The folders have to exist before the files are written: an ofstream makes no missing folder
    // and fails without a word, so a rule file would simply be absent.
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "config/task");
        fs::create_directories(assets / "config/sign");
        fs::create_directories(assets / "config/groupGift");
        fs::create_directories(assets / "config/role");
        // The starting figures of all sums below: 500 copper, 100 ingots and one dj_yao. Level 6
        // is chosen to lie between the growth packages of levels 5 and 10 and under the level 20
        // of task 2.
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="6" copper="500" ingots="100"><goods id="dj_yao" num="1"/></newRole>)";
        // Tasks 1 and 10 share the target pve but need 2 and 1 deeds, so one deed moves both and
        // finishes just the second. Task 12 has the level as its target, and its times is the
        // level to reach.
        std::ofstream(assets / "config/task/taskCfg.xml")
            << R"(<tasks><EveryDay>)"
               R"(<task id="1" title="Drill" desc="Win 2 stages." times="2" target="pve" reward="tongbi:300"/>)"
               R"(<task id="2" title="High" desc="Later." times="1" target="pve" level="20" reward="tongbi:1"/>)"
               R"(</EveryDay><onlyTimes>)"
               R"(<task id="10" title="First" desc="Win one." times="1" target="pve" reward="yuanbao:30,dj_yao:2"/>)"
               R"(<task id="12" title="Rising" desc="Level 10." times="10" target="level" reward="tili:5"/>)"
               R"(</onlyTimes></tasks>)";
        // The first novice day gives goods, which need room in the backpack, while the other days
        // give money. The monthly list names two days, yet the client is to receive an entry for
        // each day of the month.
        std::ofstream(assets / "config/sign/signCalendar.xml")
            << R"(<signCalendar><novice><day day="1" goodsId="dj_xuePing" num="2"/>)"
               R"(<day day="2" goodsId="gameMoney" num="1000"/></novice>)"
               R"(<monthly><day goodsId="gameMoney" num="50"/><day goodsId="realMoney" num="5"/></monthly>)"
               R"(</signCalendar>)";
        std::ofstream(assets / "config/groupGift/groupGift.xml")
            << R"(<g><package level="5" title="A"><gift goodsId="gameMoney" num="700"/></package>)"
               R"(<package level="10" title="B"><gift goodsId="realMoney" num="9"/></package></g>)";
        // The tiers lie around the totals used in the test: 100 paid reaches 60 but not 300, and
        // 45 spent reaches the 40 of the timed event but not the permanent 50. The end in 2099
        // keeps the event open on the test's clock.
        std::ofstream(assets / "config/role/payRewardCfginfo.xml")
            << R"(<payReward><firstPay><realMoney values="10"/></firstPay>)"
               R"(<payAccumulation><tier rmb="60" showImgStr="a.png"><gameMoney values="30"/></tier>)"
               R"(<tier rmb="300" showImgStr="b.png"><goods goodsId="dj_yao" value="3"/></tier></payAccumulation>)"
               R"(<Consumption><tier rmb="50" showImgStr="a.png"><realMoney values="7"/></tier></Consumption>)"
               R"(<timeLimit_consumption endTime_year="2099" endTime_month="1" endTime_day="1" endTime_hour="0" endTime_min="0"/>)"
               R"(<ConsumptionTimeLimit><tier rmb="40" showImgStr="a.png"><gameMoney values="9"/></tier></ConsumptionTimeLimit>)"
               R"(</payReward>)";
        std::ofstream(assets / "config/role/RMBEverdayBuyCfginfo.xml") << R"(<d/>)";
    }
    void prepareWorld(sandbox::World& w) override {
        // The clock reads the field at each call, so a test moves the world's time by changing now
        // and need not set the clock again.
        w.setClock([this] { return now; });
    }

    std::vector<sandboxtest::SentFrame> tasks() {
        TaskMsg msg;
        msg.set_type(TaskMsg_Type_INFO);
        return call(MessageType::Task, msg);
    }
    // Returns all frames the claim caused, goods and errors among them; the tests pick out the
    // types they want with ofType.
    std::vector<sandboxtest::SentFrame> claimTask(int id) {
        TaskMsg msg;
        msg.set_type(TaskMsg_Type_GAIN_REWARD);
        msg.set_taskid(id);
        return call(MessageType::Task, msg);
    }
    // The pointer leads into the list passed in, so it holds only while that list lives and is not
    // assigned anew. Null means the task was not sent, which is how a hidden task is recognised.
    const TaskMsg_TaskInfo* find(const TaskMsg& list, int id) {
        for (const auto& task : list.taskinfo())
            if (task.id() == id) return &task;
        return nullptr;
    }
    // Counts a deed without playing a stage. The change notices it causes stay queued until
    // drain() takes them.
    void count(const std::string& deed) {
        sandbox::Context ctx(*world, *session);
        sandbox::tasks::count(ctx, deed);
    }
    std::vector<sandboxtest::SentFrame> sign(SignMsg_SIGN_TYPE type, int day) {
        SignMsg msg;
        msg.set_type(SignMsg_Type_OP_SIGN);
        msg.set_signtype(type);
        msg.set_day(day);
        return call(MessageType::Sign, msg);
    }
    // The state (day, total) of one calendar in the last state message among the frames.
    static std::pair<int, int> stateOf(const std::vector<sandboxtest::SentFrame>& frames,
                                       SignMsg_SIGN_TYPE type) {
        // The pair (-1, -1) stands for a calendar that no frame mentioned, so a refused sign
        // cannot be taken for day 1 with total 0. A later state overwrites an earlier one.
        std::pair<int, int> found{-1, -1};
        for (const auto& frame : ofType(frames, MessageType::Sign)) {
            const SignMsg msg = frame.as<SignMsg>();
            for (const auto& state : msg.signstate())
                if (state.signtype() == type) found = {state.day(), state.totalsign()};
        }
        return found;
    }
    // Sums over the stored records of the account rather than the frames sent, so it shows what
    // the lord really owns, also when one id is spread over several stacks.
    int goodsCount(const std::string& id) {
        int n = 0;
        for (const auto& [uid, bytes] : account->goods) {
            const auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
            if (goods.id() == id) n += goods.num();
        }
        return n;
    }

    // A fresh fixture is built for each test, so a day added in one test does not carry over to
    // the next.
    std::int64_t now = kMorning;
};

TEST_F(SandboxRewards, TasksCountWhatTheLordDoesAndPayOnce) {
    TaskMsg list = ofType(tasks(), MessageType::Task)[0].as<TaskMsg>();
    ASSERT_NE(find(list, 1), nullptr);
    EXPECT_EQ(find(list, 2), nullptr); // above the lord's level
    EXPECT_EQ(find(list, 10)->tasktype(), TaskMsg_TASKTYPE_GROUP);
    EXPECT_EQ(find(list, 12)->curtimes(), 6); // the level milestone counts the level
    // Nothing has been won yet, so task 1 stands at 0 of 2 and the claim is refused.
    EXPECT_EQ(ofType(claimTask(1), MessageType::Error).size(), 1u);

    count("pve");
    count("pve");
    // The notices of the two deeds are thrown away here, so that they do not mix with the answers
    // looked at next.
    drain();
    list = ofType(tasks(), MessageType::Task).back().as<TaskMsg>();
    EXPECT_EQ(find(list, 1)->curtimes(), 2);
    EXPECT_EQ(find(list, 1)->state(), TaskMsg_STATE_COMPLETED);
    EXPECT_EQ(find(list, 10)->state(), TaskMsg_STATE_COMPLETED);

    auto frames = claimTask(10);
    const auto replies = ofType(frames, MessageType::Task);
    // Asserted rather than expected, since the lines below index both replies: first the answer to
    // the claim, then the notice with the task's new state.
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].as<TaskMsg>().type(), TaskMsg_Type_GAIN_REWARD);
    EXPECT_EQ(replies[1].as<TaskMsg>().type(), TaskMsg_Type_NOTICE_CHANGE);
    EXPECT_EQ(replies[1].as<TaskMsg>().taskinfo(0).state(), TaskMsg_STATE_ALERADY_GET);
    EXPECT_EQ(frames.front().type, MessageType::Goods); // the goods come before the answer
    // The reward yuanbao:30,dj_yao:2 on top of the start: 100 + 30 ingots, and 1 + 2 potions on
    // the next line.
    EXPECT_EQ(account->role.ingots, 130);
    EXPECT_EQ(goodsCount("dj_yao"), 3);
    EXPECT_EQ(ofType(claimTask(10), MessageType::Error).size(), 1u);
    // A second claim must not only be refused but also leave the ingots at 130.
    EXPECT_EQ(account->role.ingots, 130);

    // A new day: the daily task starts afresh, the milestone stays taken.
    now += kDay;
    list = ofType(tasks(), MessageType::Task)[0].as<TaskMsg>();
    EXPECT_EQ(find(list, 1)->curtimes(), 0);
    EXPECT_EQ(find(list, 10)->state(), TaskMsg_STATE_ALERADY_GET);
}

TEST_F(SandboxRewards, ADeedSendsTheChangedTasks) {
    sandbox::Context ctx(*world, *session);
    sandbox::tasks::count(ctx, "pve");
    const auto frames = ofType(drain(), MessageType::Task);
    // One deed changes two tasks, but they travel together in a single notice.
    ASSERT_EQ(frames.size(), 1u);
    const TaskMsg change = frames[0].as<TaskMsg>();
    EXPECT_EQ(change.type(), TaskMsg_Type_NOTICE_CHANGE);
    ASSERT_EQ(change.taskinfo_size(), 2); // the daily drill and the first-win milestone
    // A deed that no task has as its target changes nothing, and then no frame is sent at all, not
    // even an empty notice.
    sandbox::tasks::count(ctx, "unknownDeed");
    EXPECT_TRUE(drain().empty());
    // The level milestone is told when the level changed, once.
    account->role.level = 7;
    // An amount of 0 adds nothing: the milestone takes its count from the role's level, now 7. The
    // same call again finds 7 already told and stays silent.
    sandbox::tasks::count(ctx, "level", 0);
    const auto level = ofType(drain(), MessageType::Task);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].as<TaskMsg>().taskinfo(0).curtimes(), 7);
    sandbox::tasks::count(ctx, "level", 0);
    EXPECT_TRUE(drain().empty());
}

TEST_F(SandboxRewards, TheCalendarIsFollowedByItsStatesAndADayIsSignedOnce) {
    SignMsg info;
    info.set_type(SignMsg_Type_GET_SIGN_INFO);
    auto frames = call(MessageType::Sign, info);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].as<SignMsg>().type(), SignMsg_Type_GET_SIGN_INFO);
    // Two novice days plus one entry for each of December's 31 days, although the monthly rules
    // list just two.
    EXPECT_EQ(frames[0].as<SignMsg>().signinfo_size(), 2 + 31);
    EXPECT_EQ(frames[1].as<SignMsg>().type(), SignMsg_Type_GET_SIGN_STATE);
    // Day 1 although the date is well into December: the calendar's day is not the day of the
    // month.
    EXPECT_EQ(stateOf(frames, SignMsg_SIGN_TYPE_MONTH), std::make_pair(1, 0));
    EXPECT_EQ(stateOf(frames, SignMsg_SIGN_TYPE_DAY7), std::make_pair(1, 0));

    EXPECT_EQ(ofType(sign(SignMsg_SIGN_TYPE_MONTH, 2), MessageType::Error).size(), 1u); // not today's
    frames = sign(SignMsg_SIGN_TYPE_MONTH, 1);
    EXPECT_EQ(stateOf(frames, SignMsg_SIGN_TYPE_MONTH), std::make_pair(1, 1));
    // The first monthly day pays 50 copper on top of 500. The second attempt below is refused and
    // must leave the sum at 550.
    EXPECT_EQ(account->role.copper, 550);
    EXPECT_EQ(ofType(sign(SignMsg_SIGN_TYPE_MONTH, 1), MessageType::Error).size(), 1u);
    EXPECT_EQ(account->role.copper, 550);

    now += kDay;
    frames = call(MessageType::Sign, info);
    // The total is back at 0 although one day was signed before, so it tells whether the current
    // day is signed and is not a sum over the days.
    EXPECT_EQ(stateOf(frames, SignMsg_SIGN_TYPE_MONTH), std::make_pair(2, 0));
    sign(SignMsg_SIGN_TYPE_MONTH, 2);
    EXPECT_EQ(account->role.ingots, 105);
}

TEST_F(SandboxRewards, AFullBackpackRefusesAGoodsDayUntilThereIsRoom) {
    account->role.packCapacity = 1; // the one potion fills it
    auto frames = sign(SignMsg_SIGN_TYPE_DAY7, 1);
    ASSERT_EQ(ofType(frames, MessageType::Error).size(), 1u);
    EXPECT_EQ(goodsCount("dj_xuePing"), 0);
    account->role.packCapacity = 2;
    // The refusal did not use up the day: the same day 1 is accepted once a second slot is there.
    // Both dj_xuePing fit into that one slot.
    frames = sign(SignMsg_SIGN_TYPE_DAY7, 1);
    EXPECT_EQ(stateOf(frames, SignMsg_SIGN_TYPE_DAY7), std::make_pair(1, 1));
    EXPECT_EQ(goodsCount("dj_xuePing"), 2);
    // The novice calendar moves on one day per day of the clock.
    EXPECT_EQ(ofType(sign(SignMsg_SIGN_TYPE_DAY7, 2), MessageType::Error).size(), 1u);
    now += kDay;
    EXPECT_EQ(stateOf(sign(SignMsg_SIGN_TYPE_DAY7, 2), SignMsg_SIGN_TYPE_DAY7), std::make_pair(2, 1));
}

TEST_F(SandboxRewards, AGrowthPackageIsClaimedOnceItsLevelIsReached) {
    GroupGiftMsg claim;
    claim.set_type(GroupGiftMsg_Type_GetReward);
    claim.set_level(10);
    // The lord has level 6, so the package of level 10 is refused while that of level 5 is paid:
    // 500 + 700 = 1200 copper.
    EXPECT_EQ(ofType(call(MessageType::GroupGift, claim), MessageType::Error).size(), 1u);
    claim.set_level(5);
    const auto frames = call(MessageType::GroupGift, claim);
    ASSERT_EQ(ofType(frames, MessageType::GroupGift).size(), 1u);
    EXPECT_EQ(frames.back().as<GroupGiftMsg>().type(), GroupGiftMsg_Type_GetReward);
    EXPECT_EQ(account->role.copper, 1200);
    EXPECT_EQ(ofType(call(MessageType::GroupGift, claim), MessageType::Error).size(), 1u);

    GroupGiftMsg list;
    list.set_type(GroupGiftMsg_Type_GetGiftInfo);
    const auto reply =
        ofType(call(MessageType::GroupGift, list), MessageType::GroupGift)[0].as<GroupGiftMsg>();
    ASSERT_EQ(reply.groupinfo_size(), 2);
    // The package of level 5 comes first in the reply and can no longer be gained, since it was
    // claimed above.
    EXPECT_FALSE(reply.groupinfo(0).cangain());
}

TEST_F(SandboxRewards, WelfareTiersFollowTheTotalsAndPayWhatTheyGrant) {
    // The paid total is written straight into the account, as no purchase is made here; 100 lies
    // between the tiers of 60 and 300.
    account->setInt("welfare", "paid", 100);
    PayRewardMsg states;
    states.set_type(PayRewardMsg_Type_ACCUMULATION_PAY_INFO);
    auto reply = ofType(call(MessageType::PayReward, states), MessageType::PayReward)[0].as<PayRewardMsg>();
    ASSERT_EQ(reply.rewardinfo_size(), 2);
    EXPECT_EQ(reply.rewardinfo(0).curstate(), PayRewardMsg_Reward_Type_BE_GET);
    EXPECT_EQ(reply.rewardinfo(1).curstate(), PayRewardMsg_Reward_Type_Nil);

    PayRewardMsg claim;
    claim.set_type(PayRewardMsg_Type_GET_ACCUMULATION_REWARD);
    // A claim names its tier by the tier's rmb figure, not by its position in the list.
    claim.set_rmbnum(300);
    EXPECT_EQ(ofType(call(MessageType::PayReward, claim), MessageType::Error).size(), 1u);
    claim.set_rmbnum(60);
    auto frames = ofType(call(MessageType::PayReward, claim), MessageType::PayReward);
    // A paid claim is answered twice: the goods granted first, then the states, where the tier now
    // reads BE_OVER. The copper goes from 500 to 530.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].as<PayRewardMsg>().goodsinfo(0).gamemoney(), 30);
    EXPECT_EQ(frames[1].as<PayRewardMsg>().rewardinfo(0).curstate(), PayRewardMsg_Reward_Type_BE_OVER);
    EXPECT_EQ(account->role.copper, 530);

    // Ingots spent count for both consumption groups while the event runs.
    sandbox::welfare::spent(*account, *world, 45);
    RealMoneyConsumeRewardMsg consume;
    consume.set_type(RealMoneyConsumeRewardMsg_Type_GET_ACCUMULATION_CONSUME_REWARD_STATE);
    consume.set_rewardtype(RealMoneyConsumeRewardMsg_ConsumeRewardType_c_TIME_LIMIT);
    auto spent =
        ofType(call(MessageType::RealMoneyConsumeReward, consume), MessageType::RealMoneyConsumeReward);
    EXPECT_EQ(spent[0].as<RealMoneyConsumeRewardMsg>().allconsumerealmoneynum(), 45);
    EXPECT_EQ(spent[0].as<RealMoneyConsumeRewardMsg>().rewardstateinfo(0).curstate(),
              RealMoneyConsumeRewardMsg_Reward_Type_BE_GET);
    consume.set_rewardtype(RealMoneyConsumeRewardMsg_ConsumeRewardType_c_PERMANENT);
    spent = ofType(call(MessageType::RealMoneyConsumeReward, consume), MessageType::RealMoneyConsumeReward);
    EXPECT_EQ(spent[0].as<RealMoneyConsumeRewardMsg>().rewardstateinfo(0).curstate(),
              RealMoneyConsumeRewardMsg_Reward_Type_Nil);
}

TEST_F(SandboxRewards, AGiftCodeGrantsOnceAndAWrongOneIsRefused) {
    PlatformGiftMsg code;
    code.set_type(PlatformGiftMsg_Type_GET_PLATFORMGIFT);
    code.set_giftcdk("nonsense");
    EXPECT_EQ(ofType(call(MessageType::PlatformGift, code), MessageType::Error).size(), 1u);
    code.set_giftcdk("redcliff"); // codes are exact
    EXPECT_EQ(ofType(call(MessageType::PlatformGift, code), MessageType::Error).size(), 1u);
    code.set_giftcdk("REDCLIFF");
    const auto frames = call(MessageType::PlatformGift, code);
    ASSERT_EQ(ofType(frames, MessageType::PlatformGift).size(), 1u);
    EXPECT_EQ(frames.back().as<PlatformGiftMsg>().goodsinfo(0).realmoney(), 100);
    // The code's 100 ingots come on top of the starting 100; using the code again is refused and
    // leaves 200.
    EXPECT_EQ(account->role.ingots, 200);
    EXPECT_EQ(ofType(call(MessageType::PlatformGift, code), MessageType::Error).size(), 1u);
    EXPECT_EQ(account->role.ingots, 200);
}

} // namespace
