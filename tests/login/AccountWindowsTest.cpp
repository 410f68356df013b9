// The account windows on the real game, headless: the device's rules, what a time-out gives back,
// the agreement box, the remember box, and the role record reported to the account platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/GloableSchedule.h"
#include "core/MyUserDefault.h"
#include "core/login/AccountRules.h"
#include "core/login/ServerConfig.h"
#include "core/login/ui/UserLogin.h"
#include "core/login/ui/UserRegiste.h"
#include "core/login/ui/UserRegisteAndLogin.h"
#include "core/sdk/AccountSdkInterface.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "desktop/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "net/LoopbackServer.h"
#include "support/NodeSearch.h"

namespace fs = std::filesystem;

namespace {

// Both rules refuse punctuation, spaces and empty text. The password rule also refuses Chinese
// characters and bounds the length: 6 characters ("lord99") and 15 pass, 5 and 16 do not, while
// the account rule takes all four lengths.
TEST(AccountRules, NamesAndPasswords) {
    struct Case {
        const char* text;
        bool account, password;
    };
    const Case cases[] = {
        {"lord99", true, true},
        {"lord_99", false, false},                 // the underscore is punctuation
        {"\xE5\xBC\xA0\xE9\xA3\x9E", true, false}, // Chinese characters
        {"lord 99", false, false},
        {"", false, false},
        {"abc12", true, false},            // 5 characters
        {"abcdefghij12345", true, true},   // 15
        {"abcdefghij123456", true, false}, // 16
        {"Lord~", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accountrules::accountAllowed(c.text), c.account) << c.text;
        EXPECT_EQ(accountrules::passwordAllowed(c.text), c.password) << c.text;
    }
}

// The account SDK hands the channel login its values url-encoded; every other kind encodes its own.
TEST(WebLoginForm, OnlyTheChannelLoginSendsItsValuesAsTheyCome) {
    struct Case {
        WebRequestType kind;
        const char* user;
        const char* password;
        const char* sign;
        const char* form;
    };
    // In the channel row %2B must stay as it is; encoding it again would give %252B. The other
    // rows show the encoding at work: & becomes %26, = becomes %3D and a space becomes +. The sign
    // goes out only in the Sign form, which in turn leaves out user and password; the channel
    // row's "null" appears nowhere.
    const Case cases[] = {
        {WebRequestType::Channel, "yi_u%2B7", "u%2B7", "null",
         "user=yi_u%2B7&password=u%2B7&reType=channel&channel=yisdk"},
        {WebRequestType::Login, "lord&x", "p=1", "",
         "user=lord%26x&password=p%3D1&reType=login&channel=yisdk"},
        {WebRequestType::Register, "lord99", "a b", "",
         "user=lord99&password=a+b&reType=register&channel=yisdk"},
        {WebRequestType::Sign, "", "", "s&t", "reType=sign&userLoginSign=s%26t&channel=yisdk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserLogin::webForm(c.user, c.password, c.sign, c.kind), c.form) << static_cast<int>(c.kind);
}

// Runs the game without a window up to its login scene. The tests then call the windows' handlers
// directly and step frames by hand, so game time moves only when a test steps it.
class AccountWindows : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 40;

    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders,
        // and remove_all clears what an earlier process with the same id left.
        dir = fs::path(::testing::TempDir()) / ("kv-account-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const char* assets = std::getenv("KV_ASSET_DIR");
        options.contentDir = assets ? assets : "assets";
        options.dataDir = (dir / "data").string();
        options.headless = true; // no account: the platform login waits, the login scene stays
        std::string error;
        rt = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(rt) << error;
        // Gives the login scene up to 40 frames, one second of game time, and stops at the first
        // frame that has it.
        for (int i = 0; i < kFramesPerSecond && !login; ++i) {
            rt->step(1);
            login = findKind<UserLogin>(rt->scene());
        }
        ASSERT_NE(login, nullptr) << rt->tree();
    }
    void TearDown() override {
        ServerConfig::setWebLoginUrlOverride("");
        // The runtime goes first, so that the folder is not deleted under a running game.
        rt.reset();
        fs::remove_all(dir);
    }

    // Takes the way the login scene's own button takes, then gives the window one frame to appear.
    // Null when it did not, so callers assert before using it.
    UserRegisteAndLogin* openAccountLogin() {
        login->onBtnBackToRegiste();
        rt->step(1);
        return findKind<UserRegisteAndLogin>(rt->scene());
    }

    bool boxShown() { return rt->scene()->findDescendant("msgBox") != nullptr; }

    // The web login goes to a server that takes the connection and never answers.
    void silenceWebLogin() {
        ServerConfig::setWebLoginUrlOverride("http://127.0.0.1:" + std::to_string(silent.port()) +
                                             "/login.php");
    }

    fs::path dir;
    desktop::RuntimeOptions options;
    std::unique_ptr<desktop::Runtime> rt;
    // Not owned here: the node belongs to the runtime's scene and is valid only as long as it
    // stays there.
    UserLogin* login = nullptr;
    LoopbackServer silent;
};

TEST_F(AccountWindows, ATimeOutTellsThePlayerAndGivesBothWindowsTheirButtonsBack) {
    silenceWebLogin();
    UserRegisteAndLogin* accountLogin = openAccountLogin();
    ASSERT_NE(accountLogin, nullptr);
    accountLogin->accountBox()->setText("Lord");
    accountLogin->passwordBox()->setText("secret12");
    accountLogin->onBtnLogin();
    auto* enter = dynamic_cast<eng::Button*>(accountLogin->getRoot()->findDescendant("Button_2"));
    ASSERT_NE(enter, nullptr);
    EXPECT_FALSE(enter->isTouchEnabled());
    // The wait in frames, and two more to be past its end: a wait of 10 seconds would be 402
    // frames.
    rt->step(UserRegisteAndLogin::kWaitSeconds * kFramesPerSecond + 2);
    EXPECT_TRUE(boxShown());
    EXPECT_TRUE(enter->isTouchEnabled());

    accountLogin->onBtnRegiste();
    rt->step(1);
    auto* registe = findKind<UserRegiste>(rt->scene());
    ASSERT_NE(registe, nullptr);
    registe->accountBox()->setText("Lord");
    registe->passwordBox()->setText("secret12");
    registe->onBtnRegiste();
    auto* quit = dynamic_cast<eng::Button*>(registe->getRoot()->findDescendant("Button_1_7"));
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(quit->isTouchEnabled());
    // Only the button is checked this time. The test never removed the box of the first time-out,
    // so boxShown() could not tell a second box from it.
    rt->step(UserRegiste::kWaitSeconds * kFramesPerSecond + 2);
    EXPECT_TRUE(quit->isTouchEnabled());
}

TEST_F(AccountWindows, WithoutTheAgreementNothingIsSent) {
    // Were a request sent after all, it would arrive at the silent server, where the accept below
    // would see it.
    silenceWebLogin();
    UserRegisteAndLogin* accountLogin = openAccountLogin();
    ASSERT_NE(accountLogin, nullptr);
    accountLogin->onBtnRegiste();
    rt->step(1);
    auto* registe = findKind<UserRegiste>(rt->scene());
    ASSERT_NE(registe, nullptr);
    registe->accountBox()->setText("Lord");
    registe->passwordBox()->setText("secret12");
    // Each call flips the tick. The box starts ticked, so one call takes the agreement away and
    // the second, at the end, gives it back.
    registe->onSelectBgImgTouched();
    EXPECT_FALSE(registe->agreed());
    auto* send = dynamic_cast<eng::Button*>(registe->getRoot()->findDescendant("Button_1_6"));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isTouchEnabled());
    // The handler is called although its button is disabled: it has to refuse by itself and not
    // rely on the button.
    registe->onBtnRegiste();
    rt->step(2);
    EXPECT_EQ(rt->scene()->findDescendant("waitingFor"), nullptr);
    EXPECT_FALSE(boxShown());
    EXPECT_FALSE(silent.accept(0)); // no connection was even opened
    registe->onSelectBgImgTouched();
    EXPECT_TRUE(send->isTouchEnabled());
}

TEST_F(AccountWindows, OpeningClearsLocalStateAndOnlyATickedBoxRemembersTheName) {
    // Both values are stored before the window opens, since opening it is what fills in the name
    // and sets the state back. The 8 makes the later 0 tell something.
    ServerConfig::getInstance()->saveUserIDName("Earlier");
    MyUserDefault::getInstance()->setIntegerForKey("UserStateDuringGame", 8);
    UserRegisteAndLogin* accountLogin = openAccountLogin();
    ASSERT_NE(accountLogin, nullptr);
    EXPECT_EQ(accountLogin->accountBox()->getText(), "Earlier");
    EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey("UserStateDuringGame"), 0);

    accountLogin->accountBox()->setText("Lord");
    accountLogin->passwordBox()->setText("secret12");
    ASSERT_TRUE(accountLogin->checkAccount());
    accountLogin->onSelectBgImgTouched(); // untick
    EXPECT_FALSE(accountLogin->remembers());
    accountLogin->onLoginSucc();
    // Unticked, the login leaves the stored name alone: it is neither replaced by "Lord" nor
    // erased.
    EXPECT_EQ(ServerConfig::getInstance()->userIDName(), "Earlier");

    // The box is not touched in this round, so the saved name also shows that opening the window
    // ticks it again.
    accountLogin = openAccountLogin();
    ASSERT_NE(accountLogin, nullptr);
    accountLogin->accountBox()->setText("Lord");
    ASSERT_TRUE(accountLogin->checkAccount());
    accountLogin->onLoginSucc();
    EXPECT_EQ(ServerConfig::getInstance()->userIDName(), "Lord");
}

TEST_F(AccountWindows, TheRoleRecordIsCompactJsonWithTheFixedFields) {
    UserInfo& role = userInfo();
    role.id = 10042;
    role.name = "Calm Shu";
    role.level = 7;
    role.realMoney = 35;
    // The record below reports "1" for this 4, so the number itself is not passed on.
    role.vip = 4;
    role.guildIdStr.clear();
    ServerInfo& server = ServerConfig::getInstance()->current();
    server.index = 3;
    server.name = "Red Cliff";
    // Set by hand because it goes into roleCTime; the expected text would otherwise change with
    // the time of the run.
    GloableSchedule::getInstance()->serverTime = 1700000000;
    // Compared as a whole string, which fixes the order of the fields, the absence of blanks and
    // the quotes around numbers. The cleared guild gives "No guild".
    EXPECT_EQ(
        AccountSdkInterface::roleRecordJson(),
        R"({"roleId":"10042","roleName":"Calm Shu","roleLevel":"7","zoneId":"3","zoneName":"Red Cliff",)"
        R"("balance":"35","vip":"1","partyName":"No guild","roleCTime":"1700000000","roleLevelMTime":"-1"})");
    role.guildIdStr = "Peach Garden";
    EXPECT_NE(AccountSdkInterface::roleRecordJson().find(R"("partyName":"Peach Garden")"), std::string::npos);
}

} // namespace
