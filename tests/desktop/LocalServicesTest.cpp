// The sandbox inside the game keeps the addresses of its data folder from one launch to the next, so that
// the default server the game stored still leads to it; a port another program holds gives way to a new one.
#include "desktop/LocalServices.h"
#include "sandbox/AccountStore.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {
namespace fs = std::filesystem;

fs::path assets() {
    const char* dir = std::getenv("KV_ASSET_DIR");
    return dir ? dir : "assets";
}

TEST(LocalServices, PortsStayForTheDataFolderAndATakenOneIsReplaced) {
    const fs::path data = fs::path(::testing::TempDir()) / ("kv-local-ports-" + std::to_string(getpid()));
    fs::remove_all(data);
    desktop::LocalPorts first;
    {
        desktop::LocalServices services;
        ASSERT_TRUE(services.start(assets(), data));
        first = services.ports();
        ASSERT_GT(first.game, 0);
        ASSERT_GT(first.web, 0);
    }
    {
        desktop::LocalServices services;
        ASSERT_TRUE(services.start(assets(), data));
        EXPECT_EQ(services.ports().game, first.game);
        EXPECT_EQ(services.ports().web, first.web);
        EXPECT_EQ(services.webBase(), "http://127.0.0.1:" + std::to_string(first.web) + "/");
    }

    // Another program listens on the web port now.
    const int other = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<unsigned short>(first.web));
    ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(other, 1), 0);
    desktop::LocalPorts moved;
    {
        desktop::LocalServices services;
        ASSERT_TRUE(services.start(assets(), data));
        moved = services.ports();
        EXPECT_NE(moved.web, first.web);
    }
    ::close(other);
    {
        desktop::LocalServices services;
        ASSERT_TRUE(services.start(assets(), data));
        EXPECT_EQ(services.ports().web, moved.web); // the new ones are kept from then on
        EXPECT_EQ(services.ports().game, moved.game);
    }
    fs::remove_all(data);
}

// The game's own sandbox leads a player who starts for the first time through the tutorial.
TEST(LocalServices, NewLordsPlayTheTutorial) {
    const fs::path data = fs::path(::testing::TempDir()) / ("kv-local-road-" + std::to_string(getpid()));
    fs::remove_all(data);
    {
        desktop::LocalServices services;
        ASSERT_TRUE(services.start(assets(), data));
        sandbox::World& world = services.server()->world();
        ASSERT_EQ(world.accounts().registerAccount("newcomer", "secret12"), sandbox::RegisterResult::Created);
        sandbox::Account* lord = world.accounts().findByUser("newcomer");
        ASSERT_NE(lord, nullptr);
        world.createRole(*lord, "Newcomer", 0);
        EXPECT_TRUE(lord->guides.empty()) << "nothing of the tutorial is played yet";
    }
    fs::remove_all(data);
}

} // namespace
