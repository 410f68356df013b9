#pragma once
// The account and role handler: the game-server login and role creation, the role record and its
// partial updates, building open states, soul-stone purchase counters and currency exchange.

#include <functional>
#include <string>

#include "core/net/MessageHandler.h"
#include "cscommon/GameTypes.h"

class LoginMsg;
class RoleMsg;
class BuildOpenMsg;
class BuySoulMsg;
enum LoginMsg_Type : int;
enum RoleMsg_Type : int;
enum BuildOpenMsg_Type : int;
enum BuySoulMsg_Type : int;

class UserDataInteract : public MessageHandler<LoginMsg>,
                         public MessageHandler<RoleMsg>,
                         public MessageHandler<BuildOpenMsg>,
                         public MessageHandler<BuySoulMsg> {
public:
    // Tip numbers of the login failures.
    static constexpr int kTipGuidError = 10;
    static constexpr int kTipHasLogined = 11;
    static constexpr int kTipBusy = 12;

    static UserDataInteract* create();
    static UserDataInteract* getInstance();
    static void destroy();

    UserDataInteract();

    bool checkIsExsit(const std::string& loginSign, const std::string& serverSign, const std::string& ip);
    bool sendLoginMessage(const std::string& loginSign, const std::string& serverSign, const std::string& ip);
    bool sendAskName(cscommon::GameSexType sex);
    bool sendLoginWithRealName(const std::string& name, const std::string& serverSign,
                               cscommon::GameSexType sex);
    bool sendGetUserInfo();
    bool sendGetManual();
    bool sendChangeHeader(const std::string& picture);
    bool sendGetBuildOpenState();
    bool sendGetGoodsBuySuccInfo(const std::string& heroId);
    bool sendExchangeCopperWithNum(int amount);
    bool sendExchangeTiLiWithNum(int amount);
    void sendGetHeroInfo();

    // The name the server suggested for a new role (CREATE_NAME reply).
    const std::string& suggestedName() const { return _suggestedName; }

    // The features' first requests after a successful login, in order; each feature adds its own.
    static void addFirstRequest(std::function<void()> request);
    // While this says true (the reconnection re-logs in itself), no frame is taken here.
    static void setReceiveBlocked(std::function<bool()> blocked);
    // The reconnection's current step (2: re-sync of the role data).
    static void setReconnectType(std::function<int()> type);

private:
    // The dispatcher (onRecv) is the handler base's: it parses each frame of the four types and hands
    // it to handle(), which passes it on by the message's type.
    void handle(const LoginMsg& msg) override;
    void handle(const RoleMsg& msg) override;
    void handle(const BuildOpenMsg& msg) override;
    void handle(const BuySoulMsg& msg) override;
    bool wantsFrames() const override;

    void onHandleLoginMsg(LoginMsg_Type type, const LoginMsg& msg);
    void onLoginSucc();
    void onLoginFail(LoginMsg_Type type, const LoginMsg& msg);
    void onHandleCheckIsExsit(const LoginMsg& msg);
    void onHandleAskName(const LoginMsg& msg);
    void onHandleRoleMsg(RoleMsg_Type type, const RoleMsg& msg);
    void onRoleInfoGet(const RoleMsg& msg);
    void onUpCradHeroInfo(const RoleMsg& msg);
    void onHandleBuildOpenMsg(BuildOpenMsg_Type type, const BuildOpenMsg& msg);
    void onHandleBuildRequest(const BuildOpenMsg& msg);
    void onHandleBuildNotice(const BuildOpenMsg& msg);
    void onHandleGoodsBuySuccMsg(BuySoulMsg_Type type, const BuySoulMsg& msg);
    void onHandleGetGoodsBuySuccInfo(const BuySoulMsg& msg);

    std::string _suggestedName;
};
