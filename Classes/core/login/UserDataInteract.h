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
    void handle(const LoginMsg& msg) override;
    void handle(const RoleMsg& msg) override;
    void handle(const BuildOpenMsg& msg) override;
    void handle(const BuySoulMsg& msg) override;
    bool wantsFrames() const override;

    void onLoginSucc();
    void onUpCradHeroInfo(const RoleMsg& msg);
    void onLoginFail(const LoginMsg& msg);

    std::string _suggestedName;
};
