#pragma once
// The game root: creates every feature's singletons in a fixed order, tears down and rebuilds the
// ones that belong to one account, and ends the game. One instance per process, reached through
// Singleton<KVGame>.

#include <functional>
#include <string>

#include "data/model/UserInfo.h"

class KVGame {
public:
    static KVGame* create();
    static KVGame* getInstance();

    KVGame();
    ~KVGame();
    KVGame(const KVGame&) = delete;
    KVGame& operator=(const KVGame&) = delete;

    // The composition root; a step whose singleton cannot be made leaves it absent. Always true.
    bool init();
    // Ends the game: tells the server, stores the logout time, ends the director.
    void logout();
    // Tear-down and rebuild of everything that belongs to one account.
    void clearLast();
    void recreateNext();
    void resetGameEnv();
    // The player asks to leave: the SDK's own exit dialog when its channel has one, else the question.
    // onStay runs when the player answers the question with Cancel (nothing by default).
    void onPlatformExitGame(std::function<void()> onStay = {});
    // The account platform reports a logout: the player is asked to leave the game.
    void onPlatfromExitGameByShowLayer();
    // The account changed under a running game: local state and the last account's singletons go,
    // and a fresh login scene logs in as the new account.
    void onPlatformLogoutCallback();

    UserInfo info;
    std::string platformId; // the account SDK's channel of the logged-in account
};
