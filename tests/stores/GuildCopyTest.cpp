/*
 * Checks the guild dungeon: its opening hours, the blood and damage feed during a fight, and the
 * boss and ranking data kept afterwards. Guild messages are delivered through the captured network
 * to the interact singleton, which fills the copy manager and posts events. A recording helper
 * returns those events in order. Singletons and the static blood callback are shared by all tests,
 * so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/social/guild/GuildCfg.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"

namespace {

class GuildCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Config and dungeon data are dropped first so that each test starts from new instances.
        // Fetching the interact singleton is enough to get Guild messages handled, as no init call
        // follows.
        GuildCfg::destroy();
        GuildCopyManager::destroy();
        GuildInteract::getInstance();
    }
    void TearDown() override {
        GuildInteract::destroy();
        GuildCopyManager::destroy();
        GuildManager::destroy();
        GuildCfg::destroy();
        // The callback is static and may hold a lambda that refers to a test's local variables, so
        // it must not survive the test.
        GuildCopyManager::applyBlood = nullptr;
    }
    // Delivers one message and returns the dungeon events it posted, in order. It subscribes to
    // each value between the two named ones, so an event placed outside that enum range would go
    // unnoticed.
    std::vector<DataChange> record(const GuildMsg& msg) {
        std::vector<DataChange> order;
        auto* bus = DataChangeNotification::getInstance();
        for (int id = static_cast<int>(DataChange::GuildCopyBossDied);
             id <= static_cast<int>(DataChange::GuildCopyTimeOver); ++id) {
            const auto change = static_cast<DataChange>(id);
            bus->registe(change, this, [&order, change] { order.push_back(change); });
        }
        net.deliver(cscommon::MessageType::Guild, msg);
        // The subscriptions refer to the local vector and have to go before it does.
        bus->unregiste(this);
        return order;
    }
    // The boss is the same in every report, sequence 3 with 800 blood, so that repeated reports
    // differ just in their hits.
    static GuildMsg bloodReport(std::vector<std::pair<int, int>> hits) {
        GuildMsg msg;
        msg.set_type(GuildMsg::BOSS_INFO_CHANGED);
        auto* boss = msg.add_tranciptbossinfo();
        boss->set_sequence(3);
        boss->set_curblood(800);
        for (auto [role, damage] : hits) {
            auto* hit = msg.add_booshartinfo();
            hit->set_ationroleid(role);
            hit->set_hartval(damage);
        }
        return msg;
    }
    NetCapture net;
};

TEST_F(GuildCopyTest, OpeningHoursCountTheTimeOfDay) {
    testsupport::MemoryFiles files;
    // The stamina element has one of its two limits, and position 5 is listed twice.
    files.files["g.xml"] =
        R"(<r><GuildTransiptOpenTime hour="19" min="0"/><GuildTransiptCloseTime hour="21" min="30"/>
        <guildtili maxGiveTime="10"/><Office><o position="5" maxNum="1"/><o position="5" maxNum="9"/></Office></r>)";
    auto* cfg = GuildCfg::getInstance();
    ASSERT_TRUE(cfg->initWithXMLFile(files, "g.xml"));
    EXPECT_EQ(cfg->getMaxTimes_sendTiLi(), 0) << "a limit without its pair keeps the default";
    EXPECT_EQ(cfg->getMaxNum_OfficeType(5), 1);
    // Position 2 has no row and still answers 1.
    EXPECT_EQ(cfg->getMaxNum_OfficeType(2), 1);
    struct Case {
        int hour, minute;
        bool open;
    };
    // Times are compared as minutes of the day: 20:45 is 1245 and lies between 1140 and 1290,
    // although its minute 45 is above the closing minute 30. Opening at 19:00 is included, closing
    // at 21:30 is not.
    for (const Case c : {Case{20, 10, true}, Case{21, 10, true}, Case{20, 45, true}, Case{19, 0, true},
                         Case{21, 30, false}, Case{18, 10, false}, Case{22, 10, false}}) {
        EXPECT_EQ(cfg->isOpenAt(c.hour, c.minute), c.open) << c.hour << ":" << c.minute;
    }
    files.files["h.xml"] =
        R"(<r><GuildTransiptOpenTime hour="19" min="30"/><GuildTransiptCloseTime hour="21" min="0"/></r>)";
    GuildCfg::destroy();
    ASSERT_TRUE(GuildCfg::getInstance()->initWithXMLFile(files, "h.xml"));
    // 20:00 is 1200, within 1170 to 1260, even though its minute lies below the opening minute 30.
    EXPECT_TRUE(GuildCfg::getInstance()->isOpenAt(20, 0)) << "a closing minute of 0 still opens";
    EXPECT_FALSE(GuildCfg::getInstance()->isOpenAt(21, 0));
}

TEST_F(GuildCopyTest, BloodFeedAndNewChallengeStartClean) {
    auto* copy = GuildCopyManager::getInstance();
    std::vector<std::map<int, int>> pushed;
    GuildCopyManager::applyBlood = [&](const std::map<int, int>& blood, bool) {
        // The flag is up while the callback runs and down again afterwards, so code reached from
        // the callback can tell server blood from local changes.
        EXPECT_TRUE(GuildCopyManager::getInstance()->isApplyingServerBlood);
        pushed.push_back(blood);
    };
    EXPECT_EQ(record(bloodReport({{1, 100}, {1, 50}})), std::vector{DataChange::GuildCopyBossChanged});
    ASSERT_EQ(copy->getDamageInfoInBattle().size(), 1u);
    EXPECT_EQ(copy->getDamageInfoInBattle()[0].damage, 150) << "one role's hits are summed";
    // One role reported against one stored does not shrink the feed: role 2 is added and role 1
    // drops from 150 to 0.
    record(bloodReport({{2, 10}}));
    EXPECT_EQ(copy->getDamageInfoInBattle().size(), 2u) << "a short report keeps role 1, at 0";
    EXPECT_EQ(copy->getDamageInfoInBattle()[0].damage, 0);
    // Three roles exceed the two stored, so the old entries go and the feed holds exactly these
    // three.
    record(bloodReport({{3, 1}, {4, 1}, {5, 1}}));
    EXPECT_EQ(copy->getDamageInfoInBattle().size(), 3u) << "a long report replaces the feed";
    EXPECT_EQ(pushed.size(), 1u) << "unchanged blood is not pushed again";
    EXPECT_FALSE(copy->isApplyingServerBlood);

    GuildMsg over;
    over.set_type(GuildMsg::TRANCRIPT_OVER);
    record(over);
    GuildMsg died;
    died.set_type(GuildMsg::GUILD_MIANBOSS_DIE);
    // The entered event comes ahead of the boss's death.
    EXPECT_EQ(record(died), (std::vector{DataChange::GuildCopyEntered, DataChange::GuildCopyBossDied}));
    EXPECT_TRUE(copy->isTimeOverPending && copy->isMainBossDiePending);
    // Starting a fight clears what the last one left pending, both flags and blood, and then sends
    // the level.
    GuildInteract::getInstance()->sendBeginBattle(20);
    EXPECT_FALSE(copy->isTimeOverPending || copy->isMainBossDiePending || copy->isBloodPending);
    EXPECT_TRUE(copy->pendingBlood().empty()) << "an earlier fight's blood is not pushed onto the next";
    EXPECT_EQ(net.sent.back().as<GuildMsg>().trancriptlevel(), 20);
}

TEST_F(GuildCopyTest, DungeonDataKeepsBossesRanksAndRanking) {
    auto* copy = GuildCopyManager::getInstance();
    GuildMsg ended;
    ended.set_type(GuildMsg::GUILD_TRANCRIPT_END);
    auto* rank = ended.add_roletran_cfginfo();
    rank->set_trancriptlevel(10);
    rank->set_rolecurranking(4);
    auto* boss = ended.add_tranciptbossinfo();
    boss->set_maplevel(10);
    boss->set_sequence(3);
    boss->set_curblood(500);
    auto* hurt = ended.add_memberhartlist();
    hurt->set_ationroleid(9);
    hurt->set_ationrolename("Lu Xun");
    hurt->set_ationvals(300);
    EXPECT_EQ(record(ended), (std::vector{DataChange::GuildCopyEntered, DataChange::GuildCopyBattleEnded}));
    EXPECT_EQ(copy->getSelfRandByGrade(10), 4);
    EXPECT_EQ(copy->getSelfRandByGrade(20), 0);
    // The boss is stored, but without the main flag this lookup does not find him.
    EXPECT_EQ(copy->getBossInfoByLv(10).maxBlood, -1) << "no main boss: a record of -1s";
    // The pointers still refer to entries inside the message, so changing them and delivering
    // again sends an update for the same boss and role.
    boss->set_ismainboss(true);
    boss->set_curblood(200);
    hurt->set_ationrolename("Someone");
    hurt->set_ationvals(450);
    record(ended);
    EXPECT_EQ(copy->getBossInfoByLv(10).curBlood, 200);
    // Level 10 and sequence 3 match the stored boss, whose record is updated and not doubled.
    EXPECT_EQ(copy->getBossInfoByLv_all(10).size(), 1u);
    ASSERT_EQ(copy->getDamageListInfo().size(), 1u);
    EXPECT_EQ(copy->getDamageListInfo()[0].damage, 450);
    // For a known role the damage is renewed to 450 but the first name is kept.
    EXPECT_EQ(copy->getDamageListInfo()[0].name, "Lu Xun");
}

} // namespace
