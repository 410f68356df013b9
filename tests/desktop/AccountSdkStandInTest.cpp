// The desktop's account SDK stand-in proves a login with a session token of the user's own, kept where only
// the device's user can read it, and the same on every launch.
#include "core/sdk/SdkNativeInterface.h"
#include "desktop/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct Heard : SdkOnlineLoginCallback {
    std::string user, token;
    void onLogout(const char*) override {}
    void onLoginFailed(const char*, const char*) override {}
    void onLoginSuccess(SdkOnlineUser* u, const char*) override {
        user = u->userId;
        token = u->token;
    }
};

class AccountSdkStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("kv-standin-" + std::to_string(getpid()));
        fs::create_directories(dir / "content");
        std::ofstream(dir / "content" / "placeholder.txt") << "content";
        options.contentDir = (dir / "content").string();
        options.dataDir = (dir / "data").string();
        options.server = "http://127.0.0.1:9/"; // no sandbox: the login goes no further than the SDK
    }
    void TearDown() override { fs::remove_all(dir); }

    // One launch: the SDK's login as the game asks for it, and what the callback heard.
    Heard loginAs(const std::string& account) {
        options.account = account;
        std::string error;
        auto rt = desktop::Runtime::create(options, &error);
        EXPECT_TRUE(rt) << error;
        auto heard = std::make_shared<Heard>();
        if (!rt) return *heard;
        SdkNativeInterface::setLoginCallback(heard);
        SdkNativeInterface::login("login");
        rt->step(2);
        return *heard;
    }

    fs::path dir;
    desktop::RuntimeOptions options;
};
} // namespace

TEST_F(AccountSdkStandIn, EachUserKeepsHisOwnSecretSessionAcrossLaunches) {
    const Heard first = loginAs("fay");
    ASSERT_EQ(first.user, "fay");
    EXPECT_EQ(first.token.size(), 48u);
    const fs::path kept = dir / "data" / "platform-sessions";
    ASSERT_TRUE(fs::exists(kept));
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, ownerOnly);

    EXPECT_EQ(loginAs("fay").token, first.token) << "a second launch proves the login with the same token";
    const Heard other = loginAs("gus");
    EXPECT_EQ(other.user, "gus");
    EXPECT_NE(other.token, first.token);

    // A file opened to others (by hand, or by an older build) is closed again; its tokens stay.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    EXPECT_EQ(loginAs("fay").token, first.token);
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, ownerOnly);
    EXPECT_EQ(loginAs("gus").token, other.token);
}
