/*
 * Ends player-versus-player battles in two steps. preEndBattle only records the outcome in
 * PvpBattleStatistics; endBattle then clears _started, so it takes effect once, stops the field
 * and leads to the result. The base class does the last part through a scheduled call, while the
 * ranked-room class does it at once and picks the screen by battle mode.
 */
#include "battle/pvp/PvpBattleControl.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/flow/BattleMusicManager.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/login/ReconnectManager.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "features/pvp/arena/JJCScene.h"
#include "features/pvp/arena/PvpWinLayer.h"
#include "features/pvp/ranked/JJCPvpResultLayer.h"

namespace {
Controller* ownHero() {
    UserControlerManager* users = battleUsers();
    return users ? users->getSelf() : nullptr;
}

// False also when there is no own hero or its blood cannot be read.
bool ownHeroStands() {
    Controller* self = ownHero();
    common::Value blood;
    return self && self->getAttribute(ClientAttributeType::Data, AttrXue, blood) && blood.getReal(0) > 0;
}
} // namespace

PvpBattleControl::~PvpBattleControl() {
    // The delayed end captures this object, so a pending call must not outlive it.
    eng::Director::get().getScheduler().unscheduleAllForTarget(this);
}

bool PvpBattleControl::onBattleEnd(BattleEndType type) {
    if (!_started) return false;
    return preEndBattle(type);
}

// Changes nothing on the field. If called again before endBattle, the last type recorded wins.
bool PvpBattleControl::preEndBattle(BattleEndType type) {
    if (!_started) return false;
    PvpBattleStatistics::getInstance()->setBattleEndType(type);
    return true;
}

void PvpBattleControl::stopField() {
    // Any of these parts may be absent, so each is tested before it is stopped.
    if (battleParts().stopUnitBuilders) battleParts().stopUnitBuilders();
    if (ElementsControlerManager* controls = ElementsControlerManager::getInstance()) controls->stop();
    if (BattleHudView* hud = BattleHudView::current()) hud->stopAction();
    if (BattleMusicManager* music = BattleMusicManager::getInstance()) music->stop();
}

bool PvpBattleControl::endBattle() {
    if (!_started) return false;
    _started = false;
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PvpOver);
    // Read now and captured by value, so a later change in the statistics cannot alter the result
    // shown after the delay.
    const BattleEndType type = PvpBattleStatistics::getInstance()->getBattleEndType();
    // Lost by surrender or time with the hero standing: nothing to watch fall, the screen comes at once.
    const float delay = type == BattleEndType::Lose && ownHeroStands() ? 0.0f : kEndDelay;
    // A loss with blood at 30 passes a delay of 0; a loss at 0 blood, a tie or a win waits
    // kEndDelay.
    eng::Director::get().getScheduler().scheduleOnce(
        [this, type](float) {
            // The field stops before the outcome handler runs, so units, music and HUD actions are
            // halted first.
            stopField();
            if (type == BattleEndType::Lose) onBattleLose();
            if (type == BattleEndType::Tie) onBattleTie();
            if (type == BattleEndType::Win) onBattleWin();
        },
        this, delay, kEndDelayKey);
    return true;
}

void PvpBattleControl::showResult(BattleEndType type) {
    PvpWinLayer::showResult(type);
}

bool PvpAllStateBattleControl::preStartBattle() {
    if (_started) return false;
    // Set before startBattle, so the battle begins with ground scaling already off.
    if (UserControlerManager* users = battleUsers()) users->setIsScaleBattleGround(false);
    return startBattle();
}

bool PvpAllStateBattleControl::endBattle() {
    if (!_started) return false;
    _started = false;
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PvpOver);
    stopField();
    const bool watching =
        PvpBattleStatistics::getInstance()->battleMode == PvpBattleStatistics::kModeRankedWatch;
    // A watcher has no result of his own and returns to the room list; a player gets the result
    // layer if it can be created.
    if (watching) {
        JJCScene::show(JJCScene::RankedRooms);
    } else {
        if (eng::Ptr<JJCPvpResultLayer> result = JJCPvpResultLayer::create()) result->open();
    }
    return true;
}
