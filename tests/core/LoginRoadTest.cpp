/*
 * Exercises the stored server list and the login exchange without a server: NetCapture collects
 * the frames sent, and its deliver call plays the server's reply. The fixture gives each test its
 * own folder, a sign key and a UserDataInteract before the body runs. The tests then follow a
 * reply into the stored server, the settings, the posted events or the next requests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/AtomicFile.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "core/login/LoginRoad.h"
#include "core/login/ServerConfig.h"
#include "core/login/SignProtector.h"
#include "core/login/UserDataInteract.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "support/NetCapture.h"

namespace fs = std::filesystem;

namespace {

class LoginRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kv-road-" + std::to_string(::getpid()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        core::setWritablePath(dir);
        ServerConfig::destroy(); // a store of another folder must not carry over
        // A fixed key lets a store that is destroyed and reopened within a test read back the
        // signs it saved.
        core::SignKey key{};
        key[0] = 7;
        core::setSignKey(key);
        UserDataInteract::create();
    }
    void TearDown() override {
        UserDataInteract::destroy();
        ServerConfig::destroy();
        MyUserDefault::destroyInstance();
        PveScoreRecord::destroy();
        core::takeUntoldSetAside(); // this folder's, not the next game's in this process
        // The network manager is not destroyed like the others, so the address left by a check is
        // cleared by hand.
        NetworkMgr::getInstance()->ip.clear();
        NetworkMgr::getInstance()->port = 0;
        core::setWritablePath(".");
        fs::remove_all(dir);
    }
    std::string file(const char* name) {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The port follows from the index, so servers 1 and 2 differ in address (9001 and 9002)
    // although they share the ip.
    static ServerInfo server(int index, int state, const char* loginTime, const char* name = "s") {
        ServerInfo info;
        info.index = index;
        info.state = state;
        info.loginTime = loginTime;
        info.name = name;
        info.ip = "127.0.0.1";
        info.port = 9000 + index;
        return info;
    }
    fs::path dir;
};

TEST_F(LoginRoadTest, ServersSortByStateThenLoginTimeAndSignsAreNotInTheClear) {
    ServerConfig* store = ServerConfig::getInstance();
    EXPECT_EQ(store->getDefaultServer(), nullptr);
    // State 0 comes before state 1, and within a state the earlier login time comes first: 2
    // (empty) before 4 ("0"), then 3 ("100") before 1 ("300"). The order is read from the caller's
    // own list, so saving must sort it in place.
    std::vector<ServerInfo> list = {server(1, 1, "300"), server(2, 0, ""), server(3, 1, "100"),
                                    server(4, 0, "0")};
    store->saveServerInfos(list);
    std::vector<int> order;
    for (const auto& s : list) {
        order.push_back(s.index);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(store->getDefaultServer()->index, 1); // no stored default: the lowest index

    store->saveLoginSign("secret-login-sign");
    ServerInfo entered = server(3, 2, "100", "Third");
    entered.sign = "secret-server-sign";
    store->saveDefaultServer(entered);
    // Both signs begin with the same prefix, so one search covers the two of them.
    const std::string text = file("ServerCfg.xml");
    EXPECT_EQ(text.find("secret-"), std::string::npos) << text;

    // The new instance has only the file and the key to go by, so both signs must have been stored
    // in a form that can be turned back.
    ServerConfig::destroy();
    store = ServerConfig::getInstance();
    EXPECT_EQ(store->loginSign(), "secret-login-sign");
    ASSERT_NE(store->getDefaultServer(), nullptr);
    EXPECT_EQ(store->getDefaultServer()->sign, "secret-server-sign");
}

TEST_F(LoginRoadTest, DamagedServerFileIsReplacedAndTheRoadGoesOn) {
    // Nothing at all, an attribute cut off before its value, and a declaration without a root.
    for (const char* damaged : {"", "<root><LoginSign value=", "<?xml version=\"1.0\"?>"}) {
        std::ofstream(dir / "ServerCfg.xml") << damaged;
        ServerConfig* store = ServerConfig::getInstance();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->loginSign().empty());
        store->saveLoginSign("abc");
        ServerConfig::destroy();
        // Read by a second instance, so the saved sign must have reached the disk in place of the
        // damaged text.
        EXPECT_EQ(ServerConfig::getInstance()->loginSign(), "abc") << "after \"" << damaged << "\"";
        ServerConfig::destroy();
    }
}

TEST_F(LoginRoadTest, CheckExistDropsAnOldConnectionAndAnsweringWipesOnlyOnAChange) {
    NetCapture net;
    ServerConfig* store = ServerConfig::getInstance();
    store->saveLoginSign("login-sign");
    ServerInfo first = server(1, 1, "");
    // The check sends a single frame, with the stored login sign as its uuid, and points the
    // network manager at the chosen server.
    ASSERT_TRUE(LoginRoad::checkExist(first));
    ASSERT_EQ(net.sent.size(), 1u);
    const auto check = net.sent[0].as<LoginMsg>();
    EXPECT_EQ(check.type(), LoginMsg_Type_CHECK_EXIST);
    EXPECT_EQ(check.uuid(), "login-sign");
    EXPECT_EQ(NetworkMgr::getInstance()->port, first.port);

    LoginMsg reply;
    reply.set_type(LoginMsg_Type_CHECK_EXIST);
    // The guid of the reply becomes the current server's sign, and a later check of the same
    // address sends it back.
    reply.set_guid("server-sign");
    reply.set_role_exist(true);
    net.deliver(cscommon::MessageType::Login, reply);
    EXPECT_EQ(store->current().sign, "server-sign");

    // The 8 is a marker: it still reads 8 if the settings were kept and 0 if they were wiped.
    MyUserDefault::getInstance()->setIntegerForKey("UserStateDuringGame", 8);
    // True means the settings were wiped. This call must also record the server as entered, since
    // the same call below returns false.
    EXPECT_TRUE(LoginRoad::onCheckExistAnswered(true)); // first entry: no default yet
    MyUserDefault::getInstance()->setIntegerForKey("UserStateDuringGame", 8);
    EXPECT_FALSE(LoginRoad::onCheckExistAnswered(true)); // same server again: settings kept
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey("UserStateDuringGame"), 8);

    // The same address again reuses the sign of the last check.
    ASSERT_TRUE(LoginRoad::checkExist(first));
    EXPECT_EQ(net.sent.back().as<LoginMsg>().guid(), "server-sign");

    // Index 2 means port 9002, so this counts as another server and the marker is lost.
    ASSERT_TRUE(LoginRoad::checkExist(server(2, 1, "")));
    EXPECT_TRUE(LoginRoad::onCheckExistAnswered(true)); // another server: wiped
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey("UserStateDuringGame"), 0);
}

TEST_F(LoginRoadTest, LoginRepliesPostTheirEvents) {
    NetCapture net;
    EventCounter events({DataChange::LoginFailed, DataChange::LoginNoRole, DataChange::LoginNameSuggested});
    LoginMsg busy;
    busy.set_type(LoginMsg_Type_BUSY);
    net.deliver(cscommon::MessageType::Login, busy);
    // role_exist is left unset and reads as false, which makes this reply the one for an account
    // without a role.
    LoginMsg noRole;
    noRole.set_type(LoginMsg_Type_CHECK_EXIST);
    net.deliver(cscommon::MessageType::Login, noRole);
    LoginMsg name;
    name.set_type(LoginMsg_Type_CREATE_NAME);
    name.set_name("Suggested");
    net.deliver(cscommon::MessageType::Login, name);
    EXPECT_EQ(events.count(DataChange::LoginFailed), 1);
    EXPECT_EQ(events.count(DataChange::LoginNoRole), 1);
    EXPECT_EQ(events.count(DataChange::LoginNameSuggested), 1);
    EXPECT_EQ(UserDataInteract::getInstance()->suggestedName(), "Suggested");

    // OK: the first requests, then the building states and the role record.
    net.sent.clear();
    net.deliver(cscommon::MessageType::Login, LoginMsg());
    // At least two frames are needed, as the unsigned size minus 2 would wrap around. Only the
    // last two are checked, so the number of requests before them may change.
    ASSERT_GE(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[net.sent.size() - 2].type, cscommon::MessageType::BuildOpen);
    EXPECT_EQ(net.sent.back().type, cscommon::MessageType::Role);
    // The role record is asked for with a bare message type and no body.
    EXPECT_TRUE(net.sent.back().payload.empty());
}

} // namespace
