// The bomberman and the collision man: units that walk after the player's hero.
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/units/UnitControls.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/audio/AudioEngine.h"

namespace {

// The tag names the one walk action a node may carry, so that a new walk can replace it and a
// blast or a daze can stop it.
constexpr int kWalkTag = 0x6001;
constexpr int kBlastZ = 10;
constexpr char kBlast[] = "tx_huaZhaDanRenBaoZha";

// Moves `node` straight to `target` at `speed` points a second, then runs `arrived`.
void walkTo(eng::Node* node, eng::Vec2 target, float speed, std::function<void()> arrived) {
    // The old walk goes first: two moves left on one node would both set its position, and the old
    // arrival call would still run.
    node->stopActionByTag(kWalkTag);
    // A node 300 points away at speed 60 walks for 5 seconds. A speed of zero or less gives 0
    // seconds instead of a division by zero.
    const float seconds = speed > 0 ? node->getPosition().distance(target) / speed : 0;
    eng::Ptr<eng::Action> walk =
        eng::Sequence::create({eng::MoveTo::create(seconds, target), eng::Call::create(std::move(arrived))});
    walk->setTag(kWalkTag);
    node->runAction(walk);
}

void blastAt(eng::Vec2 where) {
    unitfx::playOnce(unitfx::ground(), kBlast, where, kBlastZ);
}

// Without a hero of his own the player strikes nobody, so a null controller answers false.
bool struckBySelf(const AttackTargets& contacts, const Controller* self) {
    return self && contacts.contains(self->getHCtrl());
}

} // namespace

// The list comes back by value, so a loop that hurts heroes walks its own copy; the pointers in it
// are not owned. With no user manager it is empty and such loops do nothing.
std::vector<Controller*> heroControllers() {
    UserControlerManager* users = battleUsers();
    return users ? users->getControlers() : std::vector<Controller*>{};
}

// Bomberman ---------------------------------------------------------------------------------------------

bool BombermanControl::init(int uid, UnitType type) {
    if (!UnitController::init(uid, type)) return false;
    BattleNotification* bus = BattleNotification::getInstance();
    bus->registeEvent(BattleEventType::RoundBegin, this, [](void*, void*, void*) {});
    // The hero may have moved during the round, so each round's end aims the walk anew.
    bus->registeEvent(BattleEventType::RoundEnd, this, [this](void*, void*, void*) { startBombermanAct(); });
    return true;
}

// The handlers on the bus hold a plain this, so they must be gone before the object is.
BombermanControl::~BombermanControl() {
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

eng::Node* BombermanControl::swipeBounds() const {
    BomberManRigid* w = walker();
    return w ? w->getCurBombermanAnm() : nullptr;
}

void BombermanControl::controlBegan() {
    if (_controlling || !def() || !walker()) return;
    // Set before startBombermanAct, which returns at once while this is false; it also turns a
    // second controlBegan away.
    _controlling = true;
    startTimer();
    enableUnitSlide(false);
    listenToSwipes();
    startBombermanAct();
}

void BombermanControl::controlEnd() {
    UnitController::controlEnd();
}

// The walk goes to the spot where the hero stands now, not after him as he moves. On arrival it
// looks again: if he went from (100, 50) to (160, 50), a second walk covers those 60 points; if he
// stayed, the unit waits for the next round's end.
void BombermanControl::startBombermanAct() {
    Controller* self = getSelfCtrl();
    BomberManRigid* w = walker();
    if (!_controlling || !self || !w || !def()) return;
    const eng::Vec2 target = self->getRigidCtrl()->getRigidPos();
    // Without this return, arriving at a hero who stands still would start walks of no length one
    // after another. It also lets a walk already under way to the same spot run on.
    if (target == _target) return;
    _target = target;
    // The walk belongs to the body's node and may end after this controller is gone; the weak
    // pointer then makes the arrival do nothing.
    eng::WeakPtr<BombermanControl> weak(this);
    walkTo(w, target, static_cast<float>(def()->speed), [weak] {
        if (eng::Ptr<BombermanControl> me = weak.lock()) me->startBombermanNextAct();
    });
}

void BombermanControl::startBombermanNextAct() {
    if (_controlling) startBombermanAct();
}

void BombermanControl::update(float dt) {
    Controller::update(dt);
}

// Touching the hero sets the bomb off, while in onAttacked it is the hero who strikes and the unit
// loses its fight without hurting anyone.
void BombermanControl::onAttack(const AttackTargets& targets) {
    if (_controlling && struckBySelf(targets, getSelfCtrl())) onConditionMeet();
}

void BombermanControl::onConditionMeet() {
    BomberManRigid* w = walker();
    const BombermanDef* d = def();
    if (!w || !d) return;
    eng::AudioEngine::getInstance()->playEffect("Effect_Bomb.ogg");
    _lifecycleEnd = true;
    getUnitDef()->blood = -1;
    controlEnd();
    w->stopActionByTag(kWalkTag);
    const eng::Vec2 at = w->getPosition();
    blastAt(at);
    for (Controller* hero : heroControllers()) {
        if (hero->getTeam() == TeamCapturable) continue;
        RigidBody* body = hero->getRigidCtrl() ? hero->getRigidCtrl()->getRigid() : nullptr;
        // The reach is measured to the hero's edge by adding half his width: a hero 80 wide and a
        // dangerRadius of 150 are hit below 190 points, and at exactly 190 he is spared.
        if (!body || body->getPosition().distance(at) >= body->getContentSize().width / 2 + d->dangerRadius)
            continue;
        percentHurt(*hero, static_cast<float>(d->gong));
        knockBack(*hero, at, w->getContentSize().width, d->power);
    }
}

void BombermanControl::onAttacked(const AttackTargets& sources) {
    Controller* self = getSelfCtrl();
    if (!_controlling || !struckBySelf(sources, self)) return;
    onAttackedBy(*self);
    UnitDef* unit = getUnitDef();
    // Read after onAttackedBy, so that whatever this strike did to the blood already counts.
    if (unit && unit->blood <= UnitDef::kDeadBlood) {
        if (BomberManRigid* w = walker()) {
            w->stopActionByTag(kWalkTag);
            blastAt(w->getPosition()); // defused: nobody is hurt
        }
        onDestroyUnit();
        controlEnd();
    }
}

// The blast in onConditionMeet sets the flag itself and does not call this, so the anger is the
// hero's gain for striking the unit down.
void BombermanControl::onDestroyUnit() {
    _lifecycleEnd = true;
    if (UnitDef* unit = getUnitDef()) increaseSelfAnger(unit->anger);
}

// Collision man -----------------------------------------------------------------------------------------

bool CollisionManControl::init(int uid, UnitType type) {
    if (!UnitController::init(uid, type)) return false;
    BattleNotification* bus = BattleNotification::getInstance();
    bus->registeEvent(BattleEventType::RoundBegin, this, [](void*, void*, void*) {});
    bus->registeEvent(BattleEventType::RoundEnd, this, [this](void*, void*, void*) {
        // A dazed unit is not woken by the end of a round; timerCnt decides when it walks again.
        if (_daze == -1) startCollisionManAct();
    });
    return true;
}

CollisionManControl::~CollisionManControl() {
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

void CollisionManControl::controlBegan() {
    if (_controlling || !def() || !walker()) return;
    _controlling = true;
    startTimer();
    startCollisionManAct();
}

void CollisionManControl::controlEnd() {
    UnitController::controlEnd();
}

void CollisionManControl::startCollisionManAct() {
    Controller* self = getSelfCtrl();
    CollisionMan* w = walker();
    if (!_controlling || !self || !w || !def()) return;
    // Also the way out of a daze, so the walking look must be back before the body moves.
    if (!w->walking()->isVisible()) w->switchCollisionManAnm(true);
    const eng::Vec2 target = self->getRigidCtrl()->getRigidPos();
    if (target == _target) return;
    _target = target;
    eng::WeakPtr<CollisionManControl> weak(this);
    walkTo(w, target, static_cast<float>(def()->speed), [weak] {
        if (eng::Ptr<CollisionManControl> me = weak.lock(); me && me->_controlling)
            me->startCollisionManAct();
    });
    // -1 stands for not dazed: round ends may aim the walk again and timerCnt stops counting.
    _daze = -1;
}

// Both kinds of contact with the hero end here. A new contact during a daze sets the count back to
// 0, so the daze runs its full time again.
void CollisionManControl::stopCollisionManAct() {
    CollisionMan* w = walker();
    // Forgetting the last target lets the walk after the daze start even when the hero has not
    // moved; startCollisionManAct would otherwise return early and leave the daze on.
    _target = {0, 0};
    _daze = 0;
    if (!w) return;
    w->stopActionByTag(kWalkTag);
    w->switchCollisionManAnm(false);
    // The charge's end and the action queued after it may both come when the body is gone, so each
    // locks the weak pointer for itself.
    eng::WeakPtr<CollisionMan> body(w);
    w->charging()->getAnimation()->setMovementEventCallFunc(
        [body](eng::Armature*, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Start) return;
            // Back to the walking look, standing until the daze ends; not inside the charge's own callback.
            if (eng::Ptr<CollisionMan> b = body.lock())
                b->runAction(eng::Call::create([body] {
                    if (eng::Ptr<CollisionMan> again = body.lock()) again->switchCollisionManAnm(true);
                }));
        });
}

void CollisionManControl::timerCnt(float dt) {
    if (_controlling && _daze != -1) {
        // The cast drops fractions, so only whole units count: with a dt of 1 and a dizzinessTime
        // of 3, the third call starts the walk.
        _daze += static_cast<int>(dt);
        if (def() && _daze >= def()->dizzinessTime) startCollisionManAct();
    }
    UnitController::timerCnt(dt);
}

void CollisionManControl::update(float dt) {
    Controller::update(dt);
}

void CollisionManControl::onAttack(const AttackTargets& targets) {
    const CollisionManDef* d = def();
    CollisionMan* w = walker();
    if (!_controlling || !d || !w || !struckBySelf(targets, getSelfCtrl())) return;
    // The walk stops before the knock back, so the heroes are pushed from the place of contact. No
    // distance is tested here, unlike in the bomberman's blast.
    stopCollisionManAct();
    for (Controller* hero : heroControllers()) {
        if (hero->getTeam() == TeamCapturable) continue;
        percentHurt(*hero, static_cast<float>(d->gong));
        knockBack(*hero, w->getPosition(), w->getContentSize().width, static_cast<float>(d->power));
    }
}

void CollisionManControl::onAttacked(const AttackTargets& sources) {
    Controller* self = getSelfCtrl();
    if (!_controlling || !struckBySelf(sources, self)) return;
    // Comes before the blood is checked, so a unit that falls to this strike has already stopped
    // walking.
    stopCollisionManAct();
    showAttackedAnm();
    onAttackedBy(*self);
    UnitDef* unit = getUnitDef();
    if (unit && unit->blood <= UnitDef::kDeadBlood) {
        onDestroyUnit();
        controlEnd();
    }
}

void CollisionManControl::onDestroyUnit() {
    _lifecycleEnd = true;
    if (UnitDef* unit = getUnitDef()) {
        unit->blood = -1;
        increaseSelfAnger(unit->anger);
    }
}
