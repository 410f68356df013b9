#pragma once
// The outside account SDK, as the game sees it. The platform layer supplies it (on the desktop a
// stand-in in desktop/). Callbacks come later on the main thread, never from inside the call that
// asked for them. The SDK keeps the callback objects only weakly: whoever replaces or drops one
// ends its calls.

#include <memory>

struct SdkOnlineUser {
    long long number = 0;
    const char* channelId = ""; // query key "sdk"
    const char* userId = "";    // query key "uin"
    const char* nickname = "";
    const char* token = "";   // query key "sess"; secret
    const char* appCode = ""; // query key "app"
};

class SdkOnlineLoginCallback {
public:
    virtual ~SdkOnlineLoginCallback() = default;
    virtual void onLogout(const char* params) = 0;
    virtual void onLoginSuccess(SdkOnlineUser* user, const char* params) = 0;
    virtual void onLoginFailed(const char* message, const char* params) = 0;
};

class SdkOnlineExitCallback {
public:
    virtual ~SdkOnlineExitCallback() = default;
    virtual void onNoExiterProvide() = 0;
    virtual void onSDKExit(bool leave) = 0;
};

namespace SdkNativeInterface {
void setLoginCallback(std::weak_ptr<SdkOnlineLoginCallback> callback);
void login(const char* what);
void setExitCallback(std::weak_ptr<SdkOnlineExitCallback> callback);
void exit();
void setRoleData(const char* roleId, const char* roleName, const char* roleLevel, const char* zoneId,
                 const char* zoneName);
void setData(const char* key, const char* value);
} // namespace SdkNativeInterface
