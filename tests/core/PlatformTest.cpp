/*
 * Checks that the sign key file is created once, kept private and replaced when damaged, that
 * signs can be read back only under the key that stored them, and how account text is encoded for
 * a URL.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/login/SignProtector.h"
#include "core/sdk/AccountSdkInterface.h"
#include "desktop/platform/DesktopPlatform.h"

namespace fs = std::filesystem;

TEST(Platform, SignKeyIsPerInstallOwnerOnlyAndStable) {
    const fs::path dir = fs::temp_directory_path() / ("kv-key-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const auto first = desktop::loadOrCreateSignKey(dir);
    ASSERT_TRUE(first.has_value());
    struct stat info {};
    // The mask drops the file type bits, leaving the permissions: read and write for the owner
    // only.
    ASSERT_EQ(::stat((dir / "sign.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(desktop::loadOrCreateSignKey(dir), first);

    core::setSignKey(*first);
    const std::string stored = core::protectSign("token-123");
    EXPECT_EQ(stored.find("token-123"), std::string::npos);
    EXPECT_EQ(core::unprotectSign(stored), "token-123");
    // A truncated sign gives an empty string, not part of the token.
    EXPECT_EQ(core::unprotectSign(stored.substr(0, stored.size() - 2)), "");

    std::ofstream(dir / "sign.key") << "short"; // damaged: a new key, old signs unreadable
    const auto second = desktop::loadOrCreateSignKey(dir);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second, first);
    core::setSignKey(*second);
    EXPECT_EQ(core::unprotectSign(stored), "");
    fs::remove_all(dir);
}

TEST(Platform, UrlEncodingOfTheAccountCheck) {
    // A space becomes a plus, a real plus becomes %2B, and a two-byte UTF-8 letter is encoded byte
    // by byte.
    EXPECT_EQ(AccountSdkInterface::urlencode("a +/\xC3\xA9-._~"), "a+%2B%2F%C3%A9-._~");
}
