#pragma once
// Brings the player back after the connection was lost during play: asks whether to reconnect,
// logs in again on the same server, then re-synchronises what the player was doing (the in-game
// state kept in the settings, so it also outlasts a restart). Main thread only.
//
// A loss during a PvE battle (state 18) stays pending: each poll reads the stored state again and
// shows the reconnect box once the battle has stored its outcome, so the result is re-sent.

#include <functional>

#include "core/DataChange.h"
#include "cscommon/MessageType.h"

enum class ReconnectType : int {
    None = 0,
    ReLogin = 1,
    RoleInfo = 2,
    EnemyList = 3,
    PvpCorrect = 4,
    PvpReCreate = 5,
    PvpGiveUp = 6,
    PveResult = 7,
};

enum class UserStateDuringGame : int {
    Nothing = 0,
    Home = 1,
    RoleInfo2 = 2,
    RoleInfo3 = 3,
    RoleInfo5 = 5,
    EnemyList = 6,
    PvpFighting = 8,
    PvpOver = 9,
    BanditChapter = 16,
    PveFighting = 18,
    PveResultSent = 19,
};

// What the manager shows: the message box of a tip (an empty cancel means the ensure button alone)
// and the waiting overlay that ends on its success or failure event or its time-out. The window
// layer installs these at start; tests install their own.
struct ReconnectUi {
    using Callback = std::function<void()>;
    std::function<void(int tip, Callback ensure, Callback cancel)> box;
    std::function<void(DataChange success, DataChange failure, Callback onTimeout, unsigned seconds)> wait;
};
ReconnectUi& reconnectUi();

class ReconnectManager {
public:
    static constexpr float kPollSeconds = 0.1f;
    static constexpr int kTipReconnect = 14;
    static constexpr int kTipRetry = 15;
    static constexpr int kTipPvpReCreate = 4004;
    static constexpr int kTipPvpOver = 4005;

    // Constructs the manager and runs init(); null when init fails. The game root's way in: the getter
    // alone constructs a manager without dispatcher and poll.
    static ReconnectManager* create();
    static ReconnectManager* getInstance();
    static void destroy();

    ReconnectManager();
    ~ReconnectManager();

    // Registers the dispatcher and starts the poll every 0.1 s.
    bool init();
    bool registeFunc();
    void unregisteFunc();

    void reset();
    void onOffline();
    // Marks a loss as onOffline does, whatever the user state (true), or nothing (false).
    void reconnect(bool lost);
    void checkUserState(float dt);
    void onReLogin();
    void popReconnectBox();
    void onReconnect();
    void onReLoginSucc();
    void onReLoginFail();
    void onGiveUp();
    void onCorrectRoleInfo();
    void onCorrectEnemyList();
    void onReconnectPvp();
    void onReconnectPvpForCorrect();
    void onReconnectPvpForReCreate();
    void onGiveUpPvpBattleRecreate();
    void onReconnectPve();
    void onSynchronousFail();

    bool isActiveRecv() const { return _isActiveRecv; }
    void activeRecv(bool on) { _isActiveRecv = on; }
    bool isReconnect() const { return _isReconnect; }
    ReconnectType getReconnectType() const { return _reconnectType; }
    void setReconnectType(ReconnectType type) { _reconnectType = type; }
    void initUserStateDuringGame(UserStateDuringGame state) { _userStateDuringGame = state; }
    // The player gives the interrupted activity up: nothing is left to re-synchronise.
    void onGiveUpSynchronous();

    static void setUserStateDuringGame(UserStateDuringGame state);
    static UserStateDuringGame getUserStateDuringGame();

private:
    bool onRecv(cscommon::MessageType type, const char* payload, int length);
    void resync(bool joinChat);

    bool _isActiveRecv = false;
    bool _isOfflineHandled = true;
    bool _isReconnect = false;
    ReconnectType _reconnectType = ReconnectType::None;
    UserStateDuringGame _userStateDuringGame = UserStateDuringGame::Nothing;
};
