#pragma once
// The game's side of the account SDK: starts its login and exit, checks a login with the
// account-check endpoint, keeps the role platform id and password derived from the SDK account
// (memory only, never logged), and reports the role at fixed moments.

#include <functional>
#include <memory>
#include <string>

class SdkOnlineLoginCallback;
class SdkOnlineExitCallback;

class AccountSdkInterface {
public:
    static AccountSdkInterface* getInstance();
    static void destroy();

    // Starts the SDK login. onChecked runs once the account check has answered, while alive()
    // says the login scene that asked still exists; otherwise the account changed under a running
    // game and onAccountChanged runs instead.
    bool Sdk_CallLogin(std::function<bool()> alive, std::function<void()> onChecked);
    bool Sdk_CallExit();
    static void setAccountChangedHandler(std::function<void()> handler);
    static void setLogoutHandler(std::function<void()> handler);
    static void setExitGameHandler(std::function<void()> handler);

    std::string getRolePlatfromId() const { return _roleId; }
    std::string getRolePlatfromPasssword() const { return _rolePassword; }
    void setRolePlatfromId(std::string id) { _roleId = std::move(id); }
    void setRolePlatfromPasssword(std::string password) { _rolePassword = std::move(password); }

    static std::string urlencode(const std::string& text);

    // Role reports to the SDK; nothing is awaited. The record is the role's id, name and level, the
    // current server, the ingots, the guild and the server time, as one compact JSON object.
    bool send_Sdk_SetRoleData();
    bool send_Sdk_CreateRole();
    bool send_Sdk_RoleLevelUp();
    bool send_Sdk_EnterServer();
    bool send_Sdk_LoginGameRole();
    static std::string roleRecordJson();

private:
    std::shared_ptr<SdkOnlineLoginCallback> loginCallback;
    std::shared_ptr<SdkOnlineExitCallback> exitCallback;
    std::string _roleId;
    std::string _rolePassword;
};
