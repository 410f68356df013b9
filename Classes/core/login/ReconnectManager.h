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

// The arena's part of the re-sync, installed by the arena feature.
struct ReconnectPvp {
    std::function<bool()> battleRunning; // a live battle scene exists
    std::function<void()> correct;       // ask the server for a correction of the running battle
    std::function<void()> reCreate;      // ask it to create the battle again
    std::function<void()> escape;        // give the battle up
    std::function<void(int heroUid)> askEnemyList;
};
ReconnectPvp& reconnectPvp();

class ReconnectManager {
public:
    static constexpr float kPollSeconds = 0.1f;
    static constexpr int kTipReconnect = 14;
    static constexpr int kTipRetry = 15;
    static constexpr int kTipPvpReCreate = 4004;
    static constexpr int kTipPvpOver = 4005;

    static ReconnectManager* create();
    static ReconnectManager* getInstance();
    static void destroy();

    ReconnectManager();
    ~ReconnectManager();

    void reset();
    void onOffline();
    void checkUserState(float dt);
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
