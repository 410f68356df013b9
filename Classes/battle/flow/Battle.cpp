/*
 * Builds a battle scene, starts it and takes it down again. createWithDef ends a standing battle
 * and runs initWithDef, which makes the backdrop, world, ground and element managers and then
 * calls initBattleControl for the flow, controllers and HUD. A step that returns false makes
 * createWithDef undo the half-built battle through tearDown, which destroy and the destructor use
 * too. Many pieces come from battleParts(), where the ground, flow and HUD makers are required and
 * the others may be absent.
 */
#include "battle/flow/Battle.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/PlayersManager.h"
#include "battle/flow/BattleControl.h"
#include "battle/flow/BattleMusicManager.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/UserInfo.h"
#include "engine/base/Log.h"
#include "ui/UIShowMgr.h"

#include <algorithm>

namespace {
// The stage records read their real-time scenes through the battle's reader; the battle is linked in
// wherever a stage can start one.
const bool kStageHooksInstalled = [] {
    // Runs during static initialisation; the returned bool only gives the constant something to
    // hold.
    BattleSceneDef::installStageHooks();
    return true;
}();

// Does not own the battle: whoever holds the pointer from createWithDef keeps it alive, and
// tearDown clears this one.
Battle*& current() {
    static Battle* battle = nullptr;
    return battle;
}

PveChapterType chapterType() {
    auto* stats = PveBattleStatistics::getInstance();
    return stats ? stats->getPveChapterType() : PveChapterType::None;
}
} // namespace

Battle::Battle() = default;

Battle* Battle::getInstance() {
    return current();
}

eng::Ptr<Battle> Battle::createWithDef(BattleSceneDef& def, BattleType type, TollgateInfo* stage) {
    // An earlier battle still standing is ended first: a new one never builds over it.
    if (Battle* old = current()) old->tearDown();
    eng::Ptr<Battle> battle(new Battle());
    if (!battle->Scene::init() || !battle->initWithDef(def, type, stage)) {
        eng::log::warn("battle", "the battle of scene {} (type {}) could not be built", def.sequence,
                       static_cast<int>(type));
        battle->tearDown();
        return nullptr;
    }
    return battle;
}

void Battle::destroy() {
    if (Battle* battle = current()) battle->tearDown();
}

// Watching is told by the mode in the PvP statistics, not by the battle's own type, so it is false
// while no such statistics exist.
bool Battle::isWatchMode() const {
    auto* pvp = PvpBattleStatistics::getInstance();
    return pvp && pvp->battleMode == PvpBattleStatistics::kModeRankedWatch;
}

bool Battle::initWithDef(BattleSceneDef& def, BattleType type, TollgateInfo* stage) {
    setName(kSceneName);
    // Set before anything is built, so code called during the build can already reach this battle
    // through getInstance.
    current() = this;
    _tornDown = false;
    if (UIShowMgr::exists()) UIShowMgr::getInstance()->clearUIList();
    _type = type;
    // A ranked room keeps the mode it was given, since that may be the watch mode; writing the
    // type over it would make isWatchMode answer false for the rest of the build.
    if (type != BattleType::RankedRoom)
        if (auto* pvp = PvpBattleStatistics::getInstance()) pvp->battleMode = static_cast<int>(type);
    _stage = stage;
    BattleParts& parts = battleParts();
    if (parts.makeBackdrop) {
        auto backdrop = parts.makeBackdrop(def.background);
        if (!backdrop) return false;
        addChild(backdrop);
    }
    // The world must stand before any element is built, because RigidBody::createBody fails
    // without one.
    BattleWorld* world = BattleWorld::create();
    world->setContactListener(RigidContactListener::create());
    if (!parts.makeGround) {
        eng::log::warn("battle", "no battle field is installed");
        return false;
    }
    auto ground = parts.makeGround(def.background);
    if (!ground) return false;
    addChild(ground);
    if (parts.makeEffectsLayer)
        if (auto effects = parts.makeEffectsLayer()) addChild(effects, kEffectsZ);
    if (!BattleMusicManager::create(type)) return false;
    // The PvP helpers are made only when the player's own hero is among the players or the battle
    // is watched, while tearDown destroys them in either case.
    const bool ownHeroHere =
        std::any_of(def.players.begin(), def.players.end(),
                    [](const BattlePlayerDef& p) { return p.elementId == userInfo().id; });
    if (ownHeroHere || isWatchMode()) PvpUtils::create();
    ElementsUidMaker::create();
    if (!ElementsManager::createWithSceneDef(def, type)) return false;
    if (!initBattleControl(def, type, stage)) return false;
    if (isWatchMode())
        if (BattleHudView* hud = BattleHudView::current()) hud->setNoWatch(false);
    BattleMusicManager::getInstance()->start();
    if (type == BattleType::Pve) {
        // A PvE battle starts its flow after kStartWait and not within the build. The key is the
        // one tearDown unschedules, so a battle ended during the wait does not start afterwards.
        scheduleOnce(
            [this](float) {
                if (!_flow) return;
                _flow->onBattleStart();
                if (PveCaptureManager::exists() && PveCaptureManager::getInstance()->getIsBattleWin() &&
                    battleParts().addCapHeroOpeningWhite)
                    battleParts().addCapHeroOpeningWhite();
                if (!UIShowMgr::exists()) return;
                if (chapterType() == PveChapterType::Chapter)
                    UIShowMgr::getInstance()->setCurUIType(UIShowType::PveBattle, this, true);
                else if (chapterType() == PveChapterType::BloodBattle)
                    UIShowMgr::getInstance()->setCurUIType(UIShowType::BloodBattle, this, true);
            },
            kStartWait, "battleStartWait");
    }
    return true;
}

// The steps build on each other: the flow comes first, then the controller manager, then the
// players and items that join it, and only then can the own controller be looked up. The HUD comes
// last and takes its time and energy settings from the definition.
bool Battle::initBattleControl(BattleSceneDef& def, BattleType type, TollgateInfo*) {
    BattleParts& parts = battleParts();
    const PveChapterType chapter = chapterType();
    if (parts.makeFlow) _flow = parts.makeFlow(type, chapter);
    if (!_flow) {
        eng::log::warn("battle", "battle type {} (chapter type {}) has no flow", static_cast<int>(type),
                       static_cast<int>(chapter));
        return false;
    }
    // Given before init, so the flow already has its AI type when it sets itself up.
    if (type == BattleType::Pve) _flow->setAiType(def.aiType);
    if (!_flow->init()) return false;
    // Reached only after a successful init, yet tearDown also detaches a flow whose init failed,
    // because _flow is already set by then.
    _flow->attachBattle(this);
    ElementsControlerManager* controls = ElementsControlerManager::create(type);
    if (!controls) return false;
    ElementsManager* elements = ElementsManager::getInstance();
    if (PlayersManager* players = elements->getPlayersManager()) {
        players->addToBackGround();
        players->addToControlManager();
    }
    if (ElementsResourceManager* items = elements->getItemsManager()) {
        items->addToBackGround();
        items->addToControlManager();
    }
    // The own hero's anger starts at the definition's initSun. In watch mode, or when there is no
    // own controller, this is skipped.
    if (!isWatchMode())
        if (Controller* self = controls->getUserControlManager()->getSelf())
            self->setAttribute(ClientAttributeType::Data, AttrAnger, common::Value::ofInt(def.initSun));
    if (!parts.makeHud) {
        eng::log::warn("battle", "no battle HUD is installed");
        return false;
    }
    auto hud = parts.makeHud(type);
    if (!hud) return false;
    addChild(hud, kHudZ);
    if (BattleHudView* view = BattleHudView::current()) {
        view->setTotalTime(def.timeCount);
        view->enableEnergy(def.sunState);
        if (type != BattleType::Pve)
            for (const BattlePlayerDef& player : def.players)
                view->initChatPlayer(player);
    }
    return true;
}

void Battle::tearDown() {
    // The flag is set before the work, so a nested call returns at once, and the late destructor
    // of a battle already taken down cannot destroy the managers of its successor.
    if (_tornDown) return;
    _tornDown = true;
    unschedule("battleStartWait");
    // The flow stops its listeners first; the managers unregister from the bus in their destructors, so
    // the bus goes after them; bodies end before the world.
    if (_flow) _flow->detachBattle();
    BattleMusicManager::destroy();
    ElementsManager::destroy();
    ElementsControlerManager::destroy();
    // The flow is detached first but freed only after the managers are gone.
    _flow.reset();
    // Nodes freed here still find the world, so each RigidBody among them can detach and destroy
    // its body itself.
    removeAllChildren();
    BattleWorld::destroy();
    BattleNotification::destory();
    ElementsUidMaker::destroy();
    PvpUtils::destroy();
    if (current() == this) current() = nullptr;
    if (UIShowMgr::exists()) UIShowMgr::getInstance()->clearUIList();
}

Battle::~Battle() {
    tearDown();
}
