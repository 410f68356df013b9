#pragma once
// What the goods and hero handlers set in motion in features that own it: the reconnect state, the first
// requests after login, tutorials, tips and red dots, the home scene. Each owner installs its hook at
// start-up, and a test checks after start-up that none is left empty.

#include <functional>
#include <string>

struct DataHooks {
    // Reconnection: the running reconnect's kind (2 re-syncs heroes and goods) and the game state saved
    // before the connection was lost (8: a PvP battle, resumed by resumePvp).
    std::function<int()> reconnectType;
    std::function<int()> savedGameState;
    std::function<void()> resumePvp;
    // The end of the login data load: the features' requests that need the role and its goods (the campaign's
    // fight counts and stage record, the training trips, the fetters), the account report, then the home
    // scene or the novice guide.
    std::function<void()> firstRequests;
    std::function<void()> reportRole;
    std::function<void()> enterGame;
    std::function<bool()> tutorialOver;
    std::function<void()> endTutorial; // a role above level 20 skips it
    // Guides run while the tutorial is not over: after a soul stone arrives, and when a hero may advance.
    std::function<void()> soulStoneGuide;
    std::function<void()> heroAdvanceGuide;
    // A new role level: the tutorial queues the guides that level brings and, outside battles, shows the
    // level-up window, which tells the level the role had before.
    std::function<void(int previousLevel)> levelGuides;
    // Heroes: the tavern draw window holds new-hero tips back while it is open.
    std::function<bool()> tavernOpen;
    std::function<void(int uid)> showNewHeroTip;
    std::function<void(int uid)> heroGained;    // handbook, tavern and fetter red dots
    std::function<void(int uid)> heroCollected; // handbook red dot after a removal or a star
    std::function<void()> heroLevelChanged;     // exploration re-reads its heroes
    std::function<void()> heroesJoined;         // a hero was added or the whole list came: fetters seat them
    std::function<void(const std::string& text)> floatingTip;
    // Experience within a level and needed for the next, for the experience tip.
    std::function<int(int level, int exp)> expWithinLevel;
    std::function<int(int level)> expForNextLevel;
};

DataHooks& dataHooks();

// Calls visit(name, installed) for every hook, in declaration order.
void forEachDataHook(const DataHooks& hooks,
                     const std::function<void(const char* name, bool installed)>& visit);
