/*
 * Runs the turns of a networked battle for fighters, watchers and the computer's heroes.
 * startCurControl picks up the current hero and beginTurn gives him the control, for a fighter
 * after the camera has moved. A push goes to the current hero's controller and on to the server
 * when it is the player's own. update removes the fallen and has a standstill reported, after
 * which attack detection is switched on for a pushed hero. The controller class below sends human
 * heroes through its base class and the computer's through an AI tree.
 */
#include "battle/pvp/NetAllStateUserControlManager.h"

#include "battle/ai/BattleAiField.h"
#include "battle/ai/DecisionVariants.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/flow/BattleControl.h"
#include "battle/launch/PendulumControl.h"
#include "battle/launch/PendulumControl_Type1.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <limits>

namespace {
constexpr int kOpponentUidFloor = 3000; // uids above it belong to the opposing teams

PendulumControl* pendulum() {
    return PendulumControl::current();
}

bool isHeroAi(Controller* c) {
    auto* u = dynamic_cast<UserController*>(c);
    return u && u->getIsAi();
}
} // namespace

eng::Ptr<NetAllStateUserControlManager> NetAllStateUserControlManager::create() {
    auto manager = eng::make<NetAllStateUserControlManager>();
    if (!manager || !manager->init()) return nullptr;
    return manager;
}

NetAllStateUserControlManager::~NetAllStateUserControlManager() {
    if (_carrier) _carrier->removeFromParent();
    // A virtual call in a destructor does not go below this class, and the qualified name says so.
    // The subscription is keyed by this object's address and must go with it.
    NetAllStateUserControlManager::unregisteFunc();
}

bool NetAllStateUserControlManager::init() {
    return NetUserControlManager::init();
}

bool NetAllStateUserControlManager::registeFunc() {
    if (!NetUserControlManager::registeFunc()) return false;
    // The subscription holds a weak reference, so it does not keep the manager alive and does
    // nothing once the manager is gone.
    eng::WeakPtr<NetAllStateUserControlManager> self(this);
    DataChangeNotification::getInstance()->registe(DataChange::RankedRoomFighterEntered, this, [self] {
        if (NetAllStateUserControlManager* m = self.get()) m->move2Enemy();
    });
    return true;
}

void NetAllStateUserControlManager::unregisteFunc() {
    DataChangeNotification::getInstance()->unregiste(DataChange::RankedRoomFighterEntered, this);
    NetUserControlManager::unregisteFunc();
}

bool NetAllStateUserControlManager::isWatching() const {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    return stats && stats->battleMode == PvpBattleStatistics::kModeRankedWatch;
}

void NetAllStateUserControlManager::beginTurn(int uid) {
    // The camera move may finish after the turn has passed to another hero; comparing the uid
    // keeps a late callback from beginning the wrong turn.
    if (!_cur || _cur->getHCtrl() != uid) return;
    _turnBegun = true;
    const eng::Vec2 start = getPushStartPos();
    _cur->controlBegan(start);
    BattleNotification::getInstance()->notificationEvent(BattleEventType::RoundBegin, uidArg(uid));
    // Only a fighter's own turn raises his anger and sends his first aim point. For other heroes,
    // and for a watcher, the turn is just begun locally.
    if (_cur != _self || isWatching()) return;
    if (BattleHudView* hud = BattleHudView::current()) hud->increaseSelfAnger();
    PWSBattleInteract::getInstance()->sendSelfChangePowerPoint(start);
}

void NetAllStateUserControlManager::startCurControl() {
    // Without an enemy in the room no turn starts. move2Enemy calls this again after showing a
    // newcomer, if no turn has begun by then.
    if (_state != Running || _enemies.empty()) return;
    resetUsersState();
    if (!_cur || _cur->isLifecycleEnd()) return;
    _cur->step(1);
    ++_turnSerial;
    _turnStarted = true;
    // Cleared here and set in beginTurn, so while the camera is still on its way the turn counts
    // as started but not begun. move2Enemy relies on the difference.
    _turnBegun = false;
    const int uid = _cur->getHCtrl();
    if (!isWatching()) {
        // With the same hero moving twice only the camera stays; the turn still begins.
        moveOffenderToView(turnGuarded([this, uid] { beginTurn(uid); }));
        return;
    }
    // A watcher's camera stays where he put it; only the computer's heroes begin a turn here.
    if (isHeroAi(_cur.get())) beginTurn(uid);
}

void NetAllStateUserControlManager::onPush(void*, void*, void* power) {
    if (!_cur || !power) return;
    eng::log::debug("battle", "NetAllStateUserControlManager onPush");
    auto* info = static_cast<PowerInfo*>(power);
    // Both values are taken before the controller's onPush, which gets the record by pointer and
    // may change it. The server is sent the power as it arrived.
    const PowerInfo asReceived = *info;
    const bool own = _cur == _self;
    _cur->onPush(info);
    if (own) PWSBattleInteract::getInstance()->sendSelfPush(asReceived);
}

void NetAllStateUserControlManager::onUseSkill(int, const std::string& skillId, int n) {
    PWSBattleInteract::getInstance()->sendSelfSkill(skillId, n);
}

void NetAllStateUserControlManager::onAllPlayerStopMove() {
    // A fighter reports his own turns and the computer's; a watcher only once no player is left.
    bool report = false;
    if (isWatching())
        report = isAllAI();
    else
        report = _cur && (_cur == _self || isHeroAi(_cur.get()));
    if (!report) return;
    std::vector<HeroPosInfo> places;
    getUsersPosInfo(places);
    PWSBattleInteract::getInstance()->sendSelfStopMove(places);
    // Set only when a report was sent. Otherwise update calls this method again on the next frame
    // in which everybody stands still.
    _stopExecuted = true;
}

eng::Ptr<Controller> NetAllStateUserControlManager::makeController(int uid) {
    return NetAllStateController::create(uid);
}

bool NetAllStateUserControlManager::addControlerWithHero(int uid, Hero* hero) {
    if (!hero) return false;
    auto link = [hero](UserController* c) {
        c->attachBodyData(hero->getBodyData());
        c->attachRigid(hero->getRigidBody());
        c->setFettersResult(hero->fetters ? &*hero->fetters : nullptr);
        c->setSex(hero->sex);
    };
    // A uid that already has a controller keeps it, along with its computer flag, and is only tied
    // to the new hero's body data, rigid body, fetters and sex.
    if (auto* existing = dynamic_cast<UserController*>(getUserControler(uid))) {
        link(existing);
        return true;
    }
    eng::Ptr<Controller> made = makeController(uid);
    auto* c = dynamic_cast<UserController*>(made.get());
    if (!c) return false;
    c->setIsAi(hero->isAi);
    link(c);
    if (!addControler(c)) return false;
    int elementId = 0;
    // The auto flag is copied only for a uid registered with a positive element id, so a hero
    // registered with -1 does not get it.
    if (auto* uids = ElementsUidMaker::getInstance();
        uids && uids->getElemId(uid, elementId) && elementId > 0)
        c->setIsAuto_Pws(hero->isAuto_Pws);
    return true;
}

// Tells whether no human is still playing: each controller must be the computer's, on auto or
// fallen. Blood at zero counts as fallen even before the lifecycle ends. An empty map gives true,
// and a controller of another kind gives false.
bool NetAllStateUserControlManager::isAllAI() const {
    for (const auto& [uid, c] : _all) {
        auto* u = dynamic_cast<UserController*>(c.get());
        if (!u) return false;
        const bool fallen = u->isLifecycleEnd() || u->readReal(AttrXue) <= 0;
        if (!u->getIsAi() && !u->getIsAuto_Pws() && !fallen) return false;
    }
    return true;
}

// Finds the living hero nearest to the current one, whatever his side, or null when nobody else is
// left. At equal distance the first one met stays.
Controller* NetAllStateUserControlManager::getAimController_PWS() const {
    if (!_cur) return nullptr;
    const eng::Vec2 from = _cur->getRigidCtrl()->getRigidPos();
    Controller* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& [uid, c] : _all) {
        if (c == _cur || c->isLifecycleEnd()) continue;
        const float d = from.distance(c->getRigidCtrl()->getRigidPos());
        if (d < best) {
            best = d;
            nearest = c.get();
        }
    }
    return nearest;
}

void NetAllStateUserControlManager::move2Enemy() {
    const int enemies = static_cast<int>(_enemies.size());
    // The show waits until the controllers have started and no scaling or other camera show is
    // under way. Clearing _moveTwice below keeps it from repeating until the flag is set again.
    if (!_moveTwice || _scaling || enemies < 1 || enemies > kMaxEnemiesToShow || _cameraMoving ||
        !_startControllers)
        return;
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return;
    _cameraMoving = true;
    _moveTwice = false;
    // The last entry of the map is taken as the newcomer.
    eng::Ptr<Controller> newcomer = _enemies.rbegin()->second;
    if (_carrier) _carrier->removeFromParent();
    // The node draws nothing; it only carries the timed sequence, so taking it off the scene also
    // stops the steps still to come.
    _carrier = eng::Node::create();
    scene->addChild(_carrier);
    eng::WeakPtr<NetAllStateUserControlManager> self(this);
    // The manager is held weakly because it may go during the wait, the newcomer by a counted
    // pointer so that he is still there when shown.
    auto show = eng::Call::create([self, newcomer] {
        if (NetAllStateUserControlManager* m = self.get()) m->moveAimControlerToView(newcomer.get(), nullptr);
    });
    auto begin = eng::Call::create([self] {
        NetAllStateUserControlManager* m = self.get();
        if (!m) return;
        m->_cameraMoving = false;
        if (m->_carrier) m->_carrier->removeFromParent();
        m->_carrier = nullptr;
        if (!m->_turnBegun) {
            m->startCurControl();
        } else if (m->_cur) {
            // The turn runs already: the camera only comes back to its hero.
            m->moveAimControlerToView(m->_cur.get(), nullptr);
        }
    });
    _carrier->runAction(eng::Sequence::create({show, eng::Delay::create(kEnemyShowSeconds), begin}));
}

void NetAllStateUserControlManager::update(float dt) {
    if (_state == Stopped) return;
    // Something called below may drop the last outside reference to this manager; this one keeps
    // it alive until the method returns.
    eng::Ptr<UserControlerManager> keep(this);
    // Both loops run over a copy of the map, since an update or a death may add or remove
    // controllers and would upset a loop over the map itself.
    for (const auto& [uid, c] : ControllerMap(_all))
        c->update(dt);
    // A fallen hero's uid is forgotten: its player re-enters with a fresh one.
    for (const auto& [uid, c] : ControllerMap(_all)) {
        // The copy may still list a uid that an earlier death in this pass has already taken out
        // of the map.
        if (!_all.contains(uid) || !c->isLifecycleEnd()) continue;
        correctStepIndex(uid);
        // The place is read before the hero is removed, because onElemDie is given it afterwards.
        // The uid maker forgets the uid last, so it can still be looked up during onElemDie.
        const eng::Vec2 pos = c->getRigidCtrl()->getRigidPos();
        removeControler1(uid);
        _all.erase(uid);
        onElemDie(uid, pos);
        if (auto* uids = ElementsUidMaker::getInstance()) uids->eraseElemByUid(uid);
        // A death can end the battle, and then nothing below may run.
        if (_state == Stopped) return;
    }
    const bool allStopped = isAllPlayerStopMove();
    if (_self && !allStopped) _stopDelay = false;
    // Gives one report for each standstill: the first still frame sends it and sets the flag,
    // later still frames skip it, and the next movement clears the flag for the following rest.
    if (_stopExecuted) {
        if (!allStopped) _stopExecuted = false;
    } else if (allStopped) {
        onAllPlayerStopMove();
    }
    if (_cur && _cur->isActivePushed() && _stopExecuted) activateAttackDetect(true);
    if (allStopped && _self && _self->isActivePushed() && !_stopDelay) {
        // Latched so that _ticks restarts once after the player's own push has come to rest, not
        // on each still frame. Movement releases the latch above.
        _stopDelay = true;
        _ticks = 0;
    }
}

eng::Ptr<NetAllStateController> NetAllStateController::create(int uid) {
    auto c = eng::make<NetAllStateController>();
    if (!c || !c->init(uid)) return nullptr;
    return c;
}

NetAllStateController::~NetAllStateController() {
    // The tree works on this controller by reference, so a step still pending must not run after
    // it is gone.
    if (_aiTree) _aiTree->cancelPending();
}

bool NetAllStateController::init(int uid) {
    if (!NetUserController::init(uid)) return false;
    const BattleControl* flow = BattleControl::getCurrent();
    _aiTree = std::make_unique<ControllerTree>(*this, flow ? flow->getAiType()
                                                           : static_cast<int>(DecisionType::NetAllState));
    // A battle's AI type that yields no valid tree falls back to the NetAllState one.
    if (!_aiTree->valid())
        _aiTree = std::make_unique<ControllerTree>(*this, static_cast<int>(DecisionType::NetAllState));
    return true;
}

void NetAllStateController::controlBegan(const eng::Vec2& pushStart) {
    if (!_isAi) {
        NetUserController::controlBegan(pushStart);
        return;
    }
    // The computer's hero: its aim shows here while one client decides the launch for everybody.
    if (PendulumControl* aim = pendulum()) aim->simulatePush(pushStart);
    auto* room = dynamic_cast<NetAllStateUserControlManager*>(battleUsers());
    _aiMoving = true;
    // The target is the hero nearest to the manager's current one, which is this hero when
    // beginTurn makes the call. It is null when nobody else lives or the manager is of another
    // kind.
    if (_aiTree) _aiTree->move(room ? room->getAimController_PWS() : nullptr);
}

void NetAllStateController::controlEnd() {
    _aiMoving = false;
    // For a negative uid only the simulated aim is ended and the base class is not told.
    if (getHCtrl() < 0) {
        if (PendulumControl* aim = pendulum()) aim->endSimulate();
        return;
    }
    NetUserController::controlEnd();
}

void NetAllStateController::csChangePowerPoint(const eng::Vec2& point) {
    PWSBattleInteract::getInstance()->sendSelfChangePowerPoint(point);
}

void NetAllStateController::scChangePowerPoint(const eng::Vec2& point) {
    // Only this kind of pendulum can be set to a received point; with another kind, or none, the
    // cast gives null and the point is dropped.
    if (auto* touch = dynamic_cast<PendulumControl_Type1*>(pendulum())) touch->setPendulumPushPos(point);
}

void NetAllStateController::onPush(PowerInfo* info) {
    // Of two human heroes on auto, uid 2001 is pushed by the base class and uid 4001 by the tree.
    const bool opponentOnAuto = getHCtrl() > kOpponentUidFloor && _autoPws;
    if (!_isAi && !opponentOnAuto) {
        NetUserController::onPush(info);
        return;
    }
    // The launch the deciding client sent, relayed by the server; every client plays it after its delay.
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    // applyPush belongs to this kind of tree, so with any other AI type the launch is not played
    // here.
    auto* tree = _aiTree ? dynamic_cast<NetAllStateAiTree*>(_aiTree->tree()) : nullptr;
    if (!stats || !tree) return;
    // The record passed in is not read on this path. The launch comes from the statistics, which
    // must already hold it when the push event arrives.
    const auto [fx, fy] = stats->getPower();
    const auto [sx, sy] = stats->getPos();
    tree->applyPush(getHCtrl(), stats->getPowerScale(), {fx, fy}, {sx, sy}, stats->getTimeDelta(),
                    stats->getAGAngle());
}
