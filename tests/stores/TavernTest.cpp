/*
 * Drives the hero tavern and the card draws through captured network traffic, without a window.
 * NetCapture delivers a reply, the created interactor passes it into shared stores (the user's
 * route record, the list of drawn gains), and the test then reads those stores and counts the
 * events posted. Requests go the other way and are read back from `sent` in sending order. The
 * tavern helper functions are called directly over heroes and goods put in place by hand. Stores,
 * interactors and tables are global to the program, so each has to be put back before the next
 * test runs.
 */
#include <gtest/gtest.h>

#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "features/heroes/tavern/JGHeroInfo.h"
#include "features/heroes/tavern/JiuGuanDataInteract.h"
#include "features/heroes/tavern/PubDataInteract.h"
#include "features/heroes/tavern/PubManager.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"
#include "support/StarterTables.h"
#include "ui/menu/ConditionManager.h"

namespace {

using cscommon::MessageType;

// A record with every column open, the first chosen and `progress` rows of it recruited.
std::string record(int columns, int selected, int progress) {
    // The record travels inside a reply as one string, and parserCodeString, used by the sandbox
    // test, turns it back. columnBits needs one entry per column: record(4, 1, 2) gives four open
    // columns with column 1 chosen and two rows recruited.
    cscommon::csHeroOnlyCode code;
    code.columnCount = columns;
    code.selectLimit = 1;
    code.selectedColumn = selected;
    code.selectProgress = progress;
    code.columnBits.assign(static_cast<std::size_t>(columns), true);
    return cscommon::csHeroOnlyCodeMgr::parserCodeStruct(code);
}

class TavernTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, yet TearDown still runs, so TearDown must cope
    // with a half-finished set-up.
    void SetUp() override {
        ASSERT_TRUE(startertables::load());
        ASSERT_NE(JiuGuanDataInteract::create(), nullptr);
    }
    // Heroes, bag and route record belong to the program and not to the fixture, so a leftover
    // hero would count as owned in the next test. The tables go last, after the data that refers
    // to their ids.
    void TearDown() override {
        JiuGuanDataInteract::destroy();
        wuJiangManager().cleanup();
        backPack() = UserBackPackManager();
        userInfo().updateHeroOnlyCode("");
        startertables::unload();
    }
    // The uid given here is the one setJGHeroInfo hands back as heroUid, and the star decides
    // which step's price it reports.
    static void own(int uid, const char* id, int star) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = uid;
        hero->id = id;
        hero->star = star;
        hero->level = 12;
        wuJiangManager().addWuJiang(std::move(hero));
    }
    // Every item is filed under the soul stone type, so this suits "hs_" ids only.
    static void hold(int uid, const char* id, int count) {
        auto item = std::make_unique<GoodsInfo>();
        item->uid = uid;
        item->id = id;
        item->count = count;
        item->gdsType = cscommon::GoodsSoulStone;
        backPack().addItem(std::move(item));
    }
    NetCapture net;
};

TEST_F(TavernTest, ProgressRepliesReplaceTheRecordUnlessEmpty) {
    EventCounter events{DataChange::TavernReceived, DataChange::TavernRouteSelected,
                        DataChange::TavernRecruited};
    JiuGuanMsg reply;
    reply.set_type(JiuGuanMsg::INFO);
    reply.set_info(record(4, 1, 2));
    net.deliver(MessageType::JiuGuan, reply);
    EXPECT_EQ(userInfo().getHeroOnlyCode().selectProgress, 2);
    reply.set_info("");
    net.deliver(MessageType::JiuGuan, reply); // nothing changes, nothing is posted
    EXPECT_EQ(userInfo().getHeroOnlyCode().selectedColumn, 1);
    // Each reply carries the whole record and not a change to it, so choosing column 2 also brings
    // the progress back from 2 to 0.
    reply.set_type(JiuGuanMsg::SELECTROUTE);
    reply.set_info(record(4, 2, 0));
    net.deliver(MessageType::JiuGuan, reply);
    EXPECT_EQ(userInfo().getHeroOnlyCode().selectedColumn, 2);
    // Only the type differs from the reply before; it decides which event is posted, while the
    // same record is stored again.
    reply.set_type(JiuGuanMsg::BUY);
    net.deliver(MessageType::JiuGuan, reply);
    // Two INFO replies went out, but the empty one posted nothing, hence 1.
    EXPECT_EQ(events.count(DataChange::TavernReceived), 1);
    EXPECT_EQ(events.count(DataChange::TavernRouteSelected), 1);
    EXPECT_EQ(events.count(DataChange::TavernRecruited), 1);

    auto* tavern = JiuGuanDataInteract::getInstance();
    tavern->sendBuy("liuBei", cscommon::MoneyIngot);
    tavern->sendBuy("liuBei", cscommon::MoneyCopper);
    // A money kind of 9 goes out as GAME_MONEY just as copper does; of the three calls only the
    // one with ingots asks for REAL_MONEY.
    tavern->sendBuy("liuBei", 9);
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_EQ(net.sent[0].as<JiuGuanMsg>().buytype(), JiuGuanMsg::REAL_MONEY);
    EXPECT_EQ(net.sent[1].as<JiuGuanMsg>().buytype(), JiuGuanMsg::GAME_MONEY);
    EXPECT_EQ(net.sent[2].as<JiuGuanMsg>().buytype(), JiuGuanMsg::GAME_MONEY);
    EXPECT_EQ(net.sent[0].as<JiuGuanMsg>().heroid(), "liuBei");
}

TEST_F(TavernTest, AnOwnedHerosNextStarCountsHisOwnStonesFirst) {
    // Liu Bei (grade 5) at star 1: star 2 needs 20 - 10 = 10 stones and 20000 copper.
    own(7, "liuBei", 1);
    struct Case {
        int own;
        int general;
        int countedOwn;
        int countedGeneral;
    };
    // The hero's own stones fill the need of 10 first and the general ones only the rest. With 3 +
    // 20, 3 own leave room for 7 of the 20; with 15 + 5, the own stones are capped at 10 and no
    // general one counts.
    for (const Case& c : {Case{3, 4, 3, 4}, Case{3, 20, 3, 7}, Case{15, 5, 10, 0}, Case{0, 0, 0, 0}}) {
        backPack() = UserBackPackManager();
        // A count of zero adds no item at all, so the last case runs on an empty bag.
        if (c.own) hold(1, "hs_liuBei", c.own);
        if (c.general) hold(2, "hs_tongYong5", c.general);
        const JGHeroInfo info = tavern::setJGHeroInfo(11, "liuBei");
        EXPECT_TRUE(info.owned);
        EXPECT_EQ(info.heroUid, 7);
        EXPECT_EQ(info.soulStonesNeeded, 10);
        EXPECT_EQ(info.copperCost, 20000);
        EXPECT_EQ(info.ownSoulStones, c.countedOwn) << c.own << "+" << c.general;
        EXPECT_EQ(info.generalSoulStones, c.countedGeneral) << c.own << "+" << c.general;
    }
    // A hero not owned still gets his stone id, while uid and stones needed are -1, which keeps
    // "not applicable" apart from a real 0.
    const JGHeroInfo stranger = tavern::setJGHeroInfo(12, "guanYu");
    EXPECT_FALSE(stranger.owned);
    EXPECT_EQ(stranger.heroUid, -1);
    EXPECT_EQ(stranger.level, 1);
    EXPECT_EQ(stranger.soulStonesNeeded, -1);
    EXPECT_EQ(stranger.soulStoneId, "hs_guanYu");
}

TEST_F(TavernTest, EachColumnShowsItsNewestOwnedHeroElseItsLast) {
    const std::set<int> columns = tavern::getColInfos();
    ASSERT_TRUE(columns.count(1));
    const auto& codes = *cscommon::csHeroOnlyCodeMgr::getInstance();
    int last = -1;
    // Codes are column * 10 + row, so column 1 covers 11 to 19. Overwriting `last` leaves the
    // highest code that exists, even if a row in between is missing.
    for (int row = 1; row <= 9; ++row)
        if (codes.checkExsit(10 + row)) last = 10 + row;
    EXPECT_EQ(tavern::getCodeOfCol(1), last); // nobody owned: the column's last hero
    own(1, "liuBei", 1);
    own(2, "guanYu", 1);
    EXPECT_EQ(tavern::getCodeOfCol(1), 12); // the last owned hero
    // The new mark outranks position: both heroes are owned and 12 is the later one, yet 11 wins
    // while its mark stands. The fixture does not reset ConditionManager, so the mark has to be
    // taken off again below.
    ConditionManager::getInstance()->addConditionMeetOfJiuGuan(1);
    EXPECT_EQ(tavern::getCodeOfCol(1), 11); // the first owned hero still marked new
    ConditionManager::getInstance()->delConditionMeetOfJiuGuan(1);
    EXPECT_EQ(tavern::getCodeOfCol(99), -1);
}

// Runs against a started world and not the fixture. A selectedColumn of 0 means no route is chosen
// yet, which is why one can still be selected; the column count is checked as a lower bound so
// that the table may grow.
TEST(TavernSandbox, ANewLordHasEveryRouteBeforeHim) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "recruiter", "Recruiter");
    ASSERT_TRUE(player.ok);
    JiuGuanMsg ask;
    ask.set_type(JiuGuanMsg::INFO);
    const auto reply = player.ask(MessageType::JiuGuan, ask);
    const auto progress = cscommon::csHeroOnlyCodeMgr::parserCodeString(reply.info());
    EXPECT_GE(progress.columnCount, 4);
    EXPECT_EQ(progress.selectedColumn, 0);
    EXPECT_TRUE(cscommon::csHeroOnlyCodeMgr::isCanSelectCol(progress));
}

} // namespace

namespace {

// Gains are keyed from 1 in the order of the reply. Both items share uid 40, so a store keyed by
// uid would have kept only one of them. Of the bonuses, each replaces the one before and "dj_b"
// stays.
TEST(TavernDraws, RepliesKeepTheGainsInOrderAndTheLastBonus) {
    NetCapture net;
    ASSERT_TRUE(PubDataInteract::getInstance()->init());
    EventCounter events{DataChange::DrawResultStored};
    JiuGuanDrawMsg reply;
    reply.set_is_tendraw(true);
    for (auto [id, num, hero] : {std::tuple{"guanYu", 1, true}, std::tuple{"hs_liuBei", 5, false}}) {
        auto* item = reply.add_drawgoods();
        item->set_goodsid(id);
        item->set_goodsnum(num);
        item->set_is_hero(hero);
        item->set_goodsuid(40);
    }
    for (const char* bonus : {"dj_a", "dj_b"})
        reply.add_givegoods()->set_goodsid(bonus);
    net.deliver(cscommon::MessageType::JiuGuanDraw, reply);
    auto* store = PubManager::getInstance();
    ASSERT_EQ(store->getGainInfo().size(), 2u);
    EXPECT_TRUE(store->getGainInfo().at(1).isHero);
    EXPECT_EQ(store->getGainInfo().at(2).amount, 5);
    EXPECT_EQ(store->getGiveInfo().goodsId, "dj_b");
    // The bonus entries were sent without a uid, and the store shows that as -1.
    EXPECT_EQ(store->getGiveInfo().goodsUid, -1);

    JiuGuanDrawMsg single; // a single draw leaves the last bonus in place
    single.add_drawgoods()->set_goodsid("zb_x");
    net.deliver(cscommon::MessageType::JiuGuanDraw, single);
    // A size of 1 proves that the new reply replaced the earlier two gains and was not appended to
    // them.
    EXPECT_EQ(store->getGainInfo().size(), 1u);
    EXPECT_EQ(store->getGiveInfo().goodsId, "dj_b");
    EXPECT_EQ(events.count(DataChange::DrawResultStored), 2);

    // The first argument picks the payment, here 1 for REAL_MONEY, and the second asks for ten
    // cards at once.
    PubDataInteract::getInstance()->send(1, true);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].as<JiuGuanDrawMsg>().type(), JiuGuanDrawMsg::REAL_MONEY);
    EXPECT_TRUE(net.sent[0].as<JiuGuanDrawMsg>().is_tendraw());
    // No fixture stands behind this test, so it drops the singletons it used itself.
    PubDataInteract::destroy();
    PubManager::destroy();
}

} // namespace
