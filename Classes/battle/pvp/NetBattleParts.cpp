/*
 * Fills the function slots of two shared tables, battleParts() and battleHudParts(), through which
 * the field and the HUD reach the networked turn managers, the two server channels and the arena
 * statistics. The slots hold no state of their own: each lambda looks up its singleton or the
 * current turn manager when it is called, not when it is installed. installParts must therefore
 * run before a slot is used, but it needs no battle to exist yet.
 */
#include "battle/pvp/NetBattleParts.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/hud/HudParts.h"
#include "battle/hud/chat/ChatInBattleMgr.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/net/PvpBattleInteract.h"
#include "battle/pvp/NetAllStateUserControlManager.h"
#include "battle/pvp/NetUserControlManager.h"
#include "battle/room/PWSWatchLayer.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "features/pvp/arena/JJCScene.h"

namespace netbattle {
namespace {
// Null both when there is no turn manager and when the current one is of another kind, so callers
// must test the result.
NetAllStateUserControlManager* rankedRoom() {
    return dynamic_cast<NetAllStateUserControlManager*>(battleUsers());
}

// Every emoticon not shown yet, oldest role first; each is marked shown as it is taken.
std::vector<std::pair<int, int>> takeEmoticons() {
    std::vector<std::pair<int, int>> out;
    // The binding is by reference, so clearing the flag changes the chat manager's own entry. With
    // a copy the same emoticon would be handed out again on every call.
    for (auto& [roleId, entry] : ChatInBattleMgr::getInstance()->getPlayerMessage()) {
        if (!entry.first) continue;
        entry.first = false;
        out.emplace_back(roleId, entry.second);
    }
    return out;
}

void installBattleParts() {
    BattleParts& parts = battleParts();
    parts.makeNetUserManager = [](BattleType type) -> eng::Ptr<UserControlerManager> {
        switch (type) {
        case BattleType::LivePvp:
            return NetUserControlManager::create();
        case BattleType::VirtualPvp:
            return NetVirtualUserControlManager::create();
        case BattleType::RankedRoom:
            return NetAllStateUserControlManager::create();
        // Depends on the numeric order of BattleType: a value above RankedRoom gets the ranked
        // manager, any other unlisted value gets null. A new type added after RankedRoom would
        // fall into the first group.
        default:
            // A spectator enters a ranked room with its type and the watching mode.
            return static_cast<int>(type) > static_cast<int>(BattleType::RankedRoom)
                       ? eng::Ptr<UserControlerManager>(NetAllStateUserControlManager::create())
                       : nullptr;
        }
    };
    parts.isAllAI = [] {
        NetAllStateUserControlManager* room = rankedRoom();
        // Outside a ranked room the answer is false, not an error.
        return room && room->isAllAI();
    };
    parts.takeEmoticons = takeEmoticons;
    parts.arenaMatchKind = [] { return static_cast<int>(PvpBattleStatistics::getInstance()->lobbyMode()); };
    parts.sendSelfCrash = [](int mover, int other) {
        PvpBattleInteract::getInstance()->sendSelfCrash(mover, other);
    };
    parts.sendCrashInfo = [](BattleType type, int mover, int other) {
        if (type == BattleType::RankedRoom)
            PWSBattleInteract::getInstance()->sendCrashInfo(mover, other);
        else
            PvpBattleInteract::getInstance()->sendCrashInfo(mover, other);
    };
    parts.sendSelfAttack = [](BattleType type, const std::map<std::pair<int, int>, std::set<int>>& attacks) {
        if (type == BattleType::RankedRoom)
            PWSBattleInteract::getInstance()->sendSelfAttack(&attacks);
        else
            PvpBattleInteract::getInstance()->sendSelfAttack(&attacks);
    };
}

void installHudParts() {
    BattleHudParts& hud = battleHudParts();
    hud.makeWatchLayer = []() -> eng::Ptr<eng::Node> { return PWSWatchLayer::create(); };
    // While an exit is marked as sent, nothing goes out and the caller gets false. Leaving as a
    // player and leaving as a watcher test the same mark, and clearSentExit lifts it for both.
    hud.sendExitChallenge = [] {
        PWSBattleInteract* room = PWSBattleInteract::getInstance();
        if (room->isExitSent()) return false;
        room->sendExitChallenge(PvpBattleStatistics::getInstance()->curRoomUid);
        return true;
    };
    hud.sendExitWatch = [] {
        PWSBattleInteract* room = PWSBattleInteract::getInstance();
        if (room->isExitSent()) return false;
        room->sendExitWatch(PvpBattleStatistics::getInstance()->curRoomUid);
        return true;
    };
    hud.clearSentExit = [] { PWSBattleInteract::getInstance()->clearExitSent(); };
    hud.isRoomCreator = [] { return PvpBattleStatistics::getInstance()->roomCreator; };
    hud.showArena = [] { JJCScene::show(JJCScene::RankedRooms); };
}
} // namespace

// Assigning replaces whatever a slot held before, so the last installer to run decides the
// behaviour.
void installParts() {
    installBattleParts();
    installHudParts();
}
} // namespace netbattle
