/*
 * Links the account SDK's callbacks to the game. Sdk_CallLogin registers a callback object and
 * starts the login; on success that object stores the role platform values in the singleton, sends
 * an HTTP request, and on the response either resumes the login scene or reports a changed
 * account. The handlers for account change, logout and exit are shared by all callback objects and
 * may be empty. The role reports run apart from this and build their data afresh at each call.
 */
#include "core/sdk/AccountSdkInterface.h"

#include "core/ChineseCfg.h"
#include "core/GloableSchedule.h"
#include "core/KVGame.h"
#include "core/Singleton.h"
#include "core/login/LoginTables.h"
#include "core/login/ServerConfig.h"
#include "core/sdk/SdkNativeInterface.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/net/HttpClient.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

constexpr int kTextNoGuild = 97;
constexpr const char* kVipReported = "1";
constexpr const char* kLevelTimeUnknown = "-1";

// Returns a reference, so the setter replaces the one stored handler and a callback sees whichever
// is set when its event happens, not when the login began.
std::function<void()>& accountChanged() {
    static std::function<void()> handler;
    return handler;
}
std::function<void()>& logoutNotice() {
    static std::function<void()> handler;
    return handler;
}
std::function<void()>& exitGame() {
    static std::function<void()> handler;
    return handler;
}

// The account-check address: the path "YJSdkLogin.php" on the account-check host, which is a setting.
const std::string& CP_LOGIN_CHECK_URL() {
    return ServerConfig::accountCheckUrl();
}

class SdkOnlineLoginCallbackImpl : public SdkOnlineLoginCallback,
                                   public std::enable_shared_from_this<SdkOnlineLoginCallbackImpl> {
public:
    // Instances must be owned by a shared_ptr, as Sdk_CallLogin does with make_shared; otherwise
    // shared_from_this() in onLoginSuccess throws.
    SdkOnlineLoginCallbackImpl(std::function<bool()> alive, std::function<void()> onChecked)
        : _alive(std::move(alive)), _onChecked(std::move(onChecked)) {}

    void onLogout(const char*) override {
        if (logoutNotice()) {
            logoutNotice()();
        }
    }

    // A failed login asks for another at once; the registered callback is not replaced, so the
    // same scene's functions stay in use.
    void onLoginFailed(const char*, const char*) override { SdkNativeInterface::login("login"); }

    void onLoginSuccess(SdkOnlineUser* user, const char*) override {
        using Sdk = AccountSdkInterface;
        // Both values are encoded once here and reused below. The encoded user id also forms the
        // end of the role platform id: "a@b" is stored as the prefix plus "a%40b". Encoding them
        // again for the address would turn each "%" into "%25".
        const std::string channel = Sdk::urlencode(user->channelId);
        const std::string uin = Sdk::urlencode(user->userId);
        auto* sdk = Sdk::getInstance();
        sdk->setRolePlatfromId(PlatformIdPreFixCfg::getInstance()->getRolePlatformIdPreFix(channel) + uin);
        sdk->setRolePlatfromPasssword(uin);
        // The channel decides later whether its SDK shows its own exit dialog.
        if (KVGame* game = KVGame::getInstance()) {
            game->platformId = channel;
        }
        const std::string url = CP_LOGIN_CHECK_URL() + "?app=" + Sdk::urlencode(user->appCode) +
                                "&sdk=" + channel + "&uin=" + uin + "&sess=" + Sdk::urlencode(user->token);
        eng::HttpRequest request;
        request.method = eng::HttpMethod::Get;
        request.url = url;
        request.tag = "SDKLOGIN";
        // The callback object stays alive until the reply is handled, even if replaced meanwhile.
        request.onResponse = [self = shared_from_this()](const eng::HttpResponse&) { self->checked(); };
        eng::HttpClient::getInstance()->send(std::move(request));
    }

private:
    void checked() {
        // Asked when the response arrives, not when the request is sent, because the scene may
        // have gone in between. An empty _alive counts as gone. A living scene without _onChecked
        // ends here, with no account change reported.
        if (_alive && _alive()) {
            if (_onChecked) {
                _onChecked();
            }
        } else if (accountChanged()) {
            accountChanged()();
        }
    }

    // mLogin: the login scene that started the login, reached without owning it: alive() says
    // whether it still stands, onChecked() goes on with its channel web login.
    std::function<bool()> _alive;
    std::function<void()> _onChecked;
};

// Without an exit dialog from the SDK the game leaves directly; with one, it leaves only if the
// player's answer comes back as leaveGame.
class SdkOnlineExitCallbackImpl : public SdkOnlineExitCallback {
public:
    void onNoExiterProvide() override { leave(); }
    void onSDKExit(bool leaveGame) override {
        if (leaveGame) {
            leave();
        }
    }

private:
    static void leave() {
        if (exitGame()) {
            exitGame()();
        }
    }
};

} // namespace

AccountSdkInterface* AccountSdkInterface::getInstance() {
    return Singleton<AccountSdkInterface>::getInstance();
}

void AccountSdkInterface::destroy() {
    Singleton<AccountSdkInterface>::destroy();
}

void AccountSdkInterface::setAccountChangedHandler(std::function<void()> handler) {
    accountChanged() = std::move(handler);
}

void AccountSdkInterface::setLogoutHandler(std::function<void()> handler) {
    logoutNotice() = std::move(handler);
}

void AccountSdkInterface::setExitGameHandler(std::function<void()> handler) {
    exitGame() = std::move(handler);
}

bool AccountSdkInterface::Sdk_CallLogin(std::function<bool()> alive, std::function<void()> onChecked) {
    // Each login needs a new object because it carries the functions of the scene that asked. It
    // is registered before the login starts, so the outcome has a receiver; the returned true says
    // only that the login was started.
    loginCallback = std::make_shared<SdkOnlineLoginCallbackImpl>(std::move(alive), std::move(onChecked));
    SdkNativeInterface::setLoginCallback(loginCallback);
    SdkNativeInterface::login("login");
    return true;
}

bool AccountSdkInterface::Sdk_CallExit() {
    // The exit callback holds no state, so one object serves every exit, though it is registered
    // again each time.
    if (!exitCallback) {
        exitCallback = std::make_shared<SdkOnlineExitCallbackImpl>();
    }
    SdkNativeInterface::setExitCallback(exitCallback);
    SdkNativeInterface::exit();
    return true;
}

std::string AccountSdkInterface::urlencode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, and the unsigned type keeps bytes from 0x80 up from becoming negative
    // table indexes. "/" is 0x2F, so the high half 2 and the low half 15 give "%2F"; a space
    // becomes "+", as in form encoding.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string AccountSdkInterface::roleRecordJson() {
    const UserInfo& role = userInfo();
    const ServerInfo& server = ServerConfig::getInstance()->current();
    const std::string guild =
        role.guildIdStr.empty() ? ChineseCfg::getInstance()->getChinese(kTextNoGuild) : role.guildIdStr;
    const auto serverTime = static_cast<unsigned long long>(GloableSchedule::getInstance()->serverTime);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    // Every value is written as a JSON string, numbers included. The writer escapes quotes and
    // control characters, so a role name containing them cannot break the object, and the explicit
    // size keeps a name whole even with a zero byte in it.
    const auto put = [&w](const char* key, const std::string& value) {
        w.Key(key);
        w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    };
    w.StartObject();
    put("roleId", std::to_string(role.id));
    put("roleName", role.name);
    put("roleLevel", std::to_string(role.level));
    put("zoneId", std::to_string(server.index));
    put("zoneName", server.name);
    put("balance", std::to_string(role.realMoney));
    put("vip", kVipReported);
    put("partyName", guild);
    put("roleCTime", std::to_string(serverTime));
    put("roleLevelMTime", kLevelTimeUnknown);
    w.EndObject();
    // The conversion to std::string copies the text, which is needed because the buffer ends with
    // this function.
    return buffer.GetString();
}

bool AccountSdkInterface::send_Sdk_SetRoleData() {
    const UserInfo& role = userInfo();
    const ServerInfo& server = ServerConfig::getInstance()->current();
    // These strings own the characters behind the pointers passed below and must outlive the call.
    const std::string id = std::to_string(role.id);
    const std::string level = std::to_string(role.level);
    const std::string zone = std::to_string(server.index);
    SdkNativeInterface::setRoleData(id.c_str(), role.name.c_str(), level.c_str(), zone.c_str(),
                                    server.name.c_str());
    return true;
}

bool AccountSdkInterface::send_Sdk_CreateRole() {
    // The temporary record lives until this statement ends, so its pointer is valid only during
    // the call. The four setData reports differ only in the event name, and true says that the
    // call was made, not that the SDK accepted it.
    SdkNativeInterface::setData("createrole", roleRecordJson().c_str());
    return true;
}

bool AccountSdkInterface::send_Sdk_RoleLevelUp() {
    SdkNativeInterface::setData("levelup", roleRecordJson().c_str());
    return true;
}

bool AccountSdkInterface::send_Sdk_EnterServer() {
    SdkNativeInterface::setData("enterServer", roleRecordJson().c_str());
    return true;
}

bool AccountSdkInterface::send_Sdk_LoginGameRole() {
    SdkNativeInterface::setData("loginGameRole", roleRecordJson().c_str());
    return true;
}
