/*
 * Runs the shared life of a battle flow: onBattleStart leads through the opening zoom to
 * judgeStart and startBattle, and onBattleEnd stops the parts and hands the result to
 * preEndBattle. Derived flows hook in by overriding the virtual steps, which the event listeners
 * also call. The _started and _ended flags guard against repeated starts and ends, and the newest
 * flow constructed is the one getCurrent returns.
 */
#include "battle/flow/BattleControl.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/flow/BattleMusicManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace {
BattleControl*& current() {
    static BattleControl* flow = nullptr;
    return flow;
}
} // namespace

BattleControl* BattleControl::getCurrent() {
    return current();
}

BattleControl::BattleControl() {
    current() = this;
}

BattleControl::~BattleControl() {
    unregisteFunc();
    // A newer flow may already have been constructed and taken the slot, so the old one clears it
    // only while it still holds it.
    if (current() == this) current() = nullptr;
}

bool BattleControl::init() {
    return registeFunc();
}

bool BattleControl::registeFunc() {
    // Each result is kept in its own variable, so one refused event does not keep the others from
    // being registered.
    auto* bus = BattleNotification::getInstance();
    const bool die = bus->registeEvent(BattleEventType::ElemDie, this,
                                       [this](void* a, void* b, void* c) { onElemDie(a, b, c); });
    const bool begin = bus->registeEvent(BattleEventType::RoundBegin, this,
                                         [this](void* a, void* b, void* c) { onRoundBegin(a, b, c); });
    const bool end = bus->registeEvent(BattleEventType::RoundEnd, this,
                                       [this](void* a, void* b, void* c) { onRoundEnd(a, b, c); });
    return die && begin && end;
}

void BattleControl::unregisteFunc() {
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteEvent(this);
}

bool BattleControl::onBattleStart() {
    if (_started) return false;
    preStartBattle();
    return true;
}

bool BattleControl::preStartBattle() {
    if (_started) return false;
    BattleGroundView* ground = BattleGroundView::current();
    eng::Node* node = ground ? ground->groundNode() : nullptr;
    // With no running field node there is nothing to play the zoom on, so the start happens at
    // once and the result tells whether it took place.
    if (!node || !node->isRunning()) {
        judgeStart();
        return _started;
    }
    // The start zoom goes out as far as the field still covers the screen (half its size at most).
    const float out =
        std::max(kZoomOut, fieldview::fillScale(node->getContentSize(), eng::Director::get().getWinSize()));
    // ScaleBy multiplies the present scale, so the two factors must cancel: with out at 0.8 the
    // second is 1.25 and the field returns to its first scale. The flow has to be alive when the
    // last step calls judgeStart.
    node->runAction(eng::Sequence::create({eng::ScaleBy::create(kZoomOutSeconds, out),
                                           eng::ScaleBy::create(kZoomInSeconds, 1 / out),
                                           eng::Call::create([this] { judgeStart(); })}));
    return true;
}

bool BattleControl::startBattle() {
    if (_started) return false;
    _started = true;
    BattleHudView* hud = BattleHudView::current();
    if (hud) hud->setKeyEnable(true);
    if (auto* music = BattleMusicManager::getInstance()) music->playEffect_kaiZhan();
    if (hud) hud->startAction();
    // The PvE turn manager begins the first turn as it starts; the networked ones leave it to this call.
    // Either way it begins once.
    if (auto* controls = ElementsControlerManager::getInstance()) {
        controls->start();
        if (UserControlerManager* users = controls->getUserControlManager(); users && !users->isTurnStarted())
            users->startCurControl();
    }
    if (battleParts().startUnitBuilders) battleParts().startUnitBuilders();
    return true;
}

void BattleControl::stopBattle() {
    if (!_started) return;
    _started = false;
    if (battleParts().stopUnitBuilders) battleParts().stopUnitBuilders();
    if (auto* controls = ElementsControlerManager::getInstance()) controls->stop();
    if (BattleHudView* hud = BattleHudView::current()) hud->stopAction();
    if (auto* music = BattleMusicManager::getInstance()) music->stop();
}

bool BattleControl::onBattleEnd(BattleEndType type) {
    if (!_started || _ended) return false;
    // Set before the parts stop, so an end reported while they are stopping is ignored too.
    _ended = true;
    stopBattle();
    // stopBattle has just cleared the flag. Setting it again keeps startBattle from running behind
    // the result and lets the base preEndBattle return true.
    _started = true;
    preEndBattle(type);
    return true;
}
