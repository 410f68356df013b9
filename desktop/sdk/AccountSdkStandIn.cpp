// The account SDK's stand-in on the desktop. It has no screens: a login succeeds at once with this
// install's stable user id and that user's session token, an exit has no dialog of its own, and role
// reports go to the log. Answers come on the main thread after the call returns, since a failed login
// asks to log in again at once.
//
// The session token is what proves the login to the account check: a random one per user of this
// install, made on his first login and kept in "platform-sessions" in the writable folder, which only
// the device's own user may read (0600). The user id alone, which is no secret, lets nobody in.

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "desktop/sdk/AccountSdkStandIn.h"

#include "core/WritablePath.h"
#include "core/sdk/SdkNativeInterface.h"
#include "cscommon/DurableFile.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace {

struct StandIn {
    std::weak_ptr<SdkOnlineLoginCallback> login;
    std::string switchedTo; // the account the player switched to, over the host's choice
    std::weak_ptr<SdkOnlineExitCallback> exit;
    std::string userId;
    std::string token;
};

StandIn& standIn() {
    static StandIn state;
    return state;
}

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    hex.resize(bytes * 2);
    return hex;
}

// The host's account when it names one, else the same user id on every launch of this install.
const std::string& stableUserId() {
    auto& state = standIn();
    if (!state.switchedTo.empty()) {
        state.userId = state.switchedTo;
        return state.userId;
    }
    if (const std::string& chosen = eng::Application::hostSettings().account; !chosen.empty()) {
        state.userId = chosen;
        return state.userId;
    }
    if (state.userId.empty()) {
        const auto path = core::writablePath() / "platform-user";
        std::ifstream in(path);
        std::getline(in, state.userId);
        if (state.userId.size() < 8) {
            state.userId = "desk" + randomHex(8);
            cscommon::replaceFileDurably(path, state.userId + "\n");
        }
    }
    return state.userId;
}

constexpr std::size_t kTokenBytes = 24;

bool validToken(const std::string& token) {
    return token.size() == kTokenBytes * 2 &&
           token.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The user's own session token: the one kept for him, else a new one, kept before it is used. One line
// per user: "<user id> <token>". Kept for the device's user alone, also when an older file was not.
std::string sessionTokenOf(const std::string& userId) {
    const auto path = core::writablePath() / "platform-sessions";
    std::map<std::string, std::string> tokens;
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string user, token;
            if (words >> user >> token && validToken(token)) {
                tokens[user] = token;
            }
        }
    }
    std::error_code error;
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    if (const auto known = tokens.find(userId); known != tokens.end()) {
        if ((std::filesystem::status(path, error).permissions() & ~ownerOnly) !=
            std::filesystem::perms::none) {
            std::filesystem::permissions(path, ownerOnly, error);
        }
        return known->second;
    }
    tokens[userId] = randomHex(kTokenBytes);
    std::string text;
    for (const auto& [user, token] : tokens) {
        text += user + " " + token + "\n";
    }
    if (!cscommon::replaceFileDurably(path, text, ownerOnly)) {
        // Still usable for this launch; the next one makes another, which the account check refuses
        // for an account that kept this one.
        eng::log::error("sdk", "the session of {} could not be kept in {}", userId, path.string());
    }
    return tokens[userId];
}

void later(std::function<void()> fn) {
    eng::Director::get().getScheduler().runOnMainThread(std::move(fn));
}

void reportLogin() {
    later([] {
        auto& state = standIn();
        if (auto callback = state.login.lock()) {
            SdkOnlineUser user;
            user.channelId = "desktop";
            user.userId = state.userId.c_str();
            user.nickname = state.userId.c_str();
            user.token = state.token.c_str();
            user.appCode = "korvane";
            callback->onLoginSuccess(&user, "");
        }
    });
}

} // namespace

namespace desktop {

void switchPlatformAccount(const std::string& account) {
    if (account.empty() || sodium_init() < 0) {
        return;
    }
    standIn().switchedTo = account;
    standIn().token = sessionTokenOf(stableUserId());
    reportLogin();
}

} // namespace desktop

namespace SdkNativeInterface {

void setLoginCallback(std::weak_ptr<SdkOnlineLoginCallback> callback) {
    standIn().login = std::move(callback);
}

void login(const char*) {
    // Headless without a chosen account there is nobody to log in: the login waits, as a phone's
    // login screen would (test drivers name the account when they want the login road).
    const auto& host = eng::Application::hostSettings();
    if (sodium_init() < 0 || (host.headless && host.account.empty())) {
        return;
    }
    standIn().token = sessionTokenOf(stableUserId());
    reportLogin();
}

void setExitCallback(std::weak_ptr<SdkOnlineExitCallback> callback) {
    standIn().exit = std::move(callback);
}

void exit() {
    later([] {
        if (auto callback = standIn().exit.lock()) {
            callback->onNoExiterProvide();
        }
    });
}

// A phone's SDK would forward these to its channel; the stand-in writes them to the log, where a
// developer (or a test) can follow them. They hold no secret.
void setRoleData(const char* roleId, const char* roleName, const char* roleLevel, const char* zoneId,
                 const char* zoneName) {
    eng::log::info("sdk", "role data: id {}, name {}, level {}, zone {} ({})", roleId, roleName, roleLevel,
                   zoneId, zoneName);
}

void setData(const char* key, const char* value) {
    eng::log::info("sdk", "role report {}: {}", key, value);
}

} // namespace SdkNativeInterface
