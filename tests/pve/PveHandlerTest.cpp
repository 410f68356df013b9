/*
 * Checks the client side of the campaign without a server. Requests are read back from the frames
 * NetCapture holds, and replies are pushed in with net.deliver, after which the tests look at the
 * battle statistics, the score record, the user info and the posted DataChange events. The
 * handler, the statistics and the score record are singletons, so the fixture creates the handler
 * before a test and destroys all three after it. The two bandit tests at the end need no fixture:
 * they call static helpers and read a config from in-memory XML.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "battle/stats/PveBattleStatistics.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/home/GuidesCfg.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/CardJFDataInteract.h"
#include "features/pve/JFDataInteract.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/PveDataInteract.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"

namespace {

using cscommon::MessageType;

class PveHandler : public ::testing::Test {
protected:
    // Some tests, such as the one for begin and reset replies, never call pve() themselves, so
    // creating the instance here is what puts a handler in place before their first frame is
    // delivered.
    void SetUp() override { PveDataInteract::getInstance(); }
    // State kept in the singletons would reach the next test otherwise. The battle score of -1
    // expected further down, for example, needs statistics that no earlier test has written to.
    void TearDown() override {
        PveDataInteract::destroy();
        PveBattleStatistics::destroy();
        PveScoreRecord::destroy();
        userInfo().cleanup();
    }
    // No retcode is set here, and the handler takes such a reply as success; tests of a refusal
    // set PveRetCode_ERROR themselves.
    static PveMsg reply(PveMsg::Type type) {
        PveMsg msg;
        msg.set_type(type);
        return msg;
    }
    PveDataInteract& pve() { return *PveDataInteract::getInstance(); }
    // As a member it is built before SetUp and destroyed after TearDown, so the capture is in
    // place for the whole life of the handler.
    NetCapture net;
};

TEST_F(PveHandler, RequestsCarryTheirFields) {
    pve().sendPveBeginMsg(2, 5);
    pve().sendPveWinMsg(3, {{1, 40}, {2, 55}}, 0.75f, 1, true);
    pve().sendCardFightingWinMsg(1, 2, false);
    pve().sendPveTieMsg({2, {4001, 4003}});
    pve().sendSweep(1, 4, 1);
    pve().sendResetMission(1, 4);
    // The six calls must give six frames in the order of the calls. This stops the test on a wrong
    // count, because the lines below index the list directly.
    ASSERT_EQ(net.sent.size(), 6u);
    for (const auto& frame : net.sent)
        EXPECT_EQ(frame.type, MessageType::Pve);

    const PveMsg begin = net.sent[0].as<PveMsg>();
    EXPECT_EQ(begin.type(), PveMsg::BEGIN);
    EXPECT_EQ(std::pair(begin.chapter(), begin.mission()), std::pair(2, 5));
    const PveMsg win = net.sent[1].as<PveMsg>();
    EXPECT_EQ(win.fight_rslt(), PveMsg::WIN);
    EXPECT_EQ(win.pickcnt(), 3);
    ASSERT_EQ(win.wininfo().scenes_size(), 2);
    // Scenes keep their order, so index 1 is the pair {2, 55}, and the second number of a pair
    // travels as the time.
    EXPECT_EQ(win.wininfo().scenes(1).time(), 55);
    EXPECT_FLOAT_EQ(win.hpleftpercent(), 0.75f);
    EXPECT_TRUE(win.ischuiqimode());
    // A card win is told apart by iscardfight and names no stage, so chapter reads 0. The first
    // argument arrives as cardfightdieheroval.
    const PveMsg card = net.sent[2].as<PveMsg>();
    EXPECT_TRUE(card.iscardfight());
    EXPECT_EQ(card.cardfightdieheroval(), 1);
    EXPECT_EQ(card.chapter(), 0);
    // A tie is sent as a loss: the result is LOSE, and the index and the enemy ids go into
    // loseinfo in the order given.
    const PveMsg tie = net.sent[3].as<PveMsg>();
    EXPECT_EQ(tie.fight_rslt(), PveMsg::LOSE);
    EXPECT_EQ(tie.loseinfo().idx(), 2);
    EXPECT_EQ(std::vector<int>(tie.loseinfo().enemys().begin(), tie.loseinfo().enemys().end()),
              (std::vector<int>{4001, 4003}));
    EXPECT_EQ(net.sent[4].as<PveMsg>().type(), PveMsg::FAST_WIN);
    EXPECT_EQ(net.sent[4].as<PveMsg>().fastwinnum(), 1);
    EXPECT_EQ(net.sent[5].as<PveMsg>().type(), PveMsg::RESET);
}

TEST_F(PveHandler, BeginAndResetRepliesPostTheirOutcome) {
    // Events are counted from the moment this object exists, so it has to be built before the
    // first delivery.
    EventCounter events({DataChange::PveBeginAccepted, DataChange::PveBeginRefused,
                         DataChange::PveResetAccepted, DataChange::PveResetRefused,
                         DataChange::PveScoresReceived});
    PveMsg ok = reply(PveMsg::BEGIN);
    ok.set_cardpktime(4);
    net.deliver(MessageType::Pve, ok);
    PveMsg refused = reply(PveMsg::BEGIN);
    refused.set_retcode(PveMsg::PveRetCode_ERROR);
    net.deliver(MessageType::Pve, refused);
    EXPECT_EQ(events.count(DataChange::PveBeginAccepted), 1);
    EXPECT_EQ(events.count(DataChange::PveBeginRefused), 1);
    // Read after the refusal too: that reply carries no cardpktime, and the 4 from the accepted
    // one is still there.
    EXPECT_EQ(userInfo().cardPkTime, 4);

    PveMsg reset = reply(PveMsg::RESET);
    auto* times = reset.add_fighttimesinfo();
    // A stage number is chapter * 100 + mission, so 1203 is chapter 12, mission 3, and the record
    // is asked for (12, 3) below.
    times->set_stage(1203);
    times->set_fighttimes(0);
    times->set_resettimes(2);
    net.deliver(MessageType::Pve, reset);
    EXPECT_EQ(events.count(DataChange::PveResetAccepted), 1);
    // An accepted reset also brings new fight counts, so it posts the scores event besides its
    // own. The refusal below leaves this count at 1.
    EXPECT_EQ(events.count(DataChange::PveScoresReceived), 1);
    EXPECT_EQ(PveScoreRecord::getInstance()->getResetTimes(12, 3), 2);
    PveMsg no = reply(PveMsg::RESET);
    no.set_retcode(PveMsg::PveRetCode_ERROR);
    net.deliver(MessageType::Pve, no);
    EXPECT_EQ(events.count(DataChange::PveResetRefused), 1);
    EXPECT_EQ(events.count(DataChange::PveScoresReceived), 1);
}

TEST_F(PveHandler, ScoresOnlyRiseAndOneEntryForTheCurrentStageIsTheBattleScore) {
    PveBattleStatistics::getInstance()->setCurMissionIdx(1, 2);
    // The lambda captures nothing; it can call reply because that helper is static.
    auto scores = [](std::initializer_list<std::tuple<int, int, int>> entries) {
        PveMsg msg = reply(PveMsg::ScoreInfo);
        for (auto [c, m, s] : entries) {
            auto* e = msg.add_allscore();
            e->set_chapter(c);
            e->set_mission(m);
            e->set_score(s);
        }
        return msg;
    };
    net.deliver(MessageType::Pve, scores({{1, 1, 2}, {1, 2, 3}}));
    EXPECT_EQ(PveBattleStatistics::getInstance()->getScore(), -1); // two entries never set it
    net.deliver(MessageType::Pve, scores({{1, 1, 1}}));
    // The list just delivered reports 1 for stage 1-1, which is below the 2 already kept, so the
    // record does not move.
    EXPECT_EQ(PveScoreRecord::getInstance()->getScoreFromMem(1, 1), 2);
    net.deliver(MessageType::Pve, scores({{1, 2, 3}}));
    EXPECT_EQ(PveBattleStatistics::getInstance()->getScore(), 3);

    // Built only now, so the three score lists above are not counted and the expected 1 comes from
    // the FIGHT_TIMES reply alone.
    EventCounter events({DataChange::PveScoresReceived});
    net.deliver(MessageType::Pve, reply(PveMsg::FIGHT_TIMES));
    EXPECT_EQ(events.count(DataChange::PveScoresReceived), 1); // an empty list is news too
}

// A listener of PveResultReceived reads the reward from the statistics, so it must be stored
// before the event is posted. That is why the copper is checked inside the callback and not after
// the delivery.
TEST_F(PveHandler, EndStoresTheRewardThenAnnouncesIt) {
    std::vector<int> order;
    DataChangeNotification::getInstance()->registe(DataChange::PveResultReceived, this, [&] {
        order.push_back(1);
        EXPECT_EQ(PveBattleStatistics::getInstance()->getBattleGain().copper, 90);
    });
    DataChangeNotification::getInstance()->registe(DataChange::PveGainsReceived, this,
                                                   [&] { order.push_back(2); });
    PveMsg end = reply(PveMsg::END);
    end.mutable_giftsinfo()->set_money(90);
    end.mutable_giftsinfo()->set_starlevel(2);
    net.deliver(MessageType::Pve, end);
    // The callbacks hold a reference to the local order, so they must be gone before this test
    // body returns. Both were registered under the key this.
    DataChangeNotification::getInstance()->unregiste(this);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(PveBattleStatistics::getInstance()->getBattleGain().starLevel, 2);
}

// A stage of the first chapter won during the tutorial settles or brings on the guides of the next steps;
// a lost stage, another chapter or a finished tutorial leave them alone.
TEST_F(PveHandler, WonFirstChapterStagesMoveTheTutorialOn) {
    testsupport::MemoryFiles files{{"g.xml", R"(<g><a index="340" priority="1"/><a index="363" priority="2"/>
        <a index="660" priority="3"/></g>)"}};
    GuidesCfg::destroy(); // exactly the guides above
    ASSERT_TRUE(GuidesCfg::getInstance()->initWithXMLFile(files, "g.xml"));
    // The stars go into the END reply, 0 standing for a lost stage. Guides in reported are the ids
    // expected in Guide frames to the server; those in queued are what GuidesMgr should hand out
    // afterwards, in that order.
    struct Case {
        int chapter, mission, stars;
        bool tutorialOver;
        std::vector<int> reported, queued;
    };
    // Stage 1-4 won with two stars queues 340 and then 363, while the same stage with 0 stars does
    // nothing. Stage 1-5 does both things at once: it reports 363 and queues 660.
    const Case cases[] = {
        {1, 2, 1, false, {261}, {}}, {1, 3, 3, false, {263}, {}},    {1, 4, 2, false, {}, {340, 363}},
        {1, 4, 0, false, {}, {}},    {1, 5, 1, false, {363}, {660}}, {1, 2, 3, true, {}, {}},
        {2, 2, 3, false, {}, {}},    {1, 6, 3, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stage " << c.chapter << "-" << c.mission << ", stars " << c.stars);
        // Each case needs a new manager, its own tutorial flag and an empty frame list, or the
        // guides 340 and 363 queued by one case would show up in the next.
        GuidesMgr::destroy();
        NoviceGuide::_guideOver = c.tutorialOver;
        net.sent.clear();
        // The END reply built below names no stage, so the handler has to take it from the current
        // mission set here.
        PveBattleStatistics::getInstance()->setCurMissionIdx(c.chapter, c.mission);
        PveMsg end = reply(PveMsg::END);
        end.mutable_giftsinfo()->set_starlevel(c.stars);
        net.deliver(MessageType::Pve, end);
        std::vector<int> reported;
        for (const auto& frame : net.sent)
            if (frame.type == MessageType::Guide) {
                const GuideMsg guide = frame.as<GuideMsg>();
                // A Guide frame can hold several ids, so the ids of all frames are joined in
                // sending order.
                reported.insert(reported.end(), guide.guideid().begin(), guide.guideid().end());
            }
        EXPECT_EQ(reported, c.reported);
        std::vector<int> queued;
        for (int next = GuidesMgr::getInstance()->getNextGuideIndex(); next != -1;
             next = GuidesMgr::getInstance()->getNextGuideIndex()) {
            queued.push_back(next);
            // Marking a guide as played is what lets the next call move on to the one after it; -1
            // ends the loop when none is left.
            GuidesMgr::getInstance()->addGuideIdxPlayed(next);
        }
        EXPECT_EQ(queued, c.queued);
    }
    // The fixture's TearDown does not touch the guide singletons, and the config still holds this
    // test's three guides.
    GuidesMgr::destroy();
    GuidesInteract::destroy();
    GuidesCfg::destroy();
}

TEST_F(PveHandler, AFrameThatDoesNotParseChangesNothing) {
    EventCounter events({DataChange::PveBeginAccepted, DataChange::PveResultReceived});
    // In each 0xff byte the varint continuation bit is set and no byte follows the third, so
    // protobuf cannot finish reading the first tag and the parse fails.
    net.deliverRaw(MessageType::Pve, std::string("\xff\xff\xff", 3));
    EXPECT_EQ(events.count(DataChange::PveBeginAccepted), 0);
    EXPECT_EQ(events.count(DataChange::PveResultReceived), 0);
}

TEST(BanditHandlers, TriesUnpackAndCardRewardsKeepEquipmentFirst) {
    // 131073 is 2 * 65536 + 1: the high 16 bits come out first and the low 16 bits second.
    EXPECT_EQ(JFDataInteract::unpackTimes(131073), std::pair(2, 1));
    EXPECT_EQ(CardJFDataInteract::recordOf(30, 2), std::pair(4, 3));

    Card_JiaofeiMsg end;
    end.set_type(Card_JiaofeiMsg::END);
    for (int uid : {1, 2, 3, 4, 5}) {
        auto* gift = end.add_giftsinfo();
        gift->set_goodsuid(uid);
        gift->set_goodsnum(1);
    }
    // uid 2 is equipment of type 0 and uid 3 of type 3; the others are materials.
    const PveBattleGain gain = CardJFDataInteract::gainOfEnd(end, [](int uid) -> std::optional<int> {
        if (uid == 2) return 0;
        if (uid == 3) return 3;
        return std::nullopt;
    });
    std::vector<std::pair<int, int>> kept;
    for (const auto& [key, item] : gain.goods)
        kept.emplace_back(key, item.first);
    // The keys fit list position minus 100 times the equipment type: uid 3 stands at position 2
    // with type 3, giving 2 - 300 = -298, and uid 2 gets 1 - 0 = 1. The map sorts by key, so uid 3
    // comes first. Four gifts are kept, and uid 5 at the last position falls away.
    EXPECT_EQ(kept, (std::vector<std::pair<int, int>>{{-298, 3}, {0, 1}, {1, 2}, {3, 4}}));
}

TEST(BanditConfig, ReadsTheStarterFileAndAnswersNeutrallyForTheUnknown) {
    testsupport::MemoryFiles files;
    files.files["jf.xml"] = R"(<j><openInfo><heiHuZhai string="Mondays"/></openInfo>
        <times><heiHuZhai value="3"/><qingLongShan value="2"/></times>
        <openWeek><day value="1" heiHuZhai="open" qingLongShan="closed"/><day value="1" heiHuZhai="closed" qingLongShan="open"/>
                  <day value="2" heiHuZhai="open"/></openWeek>
        <config>
          <stage type="heiHu" stage="1" playerLv="8" xueRenew="0.2"><enemy hurt="0.1" crit="0.05"/>
            <mission easy="a.xml" hard="b.xml" crazy="c.xml"/><diaoLuos><g id="cl_x" gaiLv="50"/></diaoLuos></stage>
          <stage type="qingLongShan" stage="1" playerLv="10" xueRenew="0"><enemy hurt="0.2"/>
            <mission easy="d.xml" hard="e.xml" crazy="f.xml"/></stage>
          <stage type="heiHu" stage="2" playerLv="9" xueRenew="0"><enemy hurt="0.3"/></stage>
        </config></j>)";
    files.files["broken.xml"] = R"(<j><openWeek/></j>)";
    JFModelBaseConfig cfg;
    ASSERT_TRUE(cfg.initWithXml(files, "jf.xml"));
    // The first argument of these getters is the line: 0 is heiHu, 1 is qingLongShan.
    EXPECT_EQ(cfg.getOpenInfo(0), "Mondays");
    EXPECT_EQ(cfg.getTimes(1), 2);
    EXPECT_TRUE(cfg.isOpen(0, 1)); // the first entry of a day wins
    EXPECT_FALSE(cfg.isOpen(1, 1));
    EXPECT_FALSE(cfg.isOpen(0, 2)); // a day missing a line is skipped
    EXPECT_FALSE(cfg.isOpen(0, 5));
    EXPECT_EQ(cfg.getLevelLimit(1, 1), 10); // any type but "heiHu" is the second line
    EXPECT_EQ(cfg.getLevelLimit(0, 2), -1); // a stage without its files is skipped
    EXPECT_FLOAT_EQ(cfg.getDamageBonusChage(0, 1), 0.1f);
    // The last argument is the difficulty counted from 0 in the order easy, hard, crazy, so 1
    // picks b.xml and 3 lies past the end and gives an empty name.
    EXPECT_EQ(cfg.getMissionFileName(0, 1, 1), "jiaofei/b.xml");
    EXPECT_EQ(cfg.getMissionFileName(0, 1, 3), "");
    // An unknown line still gets the folder prefix, so a caller cannot rely on an empty string to
    // notice a stage that does not exist.
    EXPECT_EQ(cfg.getMissionFileName(5, 1, 1), "jiaofei/");
    ASSERT_NE(cfg.getMissionBaseInfo(0, 1), nullptr);
    // The drop in the file has just an id and a gaiLv of 50, so the 1 is filled in by the reader.
    EXPECT_EQ(cfg.getMissionBaseInfo(0, 1)->drops.at(0).value, 1);
    cfg.setCurTollgateInfo(1, 2, 1);
    EXPECT_EQ(cfg.getCurSequence(), 1);
    JFModelBaseConfig broken;
    // Single bad entries are skipped, as shown above, but a file with an empty openWeek and no
    // other section is refused as a whole.
    EXPECT_FALSE(broken.initWithXml(files, "broken.xml"));
}

} // namespace
