// Every save of the client and of the sandbox reaches the disk before it replaces its file, and the
// replacement reaches the disk before the save returns: the C library's flush and rename are watched
// (this program's own definitions, which call on the library's).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "core/login/ServerConfig.h"
#include "cscommon/table/ContentFiles.h"
#include "sandbox/AccountStore.h"

namespace fs = std::filesystem;

namespace {

// A flush fills only path; a rename fills both, with path as the source.
struct Step {
    bool rename = false; // else a flush
    std::string path, to;
};

bool g_watching = false;
std::vector<Step> g_steps;

// Linux links each open descriptor to its file under /proc, folders included. The name is read at
// the time of the flush, so a file not yet renamed still shows its temporary name. A failed lookup
// gives an empty path instead of throwing through the C function that calls this.
std::string pathOf(int fd) {
    std::error_code error;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
}

} // namespace

// RTLD_NEXT finds the definition after this one, the library's; looking the name up in the default
// order would find this function again and recurse without end. The step is noted before the real
// call, so the list keeps the order of the calls, not their results.
extern "C" int fsync(int fd) {
    static auto* real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (g_watching) g_steps.push_back({false, pathOf(fd), {}});
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static auto* real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    if (g_watching)
        g_steps.push_back({true, fs::absolute(from).lexically_normal().string(),
                           fs::absolute(to).lexically_normal().string()});
    return real(from, to);
}

namespace {

class DurableSaves : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kv-durable-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        // The /proc links come back with symbolic links resolved, so the expected paths must be
        // resolved too. The folder has to exist by now, or canonical throws.
        dir = fs::canonical(dir);
        core::setWritablePath(dir);
    }
    void TearDown() override {
        g_watching = false;
        MyUserDefault::destroyInstance();
        PveScoreRecord::destroy();
        core::setWritablePath(".");
        fs::remove_all(dir);
    }

    // The save's steps: the new text flushed, renamed over the target, then the folder flushed.
    void expectDurable(const char* what, const std::function<void()>& save, const fs::path& target) {
        g_steps.clear();
        g_watching = true;
        save();
        g_watching = false;
        const std::string part = target.string() + ".part";
        // The list's size stands for "not found". A good save gives flush 0, rename 1, folder
        // flush 2; with no rename all later comparisons would mean nothing, hence the ASSERT
        // below.
        std::size_t flushed = g_steps.size(), renamed = g_steps.size(), folder = g_steps.size();
        for (std::size_t i = 0; i < g_steps.size(); ++i) {
            const Step& s = g_steps[i];
            if (!s.rename && s.path == part && flushed == g_steps.size()) flushed = i;
            if (s.rename && s.path == part && s.to == target.string()) renamed = i;
            // A flush of the folder before the rename does not count, because it cannot make the
            // new name durable.
            if (!s.rename && s.path == target.parent_path().string() && i > renamed &&
                folder == g_steps.size())
                folder = i;
        }
        ASSERT_LT(renamed, g_steps.size()) << what << ": not saved through a file beside it";
        EXPECT_LT(flushed, renamed) << what << ": renamed before its text was on the disk";
        EXPECT_LT(folder, g_steps.size()) << what << ": its folder was not flushed after the rename";
    }

    fs::path dir;
};

TEST_F(DurableSaves, EverySaveIsOnTheDiskBeforeItReplacesItsFile) {
    expectDurable(
        "the settings", [] { MyUserDefault::getInstance()->setIntegerForKey("volume", 3); },
        dir / "myUserDefault.xml");
    expectDurable(
        "the campaign record", [] { PveScoreRecord::getInstance()->setMissionState(1, 2, 3); },
        dir / "pveScoreRecord.xml");
    const cscommon::FolderFiles content(dir / "content", {""});
    ServerConfig servers(content);
    expectDurable(
        "the server list", [&] { servers.saveUserIDName("liubei"); }, dir / "ServerCfg.xml");
    sandbox::AccountStore accounts(dir / "sandbox");
    // Loading happens before the watch starts, so its own file work stays out of the steps.
    accounts.load();
    expectDurable(
        "a sandbox account",
        [&] { ASSERT_EQ(accounts.registerAccount("liubei1", "abc12345"), sandbox::RegisterResult::Created); },
        dir / "sandbox/accounts/10001.json");
}

} // namespace
