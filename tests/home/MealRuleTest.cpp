#include <gtest/gtest.h>

#include <ctime>

#include "cscommon/MessageType.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/World.h"
#include "support/SandboxPlayer.h"

namespace {

// Seconds since the epoch of today's local time HH:MM, plus whole days.
std::int64_t localTime(int hour, int minute, int days = 0) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    local.tm_mday += days;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// The sandbox's free meal: once a meal time, a day; none outside the meal times.
TEST(MealRule, OneMealPerMealTimeAndDay) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    std::int64_t clock = localTime(12, 30);
    world.server.world().setClock([&clock] { return clock; });
    SandboxPlayer player{world, "mealEater", "Yide"};
    ASSERT_TRUE(player.ok);
    RoleMsg ask;
    ask.set_type(RoleMsg_Type_TILI_INFO);
    const int role = cscommon::toInt(cscommon::MessageType::Role);
    const int error = cscommon::toInt(cscommon::MessageType::Error);

    // Lunch: taken once, bit 0.
    player.client.send(role, ask);
    const auto lunch = player.read<RoleMsg>(role);
    EXPECT_EQ(lunch.type(), RoleMsg_Type_PVE_TILI);
    EXPECT_EQ(lunch.tiliinfo(), 1);
    const int afterLunch = lunch.tili();
    player.client.send(role, ask);
    EXPECT_EQ(player.read<ErrorMsg>(error).type(), ErrorMsg_ErrorType_conditionErr);

    // Between meals the kitchen is closed; supper sets bit 1 and adds the same again.
    clock = localTime(15, 0);
    player.client.send(role, ask);
    EXPECT_EQ(player.read<ErrorMsg>(error).type(), ErrorMsg_ErrorType_conditionErr);
    clock = localTime(19, 59);
    player.client.send(role, ask);
    const auto supper = player.read<RoleMsg>(role);
    EXPECT_EQ(supper.tiliinfo(), 3);
    EXPECT_EQ(supper.tili() - afterLunch, 50);

    // The next day every meal is on the table again.
    clock = localTime(12, 0, 1);
    player.client.send(role, ask);
    EXPECT_EQ(player.read<RoleMsg>(role).tiliinfo(), 1);
}

} // namespace
