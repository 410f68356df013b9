/*
 * Checks explorations from their stored timelines up to the messages that fill them. A timeline
 * maps seconds since its begin to events, and the manager derives from it which events are due,
 * the hero's state and blood, and the time walked. Building levels and drops come from XML held in
 * memory, and server messages are delivered by hand to the handler, which writes into the same
 * stores and posts change events. Those stores are singletons, so the fixture destroys them after
 * each test. The closing test asks a sandbox server instead.
 */
#include <gtest/gtest.h>

#include "core/GloableSchedule.h"
#include "core/PveScoreRecord.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

using cscommon::MessageType;

// A timeline of (duration, blood) events beginning at `begin`.
void timeline(int chapter, int mission, int begin, std::initializer_list<std::pair<int, int>> events) {
    // Events are keyed by duration, so a second event at the same second would replace the first.
    // The manager takes ownership, and if the stage already has a timeline it merges the two. In
    // these timelines blood 0 marks a death and -2 the arrival.
    auto info = std::make_unique<DiscoveringInfo>();
    info->beginTime = begin;
    for (auto [duration, blood] : events)
        info->events[duration] = DisEventInfo{duration, blood, "e", ""};
    DiscoveryMgr::getInstance()->updateDiscoveringInfo(chapter, mission, std::move(info));
}

// The singletons are destroyed in TearDown, while the network capture, a member of the fixture,
// still exists. A new singleton used by these tests needs its own destroy here, or its state leaks
// into the next test.
class DiscoveryTest : public ::testing::Test {
protected:
    void TearDown() override {
        DiscoveryMgr::destroy();
        DiscoveryInteract::destroy();
        DisBuildMgr::destroy();
        DisBuildCfg::destroy();
    }
    NetCapture net;
};

TEST_F(DiscoveryTest, DueEventsComeOnceEachAsTimePasses) {
    auto* explore = DiscoveryMgr::getInstance();
    timeline(1, 5, 1000, {{0, 100}, {60, 90}, {120, 80}, {180, -2}});
    auto durations = [](const std::vector<const DisEventInfo*>& due) {
        std::vector<int> out;
        for (const auto* e : due)
            out.push_back(e->duration);
        return out;
    };
    // 1125 is 125 seconds after the begin, so the events at 0, 60 and 120 are due and the one at
    // 180 is not.
    EXPECT_EQ(durations(explore->getEvents(1, 5, 1125)), (std::vector<int>{0, 60, 120}));
    // The cursor holds the duration of the last event handed out; that is how an event comes only
    // once. It belongs to the manager, not to a stage.
    EXPECT_EQ(explore->eventCursor, 120);
    EXPECT_TRUE(explore->getEvents(1, 5, 1179).empty());
    // An event is due at its exact second: 1179 gives 179 and nothing, 1180 gives 180 and the last
    // event.
    EXPECT_EQ(durations(explore->getEvents(1, 5, 1180)), (std::vector<int>{180}));
    // Back to -1 rather than 0, so that the event at second 0 counts as new again.
    explore->eventCursor = -1;
    EXPECT_EQ(durations(explore->getEvents(1, 5, 900)), (std::vector<int>{0})); // before the begin: elapsed 0
    EXPECT_TRUE(explore->getEvents(9, 9, 5000).empty());
}

TEST_F(DiscoveryTest, TheBackgroundReplayFollowsTheLatestDueEvent) {
    auto* explore = DiscoveryMgr::getInstance();
    explore->addDiscoveringTollgate(1, 5, DiscoveryState::Exploring, 7, 100, 100);
    // Counted from 1000, the events fall at 1030, 1060 and 1120. The cases below run in time order
    // on one store, so each starts from the blood the previous one left.
    timeline(1, 5, 1000, {{30, 90}, {60, 70}, {120, -2}});
    struct Case {
        long long now;
        DiscoveryState state;
        int blood;
    };
    // Before the first event nothing is applied: the hero is still out, not dead. At the last event's
    // exact second nothing is applied either; a second later the arrival is.
    for (const Case& c :
         {Case{1010, DiscoveryState::Exploring, 100}, Case{1045, DiscoveryState::Exploring, 90},
          Case{1119, DiscoveryState::Exploring, 70}, Case{1120, DiscoveryState::Exploring, 70},
          Case{1121, DiscoveryState::InCity, 70}}) {
        // At 1045 the event of second 30 sets blood 90, and at 1119 that of second 60 sets 70. At
        // 1121 the -2 changes the state to InCity but leaves the blood at 70.
        explore->checkStateInBack(1, c.now);
        EXPECT_EQ(explore->getDiscoveringState(1, 5), c.state) << c.now;
        EXPECT_EQ(explore->getDiscoveringHeroInfo(1, 5)->curBlood, c.blood) << c.now;
    }
    // kBloodBack is a signal passed in the place of blood: it turns the state to Back and must
    // leave the 70 alone.
    explore->updateDiscoveringHeroInfo(1, 5, DiscoveryMgr::kBloodBack);
    EXPECT_EQ(explore->getDiscoveringState(1, 5), DiscoveryState::Back);
    EXPECT_EQ(explore->getDiscoveringInfo(1, 5)->hero.curBlood, 70); // a negative blood is never stored
    EXPECT_EQ(explore->getDiscoveringHeroInfo(1, 5)->curBlood, 70);
}

TEST_F(DiscoveryTest, StatesPostOnlyWhenTheyChangeAndTimelinesMerge) {
    auto* explore = DiscoveryMgr::getInstance();
    EventCounter events{DataChange::DiscoveryStateChanged};
    explore->addDiscoveringTollgate(2, 5, DiscoveryState::Exploring, 1, 10, 10);
    explore->addDiscoveringTollgate(2, 5, DiscoveryState::Exploring, 1, 10, 10);
    explore->updateDiscoveringState(2, 5, DiscoveryState::Exploring);
    explore->updateDiscoveringStateByBlood(2, 5, 0);
    EXPECT_EQ(explore->getDiscoveringState(2, 5), DiscoveryState::Dead);
    // Three posts for four calls: setting a state the stage already has does not post every time.
    // Blood 0 is what makes it Dead.
    EXPECT_EQ(events.count(DataChange::DiscoveryStateChanged), 3);

    timeline(2, 5, 100, {{0, 50}, {60, 40}});
    auto later = std::make_unique<DiscoveringInfo>();
    later->beginTime = 200;
    later->events[60] = DisEventInfo{60, 1, "new sixty", ""};
    later->events[120] = DisEventInfo{120, 2, "new", ""};
    explore->updateDiscoveringInfo(2, 5, std::move(later));
    const DiscoveringInfo* merged = explore->getDiscoveringInfo(2, 5);
    EXPECT_EQ(merged->beginTime, 200);
    // Seconds 0 and 60 meet 60 and 120, which gives three events. For the shared second the older
    // event stays, while the begin time comes from the newer timeline.
    EXPECT_EQ(merged->events.size(), 3u);
    EXPECT_EQ(merged->events.at(60).desc, "e");
    // Both ends of the range are removed, leaving only second 0. The manager edits the stored
    // timeline in place, so the pointer taken before still shows the result.
    explore->delDiscoveringEvents(2, 5, 60, 120);
    EXPECT_EQ(merged->events.size(), 1u);
}

TEST_F(DiscoveryTest, WalkingTimeStopsAtDeathTurnAndArrival) {
    struct Case {
        std::vector<std::pair<int, int>> events;
        long long elapsed;
        int walked;
    };
    // The results fit the stretch since the latest event. After 100 seconds that is 100 - 60 = 40;
    // after 500 the arrival at 180 ends it, so 180 - 120 = 60. Once the hero is dead it is 0, but
    // in the fourth case he lives again from 300, and 500 - 400 = 100 counts.
    const std::vector<Case> cases = {
        {{{0, 100}, {60, 90}, {120, 80}, {180, -2}}, 500, 60},
        {{{0, 100}, {60, 90}, {120, 80}, {180, -2}}, 100, 40},
        {{{0, 100}, {60, 90}, {120, 0}}, 200, 0},
        {{{0, 100}, {60, 0}, {300, 100}, {400, 80}, {500, -2}}, 1000, 100},
        {{{0, 0}}, 50, 0},
    };
    int mission = 0;
    for (const Case& c : cases) {
        auto info = std::make_unique<DiscoveringInfo>();
        for (auto [duration, blood] : c.events)
            info->events[duration] = DisEventInfo{duration, blood, "", ""};
        // Each case gets a mission of its own, since a timeline stored under a used one would be
        // merged with the case before.
        DiscoveryMgr::getInstance()->updateDiscoveringInfo(3, ++mission, std::move(info));
        EXPECT_EQ(DiscoveryMgr::getInstance()->getDiscoveringTime(3, mission, c.elapsed), c.walked)
            << mission;
    }
}

TEST_F(DiscoveryTest, BuildingLevelsMoneyAndSoulStones) {
    testsupport::MemoryFiles files;
    // Two entries are there to be dropped: level 4 has no gameMoney, and the second level 2 must
    // not replace the first, whose group of 100 is checked below.
    files.files["b.xml"] = R"(<r><l lv="1" title="a" group="0" costTime="0" gameMoney="10"/>
        <l lv="2" title="b" group="100" costTime="60" gameMoney="20"/>
        <l lv="3" title="c" group="300" costTime="90" gameMoney="30"/>
        <l lv="4" title="d" group="600" costTime="90"/><l lv="2" title="x" group="1" costTime="1" gameMoney="1"/></r>)";
    files.files["d.xml"] = R"(<r><d buildLv="1"><g id="hs_x" pinjie="3"/><g id="dj_not" pinjie="3"/></d>
        <d buildLv="2"><g id="hs_x" pinjie="3"/></d><d buildLv="3"><g id="hs_maJu" pinjie="3"/></d></r>)";
    auto* cfg = DisBuildCfg::getInstance();
    ASSERT_TRUE(cfg->initBuildInfoWithXMLFile(files, "b.xml"));
    ASSERT_TRUE(cfg->initDropGoodsOfLevelWithXMLFile(files, "d.xml"));
    EXPECT_FALSE(cfg->initBuildImgWithXMLFile(files, "missing.xml"));
    EXPECT_EQ(cfg->getBuildInfo(4), nullptr); // no copper price
    EXPECT_EQ(cfg->getBuildInfo(2)->group, 100);
    struct Level {
        int prosperity;
        int level;
    };
    for (const Level c : {Level{99, 1}, Level{100, 2}, Level{299, 2}, Level{300, 3}, Level{5000, 3}}) {
        // A level begins exactly at its group value, so 99 is level 1 and 100 is level 2.
        // Prosperity of 5000 stays at 3 because level 4 was not kept.
        EXPECT_EQ(cfg->getLevelByProsperity(c.prosperity), c.level) << c.prosperity;
    }
    // Prosperity 150 is level 2, so 150 points are missing to 300, each at that level's price of
    // 20: 3000 in all.
    EXPECT_EQ(cfg->getRestNeedMoney(150), (300 - 150) * 20);
    // The first call gathers the stones up to a level: hs_x is listed at levels 1 and 2 but counts
    // once, and dj_not is left out. The second gives only a stone new at that level, so level 2
    // yields the empty pair and level 3 hs_maJu.
    EXPECT_EQ(cfg->getSoulStonesLeLevel(2).size(), 1u);
    EXPECT_EQ(cfg->getSoulStoneELevel(2), (DisBuildCfg::SoulStone{"", -1}));
    EXPECT_EQ(cfg->getSoulStoneELevel(3).first, "hs_maJu");

    // No building exists before stage 1-5 is won, whatever the server says.
    DisBuildMgr::getInstance()->update(1, 5, true, 2, 400, 150, 30);
    // The expectation is read from the record itself, so the check holds whether or not the stage
    // is won there.
    const bool won = PveScoreRecord::getInstance()->isMissionFinished(1, 5);
    EXPECT_EQ(DisBuildMgr::getInstance()->get(1, 5) != nullptr, won);
}

TEST_F(DiscoveryTest, TheHandlerStoresStagesTimelinesAndBuildings) {
    ASSERT_TRUE(DiscoveryInteract::getInstance()->init());
    EventCounter events{DataChange::DiscoveryStateChanged, DataChange::DiscoveryStagesReceived,
                        DataChange::DiscoveryTimelineReceived, DataChange::DiscoveryBuildingInvested};
    DiscoveryMsg stages;
    stages.set_type(DiscoveryMsg::DIS_ING_TOLLGATES);
    for (int chapter : {1, 2, 3}) {
        auto* stage = stages.add_disstageinfo();
        stage->set_chapter(chapter);
        stage->set_mission(5);
        stage->set_state(DiscoveryMsg::CITY);
        stage->set_maxblood(chapter == 1 ? 0 : 500);
    }
    net.deliver(MessageType::Discovery, stages);
    // Each stage posts its own state change, even the one with a maximum blood of 0, while the
    // whole message posts its arrival once.
    EXPECT_EQ(events.count(DataChange::DiscoveryStateChanged), 3);
    EXPECT_EQ(events.count(DataChange::DiscoveryStagesReceived), 1);
    EXPECT_EQ(DiscoveryMgr::getInstance()->getDiscoveringState(2, 5), DiscoveryState::InCity);

    // The timeline goes under the exploration being worked on, not the message's own stage.
    DiscoveryMsg reply;
    reply.set_type(DiscoveryMsg::DISCOVERY);
    reply.set_chapterseq(8);
    reply.set_begintime(77);
    auto* hero = reply.add_heroinfos();
    hero->set_herouid(4);
    hero->set_maxblood(900);
    reply.add_eventinfos()->set_duration(10);
    net.deliver(MessageType::Discovery, reply);
    // No exploration has been chosen yet, so both current numbers are -1, and the timeline is
    // stored under that pair rather than dropped.
    ASSERT_NE(DiscoveryMgr::getInstance()->getDiscoveringInfo(-1, -1), nullptr);
    EXPECT_EQ(DiscoveryMgr::getInstance()->getDiscoveringInfo(-1, -1)->hero.maxBlood, 900);
    DiscoveryMgr::getInstance()->curChapter = 2;
    DiscoveryMgr::getInstance()->curMission = 5;
    net.deliver(MessageType::Discovery, reply);
    // The reply says 900, but stage 2-5 already has a hero from the summary, and his 500 is kept.
    EXPECT_EQ(DiscoveryMgr::getInstance()->getDiscoveringInfo(2, 5)->hero.maxBlood,
              500); // the summary's hero
    EXPECT_EQ(events.count(DataChange::DiscoveryTimelineReceived), 2);

    DiscoveryBuildMsg notice;
    notice.set_type(DiscoveryBuildMsg::NOTICE_OPENBUILD);
    notice.set_chapter(4);
    notice.set_mission(5);
    notice.mutable_buildinfo()->set_level(3);
    net.deliver(MessageType::DiscoveryBuild, notice);
    notice.set_type(DiscoveryBuildMsg::USE_GAMEMONEY);
    net.deliver(MessageType::DiscoveryBuild, notice);
    // The same message goes out under two types, and only one of them counts as an investment.
    EXPECT_EQ(events.count(DataChange::DiscoveryBuildingInvested), 1);

    DiscoveryInteract::getInstance()->sendAskDiscovery(1, 5, "guanYu", "dj_map");
    DiscoveryInteract::getInstance()->sendInvestment(1, 5, 3000);
    // The capture has run since the start of the test, so exactly two frames also shows that the
    // deliveries above made the handler send nothing.
    ASSERT_EQ(net.sent.size(), 2u);
    const auto ask = net.sent[0].as<DiscoveryMsg>();
    EXPECT_EQ(ask.heroid(), "guanYu");
    EXPECT_EQ(ask.usecangbaotu(), "dj_map");
    EXPECT_EQ(net.sent[1].type, MessageType::DiscoveryBuild);
    EXPECT_EQ(net.sent[1].as<DiscoveryBuildMsg>().costgamemoney(), 3000);
}

} // namespace

namespace {

TEST(DiscoverySandbox, EveryOwnedHeroMayGoOutAtFullBlood) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "explorer", "Explorer");
    ASSERT_TRUE(player.ok);
    DiscoveryMsg ask;
    ask.set_type(DiscoveryMsg::HERO_INFOS);
    // The buildings and explorations come first: a new lord has none standing yet.
    const auto stages = player.ask(MessageType::Discovery, ask);
    EXPECT_EQ(stages.type(), DiscoveryMsg::DIS_ING_TOLLGATES);
    EXPECT_EQ(stages.disstageinfo_size(), 0);
    // One question brings two answers: ask returns the first, and the second has to be read
    // separately.
    const auto heroes = player.read<DiscoveryMsg>(cscommon::toInt(MessageType::Discovery));
    EXPECT_EQ(heroes.type(), DiscoveryMsg::HERO_INFOS);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_GT(heroes.heroinfos_size(), 0);
    for (const auto& hero : heroes.heroinfos())
        EXPECT_EQ(hero.curblood(), hero.maxblood());
    ask.set_type(DiscoveryMsg::DIS_ING_TOLLGATES);
    ask.set_chapterseq(1);
    EXPECT_EQ(player.ask(MessageType::Discovery, ask).disstageinfo_size(), 0);
}

} // namespace
