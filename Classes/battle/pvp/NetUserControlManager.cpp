/*
 * Runs the turns of networked battles. initCurControler makes a hero current, startCurControl
 * opens the turn, onPush launches the hero, and update watches the field until it rests. The live
 * manager passes the own hero's part to PvpBattleInteract, while the virtual one creates
 * tree-driven opponents and reports only the state after their turns. The controllers turn the
 * same calls into input on the aim view for the own hero, or into a simulated pendulum for
 * another. Both update loops depend on _stopExecuted, which marks the current rest as already
 * handled.
 */
#include "battle/pvp/NetUserControlManager.h"

#include "battle/ai/AiController.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/launch/PendulumControl.h"
#include "battle/net/PvpBattleInteract.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace {
// Null when no HUD is shown; the controllers then skip the aim view.
AimControlView* aimControl() {
    BattleHudView* hud = BattleHudView::current();
    return hud ? hud->aimControl() : nullptr;
}
} // namespace

eng::Ptr<NetUserControlManager> NetUserControlManager::create() {
    auto manager = eng::make<NetUserControlManager>();
    if (!manager || !manager->init()) return nullptr;
    return manager;
}

// The timer's lambda holds a bare pointer to this manager, so it must be removed before the object
// goes.
NetUserControlManager::~NetUserControlManager() {
    eng::Director::get().getScheduler().unschedule(this, kTickKey);
}

void NetUserControlManager::start() {
    // A second start while running is ignored, which keeps it to one timer.
    if (_state == Running) return;
    _state = Running;
    eng::Director::get().getScheduler().schedule([this](float dt) { timerCnt(dt); }, this, kTickSeconds,
                                                 kTickKey);
}

void NetUserControlManager::stop() {
    if (_state == Stopped) return;
    _state = Stopped;
    eng::Director::get().getScheduler().unschedule(this, kTickKey);
}

// The count is set back to 0 in update when a rest begins, so there it measures the length of that
// rest in ticks of 0.1 s.
void NetUserControlManager::timerCnt(float) {
    ++_ticks;
}

void NetUserControlManager::step(float rounds) {
    if (_state == Stopped) return;
    Interval::step(rounds); // the round counter only: the server runs the battle
}

// An unknown uid returns false and leaves the current hero as it was.
bool NetUserControlManager::initCurControler(int uid) {
    auto it = _all.find(uid);
    if (it == _all.end()) return false;
    _cur = it->second;
    switchLocalOrder();
    return true;
}

void NetUserControlManager::startCurControl() {
    // Before the battle runs, its start begins the turn the server named.
    if (_state != Running || !_cur) return;
    if (_cur->isLifecycleEnd()) return;
    _cur->step(1);
    ++_turnSerial;
    _turnStarted = true;
    const int uid = _cur->getHCtrl();
    // The callback keeps the uid and looks at _cur again, because the current hero may have been
    // removed or replaced by the time it runs. In that case the turn is not begun.
    moveOffenderToView(turnGuarded([this, uid] {
        if (!_cur || _cur->getHCtrl() != uid) return;
        const eng::Vec2 start = getPushStartPos();
        _cur->controlBegan(start);
        BattleNotification::getInstance()->notificationEvent(BattleEventType::RoundBegin, uidArg(uid));
        // From here on only the own hero's turn counts: his anger rises and his starting aim is
        // sent.
        if (_cur != _self) return;
        if (BattleHudView* hud = BattleHudView::current()) hud->increaseSelfAnger();
        PvpBattleInteract::getInstance()->sendSelfChangePowerPoint(start);
    }));
}

void NetUserControlManager::onPush(void*, void*, void* power) {
    if (!_cur || !power) return;
    eng::log::debug("battle", "NetUserControlManager onPush");
    auto* info = static_cast<PowerInfo*>(power);
    // The launch is copied, and the owner noted, before the controller gets the record through a
    // writable pointer. The server thus receives the launch as it came in, even if applying it
    // changes the record or the current hero.
    const PowerInfo asReceived = *info;
    const bool own = _cur == _self;
    _cur->onPush(info);
    if (own) PvpBattleInteract::getInstance()->sendSelfPush(asReceived);
}

void NetUserControlManager::onUseSkill(int, const std::string& skillId, int n) {
    // Applied when the server answers.
    PvpBattleInteract::getInstance()->sendSelfSkill(skillId, n);
}

void NetUserControlManager::onAllPlayerStopMove() {
    // Set before sending, so that update does not report the same rest again.
    _stopExecuted = true;
    std::vector<HeroPosInfo> places;
    getUsersPosInfo(places);
    PvpBattleInteract::getInstance()->sendSelfStopMove(places);
}

eng::Ptr<Controller> NetUserControlManager::makeController(int uid) {
    return NetUserController::create(uid);
}

bool NetUserControlManager::addControlerWithHero(int uid, Hero* hero) {
    if (!hero) return false;
    // Used for new and existing controllers alike. When the uid is already known, its controller
    // is bound to the given hero's body and flags instead of being replaced.
    auto link = [hero](Controller* c) {
        c->attachBodyData(hero->getBodyData());
        c->attachRigid(hero->getRigidBody());
        if (auto* u = dynamic_cast<UserController*>(c)) {
            u->setSex(hero->sex);
            u->setIsAi(hero->isAi);
            u->setIsAuto_Pws(hero->isAuto_Pws);
        }
    };
    if (Controller* existing = getUserControler(uid)) {
        link(existing);
        return true;
    }
    eng::Ptr<Controller> c = makeController(uid);
    if (!c) return false;
    link(c.get());
    return addControler(c.get());
}

void NetUserControlManager::removeControler(int uid) {
    removeControler1(uid);
    _all.erase(uid);
}

// Clears the hero from every role but leaves its entry in _all, which removeControler and
// removeEnded erase themselves.
void NetUserControlManager::removeControler1(int uid) {
    // No switch follows: the server names the next turn.
    if (_self && _self->getHCtrl() == uid) _self.reset();
    if (_cur && _cur->getHCtrl() == uid) _cur.reset();
    _friends.erase(uid);
    _enemies.erase(uid);
}

void NetUserControlManager::removeEnded() {
    // Works on a copy because entries are erased from _all during the loop, and the death handler
    // may change it further.
    const ControllerMap all = _all;
    for (const auto& [uid, c] : all) {
        // The handler of an earlier death in this pass may already have removed this hero.
        if (!_all.contains(uid)) continue;
        if (!c->isLifecycleEnd()) continue;
        // The turn index is corrected and the position read while the hero is still registered,
        // since onElemDie needs the place after the removal.
        correctStepIndex(uid);
        const eng::Vec2 pos = c->getRigidCtrl()->getRigidPos();
        removeControler1(uid);
        _all.erase(uid);
        onElemDie(uid, pos);
        // A death can stop the battle; the remaining heroes are then left alone.
        if (_state == Stopped) return;
    }
}

void NetUserControlManager::update(float dt) {
    if (_state == Stopped) return;
    // Holds a reference for the length of the call, because a controller's update or a death
    // handler could release this manager while its members are still in use.
    eng::Ptr<UserControlerManager> keep(this);
    for (const auto& [uid, c] : ControllerMap(_all))
        c->update(dt);
    removeEnded();
    if (_state == Stopped) return;
    const bool allStopped = isAllPlayerStopMove();
    if (_cur && _cur == _self) {
        // Any hero's movement starts the count of rest again; the places go out once, after two ticks
        // of complete rest.
        if (!allStopped) _stopDelay = false;
        // Example: on the first update that finds the launched own hero and all others at rest,
        // the block below sets _stopDelay and zeroes _ticks. Later updates see 1, then 2, and the
        // places go out. If a hero moves at 1, _stopDelay falls and the next rest counts from 0
        // again.
        if (!_stopExecuted && _self->isActivePushed() && allStopped && _stopDelay && _ticks >= kRestTicks) {
            onAllPlayerStopMove();
        } else if (_stopExecuted && !allStopped) {
            // Movement after the report arms it again, so the next full rest sends new places.
            _stopExecuted = false;
        }
        if (_self->isActivePushed() && _stopExecuted) activateAttackDetect(true);
    }
    // Runs on every hero's turn, not just the own one: positions are corrected only while nothing
    // moves.
    if (allStopped) {
        if (_self && _self->isActivePushed() && !_stopDelay) {
            _stopDelay = true;
            _ticks = 0;
        }
        correctUsersPos();
    }
}

eng::Ptr<NetVirtualUserControlManager> NetVirtualUserControlManager::create() {
    auto manager = eng::make<NetVirtualUserControlManager>();
    if (!manager || !manager->init()) return nullptr;
    return manager;
}

eng::Ptr<Controller> NetVirtualUserControlManager::makeController(int uid) {
    // The team encoded in the uid decides: own heroes are aimed by hand, all others get an AI
    // controller.
    if (ElementsUidMaker::teamOfUid(uid) == TeamSelf) return NetVirtualUserController::create(uid);
    return NetAiController::create(uid);
}

// Applies the launch locally and, unlike the live manager, sends nothing.
void NetVirtualUserControlManager::onPush(void*, void*, void* power) {
    if (_cur && power) _cur->onPush(static_cast<PowerInfo*>(power));
}

void NetVirtualUserControlManager::onAllPlayerStopMove() {
    _stopExecuted = true;
    // The own hero's rest is not reported; the state goes out only when another hero was current.
    if (_cur != _self) PvpBattleInteract::getInstance()->sendPlayersState();
}

void NetVirtualUserControlManager::update(float dt) {
    if (_state == Stopped) return;
    eng::Ptr<UserControlerManager> keep(this);
    for (const auto& [uid, c] : ControllerMap(_all))
        c->update(dt);
    removeEnded();
    if (_state == Stopped) return;
    // There is no tick count here: the first update that finds everyone at rest handles it, and
    // the flag blocks a repeat until something moves.
    if (_stopExecuted) {
        if (!isAllPlayerStopMove()) _stopExecuted = false;
    } else if (isAllPlayerStopMove()) {
        onAllPlayerStopMove();
    }
    // Applies to whichever hero is current, whereas the live manager does this only on the own
    // hero's turn.
    if (_cur && _cur->isActivePushed() && _stopExecuted) activateAttackDetect(true);
}

eng::Ptr<NetUserController> NetUserController::create(int uid) {
    auto c = eng::make<NetUserController>();
    if (!c || !c->init(uid)) return nullptr;
    return c;
}

bool NetUserController::init(int uid) {
    if (!UserController::init(uid)) return false;
    _tree = nullptr; // a live hero is never played by a tree here
    _autoFight = false;
    return true;
}

// Ownership is judged by team, and it selects between the aim view and the simulated pendulum
// throughout this class.
bool NetUserController::isOwnHero() const {
    return getTeam() == TeamSelf;
}

void NetUserController::controlBegan(const eng::Vec2& pushStart) {
    if (!isOwnHero()) {
        // The opponent aims on his own client: his aim shows here as it arrives.
        if (PendulumControl* p = PendulumControl::current()) p->simulatePush(pushStart);
        return;
    }
    if (AimControlView* a = aimControl()) {
        a->setEnable(true);
        a->raiseTurnFlag();
        a->onPendulumBegan(pushStart);
    }
}

// Undoes controlBegan on the same side: the simulation ends for another hero, the aim view is
// disabled for the own one.
void NetUserController::controlEnd() {
    _aiMoving = false;
    if (!isOwnHero()) {
        if (PendulumControl* p = PendulumControl::current()) p->endSimulate();
        return;
    }
    if (AimControlView* a = aimControl()) {
        a->setEnable(false);
        a->clearPushResult();
    }
}

void NetUserController::csChangePowerPoint(const eng::Vec2& point) {
    PvpBattleInteract::getInstance()->sendSelfChangePowerPoint(point);
}

// An incoming point for the own hero is shown on his aim view too, but without enabling it as
// controlBegan does.
void NetUserController::scChangePowerPoint(const eng::Vec2& point) {
    if (!isOwnHero()) {
        if (PendulumControl* p = PendulumControl::current()) p->simulatePush(point);
        return;
    }
    if (AimControlView* a = aimControl()) {
        a->raiseTurnFlag();
        a->onPendulumBegan(point);
    }
}

void NetUserController::onPush(PowerInfo* info) {
    if (!isOwnHero())
        if (PendulumControl* p = PendulumControl::current()) p->endSimulate();
    UserController::onPush(info);
}

eng::Ptr<NetVirtualUserController> NetVirtualUserController::create(int uid) {
    auto c = eng::make<NetVirtualUserController>();
    if (!c || !c->init(uid)) return nullptr;
    return c;
}
