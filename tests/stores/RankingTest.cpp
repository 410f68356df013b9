/*
 * Tests the ranking screens' data: the arena list, the weekly and monthly qualifying lists, the
 * friends' list and the cached reward tables. Replies go in through NetCapture; the interact
 * objects parse them, fill the matching data manager, post events and, for the refresh chain, send
 * the next request. RankingXMLMgr keeps the reward tables in files and judges by GloableSchedule's
 * server time whether they are out of date. All of these are singletons, so each test sets them up
 * and takes them down again. The sandbox test checks the order and the refusals of the server.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/GloableSchedule.h"
#include "core/WritablePath.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/pvp/ranking/QualifyingDataInteract.h"
#include "features/pvp/ranking/RankingListInteract.h"
#include "features/pvp/ranking/RankingLists.h"
#include "features/pvp/ranking/RankingXMLMgr.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"
#include "ui/GameTools.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// Seconds of the local calendar day (month 1-12), so the week and month rules read it as written.
long long at(int year, int month, int day, int hour = 12) {
    std::tm t{};
    // A std::tm counts years from 1900 and months from 0, so at(2026, 3, 10) stores 126, 2 and 10.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    // A negative value lets mktime() decide whether summer time applies on that day, so the hour
    // stays the one written.
    t.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&t));
}

class RankingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the directory unique, so tests running side by
        // side don't share cache files.
        dir = fs::temp_directory_path() / ("kv-ranking-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Must come before RankingXMLMgr::init() below, which reads the cached tables from disk;
        // each test thus starts with an empty cache.
        core::setWritablePath(dir);
        RankingListInteract::create();
        RankingDataManager::create();
        QualifyingDataInteract::getInstance()->init();
        RankingXMLMgr::getInstance()->init();
    }
    // The week, month and friend managers are not created in SetUp(); they appear on first use.
    // They are destroyed here all the same, or their lists and gift flags would reach the next
    // test.
    void TearDown() override {
        RankingXMLMgr::destroy();
        QualifyingDataInteract::destroy();
        RankingDataManager::destroy();
        RankingListInteract::destroy();
        QualifyingWeekDataManager::destroy();
        QualifyingMonDataManager::destroy();
        RankFriendDataManager::destroy();
        fs::remove_all(dir);
    }
    static QualiyingRankMsg qualifying(QualiyingRankMsg::MsgType type, QualiyingRankMsg::RankType rank) {
        QualiyingRankMsg msg;
        msg.set_type(type);
        msg.set_ranktype(rank);
        return msg;
    }
    // Appends one reward to the message's tier table. rankBegin is the first rank of the tier; its
    // end is not stored but follows from where the next tier begins.
    static void addGoods(QualiyingRankMsg& msg, QualiyingRankMsg::RewardGoodsType type, int rankBegin,
                         const std::string& id, int num) {
        auto* goods = msg.add_cfggoods();
        goods->set_type(type);
        goods->set_rankbegin(rankBegin);
        goods->set_goodsstrid(id);
        goods->set_goodsnum(num);
    }
    fs::path dir;
    NetCapture net;
};

TEST_F(RankingTest, ArenaListReplacesTheListAndTheArenaRecord) {
    auto* arena = RankingDataManager::getInstance();
    // An entry at a place the reply doesn't mention, to show that the old list is dropped and not
    // merged.
    arena->addUserRankingInfo(10, 99, 1, 1, "h", "left over");
    RankingListMsg msg;
    msg.set_type(RankingListMsg::INFO);
    msg.set_jjcscore(1500);
    msg.set_roleranking(7);
    msg.set_iscangetgift(true);
    for (auto [rank, name, score] :
         {std::tuple{1, "Cao", 2000}, std::tuple{2, "Liu", 1800}, std::tuple{1, "Sun", 2100}}) {
        auto* entry = msg.add_info();
        entry->set_ranking(rank);
        entry->set_rolename(name);
        entry->set_pvpscore(score);
        entry->set_pvpwinamount(3);
    }
    EventCounter events{DataChange::ArenaRankingReceived};
    net.deliver(MessageType::RankingList, msg);

    const auto& list = arena->getRankingListInfo();
    ASSERT_EQ(list.size(), 2u); // the left-over entry is gone; place 1 holds the later entry
    EXPECT_EQ(list.at(1)->roleName, "Sun");
    EXPECT_EQ(list.at(1)->score, 2100);
    // The stage is not in the message; it is worked out from the score of the entry that won the
    // place.
    EXPECT_EQ(list.at(1)->stage, GameTools::calculateJJCStage(2100));
    EXPECT_EQ(arena->getSelfRanking(), 7);
    EXPECT_EQ(arena->getSelfScore(), 1500);
    EXPECT_TRUE(arena->isCanGetGift());
    // The own score is kept twice, in the ranking manager and in the player's arena record, and
    // one reply must update both.
    EXPECT_EQ(userInfo().getPlayerRecordHandle().getJJCScore(), 1500);
    EXPECT_EQ(events.count(DataChange::ArenaRankingReceived), 1);
}

TEST_F(RankingTest, ArenaGiftKeepsTheFirstCountAndLeavesTheGiftState) {
    auto* arena = RankingDataManager::getInstance();
    // Set before the counter exists, so this call adds nothing to the event counts below.
    arena->updateGiftState(true);
    RankingListMsg msg;
    msg.set_type(RankingListMsg::GIFT);
    // Item 5 comes twice and keeps its first count of 2, unlike the ranking list, where the later
    // entry of a place wins.
    for (auto [uid, num] : {std::pair{5, 2}, std::pair{5, 9}, std::pair{6, 1}}) {
        auto* gift = msg.add_gifts();
        gift->set_goodsuid(uid);
        gift->set_goodsnum(num);
    }
    msg.set_yuanbao(40);
    msg.set_gamemoney(900);
    EventCounter events{DataChange::RankingGiftReceived, DataChange::ArenaGiftStateChanged};
    net.deliver(MessageType::RankingList, msg);
    EXPECT_EQ(arena->getGifts(), (RankingDataManager::Gifts{{5, 2}, {6, 1}}));
    EXPECT_EQ(arena->getAcerNum(), 40);
    EXPECT_EQ(arena->getCopperNum(), 900);
    // The reply says nothing about the gift state, and the flag set at the start is not reset by
    // it.
    EXPECT_TRUE(arena->isCanGetGift());

    RankingListMsg onlyIngots;
    onlyIngots.set_type(RankingListMsg::GIFT);
    onlyIngots.set_yuanbao(12);
    // A second gift reply replaces the first: the items are gone although this message lists none,
    // and the ingots are 12, not 52.
    net.deliver(MessageType::RankingList, onlyIngots);
    EXPECT_TRUE(arena->getGifts().empty());
    EXPECT_EQ(arena->getAcerNum(), 12);

    RankingListMsg state;
    state.set_type(RankingListMsg::GIFT_STATE);
    // The flag is unset in this message and so reads as false. Only this message type changes the
    // state and posts ArenaGiftStateChanged, hence one such event against two for gifts.
    net.deliver(MessageType::RankingList, state);
    EXPECT_FALSE(arena->isCanGetGift());
    EXPECT_EQ(events.count(DataChange::RankingGiftReceived), 2);
    EXPECT_EQ(events.count(DataChange::ArenaGiftStateChanged), 1);
}

TEST_F(RankingTest, TheRefreshChainAsksForEachListInTurn) {
    // The only request made by hand. Each reply delivered below triggers the next one, so one call
    // and four replies end in five sent messages.
    QualifyingDataInteract::getInstance()->sendGetSelfInfo();
    // Without selfInfo everything is zero, and the chain goes on.
    QualifyingWeekDataManager::getInstance()->updateGiftState(true);
    net.deliver(MessageType::QualiyingRank,
                qualifying(QualiyingRankMsg::SELF_ALL_RANK_INFO, QualiyingRankMsg::r_NIL));
    EXPECT_FALSE(QualifyingWeekDataManager::getInstance()->isCanGetGift());
    EXPECT_EQ(QualifyingMonDataManager::getInstance()->getSelfRanking(), 0);

    auto week = qualifying(QualiyingRankMsg::RAND_INFO, QualiyingRankMsg::r_WEEK);
    auto* entry = week.add_baseinfo();
    entry->set_ranking(1);
    entry->set_rolename("Guan");
    entry->set_qualiyingscore(77);
    net.deliver(MessageType::QualiyingRank, week);
    // The month list is empty, and the chain must still move on to the friends.
    net.deliver(MessageType::QualiyingRank,
                qualifying(QualiyingRankMsg::RAND_INFO, QualiyingRankMsg::r_MONTH));

    auto friends = qualifying(QualiyingRankMsg::FRIEND_BRANK_INFO, QualiyingRankMsg::r_NIL);
    for (int qualifyingPlace : {4, 9}) { // the same friend twice: the later place stands
        auto* pal = friends.add_friendinfo();
        pal->set_pvpranking(3);
        pal->set_rolename("Zhang");
        pal->set_qualiyingranking(qualifyingPlace);
    }
    net.deliver(MessageType::QualiyingRank, friends);

    ASSERT_EQ(net.sent.size(), 5u);
    const std::vector<std::pair<QualiyingRankMsg::MsgType, QualiyingRankMsg::RankType>> chain = {
        {QualiyingRankMsg::SELF_ALL_RANK_INFO, QualiyingRankMsg::r_NIL},
        {QualiyingRankMsg::RAND_INFO, QualiyingRankMsg::r_WEEK},
        {QualiyingRankMsg::RAND_INFO, QualiyingRankMsg::r_MONTH},
        {QualiyingRankMsg::FRIEND_BRANK_INFO, QualiyingRankMsg::r_NIL}};
    for (std::size_t i = 0; i < chain.size(); ++i) {
        ASSERT_EQ(net.sent[i].type, MessageType::QualiyingRank) << i;
        const auto sent = net.sent[i].as<QualiyingRankMsg>();
        EXPECT_EQ(sent.type(), chain[i].first) << i;
        EXPECT_EQ(sent.ranktype(), chain[i].second) << i;
    }
    // The chain's last link goes to the arena, which has its own message type, so it is checked
    // apart from the loop.
    ASSERT_EQ(net.sent[4].type, MessageType::RankingList);
    const auto arena = net.sent[4].as<RankingListMsg>();
    EXPECT_EQ(arena.type(), RankingListMsg::INFO);
    EXPECT_EQ(arena.listbegin(), 1);
    EXPECT_EQ(arena.listend(), 100);

    EXPECT_EQ(QualifyingWeekDataManager::getInstance()->getRankingListInfo().at(1)->score, 77);
    const auto& pals = RankFriendDataManager::getInstance()->getRankingListInfo();
    ASSERT_EQ(pals.size(), 1u);
    // Friends are keyed by arena place: both entries have place 3, and the second overwrites the
    // qualifying place 4 with 9.
    EXPECT_EQ(pals.at(3)->qualifyingRanking, 9);
    // No score was set on the entry, and a missing one reads as 0.
    EXPECT_EQ(pals.at(3)->score, 0);
}

TEST_F(RankingTest, QualifyingGiftsAreKeyedByKind) {
    auto self = qualifying(QualiyingRankMsg::SELF_ALL_RANK_INFO, QualiyingRankMsg::r_NIL);
    auto* info = self.mutable_selfinfo();
    info->set_curweekranking(3);
    info->set_isgetlastweekreward(true);
    for (auto [type, id, num] :
         {std::tuple{QualiyingRankMsg::e_Hero, "zhaoYun", 1},
          std::tuple{QualiyingRankMsg::e_Goods, "dj_a", 2}, std::tuple{QualiyingRankMsg::e_Goods, "dj_a", 5},
          std::tuple{QualiyingRankMsg::e_Nil, "skip", 1}, std::tuple{QualiyingRankMsg::e_RealMoney, "", 30},
          std::tuple{QualiyingRankMsg::e_RealMoney, "", 50},
          std::tuple{QualiyingRankMsg::e_GameMoney, "", 700}}) {
        auto* goods = info->add_weekgoods();
        goods->set_type(type);
        goods->set_goodsstrid(id);
        goods->set_goodsnum(num);
    }
    net.deliver(MessageType::QualiyingRank, self);
    auto* week = QualifyingWeekDataManager::getInstance();
    EXPECT_EQ(week->getSelfRanking(), 3);
    EXPECT_TRUE(week->isCanGetGift());
    EXPECT_EQ(week->getGifts(), (QualifyingWeekDataManager::Gifts{{"wj_zhaoYun", 1}, {"dj_a", 2}}));
    EXPECT_EQ(week->getAcerNum(), 50);
    EXPECT_EQ(week->getCopperNum(), 700);

    auto claim = qualifying(QualiyingRankMsg::GET_GIFT, QualiyingRankMsg::r_WEEK);
    // A claim reply carries its goods in the tier field, not in selfInfo. They replace the gifts
    // stored before, and the claim clears the gift flag.
    addGoods(claim, QualiyingRankMsg::e_Goods, 0, "dj_b", 4);
    EventCounter events{DataChange::RankingGiftReceived};
    net.deliver(MessageType::QualiyingRank, claim);
    EXPECT_FALSE(week->isCanGetGift());
    EXPECT_EQ(week->getGifts(), (QualifyingWeekDataManager::Gifts{{"dj_b", 4}}));
    EXPECT_EQ(events.count(DataChange::RankingGiftReceived), 1);
}

TEST_F(RankingTest, RewardTiersAreCachedAndLookedUpByRank) {
    // The cache stamps a table with the server time at which it arrives, so the clock is set
    // before the delivery and checked again after the reload.
    GloableSchedule::getInstance()->serverTime = at(2026, 3, 10);
    auto tiers = qualifying(QualiyingRankMsg::REWARD_CFG_INFO, QualiyingRankMsg::r_WEEK);
    addGoods(tiers, QualiyingRankMsg::e_RealMoney, 1, "", 300);
    addGoods(tiers, QualiyingRankMsg::e_GameMoney, 1, "", 99); // a second entry of rank 1: the first stays
    addGoods(tiers, QualiyingRankMsg::e_Hero, 4, "zhaoYun", 1);
    // In a tier table an e_Nil entry is kept under its plain id, whereas among the week's gifts it
    // is skipped.
    addGoods(tiers, QualiyingRankMsg::e_Nil, 11, "dj_c", 6);
    EventCounter events{DataChange::QualifyingRankingReceived};
    net.deliver(MessageType::QualiyingRank, tiers);
    // A reply for no particular table stores nothing but still posts, which gives the second
    // event.
    net.deliver(MessageType::QualiyingRank,
                qualifying(QualiyingRankMsg::REWARD_CFG_INFO, QualiyingRankMsg::r_NIL));
    EXPECT_EQ(events.count(DataChange::QualifyingRankingReceived), 2);

    auto* cache = RankingXMLMgr::getInstance();
    using Goods = RankingXMLMgr::Goods;
    struct Case {
        int rank;
        Goods goods;
    };
    // The tiers begin at ranks 1, 4 and 11. Rank 3 still belongs to the first, rank 10 to the
    // second, and rank 500 to the last, which has no end. Rank 0 stands for an unranked player and
    // gets the last tier as well. Ingots appear under "zjmYB" and a hero under the prefix "tx_".
    for (const Case& c : {Case{1, {{"zjmYB", 300}}}, Case{3, {{"zjmYB", 300}}}, Case{10, {{"tx_zhaoYun", 1}}},
                          Case{500, {{"dj_c", 6}}}, Case{0, {{"dj_c", 6}}}}) {
        EXPECT_EQ(cache->getRewardInfos(RewardWeek, c.rank), c.goods) << "rank " << c.rank;
    }
    // The week's reply must leave the month's table empty.
    EXPECT_TRUE(cache->getRewardInfos(RewardMonth, 1).empty());

    // The file holds it all for the next start.
    RankingXMLMgr::destroy();
    // A new manager holds nothing in memory, so what it returns now can only come from the file.
    RankingXMLMgr::getInstance()->init();
    EXPECT_EQ(RankingXMLMgr::getInstance()->fetchTime(RewardWeek), at(2026, 3, 10));
    EXPECT_EQ(RankingXMLMgr::getInstance()->getRewardInfos(RewardWeek, 10), (Goods{{"tx_zhaoYun", 1}}));
}

TEST_F(RankingTest, WeekAndMonthTurnsMakeTheTablesStale) {
    auto* cache = RankingXMLMgr::getInstance();
    struct Case {
        int type;
        long long fetched;
        long long now;
        bool current;
        const char* what;
    };
    // 2026-03-07 is a Saturday, 2026-03-08 a Sunday.
    for (const Case& c : {
             Case{RewardWeek, at(2026, 3, 7), at(2026, 3, 8), false, "Saturday, then Sunday"},
             Case{RewardWeek, at(2026, 3, 8), at(2026, 3, 14), true, "Sunday, then the Saturday after"},
             Case{RewardWeek, at(2026, 3, 8), at(2026, 3, 15), false, "Sunday, then the next Sunday"},
             Case{RewardWeek, at(2026, 12, 31), at(2027, 1, 1), false, "31 December, then 1 January"},
             Case{RewardMonth, at(2026, 3, 2), at(2026, 3, 31), true, "March, then late March"},
             Case{RewardMonth, at(2026, 3, 31), at(2026, 4, 1), false, "March, then April"},
             Case{RewardWeek, 0, at(2026, 3, 8), false, "never fetched"},
         }) {
        cache->cleanAllDataInfos(c.type);
        // The clock plays two parts in each round: writeDataToXml() takes it as the fetch time,
        // then it is moved to the moment of the check.
        GloableSchedule::getInstance()->serverTime = c.fetched;
        cache->writeDataToXml(c.type);
        // Writing has stamped the table, so the case of a table that was never fetched clears it
        // once more.
        if (c.fetched == 0) cache->cleanAllDataInfos(c.type);
        GloableSchedule::getInstance()->serverTime = c.now;
        net.sent.clear();
        // A stale table returns false and sends one request for a new one; a current table returns
        // true and sends nothing. The capture is emptied just before, so only this call's request
        // is counted.
        EXPECT_EQ(cache->updateDataInfo(c.type), c.current) << c.what;
        EXPECT_EQ(net.sent.size(), c.current ? 0u : 1u) << c.what;
    }
    EXPECT_TRUE(cache->updateDataInfo(7)); // an unknown table is never stale
}

TEST_F(RankingTest, ADamagedCacheFileIsStartedAgain) {
    auto* cache = RankingXMLMgr::getInstance();
    { std::ofstream(cache->filePath(RewardMonth)) << "<Root><time value="; }
    // The file now breaks off in the middle of a tag. Dropping the manager forces the next init()
    // to read it.
    RankingXMLMgr::destroy();
    cache = RankingXMLMgr::getInstance();
    cache->init();
    // An unreadable file leaves the fetch time at 0, the same as a table that was never fetched,
    // so it would be asked for again.
    EXPECT_EQ(cache->fetchTime(RewardMonth), 0);
    GloableSchedule::getInstance()->serverTime = at(2026, 5, 5);
    cache->addRewardInfo(1, {{"JB", 10}}, RewardMonth);
    cache->writeDataToXml(RewardMonth);
    // The write stamped the table with 5 May, and the clock still stands there, so it counts as
    // current.
    EXPECT_TRUE(cache->updateDataInfo(RewardMonth));
    RankingXMLMgr::destroy();
    // The second reload shows that the broken file was replaced by one that can be read, not
    // merely ignored.
    RankingXMLMgr::getInstance()->init();
    EXPECT_EQ(RankingXMLMgr::getInstance()->getRewardInfos(RewardMonth, 1),
              (RankingXMLMgr::Goods{{"JB", 10}}));
}

TEST(RankingSandbox, ListsTheLordsOfTheServer) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    // The order of these two matters: with equal scores and levels the older lord ranks higher, so
    // "Ranker" must join before "Rival".
    SandboxPlayer first(world, "rank1", "Ranker");
    SandboxPlayer second(world, "rank2", "Rival");
    ASSERT_TRUE(first.ok && second.ok);

    RankingListMsg ask;
    ask.set_type(RankingListMsg::INFO);
    ask.set_listbegin(1);
    ask.set_listend(100);
    const auto list = second.ask(MessageType::RankingList, ask);
    // The sandbox's own lords have arena scores; two new players follow them, the older one first.
    const int lords = list.rolenuminlist() - 2;
    // Without lords of the server's own, the order check below would have nothing to compare.
    ASSERT_GT(lords, 0);
    ASSERT_EQ(list.info_size(), lords + 2);
    for (int i = 1; i < lords; ++i)
        EXPECT_GE(list.info(i - 1).pvpscore(), list.info(i).pvpscore());
    // Places count from 1 but the list from 0. With 5 lords of its own the server lists 7:
    // "Ranker" stands at index 5, which is place 6, and the asking "Rival" is at place 7.
    EXPECT_EQ(list.roleranking(), lords + 2); // equal scores and levels: the older lord first
    EXPECT_EQ(list.info(lords).rolename(), "Ranker");

    QualiyingRankMsg tiers;
    tiers.set_type(QualiyingRankMsg::REWARD_CFG_INFO);
    tiers.set_ranktype(QualiyingRankMsg::r_MONTH);
    const auto reply = second.ask(MessageType::QualiyingRank, tiers);
    ASSERT_GT(reply.cfggoods_size(), 0);
    // The tiers have to start at rank 1, or the best players would fall outside the table.
    EXPECT_EQ(reply.cfggoods(0).rankbegin(), 1);

    QualiyingRankMsg claim;
    claim.set_type(QualiyingRankMsg::GET_GIFT);
    claim.set_ranktype(QualiyingRankMsg::r_WEEK);
    second.client.send(40, claim);
    EXPECT_TRUE(second.client.readType(19).has_value()); // no claim before the season ends: an ErrorMsg
}

} // namespace
