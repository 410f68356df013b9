/*
 * Checks the star limits that open chapters and the client side of the blood battle. For the
 * latter, XuezhanMsg replies are delivered through NetCapture, and the results are read from the
 * battle statistics, the player record and the hero manager. The fixture prepares one hero, uid 7
 * with 1200 blood, because the server sends the blood left as a percentage that needs a maximum to
 * be applied to. The handler and the statistics are singletons, so TearDown destroys them after
 * each test.
 */
#include <gtest/gtest.h>

#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "features/heroes/fetters/FettersCfg.h"
#include "features/heroes/fetters/FettersMgr.h"
#include "features/pve/ChapterOpenConditionCfg.h"
#include "features/pve/PveXZDataInteract.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"

namespace {

TEST(ChapterOpenCondition, StarsOfEarlierChaptersAgainstTheFirstListedLimit) {
    testsupport::MemoryFiles files;
    files.files["c.xml"] = R"(<c><chapter index="1" starNum="0"/><chapter index="4" starNum="20"/>)"
                           R"(<chapter index="4" starNum="30"/><bad index="2"/></c>)";
    ChapterOpenConditionCfg cfg;
    ASSERT_TRUE(cfg.initDataWithXml(files, "c.xml"));
    EXPECT_EQ(cfg.getStarLimit(1), 0);
    // Chapter 4 is listed twice, with 20 and then 30 stars; the first entry stays.
    EXPECT_EQ(cfg.getStarLimit(4), 20);
    // Index 2 appears only on the element named bad, which is not read as a chapter, so the
    // chapter counts as unlisted.
    EXPECT_EQ(cfg.getStarLimit(2), ChapterOpenConditionCfg::kUnlistedStars);
    EXPECT_FALSE(cfg.initDataWithXml(files, "missing.xml"));

    // Keys are chapter and mission, values are stars. Only chapters strictly below the given one
    // are summed: below 2 that is 3 + 3 + 2 = 8, below 3 the 3 of chapter 2 makes it 11, and below
    // 1 there is nothing to add.
    const std::map<std::pair<int, int>, int> stars = {{{1, 1}, 3}, {{1, 2}, 3}, {{1, 3}, 2}, {{2, 1}, 3}};
    EXPECT_EQ(ChapterOpenConditionCfg::sumStarsBelow(stars, 1), 0);
    EXPECT_EQ(ChapterOpenConditionCfg::sumStarsBelow(stars, 2), 8);
    EXPECT_EQ(ChapterOpenConditionCfg::sumStarsBelow(stars, 3), 11);
}

class BloodBattleHandler : public ::testing::Test {
protected:
    void SetUp() override {
        PveXZDataInteract::getInstance();
        HeroMsg hero;
        hero.set_uid(7);
        hero.set_id("sunCe");
        wuJiangManager().addWuJiang(hero);
        // The blood is written directly, so the percentages in the tests give round numbers that
        // do not depend on any hero table: 50 percent of 1200 is 600.
        wuJiangManager().getWuJiangById(7)->attribute.data.xue = {1200, 1200, 0};
    }
    void TearDown() override {
        PveXZDataInteract::destroy();
        PveBattleStatistics::destroy();
        userInfo().cleanup();
    }
    XuezhanMsg reply(XuezhanMsg::MsgType type) {
        XuezhanMsg msg;
        msg.set_type(type);
        return msg;
    }
    NetCapture net;
};

TEST_F(BloodBattleHandler, RequestsCarryTheirFields) {
    PveXZDataInteract::getInstance()->sendPveXZStart(7);
    PveXZDataInteract::getInstance()->sendPveXZWin(42.5f);
    PveXZDataInteract::getInstance()->sendPveXZReset();
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::Xuezhan);
    EXPECT_EQ(net.sent[0].as<XuezhanMsg>().type(), XuezhanMsg::START);
    EXPECT_EQ(net.sent[0].as<XuezhanMsg>().herouid(), 7);
    // 42.5 has an exact binary form, so comparing the float with plain equality holds here.
    EXPECT_EQ(net.sent[1].as<XuezhanMsg>().lefthppercent(), 42.5f);
    EXPECT_EQ(net.sent[2].as<XuezhanMsg>().type(), XuezhanMsg::RESET);
}

TEST_F(BloodBattleHandler, UpdateCarriesTheBloodLeftAndTheFrontier) {
    EventCounter events({DataChange::BloodBattleReceived, DataChange::BloodBattleRequestAnswered});
    // The answer to a REQUEST only confirms it. The state itself comes in an UPDATE, so
    // BloodBattleReceived must still be at 0 after this frame.
    net.deliver(cscommon::MessageType::Xuezhan, reply(XuezhanMsg::REQUEST));
    EXPECT_EQ(events.count(DataChange::BloodBattleRequestAnswered), 1);
    EXPECT_EQ(events.count(DataChange::BloodBattleReceived), 0);

    XuezhanMsg update = reply(XuezhanMsg::UPDATE);
    update.set_herouid(7);
    update.set_chapter(101);
    update.set_progress(3);
    update.set_lefthppercent(50);
    update.set_canreset(true);
    net.deliver(cscommon::MessageType::Xuezhan, update);
    EXPECT_EQ(events.count(DataChange::BloodBattleReceived), 1);
    const auto attr = PveBattleStatistics::getInstance()->getBattleHeroAttr();
    // The 50 percent is applied to the hero's 1200, giving 600 as the current value while the
    // maximum stays whole. A battle started from these attributes begins with the blood the last
    // one left.
    EXPECT_EQ(attr.data.xue.value, 600);
    EXPECT_EQ(attr.data.xue.max, 1200);
    EXPECT_TRUE(PveBattleStatistics::getInstance()->isCanReset());
    EXPECT_EQ(userInfo().getPlayerRecordHandle().getXZChaterRecord(), 101);
    EXPECT_EQ(userInfo().getPlayerRecordHandle().getXZMissionRecord(), 3);
    EXPECT_EQ(wuJiangManager().getXZWuJiang()->uid, 7);
    EXPECT_FLOAT_EQ(PveXZDataInteract::getInstance()->getLeftHpPercent(), 50);

    // After a reset the server reports no hero: the last run's hero must not stay chosen.
    XuezhanMsg reset = reply(XuezhanMsg::UPDATE);
    reset.set_chapter(101);
    reset.set_progress(1);
    reset.set_lefthppercent(100);
    net.deliver(cscommon::MessageType::Xuezhan, reset);
    // The second UPDATE sets no herouid, so the choice of hero 7 is dropped and the battle
    // attributes are emptied with it: the maximum is 0 although lefthppercent says 100.
    EXPECT_EQ(wuJiangManager().getXZWuJiang(), nullptr);
    EXPECT_EQ(PveBattleStatistics::getInstance()->getBattleHeroAttr().data.xue.max, 0);
}

// The run's hero carries the bonus of his fetters once every partner sits, and the blood the server kept
// is a share of that bonus maximum.
TEST_F(BloodBattleHandler, TheRunHeroFightsWithHisFetters) {
    // The relation file gives sunCe one group with zhouYu as its only partner and a bonus of 50 on
    // xue; the other file opens seat 1 from level 1.
    testsupport::MemoryFiles files;
    files.files["add.xml"] =
        R"(<r><openLv level="1"/><seat><s index="1" blood="30" probability="40"/></seat></r>)";
    files.files["relation.xml"] = R"(<r><hero id="sunCe"><group index="1" desc="Sworn">
        <relation><p id="zhouYu"/></relation><attribute><a type="xue" value="50"/></attribute></group></hero></r>)";
    ASSERT_TRUE(FettersCfg::getInstance()->initWithXMLFile(files, "relation.xml", "add.xml"));
    // Delivers a START for hero 7 with 50 percent blood and returns the blood worked out from it,
    // so the same reply can be compared before and after the partner is seated.
    auto start = [&] {
        XuezhanMsg msg = reply(XuezhanMsg::START);
        msg.set_herouid(7);
        msg.set_lefthppercent(50);
        net.deliver(cscommon::MessageType::Xuezhan, msg);
        return PveBattleStatistics::getInstance()->getBattleHeroAttr().data.xue;
    };
    EXPECT_FLOAT_EQ(start().max, 1200); // the partner has no seat yet
    // Seating zhouYu completes the group, and the 50 counts as a percentage: 1200 * 1.5 = 1800.
    // The server's 50 percent is then taken from that raised maximum, giving 900, not 600. The
    // seat's own blood of 30 adds nothing to this total.
    FettersMgr::getInstance()->updateHeroGroupInfos("sunCe", 1, FettersMgr::Seats{{1, "zhouYu"}});
    const auto blood = start();
    EXPECT_FLOAT_EQ(blood.max, 1800);
    EXPECT_FLOAT_EQ(blood.value, 900);
    // The fixture's TearDown does not cover the fetters singletons; left alone, they would keep
    // sunCe's bonus for later tests.
    FettersMgr::destroy();
    FettersCfg::destroy();
}

TEST_F(BloodBattleHandler, EndKeysGiftsInTheirOrder) {
    EventCounter events({DataChange::BloodBattleEnded});
    XuezhanMsg end = reply(XuezhanMsg::END);
    end.set_money(300);
    end.set_isallpassed(true);
    for (int uid : {30, 10, 20}) {
        auto* gift = end.add_gifts();
        gift->set_goodses(uid);
        gift->set_num(1);
    }
    net.deliver(cscommon::MessageType::Xuezhan, end);
    EXPECT_EQ(events.count(DataChange::BloodBattleEnded), 1);
    const PveBattleGain gain = PveBattleStatistics::getInstance()->getBattleGain();
    EXPECT_EQ(gain.copper, 300);
    // Keys are positions in the server's list. The uids arrive unsorted as 30, 10, 20, and a map
    // keyed by uid would have turned them into 10, 20, 30.
    EXPECT_EQ(gain.goods, (std::map<int, PveBattleGain::Item>{{0, {30, 1}}, {1, {10, 1}}, {2, {20, 1}}}));
    EXPECT_TRUE(PveBattleStatistics::getInstance()->isMissionsFinished());
}

} // namespace
