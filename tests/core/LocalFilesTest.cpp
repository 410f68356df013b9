/*
 * Runs the settings singleton and the PvE score singleton against real files in a temporary
 * folder, reading the XML text back from disk and planting damaged text to see how each recovers.
 * The fixture points the writable path at that folder before a test asks for an instance, and
 * afterwards drops the instances and the list of set-aside files. Destroying an instance and
 * getting it again stands for a restart of the game.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/AtomicFile.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"

namespace fs = std::filesystem;

namespace {

// The settings file and the local PvE record in a folder of their own.
class LocalFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name are both part of the folder name, so neither parallel
        // test processes nor the tests of one process share files.
        dir = fs::temp_directory_path() / ("kv-local-" + std::to_string(::getpid()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        core::setWritablePath(dir);
    }
    void TearDown() override {
        // Both singletons would outlive the test, and the next one would then get an instance made
        // for the folder deleted below.
        MyUserDefault::destroyInstance();
        PveScoreRecord::destroy();
        // The files set aside here are this folder's: the next game started in this process must not tell
        // its player of them.
        core::takeUntoldSetAside();
        core::setWritablePath(".");
        fs::remove_all(dir);
    }
    // A file that cannot be opened reads as an empty string, so a check that some text is absent
    // also passes when there is no file.
    std::string read(const char* name) {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Opening truncates, so the text replaces the whole file; the temporary stream closes at the
    // end of the statement, before the next line reads it.
    void write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};

TEST_F(LocalFiles, SettingsRoundTripAndDefaults) {
    auto* settings = MyUserDefault::getInstance();
    // Nothing has been set yet: getting the instance alone must leave an empty root element on
    // disk.
    EXPECT_NE(read("myUserDefault.xml").find("<myUserDefaultRoot/>"), std::string::npos);
    EXPECT_FALSE(settings->getBoolForKey("IsCloseMusic"));
    settings->setBoolForkey("IsCloseMusic", true);
    EXPECT_TRUE(settings->getBoolForKey("IsCloseMusic"));
    // The second write must replace the first: the read gives 8, neither 7 nor the default 10.
    settings->setIntegerForKey("guildGrade", 7);
    settings->setIntegerForKey("guildGrade", 8);
    EXPECT_EQ(settings->getIntegerForKey("guildGrade", 10), 8);
    EXPECT_EQ(settings->getIntegerForKey("missing", 10), 10);
    // A stored empty string counts as no value, so the caller's fallback comes back.
    settings->setStringForKey("pwsNormal", "");
    EXPECT_EQ(settings->getStringForKey("pwsNormal", "fallback"), "fallback");
    settings->setStringForKey("bad key<", "x"); // not a name: ignored, the file stays readable
    EXPECT_TRUE(settings->getBoolForKey("IsCloseMusic"));
    EXPECT_TRUE(settings->deleteAllChildren());
    EXPECT_EQ(settings->getIntegerForKey("guildGrade", 10), 10);

    // Upper-case TRUE must not read as true.
    write("myUserDefault.xml", "<myUserDefaultRoot><IsCloseMusic>TRUE</IsCloseMusic></myUserDefaultRoot>");
    EXPECT_FALSE(settings->getBoolForKey("IsCloseMusic"));
}

TEST_F(LocalFiles, EmptyOrDamagedSettingsAreMadeAnewByTheNextWrite) {
    // No text at all, a declaration without a root, and a root cut off inside its closing tag.
    for (const char* damaged : {"", "<?xml version=\"1.0\"?>", "<myUserDefaultRoot><a>1</myUser"}) {
        write("myUserDefault.xml", damaged);
        auto* settings = MyUserDefault::getInstance();
        EXPECT_EQ(settings->getIntegerForKey("UserStateDuringGame", 0), 0);
        // A damaged file is put aside and made anew when the settings are first used; an empty one waits for
        // the next write.
        EXPECT_EQ(settings->deleteAllChildren(), *damaged != '\0') << "after \"" << damaged << "\"";
        settings->setIntegerForKey("UserStateDuringGame", 8);
        EXPECT_EQ(settings->getIntegerForKey("UserStateDuringGame", 0), 8) << "after \"" << damaged << "\"";
        EXPECT_EQ(core::takeUntoldSetAside(),
                  *damaged ? std::vector{core::SavedFile::Settings} : std::vector<core::SavedFile>{})
            << "after \"" << damaged << "\"";
        // Without this the next round would go on with the old instance instead of opening the
        // newly planted text.
        MyUserDefault::destroyInstance();
    }
}

TEST_F(LocalFiles, PveRecordKeepsScoresAndChecksThemAgainstTheFrontier) {
    auto* record = PveScoreRecord::getInstance();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->setMissionState(3, 4, 2));
    EXPECT_TRUE(record->setMissionState(3, 4, 3)); // replaces, keeps one element
    EXPECT_EQ(record->getScoreFromMem(3, 4), 3);
    const std::string file = read("pveScoreRecord.xml");
    EXPECT_NE(file.find(R"(<mission value="4" score="3" finishedState="true"/>)"), std::string::npos) << file;

    PveScoreRecord::destroy();
    record = PveScoreRecord::getInstance();
    // With mission 4 of chapter 3 recorded as finished, a frontier of 5 agrees with the record. A
    // frontier of 4 contradicts it, so the record is wiped: the score drops from 3 to 0 and no
    // chapter is left in the file.
    EXPECT_EQ(record->readStateToMem(3, 5), PveScoreRecord::Check::Consistent);
    EXPECT_TRUE(record->isMissionFinished(3, 4));
    EXPECT_EQ(record->readStateToMem(3, 4), PveScoreRecord::Check::AskTheServer); // frontier already cleared
    EXPECT_EQ(record->getScoreFromMem(3, 4), 0);
    EXPECT_EQ(read("pveScoreRecord.xml").find("chapter"), std::string::npos);
    EXPECT_EQ(record->readStateToMem(1, 1), PveScoreRecord::Check::AskTheServer); // mission 1: always rebuilt
}

TEST_F(LocalFiles, EmptyOrDamagedPveRecordIsMadeAnewAndAsksTheServer) {
    for (const char* damaged : {"", "<pveScoreRecordRoot><chapter value=\"1\">"}) {
        write("pveScoreRecord.xml", damaged);
        auto* record = PveScoreRecord::getInstance();
        // Nothing is known of chapter 2 yet, so a frontier of 3 cannot be confirmed. Once mission
        // 2 is stored, the same question to a fresh instance is answered Consistent, which also
        // shows that the damaged file was replaced.
        EXPECT_EQ(record->readStateToMem(2, 3), PveScoreRecord::Check::AskTheServer);
        EXPECT_TRUE(record->setMissionState(2, 2, 3));
        PveScoreRecord::destroy();
        EXPECT_EQ(PveScoreRecord::getInstance()->readStateToMem(2, 3), PveScoreRecord::Check::Consistent);
        PveScoreRecord::destroy();
    }
}

TEST_F(LocalFiles, PveRecordWithoutAFileWorksFromMemory) {
    // Neither folder exists, so the record has nowhere to put its file.
    core::setWritablePath(dir / "missing" / "deeper");
    auto* record = PveScoreRecord::getInstance();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->hasFile());
    // The false return tells that nothing was saved; the score of 3 is still kept in memory.
    EXPECT_FALSE(record->setMissionState(1, 2, 3));
    EXPECT_EQ(record->getScoreFromMem(1, 2), 3);
    // Mission 2 is finished and 3 follows it, which with a file would be Consistent; without one
    // the server is asked all the same.
    EXPECT_EQ(record->readStateToMem(1, 3), PveScoreRecord::Check::AskTheServer);
}

} // namespace
