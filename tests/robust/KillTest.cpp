// Kills while saving: a child process saves in a loop and reports each save that returned; the test kills
// it with SIGKILL at varying moments, then checks that every file still loads and holds at least the last
// reported save. KV_KILL_ROUNDS sets the kills per store (a few by default; 100 for the long run).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "sandbox/AccountStore.h"

namespace {

constexpr int kDefaultRounds = 16;
constexpr int kMaxAcksBeforeKill = 24;
// Settings big enough that a kill often lands inside a write.
constexpr std::size_t kBulkBytes = 256 * 1024;
constexpr const char* kFeature = "killtest";

int rounds() {
    const char* text = std::getenv("KV_KILL_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultRounds;
}

class Killing : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("korvane-kill-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        core::setWritablePath(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Runs `save(i)` for i = 1, 2, ... in a child, reporting each that returned; kills the child after a
    // varying number of reports and gives the last one reported.
    int killWhileSaving(std::mt19937& random, const std::function<bool(int)>& save) {
        int pipeEnds[2];
        EXPECT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            for (int i = 1;; ++i) {
                if (!save(i)) ::_exit(3);
                if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(pipeEnds[1]);
        const int wanted = 1 + static_cast<int>(random() % kMaxAcksBeforeKill);
        int last = 0;
        int got = 0;
        while (got < wanted && ::read(pipeEnds[0], &last, sizeof last) == sizeof last)
            ++got;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
        int later = 0;
        while (::read(pipeEnds[0], &later, sizeof later) == sizeof later)
            last = later; // reported before death
        ::close(pipeEnds[0]);
        return last;
    }

    std::filesystem::path _dir;
};

bool parses(const std::filesystem::path& path) {
    tinyxml2::XMLDocument doc;
    return doc.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

// The finished missions of chapter 1 in a campaign record file; empty when it does not load.
std::set<int> finishedMissions(const std::filesystem::path& path) {
    std::set<int> missions;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return missions;
    for (auto* c = doc.RootElement()->FirstChildElement("chapter"); c; c = c->NextSiblingElement("chapter")) {
        if (c->IntAttribute("value") != 1) continue;
        for (auto* m = c->FirstChildElement("mission"); m; m = m->NextSiblingElement("mission"))
            if (m->Attribute("finishedState", "true")) missions.insert(m->IntAttribute("value"));
    }
    return missions;
}

} // namespace

TEST_F(Killing, SettingsSurviveKillsWhileSaving) {
    std::mt19937 random(7);
    const std::string bulk(kBulkBytes, 'k');
    for (int round = 0; round < rounds(); ++round) {
        const int acked = killWhileSaving(random, [&bulk](int i) {
            MyUserDefault* settings = MyUserDefault::getInstance();
            settings->setStringForKey("bulk", bulk);
            settings->setIntegerForKey("counter", i);
            return true;
        });
        MyUserDefault reread;
        ASSERT_TRUE(parses(reread.getXMLFilePath())) << "round " << round;
        EXPECT_GE(reread.getIntegerForKey("counter"), acked) << "round " << round;
        EXPECT_EQ(reread.getStringForKey("bulk").size(), kBulkBytes) << "round " << round;
    }
}

TEST_F(Killing, CampaignRecordSurvivesKillsWhileSaving) {
    std::mt19937 random(11);
    int cleared = 0;
    for (int round = 0; round < rounds(); ++round) {
        const int base = cleared;
        const int acked = killWhileSaving(
            random, [base](int i) { return PveScoreRecord::getInstance()->setMissionState(1, base + i, 3); });
        cleared = base + acked;
        const std::set<int> finished = finishedMissions(_dir / "pveScoreRecord.xml");
        ASSERT_FALSE(finished.empty()) << "round " << round << ": the record did not load";
        for (int mission = 1; mission <= cleared; ++mission)
            ASSERT_TRUE(finished.count(mission)) << "round " << round << ", mission " << mission;
        // The next round goes on from what the file holds (one more save may have landed unreported).
        cleared = *finished.rbegin();
    }
}

TEST_F(Killing, SandboxAccountsSurviveKillsWhileSaving) {
    {
        sandbox::AccountStore store(_dir);
        store.load();
        ASSERT_EQ(store.registerAccount("killtest", "secret1"), sandbox::RegisterResult::Created);
    }
    std::mt19937 random(13);
    for (int round = 0; round < rounds(); ++round) {
        const int acked = killWhileSaving(random, [this](int i) {
            static sandbox::AccountStore store(_dir);
            static const bool loaded = (store.load(), true);
            (void)loaded;
            sandbox::Account* account = store.findByUser("killtest");
            if (!account) return false;
            account->setInt(kFeature, "counter", i);
            account->setInt(kFeature, "round", i);
            return store.save(*account);
        });
        sandbox::AccountStore reread(_dir);
        reread.load();
        ASSERT_EQ(reread.size(), 1u) << "round " << round << ": an account file did not load";
        EXPECT_GE(reread.findByUser("killtest")->getInt(kFeature, "counter"), acked) << "round " << round;
    }
}
