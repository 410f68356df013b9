/*
 * Holds what all unit controllers share: access to data, body and own hero, the one-second timer,
 * swipe recognition, blood and anger changes, damage and knock-back, and the manager that runs the
 * units. A swipe goes from the touch area through onUnitSlide to onUnitSlideSucc, which pays
 * anger, takes blood and may end the unit. A dying unit only raises a flag; the manager erases it
 * after its turn. Data and body must be attached before controlBegan, and the manager does nothing
 * per frame until start.
 */
#include "battle/units/UnitController.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleWorld.h"
#include "battle/elements/PlayersManager.h"
#include "battle/units/UnitControls.h"
#include "battle/units/UnitsManager.h"
#include "cscommon/battle/RoundMgr.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/sched/Scheduler.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr char kTimerKey[] = "unitTimerCnt";
constexpr float kTimerInterval = 1.0f;
constexpr float kStrokeShown = 0.2f;
constexpr float kStrokeUnit = 10;
constexpr int kHitFlashZ = 10;

// A controller whose init fails is dropped, so build returns null both for that and for an unknown
// type.
template <class T> eng::Ptr<UnitController> make(int uid, UnitType type) {
    eng::Ptr<T> c = eng::make<T>();
    if (!c->init(uid, type)) return nullptr;
    return c;
}

} // namespace

eng::Ptr<UnitController> UnitController::build(int uid, UnitType type) {
    switch (type) {
    case BOMBBIRD:
        return make<BombBirdControl>(uid, type);
    case ROLLSTONE:
        return make<RollStoneControl>(uid, type);
    case ESCORT:
        return make<EscortControl>(uid, type);
    case TURRET:
        return make<TurretControl>(uid, type);
    case BOMBERMAN:
        return make<BombermanControl>(uid, type);
    case COLLISIONMAN:
        return make<CollisionManControl>(uid, type);
    default:
        return nullptr;
    }
}

// The unit may be destroyed without controlEnd having run, so the timer and the field are released
// here too. Both calls do no harm a second time.
UnitController::~UnitController() {
    stopTimer();
    holdField(false); // a unit gone in the middle of a swipe gives the field back
}

bool UnitController::init(int uid, UnitType type) {
    if (!Controller::init(uid)) return false;
    _kind = type;
    return true;
}

void UnitController::controlEnd() {
    _controlling = false;
    stopTimer();
    holdField(false);
}

// Null when no data is attached yet or the data is not a unit's, so callers test the result.
UnitDef* UnitController::getUnitDef() const {
    return _data ? dynamic_cast<UnitDef*>(_data->getBodyData()) : nullptr;
}

UnitRigid* UnitController::getUnitRigid() const {
    return _rigid ? dynamic_cast<UnitRigid*>(_rigid->getRigid()) : nullptr;
}

// The own hero's controller and its body come from different managers, so one can be missing while
// the other exists; code that needs both has to test both.
Controller* UnitController::getSelfCtrl() const {
    UserControlerManager* users = battleUsers();
    return users ? users->getSelf() : nullptr;
}

HeroRigidBody* UnitController::getSelfRigid() const {
    ElementsManager* m = ElementsManager::getInstance();
    PlayersManager* players = m ? m->getPlayersManager() : nullptr;
    return players ? players->getSelfRigid() : nullptr;
}

cscommon::RoundMgr* UnitController::rules() const {
    UserControlerManager* users = battleUsers();
    return users ? users->getRoundMgr() : nullptr;
}

void UnitController::changeBlood(int change) {
    UnitDef* def = getUnitDef();
    if (!def) return;
    // The sum is not clamped: blood can fall below zero or rise above maxBlood, and the death test
    // is left to the callers.
    def->blood += static_cast<float>(change);
    BattleNotification* bus = BattleNotification::getInstance();
    // The display gets whole numbers, so blood of 12.7 shows as 12. The two structs are locals
    // passed by address and are gone when this method returns.
    HpShow hp{static_cast<int>(def->blood), static_cast<int>(def->maxBlood)};
    bus->notification(BattleNotificationType::HpChanged, _uid, &hp);
    DamageShow damage{false, 0, change, 0, 0};
    bus->notificationEvent(BattleEventType::Damage, nullptr, uidArg(_uid), &damage);
}

void UnitController::onAttackedBy(Controller& attacker) {
    // The fraction is cut towards zero: an attack of 37.9 takes 37.
    changeBlood(static_cast<int>(-attacker.readReal(AttrGong)));
}

void UnitController::showAttackedAnm() {
    unitfx::playOnce(getUnitRigid(), "tx_daoJuShouJi", {0, 0}, kHitFlashZ);
}

void UnitController::increaseSelfAnger(int n) {
    Controller* self = getSelfCtrl();
    cscommon::RoundMgr* r = rules();
    // Anger is credited only while the round manager knows the own hero; otherwise nothing changes
    // and nothing is announced.
    if (!self || !r || !r->getHero(self->getHCtrl())) return;
    self->setAttribute(AttrAngerAdd, common::Value::ofReal(n));
    // Read after the attribute has been set, so the message reports the state following the gain.
    HpShow anger{static_cast<int>(self->readReal(AttrAnger)), static_cast<int>(self->readReal(AttrAngerMax))};
    BattleNotification::getInstance()->notification(BattleNotificationType::AngerChanged, self->getHCtrl(),
                                                    &anger);
}

unitrules::Segment UnitController::getMaxDistance(const std::vector<eng::Vec2>& points) const {
    return unitrules::longestStep(points);
}

void UnitController::holdField(bool hold) {
    // The HUD is told only when this unit's state changes, so the repeated releases from touch
    // events, controlEnd and the destructor are harmless.
    if (_holdingField == hold) return;
    _holdingField = hold;
    if (BattleHudView* hud = BattleHudView::current()) hud->enableTouchListener(!hold);
}

// Switches the swipe symbol and the touch area together. Switching off also restarts the count of
// seconds that timerCnt keeps.
void UnitController::enableUnitSlide(bool on) {
    UnitRigid* body = getUnitRigid();
    if (body && body->getTouchSym()) body->getTouchSym()->setVisible(on);
    if (body && body->getTouchArea()) body->getTouchArea()->setTouchEnabled(on);
    if (!on) _slideTimer = 0;
}

void UnitController::listenToSwipes() {
    UnitRigid* body = getUnitRigid();
    if (!body || !body->getTouchArea()) return;
    // The touch area may outlive the controller, so the listener must not keep a bare pointer to
    // it.
    eng::WeakPtr<UnitController> weak(this);
    body->getTouchArea()->addTouchEventListener([weak](eng::Ref* sender, eng::TouchEventType type) {
        if (eng::Ptr<UnitController> self = weak.lock()) self->onUnitSlide(sender, type);
    });
    // Touches are on after this call whatever enableUnitSlide set before, which is why its order
    // in controlBegan matters.
    body->getTouchArea()->setTouchEnabled(true);
}

void UnitController::onUnitSlide(eng::Ref* sender, eng::TouchEventType type) {
    auto* widget = dynamic_cast<eng::Widget*>(sender);
    eng::Node* bounds = swipeBounds();
    UnitRigid* body = getUnitRigid();
    if (!widget || !bounds || !body || !body->getTouchArea()) return;
    switch (type) {
    case eng::TouchEventType::Began:
        holdField(true);
        // Each touch starts a new swipe; without this, points of the previous one would count
        // towards the length.
        _slidePoints.clear();
        break;
    case eng::TouchEventType::Moved: {
        const eng::Vec2 p = body->getTouchArea()->convertToNodeSpace(widget->getTouchMovePosition());
        // The point is in the touch area's space, as is the box of the animation inside it. Points
        // outside are skipped while the swipe goes on.
        if (!bounds->getBoundingBox().contains(p)) break;
        _slidePoints.push_back(p);
        const unitrules::Segment longest = getMaxDistance(_slidePoints);
        if (longest.length >= unitrules::swipeThreshold(bounds->getContentSize())) {
            // The stroke is shown first because the success handler may already end the unit.
            showSlideSp(longest);
            onUnitSlideSucc();
            // onUnitSlideSucc may have switched the touch area off, so the field is given back
            // here without waiting for an end event.
            holdField(false);
        }
        break;
    }
    default: // ended or cancelled
        holdField(false);
        break;
    }
}

void UnitController::showSlideSp(const unitrules::Segment& s) {
    UnitRigid* body = getUnitRigid();
    eng::Sprite* stroke = body ? body->getSlideSp() : nullptr;
    if (!stroke) return;
    // Drops the pending hide of an earlier stroke, which would cut the new one short.
    stroke->stopAllActions();
    stroke->setVisible(true);
    stroke->setRotation(unitrules::strokeRotation(s));
    // The segment is measured in the touch area, which is drawn 3.5 times larger.
    const float shown = s.length * unitrules::kTouchAreaScale;
    // A measured length of 20 shows as 70 and gives a scale of 7. Strokes of 10 or less leave the
    // scale as it was.
    if (shown > kStrokeUnit) stroke->setScale(shown / kStrokeUnit, 1);
    stroke->runAction(eng::Sequence::create({eng::Delay::create(kStrokeShown), eng::Hide::create()}));
}

void UnitController::onUnitSlideSucc() {
    UnitDef* def = getUnitDef();
    if (!def) return;
    // Touches go off before anything is paid, so one opening of the area gives one reward.
    enableUnitSlide(false);
    increaseSelfAnger(def->anger);
    changeBlood(-def->slideBlood);
    // changeBlood has already lowered def->blood, so this tests the new value. onDestroyUnit comes
    // first, while the unit is still under control.
    if (def->blood <= UnitDef::kDeadBlood) {
        onDestroyUnit();
        controlEnd();
    }
}

// The scheduler knows the timer by this object and the key, the pair stopTimer uses. The weak
// pointer covers a tick that arrives when the controller is gone.
void UnitController::startTimer() {
    eng::WeakPtr<UnitController> weak(this);
    eng::Director::get().getScheduler().schedule(
        [weak](float dt) {
            if (eng::Ptr<UnitController> self = weak.lock()) self->timerCnt(dt);
        },
        this, kTimerInterval, kTimerKey);
}

void UnitController::stopTimer() {
    eng::Director::get().getScheduler().unschedule(this, kTimerKey);
}

void UnitController::timerCnt(float dt) {
    UnitDef* def = getUnitDef();
    _slideTimer += static_cast<int>(dt);
    // With a slideInterval of 5 and one-second ticks, the fifth tick lands here, and
    // enableUnitSlide also sets the count back to 0.
    if (def && _slideTimer == def->slideInterval) enableUnitSlide(false);
}

// Passes the hero's maximum blood to the shared rule; without a round manager no damage is done.
void UnitController::percentHurt(Controller& hero, float gong) {
    if (cscommon::RoundMgr* r = rules())
        unitrules::percentHurt(*r, hero.getHCtrl(), hero.readReal(AttrXueMax), gong);
}

void UnitController::ratioHurt(Controller& hero, float ratio) {
    if (cscommon::RoundMgr* r = rules())
        unitrules::ratioHurt(*r, hero.getHCtrl(), hero.readReal(AttrXueMax), ratio);
}

void UnitController::knockBack(Controller& hero, eng::Vec2 from, float unitWidth, float power) {
    cscommon::RoundMgr* r = rules();
    RigidBody* rigid = hero.getRigidCtrl() ? hero.getRigidCtrl()->getRigid() : nullptr;
    // A hero the round manager no longer knows is not pushed, even if its body is still there.
    if (!r || !r->getHero(hero.getHCtrl()) || !rigid) return;
    const eng::Vec2 push =
        unitrules::knockBackImpulse(from, rigid->getPosition(), unitWidth, rigid->getContentSize().width,
                                    power, hero.readReal(AttrPowerGain));
    b2Body* b = rigid->getBody();
    // Box2D impulses move only dynamic bodies, so others are left alone, as is a push of zero,
    // which would just wake the body.
    if ((push.x == 0 && push.y == 0) || !b || b->GetType() != b2_dynamicBody) return;
    b->SetAwake(true);
    // Box2D expects the point of application in world metres, hence the conversion; push is handed
    // over as computed.
    b->ApplyLinearImpulse(b2Vec2(push.x, push.y), Box2dUtils::convertToBox2d(from), true);
}

// The manager ------------------------------------------------------------------------------------------

eng::Ptr<UnitControlManager> UnitControlManager::create() {
    return eng::make<UnitControlManager>();
}

UnitController* UnitControlManager::getUnitControler(int uid) const {
    auto it = _controllers.find(uid);
    return it == _controllers.end() ? nullptr : it->second.get();
}

bool UnitControlManager::addControler(int uid, UnitType type, BodyData* data, RigidBody* body) {
    // For a known uid only data and body are replaced; controlBegan is not called again.
    if (UnitController* c = getUnitControler(uid)) {
        c->attachBodyData(data);
        c->attachRigid(body);
        return true;
    }
    eng::Ptr<UnitController> c = UnitController::build(uid, type);
    if (!c) return false;
    // Attached before the registration below, because that calls controlBegan, and the turret's
    // version gives up at once without data or body.
    c->attachBodyData(data);
    c->attachRigid(body);
    return addControler(c);
}

bool UnitControlManager::addControler(eng::Ptr<UnitController> c) {
    // The first controller for a uid stays; a second one is refused and its controlBegan does not
    // run.
    if (!c || _controllers.contains(c->getHCtrl())) return false;
    const int uid = c->getHCtrl();
    _controllers.emplace(uid, c);
    c->controlBegan();
    return true;
}

template <class F> void UnitControlManager::each(float dt, F f) {
    if (!_started) return;
    // The callback may add or remove units, which would upset a loop over the map itself. Units
    // added meanwhile wait for the next pass.
    std::vector<int> uids;
    for (const auto& [uid, c] : _controllers)
        uids.push_back(uid);
    for (int uid : uids) {
        auto it = _controllers.find(uid);
        if (it == _controllers.end()) continue; // removed by an earlier one
        // The extra reference keeps the unit alive if its own turn removes it from the map.
        eng::Ptr<UnitController> c = it->second;
        f(*c, dt);
        if (!c->isLifecycleEnd()) continue;
        // Erased by uid, since the iterator may no longer be valid after the callback.
        _controllers.erase(uid);
        if (ElementsManager* elements = ElementsManager::getInstance()) elements->erase(uid);
    }
}

void UnitControlManager::step(float dt) {
    each(dt, [](UnitController& c, float t) { c.step(t); });
}

void UnitControlManager::start() {
    _started = true;
    // A negative value means no count has been taken yet; followRounds then starts from the
    // current one.
    _roundsSeen = -1;
}

void UnitControlManager::followRounds() {
    ElementsControlerManager* m = ElementsControlerManager::getInstance();
    UserControlerManager* users = m ? m->getUserControlManager() : nullptr;
    // Rounds count only in PvE: there the units enter at their rounds and the bird counts down.
    if (!users || m->getBattleType() != BattleType::Pve) return;
    const double rounds = users->getEscaped();
    // Rounds that passed before the start are taken as seen and trigger nothing.
    if (_roundsSeen < 0) _roundsSeen = rounds;
    // Runs once per whole round: with 2 seen and 4.5 now, it steps twice and stops at 4, and the
    // remaining half counts towards the next.
    while (rounds >= _roundsSeen + 1) {
        _roundsSeen += 1;
        unitparts::stepRound(1);
    }
}

void UnitControlManager::update(float dt) {
    if (!_started) return;
    // Rounds and spawner go before the units, so a unit registered by either is in the list each
    // takes afterwards and gets its first update in the same frame.
    followRounds();
    // The spawner steps with the units, once a frame while the battle runs.
    if (UnitsBuilderManager* spawner = UnitsBuilderManager::getInstance()) spawner->update(dt);
    each(dt, [](UnitController& c, float t) { c.update(t); });
}
