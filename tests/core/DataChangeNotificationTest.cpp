/*
 * Pins down the contract of the DataChangeNotification bus: who is called, in what order, and what
 * happens when listeners change during a post. The fixture takes a fresh bus for each test and
 * ends it afterwards, so no registration leaks into the next one. Listeners are keyed by id and
 * owner address, and callbacks write into a shared list that the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataChangeNotification.h"

namespace {

class Bus : public ::testing::Test {
protected:
    void TearDown() override { DataChangeNotification::destroy(); }
    DataChangeNotification& bus = *DataChangeNotification::getInstance();
    char owners[4] = {}; // ascending addresses
    std::vector<std::string> calls;
};

// The owner at index 2 registers first, yet "a" comes before "c": the address decides, not the
// time of registration. The refused duplicate leaves the first callback in place.
TEST_F(Bus, CallsListenersOfTheIdInOwnerOrderAndRefusesDuplicates) {
    EXPECT_TRUE(bus.registe(DataChange::ConditionFailed, &owners[2], [&] { calls.push_back("c"); }));
    EXPECT_TRUE(bus.registe(DataChange::ConditionFailed, &owners[0], [&] { calls.push_back("a"); }));
    EXPECT_FALSE(bus.registe(DataChange::ConditionFailed, &owners[0], [&] { calls.push_back("dup"); }));
    EXPECT_TRUE(bus.registe(DataChange::LoginFailed, &owners[1], [&] { calls.push_back("other id"); }));
    bus.notification(DataChange::ConditionFailed);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(Bus, ACallbackMayRemoveItselfAndAddListenersDuringAPost) {
    // The post has reached owner 1. Owner 3 lies ahead and is still called in this post, owner 0
    // lies behind and waits for the next one, and owner 2 is removed before its turn.
    bus.registe(DataChange::LoginComplete, &owners[1], [&] {
        calls.push_back("self-removing");
        bus.unregiste(DataChange::LoginComplete, &owners[1]); // its own function must stay alive
        bus.registe(DataChange::LoginComplete, &owners[3], [&] { calls.push_back("added behind"); });
        bus.registe(DataChange::LoginComplete, &owners[0], [&] { calls.push_back("added before"); });
        bus.unregiste(&owners[2]);
    });
    bus.registe(DataChange::LoginComplete, &owners[2], [&] { calls.push_back("removed"); });
    bus.notification(DataChange::LoginComplete);
    EXPECT_EQ(calls, (std::vector<std::string>{"self-removing", "added behind"}));
    calls.clear();
    bus.notification(DataChange::LoginComplete);
    EXPECT_EQ(calls, (std::vector<std::string>{"added before", "added behind"}));
}

TEST_F(Bus, PlainAndParameterChannelsAreApart) {
    int seen = 0;
    bus.registeParam(DataChange::EquipSynthesisDone, &owners[0],
                     [&](void* p) { seen = *static_cast<int*>(p); });
    bus.notification(DataChange::EquipSynthesisDone);
    // The plain post shares the id but must not reach the parameter listener, which would read
    // through a pointer nobody passed.
    EXPECT_EQ(seen, 0);
    int uid = 42;
    bus.notificationParam(DataChange::EquipSynthesisDone, &uid);
    EXPECT_EQ(seen, 42);
    EXPECT_FALSE(bus.unregiste(&owners[0])); // only parameter registrations: nothing removed
    EXPECT_TRUE(bus.unregisteParam(&owners[0]));
    EXPECT_FALSE(bus.unregisteParam(DataChange::EquipSynthesisDone, &owners[0]));
}

TEST_F(Bus, ListenerRemovesItsRegistrationsWhenDestroyed) {
    {
        DataChangeListener listener;
        listener.listen(DataChange::RoleInfoChanged, [&] { calls.push_back("alive"); });
        bus.notification(DataChange::RoleInfoChanged);
    }
    // The listener's scope has ended, so this second post must add nothing: the count stays at 1.
    bus.notification(DataChange::RoleInfoChanged);
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace
