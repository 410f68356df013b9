// The login scene when the road goes wrong, on the real game, headless: a game server that is not there, a
// web-login answer that is not understood, a stored default server whose address has moved. Each time the
// player is told at once, in words, and has his buttons back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "core/login/LoginRoad.h"
#include "core/login/SavedFilesNotice.h"
#include "core/login/ServerConfig.h"
#include "core/login/ui/UserLogin.h"
#include "desktop/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"
#include "support/NodeSearch.h"

namespace fs = std::filesystem;

namespace {

// A loopback port that nothing listens on: taken from the system, then let go.
int closedPort() {
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // then tells which it chose. The socket never listens and is closed, so a connection to the
    // port is refused quickly instead of hanging.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t size = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    // The port is held in network byte order. Without ntohs a little-endian machine would read
    // port 40001 (0x9C41) as 16796 (0x419C).
    return ntohs(address.sin_port);
}

// Whether a visible text under node holds `needle`.
bool textShown(const eng::Node* node, const std::string& needle) {
    // A hidden node ends the search for its whole subtree, since a visible text under a hidden
    // parent is not seen by the player either.
    if (!node || !node->isVisible()) return false;
    // Text and Label are tried separately because either kind may carry the words.
    if (auto* text = dynamic_cast<const eng::Text*>(node);
        text && text->getString().find(needle) != std::string::npos)
        return true;
    if (auto* label = dynamic_cast<const eng::Label*>(node);
        label && label->getString().find(needle) != std::string::npos)
        return true;
    for (const auto& child : node->getChildren())
        if (textShown(child.get(), needle)) return true;
    return false;
}

// Starts the game without a window up to its login scene, in a data folder that a derived fixture
// can fill beforehand through prepareData.
class LoginRoadFailures : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 40;

    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("kv-road-failures-" + std::to_string(getpid()));
        fs::remove_all(dir);
        const char* assets = std::getenv("KV_ASSET_DIR");
        options.contentDir = assets ? assets : "assets";
        options.dataDir = (dir / "data").string();
        options.headless = true; // no account: the platform login waits, the login scene stays
        // Has to come before create, so that the game finds the prepared files when it starts.
        prepareData(dir / "data");
        std::string error;
        rt = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(rt) << error;
        for (int i = 0; i < kFramesPerSecond && !login; ++i) {
            rt->step(1);
            login = findKind<UserLogin>(rt->scene());
        }
        ASSERT_NE(login, nullptr) << rt->tree();
    }
    void TearDown() override {
        rt.reset();
        fs::remove_all(dir);
    }

    // What the data folder holds before the game starts.
    virtual void prepareData(const fs::path&) {}

    bool waiting() const { return rt->scene()->findDescendant("waitingFor") != nullptr; }
    bool shows(const std::string& text) const { return textShown(rt->scene(), text); }

    // Frames, a little real time each, until the text shows or `seconds` of game time have passed; the
    // game time that passed.
    double stepUntilShown(const std::string& text, double seconds) {
        // The limit counts game time, while the sleep gives real time to sockets and other
        // threads, which stepping alone would outrun. At 40 frames a second, 60 seconds are 2400
        // frames and at least 12 real seconds. Text that already shows returns 0 without a step.
        // After a time-out the result is at least `seconds`, so callers still have to ask shows().
        const double start = rt->elapsedSeconds();
        while (!shows(text) && rt->elapsedSeconds() - start < seconds) {
            rt->step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return rt->elapsedSeconds() - start;
    }

    fs::path dir;
    desktop::RuntimeOptions options;
    std::unique_ptr<desktop::Runtime> rt;
    UserLogin* login = nullptr;
};

TEST_F(LoginRoadFailures, AGameServerThatIsNotThereIsToldAtOnceAndTheButtonsComeBack) {
    ServerInfo gone;
    gone.index = 1;
    gone.name = "Gone";
    gone.ip = "127.0.0.1";
    gone.port = closedPort();
    gone.state = ServerInfo::Normal;
    // The check started by cheskExsit goes to the default server, so the unreachable one has to be
    // stored first.
    ServerConfig::getInstance()->saveDefaultServer(gone);
    login->cheskExsit();
    EXPECT_TRUE(waiting());
    // The limit of 60 lies well above the 10 allowed below: a message that comes late is then
    // reported as late, not as missing.
    const double took = stepUntilShown("cannot be reached", 60);
    EXPECT_TRUE(shows("The game server cannot be reached")) << rt->tree();
    EXPECT_LT(took, 10); // not the long wait's time-out
    EXPECT_FALSE(waiting());
}

TEST_F(LoginRoadFailures, AWebLoginAnswerNotUnderstoodIsToldAtOnce) {
    // The request itself goes nowhere; the answer is handed in as the web client would.
    ServerConfig::setWebLoginUrlOverride("http://127.0.0.1:" + std::to_string(closedPort()) + "/login.php");
    // One body is no JSON at all; the other is valid JSON with an empty server list. Both have to
    // end in the same message.
    for (const char* body : {"<html>Bad gateway</html>", R"({"server":[]})"}) {
        ASSERT_TRUE(login->onPlatfromWebLogin("desk0001", "desk0001"));
        EXPECT_TRUE(waiting());
        login->onHttpRequestCompleted(true, true, body);
        rt->step(2);
        EXPECT_TRUE(shows("an answer the game does not understand")) << body;
        EXPECT_FALSE(waiting()) << body;
        // findDescendant gives one box at a time, hence up to three rounds. A box left from the
        // first body would satisfy the text check for the second without a new message.
        for (int i = 0; i < 3; ++i) { // the boxes go, for the next round
            if (eng::Node* box = rt->scene()->findDescendant("msgBox")) box->removeFromParent();
        }
    }
    // The override is static and this fixture's TearDown does not touch it, so it has to be undone
    // here.
    ServerConfig::setWebLoginUrlOverride("");
}

TEST_F(LoginRoadFailures, TheStoredDefaultServerFollowsItsEntryInEachWebLoginAnswer) {
    ServerConfig* store = ServerConfig::getInstance();
    ServerInfo old;
    old.index = 1;
    old.name = "Sandbox";
    old.ip = "127.0.0.1";
    old.port = 40001;
    // Only the stored entry has a sign; the list below brings none. After the merge the port must
    // come from the list (40001 becomes 40777) while the sign stays.
    old.sign = "kept-server-sign";
    store->saveDefaultServer(old);
    std::vector<ServerInfo> list(2);
    list[0].index = 1, list[0].name = "Sandbox", list[0].ip = "127.0.0.1", list[0].port = 40777;
    list[0].state = ServerInfo::Normal;
    // A second server with another index and port, which must not be taken for the default.
    list[1].index = 2, list[1].name = "Other", list[1].ip = "127.0.0.2", list[1].port = 40002;
    store->saveServerInfos(list);
    ASSERT_NE(store->getDefaultServer(), nullptr);
    EXPECT_EQ(store->getDefaultServer()->port, 40777);
    EXPECT_EQ(store->getDefaultServer()->sign, "kept-server-sign");

    // The file says the same on the next launch.
    ServerConfig::destroy();
    // A new instance, which has only the file to go by. The pointer in `store` is no longer valid
    // after destroy.
    ServerConfig* again = ServerConfig::getInstance();
    ASSERT_TRUE(again->hasStoredDefault());
    EXPECT_EQ(again->getDefaultServer()->port, 40777);
    EXPECT_EQ(again->getDefaultServer()->index, 1);
}

// Every saved file that had to be set aside is named in one message, once.
class DamagedAtStart : public LoginRoadFailures {
protected:
    // The runtime does not exist yet, so the folder is made here. Each text breaks off inside a
    // tag and is no well-formed XML; the temporary streams write and close their files at the end
    // of each statement.
    void prepareData(const fs::path& data) override {
        fs::create_directories(data);
        std::ofstream(data / "ServerCfg.xml") << "<root><DefaultServer ip=";
        std::ofstream(data / "myUserDefault.xml") << "<myUserDefaultRoot><IsCloseMusic>";
        std::ofstream(data / "pveScoreRecord.xml") << "<root><chapter value=";
    }
};

TEST_F(DamagedAtStart, ThePlayerIsToldOnceOfEverySavedFileSetAside) {
    stepUntilShown("not deleted", 30);
    std::vector<eng::Node*> boxes;
    // Collects every box, where findDescendant would return just one and hide a second message. It
    // is a std::function because the lambda has to call itself by name.
    const std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        if (node->getName() == "msgBox") boxes.push_back(node);
        for (const auto& child : node->getChildren())
            walk(child.get());
    };
    walk(rt->scene());
    ASSERT_EQ(boxes.size(), 1u) << rt->tree();
    eng::Node* box = boxes.front();
    // The search starts at the box and not at the scene, so all the names must stand in this one
    // message.
    for (const char* named : {"server list", "your settings", "campaign stars", "not deleted"})
        EXPECT_TRUE(textShown(box, named)) << named << "\n" << rt->tree();
    // Told: not again.
    box->removeFromParent();
    // Asks for the message again: the files already told of must not bring up a second box.
    login::tellOfSetAsideFiles();
    rt->step(2);
    EXPECT_EQ(rt->scene()->findDescendant("msgBox"), nullptr);
}

// Works without a runtime, so it sets the writable path itself and makes and destroys the stores
// by hand.
TEST(DamagedServerList, IsSetAsideAloneAndTheOtherSavedFilesAreKept) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kv-damaged-list-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    core::setWritablePath(dir);
    // An instance left by an earlier test would still hold that test's list. With it gone, the
    // next getInstance reads the damaged file, which is therefore written before that call.
    ServerConfig::destroy();
    MyUserDefault::getInstance()->setStringForKey("kept", "yes");
    PveScoreRecord::getInstance()->setMissionState(1, 1, 3);
    std::ofstream(dir / "ServerCfg.xml") << "<root><DefaultServer ip=";
    ServerConfig* store = ServerConfig::getInstance();
    EXPECT_TRUE(store->wasSetAside());
    bool setAside = false;
    // What follows "damaged-" in the name is not fixed, so only the beginning is compared; rfind
    // with position 0 is a starts-with test.
    for (const auto& entry : fs::directory_iterator(dir))
        setAside = setAside || entry.path().filename().string().rfind("ServerCfg.xml.damaged-", 0) == 0;
    EXPECT_TRUE(setAside);
    store->current().index = 1;
    EXPECT_FALSE(LoginRoad::onCheckExistAnswered(true)); // no wipe
    EXPECT_EQ(MyUserDefault::getInstance()->getStringForKey("kept"), "yes");
    // Read from the disk and not through PveScoreRecord, whose copy in memory would not show
    // whether the file had been wiped.
    std::ifstream record(dir / "pveScoreRecord.xml");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(record), {}).find("mission"), std::string::npos);
    // The stores go before the path is set back and the folder deleted, so that the next test
    // builds its own and none keeps the values of this folder.
    ServerConfig::destroy();
    MyUserDefault::destroyInstance();
    PveScoreRecord::destroy();
    core::setWritablePath(".");
    fs::remove_all(dir);
}

TEST(DamagedSavedFiles, SettingsAndCampaignRecordAreKeptBesideTheirNewFiles) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("kv-damaged-saves-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    core::setWritablePath(dir);
    // Kept as strings so that the files set aside can be compared with them character by
    // character.
    const std::string settings = "<myUserDefaultRoot><kept>yes</kept", record = "<root><chapter value=";
    std::ofstream(dir / "myUserDefault.xml") << settings;
    std::ofstream(dir / "pveScoreRecord.xml") << record;
    // The damaged files are in place before either store is used here, and both calls then save
    // new data under the same names. The old content survives only if it was moved away before
    // that first save.
    MyUserDefault::getInstance()->setStringForKey("after", "1");
    PveScoreRecord::getInstance()->setMissionState(1, 1, 3);
    // Gives the content of the first file set aside for `name`, or an empty string when there is
    // none, which then differs from the expected text.
    const auto asideOf = [&](const std::string& name) {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0) {
                std::ifstream in(entry.path());
                return std::string(std::istreambuf_iterator<char>(in), {});
            }
        return std::string();
    };
    EXPECT_EQ(asideOf("myUserDefault.xml"), settings);
    EXPECT_EQ(asideOf("pveScoreRecord.xml"), record);
    // The settings store has to stay usable after its file was set aside.
    EXPECT_EQ(MyUserDefault::getInstance()->getStringForKey("after"), "1");
    MyUserDefault::destroyInstance();
    PveScoreRecord::destroy();
    core::setWritablePath(".");
    fs::remove_all(dir);
}

} // namespace
