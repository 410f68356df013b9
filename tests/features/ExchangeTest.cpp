/*
 * Lets a sandbox player trade ingots for copper and for rations, and checks the balances the
 * server sends back. The steps share one account, so each expected number builds on the trades
 * before it.
 */
#include <gtest/gtest.h>

#include "sandbox/World.h"
#include "support/SandboxPlayer.h"

namespace {

TEST(SandboxExchange, IngotsBuyCopperAndRationsOnlyWhenTheyAreThere) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "lusu", "Lu Su");
    ASSERT_TRUE(player.ok);
    {
        // The account is edited under the world's mutex, and the block ends before the first
        // request so that the lock is released by then.
        std::lock_guard lock(world.server.world().mutex());
        auto* account = world.server.world().accounts().findById(player.roleId);
        ASSERT_NE(account, nullptr);
        account->role.ingots = 120;
        account->role.copper = 0;
        account->role.stamina = 5;
    }

    ExchangeMsg copper;
    copper.set_type(ExchangeMsg_Type_Exchange_GameMoney);
    copper.set_exvalue(50);
    player.client.send(32, copper);
    // 120 - 50 leaves 70 ingots, and 50 x 100 gives 5000 copper.
    EXPECT_EQ(player.read<RoleMsg>(2).realmoney(), 70);
    EXPECT_EQ(player.read<RoleMsg>(2).gamemoney(), 5000) << "100 copper an ingot";

    ExchangeMsg rations;
    rations.set_type(ExchangeMsg_Type_Exchange_Tili);
    rations.set_exvalue(10);
    player.client.send(32, rations);
    // Stamina rises from 5 to 15. Ten rations at two ingots cost 20, so 70 falls to 50.
    EXPECT_EQ(player.read<RoleMsg>(2).tili(), 15);
    EXPECT_EQ(player.read<RoleMsg>(2).realmoney(), 50) << "two ingots a ration";

    copper.set_exvalue(500); // more than the player has
    player.client.send(32, copper);
    EXPECT_FALSE(player.read<ErrorMsg>(19).msg().empty());
    // A negative amount must be answered with an error as well, not treated as a trade in reverse.
    copper.set_exvalue(-5);
    player.client.send(32, copper);
    EXPECT_FALSE(player.read<ErrorMsg>(19).msg().empty());
}

} // namespace
