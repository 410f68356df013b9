/*
 * Checks the training trips: the gain table, the running totals a trip earns while its time counts
 * down, and the requests that begin and end it. A server reply fills LiLianDataManager through
 * LiLianDataInteract; after that each call of updateLiLianingLeftTime_allChapter takes one second
 * off, and the gains are worked out from the time gone, the building's level and the point of the
 * last collection. Time gone is the longest trip, 7200 here, less the time left. All managers are
 * shared singletons, which the fixture destroys after each test.
 */
#include <gtest/gtest.h>

#include "core/PveScoreRecord.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/trip/LiLianCfg.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/home/GuidesMgr.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

using cscommon::MessageType;

class TrainingTripTest : public ::testing::Test {
protected:
    // The table is irregular on purpose: rows out of order, level 1 given twice, and level 3
    // without its copper.
    void SetUp() override {
        files.files["t.xml"] = R"(<r><TimeDuration duration="5"/><Gain>
            <Grade lv="2" gain="50" gainCopper="70"/><Grade lv="1" gain="40" gainCopper="60"/>
            <Grade lv="1" gain="999" gainCopper="999"/><Grade lv="3" gain="80"/></Gain></r>)";
        ASSERT_TRUE(LiLianCfg::getInstance()->initDataWithXML(files, "t.xml"));
        LiLianDataManager::getInstance()->init();
        ASSERT_TRUE(LiLianDataInteract::getInstance()->init());
        // A static flag that outlives the test, so TearDown sets it back to false.
        NoviceGuide::_guideOver = true;
        // The trips' buildings exist once stage 1-5 is won.
        PveScoreRecord::getInstance()->setMissionState(1, 5, 3);
    }
    void TearDown() override {
        LiLianDataInteract::destroy();
        LiLianDataManager::destroy();
        LiLianCfg::destroy();
        DisBuildMgr::destroy();
        PveScoreRecord::destroy();
        NoviceGuide::_guideOver = false;
    }
    // Builds a report with one building and one trip at stage 305, that is chapter 3, mission 5.
    // Building level 2 selects the row with 50 experience and 70 copper per step. `leftTime` fixes
    // how long the trip has run, and `preGain` the time up to which gains were already collected.
    static ExperienceMsg trips(int leftTime, int preGain,
                               std::initializer_list<std::tuple<int, int, const char*>> events) {
        ExperienceMsg msg;
        msg.set_type(ExperienceMsg::EXP_ALL_BUILD_CFGiNFO);
        msg.set_maxexperiencetime(7200);
        auto* building = msg.add_allbuildbaseinfo();
        building->set_satae(305);
        building->set_buildlevel(2);
        auto* trip = msg.add_expinfo();
        trip->set_satae(305);
        trip->set_islilianing(true);
        trip->set_herouid(9);
        trip->set_lefttime(leftTime);
        trip->set_pregainduration(preGain);
        for (auto [duration, favour, goods] : events) {
            auto* event = trip->add_eventinfo();
            event->set_durationtime(duration);
            event->set_haogandu(favour);
            event->set_strgoodid(goods);
        }
        return msg;
    }
    testsupport::MemoryFiles files;
    NetCapture net;
};

TEST_F(TrainingTripTest, TheTableKeepsFirstRowsAndFallsBackToTheLowestLevel) {
    auto* cfg = LiLianCfg::getInstance();
    EXPECT_EQ(cfg->getDuration(), 5);
    // An hour holds 60 / 5 = 12 steps of five minutes.
    EXPECT_EQ(cfg->getGainCopperTimes(), 12);
    // The first row of a level counts, so the later 999 is ignored. Levels without a valid row, 3
    // and 7 here, fall back to level 1.
    EXPECT_EQ(cfg->getGainByLv(1), 40);
    EXPECT_EQ(cfg->getGainByLv(3), 40); // lacking its copper, level 3 was skipped
    EXPECT_EQ(cfg->getGainCopperByLv(7), 60);
    EXPECT_EQ(LiLianDataManager::switchToTimeModel(3725), "01:02:05");
    // A stage number is chapter * 100 + mission, so 1205 splits into 12 and 5.
    EXPECT_EQ(LiLianDataInteract::chapterOf(1205), 12);
    EXPECT_EQ(LiLianDataInteract::missionOf(1205), 5);
}

TEST_F(TrainingTripTest, GainsGrowByWholeStepsSinceTheLastCollection) {
    auto* store = LiLianDataManager::getInstance();
    EventCounter events{DataChange::TrainingTripBuildingsReceived};
    // With 6601 left, 599 seconds are gone: one tick short of a new step, so the tick below must
    // make the difference.
    net.deliver(MessageType::Experience,
                trips(6601, 0, {{599, 5, "dj_a"}, {600, 7, ""}, {601, 100, "dj_b"}}));
    EXPECT_EQ(events.count(DataChange::TrainingTripBuildingsReceived), 1);
    store->updateLiLianingLeftTime_allChapter(); // 6600 left: 600 s gone, 3 steps of a trip begun
    // A step counts from its beginning: 600 / 300 gives 2 complete steps, and the third has just
    // begun.
    EXPECT_EQ(store->getGainExp_chapter(3), 3 * 50);
    EXPECT_EQ(store->getGainCopper_chapter(3), 3 * 70);
    // Favour is 5 + 7. The second event has no goods, so the list holds only "dj_a".
    EXPECT_EQ(store->getHGD_chapter(3), 12); // the event at exactly 600 s counts, the one after does not
    EXPECT_EQ(store->getGainGoods_chapter(3), (std::vector<std::string>{"dj_a"}));

    // A collection at 650 s records 600; afterwards nothing accrues until 900 s.
    for (int i = 0; i < 50; ++i)
        store->updateLiLianingLeftTime_allChapter();
    // The order matters: the duration is recorded first, then made the new starting point, and
    // only then are the gains cleared. The recorded time is rounded down to a whole step, so the
    // 50 seconds beyond 600 are not lost.
    store->recordCurDuration_chapter(3);
    EXPECT_EQ(store->curDuration(), 600);
    store->updateLiLianPreDuration_chapter(3);
    store->clearExp_chapter(3);
    EXPECT_EQ(store->getGainExp_chapter(3), 0);
    // After 249 more ticks 899 seconds are gone and the step that began at 600 is already paid.
    // The next tick reaches 900 and earns exactly one step, 50.
    for (int i = 0; i < 249; ++i)
        store->updateLiLianingLeftTime_allChapter();
    EXPECT_EQ(store->getGainExp_chapter(3), 0);
    store->updateLiLianingLeftTime_allChapter();
    EXPECT_EQ(store->getGainExp_chapter(3), 50);

    // Chapter 8 has no trip; the answer is a record full of -1 and not a missing object.
    const LiLianData_Info none = store->getLiLianInfo_chapter(8);
    EXPECT_EQ(none.heroUid, -1);
    EXPECT_EQ(none.leftTime, -1);
}

// A trip told anew (after the device slept, or the connection came back) shows what it has earned by the
// new times at once, not what it had earned by the old ones until its next step.
TEST_F(TrainingTripTest, AReplyWithNewTimesShowsTheirGainsAtOnce) {
    auto* store = LiLianDataManager::getInstance();
    // 7000 left means 200 seconds gone, so only the first step has begun. The gain is there
    // without a tick.
    net.deliver(MessageType::Experience, trips(7000, 0, {}));
    EXPECT_EQ(store->getGainExp_chapter(3), 1 * 50);
    // Now 1800 seconds are gone: 6 complete steps and the seventh begun, which replace the earlier
    // single step and are not added to it. The event at 1800 counts from that very second.
    net.deliver(MessageType::Experience, trips(5400, 0, {{1800, 9, "dj_a"}}));
    EXPECT_EQ(store->getGainExp_chapter(3), 7 * 50);
    EXPECT_EQ(store->getHGD_chapter(3), 9);
    store->updateLiLianingLeftTime_allChapter(); // 5399 left: no new step, the gains stay
    EXPECT_EQ(store->getGainExp_chapter(3), 7 * 50);
}

TEST_F(TrainingTripTest, RequestsCarryTheStageAndTheGains) {
    // Chapter 2 and mission 5 are joined into stage 205, the reverse of chapterOf and missionOf.
    // In sendEndExp the experience comes before the copper.
    LiLianDataInteract::getInstance()->sendBeginLiLian(2, 5, 41);
    LiLianDataInteract::getInstance()->sendEndExp(2, 5, 300, 420);
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0].as<ExperienceMsg>().satae(), 205);
    EXPECT_EQ(net.sent[0].as<ExperienceMsg>().expherouid(), 41);
    const auto end = net.sent[1].as<ExperienceMsg>();
    EXPECT_EQ(end.type(), ExperienceMsg::EXP_END);
    EXPECT_EQ(end.heroexp(), 300);
    EXPECT_EQ(end.gamemoney(), 420);
}

TEST(TrainingTripSandbox, ANewLordHasNoBuildingYetAndNoTrip) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "traveller", "Traveller");
    ASSERT_TRUE(player.ok);
    ExperienceMsg ask;
    ask.set_type(ExperienceMsg::EXP_ALL_BUILD_CFGiNFO);
    const auto reply = player.ask(MessageType::Experience, ask);
    EXPECT_EQ(reply.allbuildbaseinfo_size(), 0) << "the buildings stand once their stages are won";
    EXPECT_EQ(reply.expinfo_size(), 0);
    // The longest trip time is sent even when there is no building to travel to.
    EXPECT_GT(reply.maxexperiencetime(), 0);
}

} // namespace
