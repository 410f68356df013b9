#pragma once
// How the battle HUD reaches the parts that other areas of the game build for it: the ranked room's watch
// layer and network exits, the arena, the tutorial's guides and the guild damage panel. Each derives from the
// view named here and its owner installs a factory in battleHudParts() at start-up. The HUD adds what the
// factories make at its fixed z-orders and tags, and starts and stops them with the battle.
//
// A factory that is installed and makes nothing fails the HUD, as a part that cannot be built does; one
// that is not installed leaves its part out (logged once), so a battle runs while parts are missing.
#include "battle/core/BattleParts.h"

#include <functional>

namespace eng {
class Node;
}

// A HUD control that the HUD starts and stops with the battle.
class HudPartView {
public:
    virtual ~HudPartView() = default;
    virtual void setBattleType(BattleType) {}
    virtual void startAction() = 0;
    virtual void stopAction() = 0;
};

struct BattleHudParts {
    // The ranked-room watch layer (a HudPartView).
    std::function<eng::Ptr<eng::Node>()> makeWatchLayer;
    // The tutorial's position guide and operation guide, and the guild dungeon's damage panel.
    std::function<eng::Ptr<eng::Node>()> makeGuideModifyPos;
    std::function<eng::Ptr<eng::Node>()> makeGuideOperate;
    std::function<eng::Ptr<eng::Node>()> makeGuildDamage;
    // The ranked room's exits, from the fight and from watching (false when nothing could be sent), and
    // the reset of the handler's sent-exit flag once the exit wait ends.
    std::function<bool()> sendExitChallenge;
    std::function<bool()> sendExitWatch;
    std::function<void()> clearSentExit;
    // Back to the arena's scene, told that it returns from a battle.
    std::function<void()> showArena;
    // Whether the player created the ranked room being entered (he then waits for nobody).
    std::function<bool()> isRoomCreator;
};

BattleHudParts& battleHudParts();
