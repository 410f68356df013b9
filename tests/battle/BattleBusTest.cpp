// The battle's event bus and its uid allocator.

#include "battle/core/BattleNotification.h"
#include "battle/core/ElementsUidMaker.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// The bus is one shared instance, so TearDown destroys it after each test: callbacks left
// registered capture locals of the finished test by reference and must not be heard by the next
// one. gtest builds a new fixture per test, which fetches the instance afresh; `bus` must not be
// used once TearDown has run.
struct BusFixture : ::testing::Test {
    void TearDown() override { BattleNotification::destory(); }
    BattleNotification& bus = *BattleNotification::getInstance();
};
} // namespace

TEST_F(BusFixture, DuplicateRegistrationKeepsTheFirstCallback) {
    int owner = 0;
    std::vector<int> heard;
    EXPECT_TRUE(
        bus.registeEvent(BattleEventType::Attack, &owner, [&](void*, void*, void*) { heard.push_back(1); }));
    // Event type and owner together identify a registration; the callback plays no part, so a
    // different lambda is still a duplicate and is refused.
    EXPECT_FALSE(
        bus.registeEvent(BattleEventType::Attack, &owner, [&](void*, void*, void*) { heard.push_back(2); }));
    bus.notificationEvent(BattleEventType::Attack);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_TRUE(bus.unregisteEvent(BattleEventType::Attack, &owner));
    EXPECT_FALSE(bus.unregisteEvent(BattleEventType::Attack, &owner));
    bus.notificationEvent(BattleEventType::Attack);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(BusFixture, KeyedListenersHearOnlyTheirFirstKey) {
    int owner = 0, other = 0;
    std::vector<int> heard;
    EXPECT_TRUE(
        bus.registe(BattleNotificationType::HpChanged, &owner, 1001, [&](void*) { heard.push_back(1001); }));
    // Another key for the same owner and id is ignored, yet reported as done.
    EXPECT_TRUE(
        bus.registe(BattleNotificationType::HpChanged, &owner, 2001, [&](void*) { heard.push_back(2001); }));
    EXPECT_FALSE(bus.registe(BattleNotificationType::HpChanged, &owner, 1001, [&](void*) {}));
    bus.registe(BattleNotificationType::HpChanged, &other, 3001, [&](void*) { heard.push_back(3001); });
    // The owner stayed on 1001, so this post reaches nobody. The next two reach `other` and then
    // `owner`, which gives 3001, 1001.
    bus.notification(BattleNotificationType::HpChanged, 2001, nullptr);
    bus.notification(BattleNotificationType::HpChanged, 3001, nullptr);
    bus.notification(BattleNotificationType::HpChanged, 1001, nullptr);
    EXPECT_EQ(heard, (std::vector<int>{3001, 1001}));
}

TEST_F(BusFixture, ListenersChangedDuringAPostAreSafe) {
    int a = 0, b = 0, c = 0;
    std::vector<char> heard;
    // Whichever runs first removes the other and adds a third; the removed one is not called, the added
    // one first hears the next post.
    auto removeOthers = [&](char self, const void* victim) {
        // `self` and `victim` are copied because they are parameters of the outer lambda and end
        // with its call; the rest lives in the test body and outlasts both posts.
        return [&, self, victim](void*, void*, void*) {
            heard.push_back(self);
            bus.unregisteEvent(BattleEventType::RoundEnd, victim);
            bus.registeEvent(BattleEventType::RoundEnd, &c,
                             [&](void*, void*, void*) { heard.push_back('c'); });
        };
    };
    bus.registeEvent(BattleEventType::RoundEnd, &a, removeOthers('a', &b));
    bus.registeEvent(BattleEventType::RoundEnd, &b, removeOthers('b', &a));
    bus.notificationEvent(BattleEventType::RoundEnd);
    // Either owner may run first, so only the count is checked, not which letter was heard.
    ASSERT_EQ(heard.size(), 1u);
    heard.clear();
    bus.notificationEvent(BattleEventType::RoundEnd);
    // The survivor and `c` hear this one. The survivor registers `c` again while running, which
    // changes nothing as that owner is already listed.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_NE(std::find(heard.begin(), heard.end(), 'c'), heard.end());
}

TEST(BattleUids, TeamsCountersAndErasure) {
    ElementsUidMaker uids;
    EXPECT_EQ(uids.getElemUid(TeamSelf, 77), 1001);
    EXPECT_EQ(uids.getElemUid(TeamSelf, 88), 1001);
    int id = 0;
    ASSERT_TRUE(uids.getElemId(1001, id));
    EXPECT_EQ(id, 77); // the first element id stays
    EXPECT_EQ(uids.getElemUid(TeamFriend, 5), 2001);
    // Unlike the own hero's fixed 1001, element id -1 can repeat here: each call takes the next
    // uid, 4001 and then 4002.
    EXPECT_EQ(uids.getElemUid(TeamCapturable, -1), 4001);
    EXPECT_EQ(uids.getElemUid(TeamCapturable, -1), 4002);
    EXPECT_EQ(uids.getElemUid(static_cast<BattleTeamBelong>(42), 1), -1);
    uids.eraseElemByUid(2001);
    int team = 0;
    EXPECT_FALSE(uids.getTeam(2001, team));
    EXPECT_EQ(uids.getElemUid(TeamFriend, 6), 2002); // an erased uid is not issued again
    ASSERT_TRUE(uids.getTeam(4002, team));
    EXPECT_EQ(team, TeamCapturable);
    EXPECT_TRUE(uids.isUser(4002));
    EXPECT_FALSE(uids.isItem(4002));
    int uid = 0;
    // The reverse lookup is ambiguous for -1, which both 4001 and 4002 carry.
    ASSERT_TRUE(uids.getElemUid(-1, uid));
    EXPECT_EQ(uid, 4001); // the first in uid order
    // The thousands alone do not decide the team: 1500 shares them with 1001 and still belongs to
    // none.
    EXPECT_EQ(ElementsUidMaker::teamOfUid(1500), TeamNone);
}
