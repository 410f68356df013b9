/*
 * Exercises GuildManager as a plain store: setters play the part of server replies and getters
 * show what was kept. The tests cover member ordering, the guild and applicant lists, and the
 * stamina bookkeeping between members. The manager is a singleton, so it is destroyed after each
 * test, and the player's own id has to be set beforehand because several setters compare against
 * it.
 */
#include <gtest/gtest.h>

#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/social/guild/GuildManager.h"
#include "support/NetCapture.h"

namespace {

class GuildStoreTest : public ::testing::Test {
protected:
    void SetUp() override { userInfo().id = kSelf; }
    void TearDown() override {
        GuildManager::destroy();
        userInfo().id = -1;
    }
    static constexpr int kSelf = 7;
};

TEST_F(GuildStoreTest, MembersSortOnlineThenOfficeLevelAndGreaterName) {
    auto* store = GuildManager::getInstance();
    store->setInfo_selfGuild(3, 1, 50, cscommon::GuildGradePresident, false, "Sun Jian");
    store->setInfo_selfGuild(3, 2, 20, cscommon::GuildGradeVicePresident, true, "Cheng Pu");
    // Members 2 and 3 tie on online state, office and level, so only the name separates them:
    // "Huang Gai" is greater than "Cheng Pu" and puts 3 first. Member 1 is president with the top
    // level, yet comes last for being offline.
    store->setInfo_selfGuild(3, 3, 20, cscommon::GuildGradeVicePresident, true, "Huang Gai");
    store->setInfo_selfGuild(3, 4, 30, cscommon::GuildGradeMember, true, "Zhou Tai");
    store->setInfo_selfGuild(3, 5, 10, cscommon::GuildGradeVicePresident, true, "Han Dang");
    store->sortInfo_selfGuild();
    auto order = [&] {
        std::vector<int> uids;
        for (const auto& [position, member] : store->getAllMemberInfo_selfGuild())
            uids.push_back(member.uid);
        return uids;
    };
    EXPECT_EQ(order(), (std::vector{3, 2, 5, 4, 1}));
    EXPECT_EQ(store->getSelfGuildUid(), 3);

    store->setInfo_changeState(1, 99, true); // the level is not taken
    // The order is already new without a call to sortInfo_selfGuild(): coming online lifts the
    // president from last to first.
    EXPECT_EQ(order(), (std::vector{1, 3, 2, 5, 4}));
    EXPECT_EQ(store->getMemberInfoByUid(1).level, 50);
    store->setInfo_AppointResult(4, cscommon::GuildGradeElder);
    store->setInfo_getOutOrExitGuild(2);
    store->sortInfo_selfGuild();
    EXPECT_EQ(order(), (std::vector{1, 3, 5, 4}));
    EXPECT_EQ(store->getAppointResult(), (std::pair{4, 3}));
    EXPECT_EQ(store->getMemberInfoByUid(kSelf).office, cscommon::GuildGradeNone)
        << "not in the reply: no office";
}

TEST_F(GuildStoreTest, GuildListKeepsPresidentAndNamesAreExact) {
    auto* store = GuildManager::getInstance();
    store->setInfo_listOfGuilds(9, 10, 50, "Wu", "River", "Sun Ce");
    // The same guild id again updates the count and the description, but the president stays the
    // one stored first.
    store->setInfo_listOfGuilds(9, 12, 60, "Wu", "Great river", "Someone else");
    const auto guild = store->getGuildInfoByuId(9);
    EXPECT_EQ(guild.president, "Sun Ce");
    EXPECT_EQ(guild.memberCount, 12);
    EXPECT_EQ(guild.description, "Great river");
    // An unknown id yields a record with uid -1, not a failure.
    EXPECT_EQ(store->getGuildInfoByuId(10).uid, -1);
    // The result is true when no listed guild bears exactly this name. "Wu" is taken; "wu" differs
    // in case and counts as free.
    EXPECT_FALSE(store->judgeIsCurGuildBuilded("Wu"));
    EXPECT_TRUE(store->judgeIsCurGuildBuilded("wu"));

    store->setResult_applyGuildList(30, 5, "Lu Meng");
    store->setResult_applyGuildList(30, 6, "Lu Meng");
    store->setResult_applyGuildList(31, 4, "Gan Ning");
    // An answered application leaves the list, so only guild 30 remains, with level 6 from its
    // later entry.
    store->setInfo_applicationResult(31, true);
    ASSERT_EQ(store->getAllInfo_applyGuildList().size(), 1u);
    EXPECT_EQ(store->getAllInfo_applyGuildList().at(30).level, 6);
    EXPECT_EQ(store->getApplicationResult(), (std::pair{31, true}));
}

TEST_F(GuildStoreTest, StaminaCountersPostOnlyForKnownMembersAndIgnoreSelf) {
    auto* store = GuildManager::getInstance();
    EventCounter events{DataChange::GuildStaminaCounters};
    // The first counters for a member are stored silently; an event needs an entry that already
    // exists.
    store->updateTiLiInfo_allMembers(20, 1, 2);
    EXPECT_EQ(events.count(DataChange::GuildStaminaCounters), 0);
    store->updateTiLiInfo_allMembers(20, 3, 4);
    EXPECT_EQ(events.count(DataChange::GuildStaminaCounters), 1);
    // The pair comes back in the reverse order of the arguments: 3, 4 is read as {4, 3}. A member
    // without counters reads as {0, 0}.
    EXPECT_EQ(store->getTiLiInfoById(20), (std::pair{4, 3}));
    EXPECT_EQ(store->getTiLiInfoById(21), (std::pair{0, 0}));

    // The repeated 20 and the player's own id must both drop out, which leaves 20 and 21 in each
    // list.
    for (int id : {20, 20, kSelf, 21}) {
        store->updateSendInfo_tiLi(id);
        store->updateReciveInfo_tiLi(id);
    }
    store->setSendInfo_single(kSelf);
    store->setReciveInfo_single(kSelf);
    EXPECT_EQ(store->getSendSingle(), -1);
    // Naming 21 as the single receiver entry also takes it out of the receive list, while the send
    // list keeps it.
    store->setReciveInfo_single(21);
    EXPECT_EQ(store->getSendInfo_tiLi(), (std::vector{20, 21}));
    EXPECT_EQ(store->getReciveInfo_tiLi(), (std::vector{20}));
    EXPECT_EQ(store->getReciveSingle(), 21);

    store->setGuildInfo_applyed(4);
    store->setGuildInfo_applyed(4);
    EXPECT_EQ(store->getGuildInfo_applyed(), (std::vector{4}));
}

} // namespace
