/*
 * Checks the singleton list of ranked rooms: whether a room is full or fighting, and which room
 * was changed last. The fixture empties the list and adds the same two rooms before each test, so
 * the tests share an instance but not its contents.
 */
#include <gtest/gtest.h>

#include "battle/net/PWSHomeManager.h"

namespace {

struct RoomList : ::testing::Test {
    PWSHomeManager& rooms = *PWSHomeManager::getInstance();
    void SetUp() override {
        rooms.clearAllHomeInfo();
        rooms.addHome({.uid = 1, .fighters = 5, .watchers = 2, .fighting = true, .elite = false});
        rooms.addHome({.uid = 2, .fighters = 1, .watchers = 6, .fighting = false, .elite = true});
    }
};

TEST_F(RoomList, CountsFullnessAndUnknownRooms) {
    EXPECT_FALSE(rooms.isFull_challenge(1)); // five fighters still leave a place
    // One more fighter takes room 1 from five to six, and six is full.
    rooms.changeHomeInfo(1, 1, true);
    EXPECT_TRUE(rooms.isFull_challenge(1));
    EXPECT_TRUE(rooms.isFull_watch(2));
    EXPECT_TRUE(rooms.isFight(1));
    EXPECT_FALSE(rooms.isFight(2));
    for (bool (PWSHomeManager::*test)(int) const :
         {&PWSHomeManager::isFight, &PWSHomeManager::isFull_challenge, &PWSHomeManager::isFull_watch})
        EXPECT_FALSE((rooms.*test)(99));
}

TEST_F(RoomList, TheLastChangedRoomFollowsEveryChange) {
    // Adding counts as a change, so the room SetUp added last is named here.
    EXPECT_EQ(rooms.getHomeInfo_changed().uid, 2);
    rooms.changeHomeInfo(1, -1, false);
    EXPECT_EQ(rooms.getHomeInfo_changed().uid, 1);
    EXPECT_EQ(rooms.getHomeInfo_changed().watchers, 1);

    rooms.changeHomeInfo(77, 1, true); // not listed: nothing changes, the last room stays
    EXPECT_EQ(rooms.getHomeInfo_changed().uid, 1);

    rooms.deleteHome(1);
    ASSERT_EQ(rooms.getAllHomeInfo().size(), 1u);
    // The last-changed record outlives the deletion: room 1's five fighters can still be read.
    EXPECT_EQ(rooms.getHomeInfo_changed().fighters, 5);

    rooms.deleteHome(55); // not listed: only the uid of the last room changes
    EXPECT_EQ(rooms.getAllHomeInfo().size(), 1u);
    EXPECT_EQ(rooms.getHomeInfo_changed().uid, 55);
    EXPECT_EQ(rooms.getHomeInfo_changed().fighters, 5);
}

} // namespace
