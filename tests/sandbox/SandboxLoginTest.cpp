/*
 * Runs a whole sandbox in the test process and talks to it as the game client does: HTTP for the
 * web login, the account check and update files, framed protobuf messages for the game connection.
 * The road through it is fixed: the web login yields a sign, CHECK_EXIST with that sign yields a
 * guid and tells whether a role exists, and both then serve to create the role or log in. Further
 * tests restart the server on the same folder to see what was kept, send malformed or excessive
 * input, and measure how long the world lock is held. The last ones use the account store and the
 * update stage without a login.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "engine/update/Manifest.h"
#include "sandbox/AccountStore.h"
#include "sandbox/FrameClient.h"
#include "sandbox/GameServer.h"
#include "sandbox/Sandbox.h"
#include "sandbox/Session.h"
#include "sandbox/UpdateStage.h"
#include "sandbox/WebServer.h"
#include "sandbox/World.h"

#undef ADD

namespace fs = std::filesystem;

namespace {

// Gives each test its own running server on its own folder, so accounts of one test are unknown to
// the next. The options stay in a field because several tests stop the server and start it again
// with them.
class SandboxLogin : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running side by side apart; what
        // an earlier run with the same id left behind is removed first.
        root = fs::temp_directory_path() / ("kv-sandbox-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "assets/config");
        // The starting role the tests expect back: two heroes, one of them without a level, one
        // kind of goods, and a separate head icon for each sex.
        std::ofstream(root / "assets/config/newRole.xml")
            << R"(<newRole level="1" copper="500" ingots="20" stamina="60" packCapacity="50")"
               R"( headIcon="tx_lady.png" headIconMan="tx_lord.png">)"
               R"(<hero id="heroA" level="3"/><hero id="heroB"/><goods id="itemA" num="2"/></newRole>)";
        options.dataDir = root / "data";
        options.assetDir = root / "assets";
        // With ASSERT in SetUp a server that does not start ends the test here, before its body
        // would ask for ports.
        ASSERT_TRUE(server.start(options));
    }
    void TearDown() override {
        // The server is stopped first, so that it no longer reads or writes in the folder while
        // that is being removed.
        server.stop();
        fs::remove_all(root);
    }

    // POST of the web-login form, as the client sends it.
    std::string webLogin(const std::string& form) {
        httplib::Client client("127.0.0.1", server.webPort());
        auto result = client.Post("/login.php", form, "application/x-www-form-urlencoded; charset=utf-8");
        // No answer at all becomes an empty string, in which none of the expected replies is
        // found.
        return result ? result->body : std::string();
    }

    // The account SDK's check of a desktop user's session, as the client sends it before a channel login.
    std::string accountCheck(const std::string& uin, const std::string& session) {
        httplib::Client client("127.0.0.1", server.webPort());
        auto result = client.Get("/YJSdkLogin.php?app=korvane&sdk=desktop&uin=" + uin + "&sess=" + session);
        return result ? result->body : std::string();
    }

    std::string fileText(const fs::path& path) {
        // A file that cannot be opened gives an empty text, not an error.
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Cuts the login sign out of the reply without a JSON parser. The 17 is the length of the key
    // with its quotes, the colon and the opening quote of the value; the sign runs from there to
    // the next quote. A reply without the key gives an empty string.
    static std::string signOf(const std::string& json) {
        const auto at = json.find("\"userLoginSign\":\"");
        if (at == std::string::npos) {
            return {};
        }
        const auto start = at + 17;
        return json.substr(start, json.find('"', start) - start);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. When the frame
    // is missing or unreadable the test is marked failed but goes on with an empty message, so its
    // later checks see default values.
    template <class Msg> static Msg parse(const std::optional<Frame>& frame) {
        Msg msg;
        EXPECT_TRUE(frame.has_value());
        if (frame) {
            EXPECT_TRUE(msg.ParseFromString(frame->payload));
        }
        return msg;
    }

    fs::path root;
    sandbox::SandboxOptions options;
    sandbox::Sandbox server;
};

TEST_F(SandboxLogin, WebLoginKindsAndRefusals) {
    const auto made = webLogin("user=alice&password=secret1&reType=register&channel=yisdk");
    EXPECT_NE(made.find("\"recode\":0"), std::string::npos) << made;
    // The reply tells the client where the game server listens, with the port written as a string.
    EXPECT_NE(made.find("\"port\":\"" + std::to_string(server.gamePort()) + "\""), std::string::npos);
    const std::string sign = signOf(made);
    EXPECT_FALSE(sign.empty());

    // The name alice is taken, so registering it again is refused even with another password.
    EXPECT_NE(webLogin("user=alice&password=other12&reType=register&channel=yisdk").find("\"recode\":1"),
              std::string::npos);
    EXPECT_NE(webLogin("user=alice&password=wrong12&reType=login&channel=yisdk").find("\"error\""),
              std::string::npos);
    // The next two refusals concern the form itself: a name with a space in it, then a password of
    // three characters.
    EXPECT_NE(webLogin("user=bad name&password=secret1&reType=register&channel=yisdk").find("\"recode\":1"),
              std::string::npos);
    EXPECT_NE(webLogin("user=bob&password=123&reType=register&channel=yisdk").find("\"recode\":1"),
              std::string::npos);
    // The sign of a password login serves as a login of its own; a made-up sign on the next check
    // does not.
    EXPECT_NE(webLogin("reType=sign&userLoginSign=" +
                       signOf(webLogin("user=alice&password=secret1&reType=login&channel=yisdk")) +
                       "&channel=yisdk")
                  .find("\"recode\":0"),
              std::string::npos);
    EXPECT_NE(webLogin("reType=sign&userLoginSign=forged&channel=yisdk").find("\"recode\":1"),
              std::string::npos);
    // The channel login that follows is let in only because of this check, so the two must stay in
    // this order.
    accountCheck("dev123", "0123456789abcdef");
    EXPECT_NE(webLogin("reType=channel&user=dev123&password=dev123&channel=yisdk").find("\"recode\":0"),
              std::string::npos);
    EXPECT_NE(webLogin("garbage").find("\"recode\":1"), std::string::npos);

    // The account file holds a hash, never the password.
    for (const auto& file : fs::directory_iterator(options.dataDir / "accounts")) {
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("secret1"), std::string::npos);
    }
}

// The user id of a channel login is no secret: only a check of the user's own session token shortly before
// lets it in, once; the first token checked for an account is its own from then on.
TEST_F(SandboxLogin, AChannelLoginNeedsARecentCheckOfTheUsersOwnSession) {
    const std::string login = "reType=channel&user=dev9&password=dev9&channel=yisdk";
    const auto accepted = [](const std::string& json) {
        return json.find("\"recode\":0") != std::string::npos;
    };
    EXPECT_FALSE(accepted(webLogin(login))) << "the id alone";

    ASSERT_TRUE(accepted(accountCheck("dev9", "tokenOfTheDevice")));
    // The first login uses the check up, so the same request a moment later is refused.
    EXPECT_TRUE(accepted(webLogin(login)));
    EXPECT_FALSE(accepted(webLogin(login))) << "one login per check";

    // The account already belongs to tokenOfTheDevice. A refused check opens nothing, so the login
    // after it fails as well.
    EXPECT_FALSE(accepted(accountCheck("dev9", "guessedToken")));
    EXPECT_FALSE(accepted(webLogin(login))) << "after a check of another token";
    EXPECT_FALSE(accepted(accountCheck("dev9", ""))) << "no token";

    std::int64_t now = 1'000'000;
    // The clock holds a reference to the local variable, so moving now moves the world's time. It
    // has to be taken away again before the test body ends, because the server runs on until
    // TearDown.
    server.world().setClock([&now] { return now; });
    ASSERT_TRUE(accepted(accountCheck("dev9", "tokenOfTheDevice")));
    // One second past the lifetime is enough for the check to lapse; the next round waits 5
    // seconds and is let in.
    now += sandbox::WebServer::kCheckLifetime + 1;
    EXPECT_FALSE(accepted(webLogin(login))) << "a check long before";
    ASSERT_TRUE(accepted(accountCheck("dev9", "tokenOfTheDevice")));
    now += 5;
    EXPECT_TRUE(accepted(webLogin(login)));

    // A new user's account takes the first token; a check of one user lets no other in.
    ASSERT_TRUE(accepted(accountCheck("dev10", "anotherDevice")));
    // The check just made was for dev10, so dev11 stays outside. The line after it tries dev10's
    // token on dev9, which is bound to another one.
    EXPECT_FALSE(accepted(webLogin("reType=channel&user=dev11&password=dev11&channel=yisdk")));
    EXPECT_FALSE(accepted(accountCheck("dev9", "anotherDevice")));
    server.world().setClock(nullptr);

    // The token is not kept as sent.
    for (const auto& file : fs::directory_iterator(options.dataDir / "accounts")) {
        EXPECT_EQ(fileText(file.path()).find("tokenOfTheDevice"), std::string::npos) << file.path();
    }
}

// Login signs and server signs are kept as hashes: an account file read by another lets him in nowhere.
// A file of an older sandbox, with the sign as sent, still logs its player in.
TEST_F(SandboxLogin, SignsAreKeptHashed) {
    const std::string sign = signOf(webLogin("user=dora&password=secret1&reType=register&channel=yisdk"));
    ASSERT_FALSE(sign.empty());
    const std::string resent = webLogin("reType=sign&userLoginSign=" + sign + "&channel=yisdk");
    // A login by sign hands the same sign back, so the client can go on using the one it has
    // stored.
    EXPECT_EQ(signOf(resent), sign);
    std::string guid;
    {
        FrameClient client(server.gamePort());
        LoginMsg check;
        check.set_type(LoginMsg_Type_CHECK_EXIST);
        check.set_uuid(sign);
        client.send(1, check);
        // The first check brings no guid and is given one. The second brings it along and must get
        // the same one back, not a new one.
        guid = parse<LoginMsg>(client.readType(1)).guid();
        ASSERT_FALSE(guid.empty());
        // The sign a client brings is handed back while it is the account's.
        check.set_guid(guid);
        client.send(1, check);
        EXPECT_EQ(parse<LoginMsg>(client.readType(1)).guid(), guid);
    }
    const sandbox::Account* dora = server.world().accounts().findByUser("dora");
    ASSERT_NE(dora, nullptr);
    // Each account lies in a file named after its id, which is why the account is looked up first.
    const fs::path file = options.dataDir / "accounts" / (std::to_string(dora->id) + ".json");
    const std::string text = fileText(file);
    EXPECT_EQ(text.find(sign), std::string::npos);
    EXPECT_EQ(text.find(guid), std::string::npos);

    // An older file: both signs as sent.
    server.stop();
    std::string old = text;
    // Swaps the hashed field for the plain one in place. The key with its punctuation up to the
    // value is 17 characters long and the hash 64, so the closing quote of the old value is left
    // to end the new one.
    old.replace(old.find("\"loginSignHash\":\""), 17 + 64, "\"loginSign\":\"" + sign);
    // Searched for only now, because the replacement above changed the text's length and with it
    // the places behind it. Here the key part is 12 characters, again followed by a hash of 64.
    const auto guidAt = old.find("\"guidHash\":\"");
    ASSERT_NE(guidAt, std::string::npos);
    old.replace(guidAt, 12 + 64, "\"guid\":\"" + guid);
    std::ofstream(file, std::ios::trunc) << old;
    ASSERT_TRUE(server.start(options));
    EXPECT_EQ(signOf(webLogin("reType=sign&userLoginSign=" + sign + "&channel=yisdk")), sign);
    FrameClient client(server.gamePort());
    LoginMsg check;
    check.set_type(LoginMsg_Type_CHECK_EXIST);
    check.set_uuid(sign);
    check.set_guid(guid);
    client.send(1, check);
    // The guid of the old file is still accepted as the account's own, and by then the file no
    // longer holds it in plain form.
    EXPECT_EQ(parse<LoginMsg>(client.readType(1)).guid(), guid);
    EXPECT_EQ(fileText(file).find(guid), std::string::npos) << "moved over to the hash";
}

TEST_F(SandboxLogin, NewRoleThenLoadThenSecondLaunchFindsIt) {
    const std::string sign = signOf(webLogin("user=carol&password=secret1&reType=register&channel=yisdk"));
    std::string guid;
    {
        FrameClient client(server.gamePort());
        ASSERT_TRUE(client.connected());
        LoginMsg check;
        check.set_type(LoginMsg_Type_CHECK_EXIST);
        check.set_uuid(sign);
        client.send(1, check);
        const auto exists = parse<LoginMsg>(client.readType(1));
        EXPECT_EQ(exists.type(), LoginMsg_Type_CHECK_EXIST);
        // Registering makes an account but no role. The role comes into being with REAL_NAME_LOGIN
        // below, which has to carry the guid received here.
        EXPECT_FALSE(exists.role_exist());
        guid = exists.guid();

        LoginMsg create;
        create.set_type(LoginMsg_Type_REAL_NAME_LOGIN);
        create.set_name("Carol");
        create.set_guid(guid);
        create.set_sex(LoginMsg_SexType_WOMAN);
        client.send(1, create);
        EXPECT_EQ(parse<LoginMsg>(client.readType(1)).type(), LoginMsg_Type_OK);

        // An empty frame of type 2 asks for the role; the answer has the same type and shows the
        // name just given and the 500 copper of the starting rules.
        client.sendFrame(2, "");
        const auto role = parse<RoleMsg>(client.readType(2));
        EXPECT_EQ(role.name(), "Carol");
        EXPECT_EQ(role.gamemoney(), 500);
        EXPECT_GT(role.severtime(), 0);

        client.sendFrame(3, "");
        const auto begin = parse<HeroMsg>(client.readType(3));
        // The heroes come as a series: an opening frame with their number, here 2, one frame for
        // each in the order of the rules, then END.
        EXPECT_EQ(begin.param(), 2);
        EXPECT_EQ(parse<HeroMsg>(client.readType(3)).id(), "heroA");
        EXPECT_EQ(parse<HeroMsg>(client.readType(3)).id(), "heroB");
        EXPECT_EQ(parse<HeroMsg>(client.readType(3)).type(), HeroMsg_Type_END);

        GoodsMsg page;
        page.set_index(1);
        client.send(4, page);
        const auto goods = parse<GoodsMsg>(client.readType(4));
        EXPECT_EQ(goods.type(), GoodsMsg_Type_GOODARRAY);
        EXPECT_EQ(goods.param(), 1);
        // One kind of goods fits on the first page, so that page is also marked as the last.
        EXPECT_TRUE(goods.isendpack());

        client.sendFrame(31, "");
        const auto guides = parse<GuideMsg>(client.readType(31));
        ASSERT_EQ(guides.guideid_size(), 1);
        EXPECT_EQ(guides.guideid(0), 99999);
        // A finished guide is kept once, and the answer to each report carries the whole played list.
        GuideMsg played;
        played.set_type(GuideMsg_Type_ADD);
        played.add_guideid(10001);
        // The same guide is reported twice on purpose: both answers must list 10001 once, behind
        // the 99999 the role started with.
        for (int report = 0; report < 2; ++report) {
            client.send(31, played);
            const auto answer = parse<GuideMsg>(client.readType(31));
            EXPECT_EQ(answer.type(), GuideMsg_Type_ADD);
            EXPECT_EQ(std::vector<int>(answer.guideid().begin(), answer.guideid().end()),
                      (std::vector<int>{99999, 10001}));
        }
        // The purchase counters of a goods never bought.
        BuySoulMsg counters;
        counters.set_type(BuySoulMsg_Type_INFO);
        counters.set_heroid("hs_guanYu");
        client.send(25, counters);
        const auto bought = parse<BuySoulMsg>(client.readType(25));
        EXPECT_EQ(bought.heroid(), "hs_guanYu");
        EXPECT_EQ(bought.gmtime() + bought.rmtime(), 0);
    }
    // A restart keeps the role.
    server.stop();
    // The port is asked for again after the restart instead of being remembered, since it may
    // differ from the first run.
    ASSERT_TRUE(server.start(options));
    const std::string again = signOf(webLogin("user=carol&password=secret1&reType=login&channel=yisdk"));
    FrameClient client(server.gamePort());
    LoginMsg check;
    check.set_type(LoginMsg_Type_CHECK_EXIST);
    check.set_uuid(again);
    client.send(1, check);
    const auto exists = parse<LoginMsg>(client.readType(1));
    // The role made before the restart is found through a new password login, so it was read back
    // from the disk.
    EXPECT_TRUE(exists.role_exist());
    LoginMsg login;
    login.set_type(LoginMsg_Type_LOGIN);
    login.set_uuid(again);
    // A returning player needs both: the sign from the web login and the guid from the check just
    // answered.
    login.set_guid(exists.guid());
    client.send(1, login);
    EXPECT_EQ(parse<LoginMsg>(client.readType(1)).type(), LoginMsg_Type_OK);
}

TEST_F(SandboxLogin, NewRoleStartsWithTheHeadOfTheChosenSex) {
    const std::pair<const char*, LoginMsg_SexType> cases[] = {{"dora", LoginMsg_SexType_WOMAN},
                                                              {"egon", LoginMsg_SexType_MAN}};
    // Each case has its own user and connection, since the head is chosen when the role is made.
    for (const auto& [user, sex] : cases) {
        const std::string sign =
            signOf(webLogin(std::string("user=") + user + "&password=secret1&reType=register&channel=yisdk"));
        FrameClient client(server.gamePort());
        ASSERT_TRUE(client.connected());
        LoginMsg check;
        check.set_type(LoginMsg_Type_CHECK_EXIST);
        check.set_uuid(sign);
        client.send(1, check);
        LoginMsg create;
        create.set_type(LoginMsg_Type_REAL_NAME_LOGIN);
        create.set_name(user);
        // Reads the answer to the check sent above; the guid in it is what lets this connection
        // create the role.
        create.set_guid(parse<LoginMsg>(client.readType(1)).guid());
        create.set_sex(sex);
        client.send(1, create);
        EXPECT_EQ(parse<LoginMsg>(client.readType(1)).type(), LoginMsg_Type_OK);
        client.sendFrame(2, "");
        EXPECT_EQ(parse<RoleMsg>(client.readType(2)).headicon(),
                  sex == LoginMsg_SexType_MAN ? "tx_lord.png" : "tx_lady.png")
            << user;
    }
}

TEST_F(SandboxLogin, BadRequestsGetAnErrorAndTheServerGoesOn) {
    FrameClient client(server.gamePort());
    // Refusals arrive as frames of type 19. This one and the broken message after it must leave
    // the connection open, because the same client goes on to send a login.
    client.sendFrame(77, "x"); // no such message
    EXPECT_EQ(parse<ErrorMsg>(client.readType(19)).type(), ErrorMsg_ErrorType_msgErr);
    // In protobuf 0x0a opens field 1 as a value with a length, and 0xff is a length byte that
    // announces another one. None follows, so the message cannot be parsed.
    client.sendFrame(1, std::string("\x0a\xff", 2)); // a length beyond the data
    EXPECT_TRUE(client.readType(19).has_value());
    LoginMsg forged;
    forged.set_type(LoginMsg_Type_LOGIN);
    forged.set_uuid("not-a-sign");
    client.send(1, forged);
    // An unknown sign is answered with a login message of its own kind, not with the general
    // error.
    EXPECT_EQ(parse<LoginMsg>(client.readType(1)).type(), LoginMsg_Type_GUID_ERR);

    FrameClient hostile(server.gamePort());
    // A negative length leaves no way to find the next frame, so this connection is closed, while
    // a new one is served as before.
    hostile.sendRaw(FrameClient::header(1, -5));
    EXPECT_TRUE(hostile.closedByPeer());
    FrameClient next(server.gamePort());
    next.sendFrame(77, "");
    EXPECT_TRUE(next.readType(19).has_value());
}

TEST_F(SandboxLogin, RequestsOfANewConnectionBeforeItsLoginAreAnsweredRightAfterIt) {
    const std::string sign = signOf(webLogin("user=fred&password=secret1&reType=register&channel=yisdk"));
    std::string guid;
    {
        FrameClient first(server.gamePort());
        LoginMsg check;
        check.set_type(LoginMsg_Type_CHECK_EXIST);
        check.set_uuid(sign);
        first.send(1, check);
        guid = parse<LoginMsg>(first.readType(1)).guid();
        LoginMsg create;
        create.set_type(LoginMsg_Type_REAL_NAME_LOGIN);
        create.set_name("Fred");
        create.set_guid(guid);
        create.set_sex(LoginMsg_SexType_MAN);
        first.send(1, create);
        EXPECT_EQ(parse<LoginMsg>(first.readType(1)).type(), LoginMsg_Type_OK);
    } // the connection is lost
    // The client opens a new connection with whatever it sends first, and the reconnection's login follows
    // on it: the requests made before that login get their answers, in order, right after its reply.
    FrameClient again(server.gamePort());
    BuySoulMsg counters;
    counters.set_type(BuySoulMsg_Type_INFO);
    counters.set_heroid("hs_guanYu");
    // Two requests of different types are sent before the login, so that the order of their
    // answers can be told apart later.
    again.send(25, counters);
    again.sendFrame(2, "");
    // The silence has to be seen before the login is sent; afterwards an early answer could not be
    // told from a kept one.
    EXPECT_FALSE(again.read(200).has_value()); // nothing is answered for nobody
    LoginMsg login;
    login.set_type(LoginMsg_Type_LOGIN);
    login.set_uuid(sign);
    login.set_guid(guid);
    again.send(1, login);
    std::vector<int> types;
    // Exactly three frames are read one by one, of whatever type, since waiting for a given type
    // would hide a wrong order. The reply to the login comes first, then 25 and 2 as they were
    // asked.
    for (int frame = 0; frame < 3; ++frame) {
        const auto next = again.read();
        ASSERT_TRUE(next.has_value());
        types.push_back(next->type);
        if (next->type == 2) {
            RoleMsg role;
            ASSERT_TRUE(role.ParseFromString(next->payload));
            EXPECT_EQ(role.name(), "Fred");
        }
    }
    EXPECT_EQ(types, (std::vector<int>{1, 25, 2}));

    // A connection that keeps sending without ever logging in is closed once too many requests wait.
    FrameClient idle(server.gamePort());
    // The loop includes the limit itself and so sends one request more than may be kept.
    for (std::size_t i = 0; i <= sandbox::Session::kMaxKeptBeforeLogin; ++i)
        idle.sendFrame(2, "");
    EXPECT_TRUE(idle.closedByPeer());
}

TEST_F(SandboxLogin, BehaviourReportsAreTakenWithoutAnAnswer) {
    FrameClient client(server.gamePort());
    RoleBehaviorMsg report;
    report.set_type(RoleBehaviorMsg_Type_RecordAction);
    report.set_behaviorid(1202);
    client.send(39, report);
    LoginMsg forged; // answered at once: the first frame back must be its answer, not an error
    forged.set_type(LoginMsg_Type_LOGIN);
    forged.set_uuid("not-a-sign");
    client.send(1, forged);
    // Frames on one connection are answered in their order, so any answer to the report would have
    // to arrive before that of the login. A first frame of type 1 shows there was none.
    const std::optional<Frame> first = client.read();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->type, 1);
}

TEST_F(SandboxLogin, UpdateFilesComeFromTheStagedFolderFirstAndStayInside) {
    fs::create_directories(options.assetDir / "update");
    std::ofstream(options.assetDir / "update" / "project.manifest") << "shipped";
    // Lies beside the data and assets folders, two levels above either update folder, which is
    // just where the paths with two steps up would lead.
    std::ofstream(root / "secret.txt") << "outside";
    httplib::Client client("127.0.0.1", server.webPort());
    auto shipped = client.Get("/update/project.manifest");
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->body, "shipped");
    fs::create_directories(options.dataDir / "update");
    std::ofstream(options.dataDir / "update" / "project.manifest") << "staged";
    // The staged file is served from the next request on, without a restart, and goes before the
    // shipped one of the same name.
    EXPECT_EQ(client.Get("/update/project.manifest")->body, "staged");
    EXPECT_EQ(client.Get("/update/../../secret.txt")->status, 404);
    // The same path with its dots percent-encoded: it has to be refused after decoding as well,
    // not just in its plain form.
    EXPECT_EQ(client.Get("/update/%2e%2e/%2e%2e/secret.txt")->status, 404);
    EXPECT_EQ(client.Get("/YJSdkLogin.php?app=a&sdk=b&uin=c&sess=d")->status, 200);
}

TEST_F(SandboxLogin, BeforeItsLoginAConnectionSendsSmallFramesAndAnAddressWaitsWithFew) {
    // A frame longer than any of the login road's is refused before the login, and the connection closed.
    FrameClient big(server.gamePort());
    ASSERT_TRUE(big.connected());
    // Only the header is sent, announcing 8 MiB. The server has to refuse by the announced length,
    // without waiting for the data.
    ASSERT_TRUE(big.sendRaw(FrameClient::header(1, 8 * 1024 * 1024)));
    EXPECT_TRUE(big.closedByPeer());

    // A bounded number of connections of one address may wait for their login; the next is closed.
    std::vector<std::unique_ptr<FrameClient>> waiting;
    for (std::size_t i = 0; i < sandbox::GameServer::kMaxWaitingPerAddress; ++i) {
        // The clients are kept in the vector so that their connections stay open; one that was
        // destroyed would no longer wait for a login.
        waiting.push_back(std::make_unique<FrameClient>(server.gamePort()));
        ASSERT_TRUE(waiting.back()->connected());
        ASSERT_TRUE(waiting.back()->sendFrame(0, "")); // the heartbeat: the session is surely up
    }
    // A plain pause: the list is not empty here, so all 200 rounds run and at least 200 ms pass
    // before the connection over the limit is opened.
    for (int i = 0; i < 200 && !waiting.empty(); ++i) // every session is counted before the next comes
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    FrameClient onceTooMany(server.gamePort());
    EXPECT_TRUE(onceTooMany.closedByPeer());
    EXPECT_FALSE(waiting.front()->closedByPeer(100)); // those that came first stay
}

TEST_F(SandboxLogin, PasswordsAreHashedOutsideTheWorldLock) {
    // What is measured is the hashing, not the disk: the accounts' durable saves, which do run under the
    // lock, go to a memory-backed folder where one exists, so that a busy disk cannot pass for a hash.
    if (fs::is_directory("/dev/shm")) {
        // The folder can be changed only between a stop and a start, since the running server
        // works on the one it was started with.
        server.stop();
        options.dataDir = fs::path("/dev/shm") / ("kv-sandbox-lock-" + std::to_string(::getpid()));
        fs::remove_all(options.dataDir);
        ASSERT_TRUE(server.start(options));
    }
    // This folder lies outside root, so TearDown would leave it behind. The destructor also runs
    // when an ASSERT ends the test early, and the test of the prefix leaves a folder under root to
    // TearDown.
    struct Tidy {
        fs::path dir;
        ~Tidy() {
            if (dir.string().rfind("/dev/shm/", 0) == 0) fs::remove_all(dir);
        }
    } tidy{options.dataDir};
    ASSERT_NE(webLogin("user=ivy&password=secret1&reType=register&channel=yisdk").find("\"recode\":0"),
              std::string::npos);
    // How long one check of a password takes here.
    const std::string hash = sandbox::AccountStore::hashPassword("secret1");
    const auto start = std::chrono::steady_clock::now();
    // The time is taken on this machine, at this moment, so that the limit at the end fits slow
    // and fast machines alike.
    ASSERT_TRUE(sandbox::AccountStore::passwordMatches(hash, "secret1"));
    const auto oneCheck = std::chrono::steady_clock::now() - start;

    // Logins and registrations in a row on another thread, while this one takes the world lock again and
    // again, as the players' sessions do: it never waits as long as a check lasts.
    std::atomic<bool> done{false};
    std::thread logins([&] {
        // Four logins and four registrations, so both roads that handle a password are seen in
        // turn. The names ivy0 to ivy3 differ, as a taken name would be refused.
        for (int i = 0; i < 4; ++i) {
            webLogin("user=ivy&password=secret1&reType=login&channel=yisdk");
            webLogin("user=ivy" + std::to_string(i) + "&password=secret1&reType=register&channel=yisdk");
        }
        done = true;
    });
    std::chrono::steady_clock::duration longest{};
    while (!done) {
        const auto asked = std::chrono::steady_clock::now();
        { std::lock_guard lock(server.world().mutex()); }
        longest = std::max(longest, std::chrono::steady_clock::now() - asked);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    logins.join();
    // Were a password hashed under the lock, this thread would at some point wait for nearly a
    // whole check. Half of one leaves room for the short work that does need the lock.
    EXPECT_LT(longest, oneCheck / 2) << "one check: " << std::chrono::duration<double>(oneCheck).count()
                                     << " s";
    // The last registration must have gone through; otherwise short waits would prove nothing.
    EXPECT_NE(server.world().accounts().findByUser("ivy3"), nullptr);
}

TEST(SandboxAccounts, DamagedFileIsLeftOutAndOthersLoad) {
    const fs::path dir = fs::temp_directory_path() / ("kv-accounts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        sandbox::AccountStore store(dir);
        store.load();
        ASSERT_EQ(store.registerAccount("dave", "secret1"), sandbox::RegisterResult::Created);
    }
    // Two kinds of leftovers: an account file that is not JSON and the temporary file of a save
    // that was cut short. Neither may be counted or stop dave from loading, so the size stays 1.
    std::ofstream(dir / "accounts" / "99999.json") << "{ not json";
    std::ofstream(dir / "accounts" / "10001.json.tmp") << "half written";
    sandbox::AccountStore store(dir);
    store.load();
    EXPECT_EQ(store.size(), 1u);
    EXPECT_NE(store.checkPassword("dave", "secret1"), nullptr);
    EXPECT_EQ(store.checkPassword("dave", "secret2"), nullptr);
    fs::remove_all(dir);
}

// Follows one damaged file through several starts. Ids are given out from 10001 on, so erin has
// 10001 and fay 10002, and it is fay's file that is cut off.
TEST(SandboxAccounts, ADamagedFileIsSetAsideItsIdKeptAndItsPlayerTold) {
    const fs::path dir = fs::temp_directory_path() / ("kv-damaged-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        sandbox::AccountStore store(dir);
        store.load();
        ASSERT_EQ(store.registerAccount("erin", "secret1"), sandbox::RegisterResult::Created);
        ASSERT_EQ(store.registerAccount("fay", "secret1"), sandbox::RegisterResult::Created);
    }
    const fs::path fay = dir / "accounts" / "10002.json";
    // The text breaks off inside the password hash, so it is no valid JSON, yet the id and the
    // user name can still be read at its start.
    const std::string cut = R"({"id":10002,"user":"fay","passwordHash":"$argon2id$v=19$m=65536,t=2,p)";
    std::ofstream(fay, std::ios::trunc) << cut;
    // Finds the set-aside copies by the beginning of their name, since what follows the dash is
    // not known to the test. It looks at the folder anew at each call.
    const auto setAside = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir / "accounts"))
            if (entry.path().filename().string().rfind("10002.json.damaged-", 0) == 0)
                found.push_back(entry.path());
        return found;
    };
    {
        sandbox::AccountStore store(dir);
        store.load();
        EXPECT_EQ(store.size(), 1u);
        ASSERT_EQ(setAside().size(), 1u);
        std::ifstream in(setAside()[0]);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), cut); // kept as it was
        EXPECT_FALSE(fs::exists(fay));
        // The store remembers which file belonged to the name, so that the player can be told
        // about it.
        EXPECT_EQ(store.damagedFileOf("fay"), setAside()[0].filename().string());
        // Neither its id nor its name goes to someone else.
        EXPECT_EQ(store.registerAccount("fay", "secret1", sandbox::AccountKind::Platform),
                  sandbox::RegisterResult::NameTaken);
        // The new account gets 10003: 10002 stays reserved although no loaded account has it.
        ASSERT_EQ(store.registerAccount("gus", "secret1"), sandbox::RegisterResult::Created);
        EXPECT_EQ(store.findByUser("gus")->id, 10003);
    }
    {
        // Later loads keep the id back, from the set-aside file's name.
        sandbox::AccountStore store(dir);
        store.load();
        ASSERT_EQ(store.registerAccount("hal", "secret1"), sandbox::RegisterResult::Created);
        EXPECT_EQ(store.findByUser("hal")->id, 10004);
        // There is still one copy: a later load does not set the file aside a second time.
        EXPECT_EQ(setAside().size(), 1u);
    }
    // The player is told why he cannot come in, and no new account is made for him.
    sandbox::Sandbox server;
    sandbox::SandboxOptions options;
    options.dataDir = dir;
    options.assetDir = dir / "assets";
    ASSERT_TRUE(server.start(options));
    httplib::Client client("127.0.0.1", server.webPort());
    // Both ways in are tried. The channel login has had no account check before it, and still the
    // reply speaks of the damage.
    for (const char* form : {"user=fay&password=fay&reType=channel&channel=yisdk",
                             "user=fay&password=secret1&reType=login&channel=yisdk"}) {
        auto reply = client.Post("/login.php", form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        EXPECT_NE(reply->body.find("damaged"), std::string::npos) << reply->body;
    }
    EXPECT_EQ(server.world().accounts().findByUser("fay"), nullptr);
    server.stop();
    // Neither the refused logins nor the stop may write a new file under the old id.
    EXPECT_FALSE(fs::exists(fay));
    fs::remove_all(dir);
}

} // namespace

TEST(SandboxLife, StopsRightAfterStarting) {
    const fs::path dir = fs::temp_directory_path() / ("kv-life-" + std::to_string(::getpid()));
    sandbox::SandboxOptions options;
    options.dataDir = dir / "data";
    options.assetDir = dir / "assets";
    // Whether the stop comes before the loop depends on how the threads are scheduled, so it is
    // tried many times, each with a new server on the same folders.
    for (int i = 0; i < 30; ++i) {
        sandbox::Sandbox server;
        ASSERT_TRUE(server.start(options));
        server.stop(); // a stop before the web server's loop has begun must still end it
    }
    fs::remove_all(dir);
}

TEST(SandboxUpdate, StagedFilesAreNamedWithTheirHashAndNamesStayInside) {
    const fs::path root = fs::temp_directory_path() / ("kv-sandbox-update-" + std::to_string(::getpid()));
    fs::remove_all(root);
    sandbox::StagedUpdate update{
        .version = "1.0.1", .reboot = true, .files = {{"config/notes.xml", "<notes/>"}}};
    std::string error;
    // The root was removed just before, so staging has to make the folders itself.
    ASSERT_TRUE(sandbox::stageUpdate(root, "http://127.0.0.1:1/", update, &error)) << error;
    std::ifstream in(root / "update" / "project.manifest");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto manifest = eng::Manifest::parse(text, &error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->version, "1.0.1");
    EXPECT_TRUE(manifest->reboot);
    // The package address is the base address followed by the path of the staged files, and each
    // file is fetched by its name below it.
    EXPECT_EQ(manifest->packageUrl, "http://127.0.0.1:1/update/files/");
    ASSERT_EQ(manifest->assets.count("config/notes.xml"), 1u);
    EXPECT_EQ(manifest->assets.at("config/notes.xml").hash, sandbox::manifestHash("<notes/>"));
    // The size is counted in bytes: <notes/> has 8.
    EXPECT_EQ(manifest->assets.at("config/notes.xml").size, 8);
    EXPECT_TRUE(fs::exists(root / "update" / "files" / "config" / "notes.xml"));

    // Three ways out of the folder: a step up at the start, an absolute path, and steps up hidden
    // behind a real folder, where config/../../ ends one level above the start. Each must make the
    // staging fail.
    for (const char* bad : {"../outside.xml", "/etc/outside.xml", "config/../../outside.xml"}) {
        const sandbox::StagedUpdate hostile{.version = "1.0.2", .files = {{bad, "x"}}};
        EXPECT_FALSE(sandbox::stageUpdate(root, "http://127.0.0.1:1/", hostile, &error)) << bad;
    }
    EXPECT_FALSE(fs::exists(root / "outside.xml"));
    fs::remove_all(root);
}
