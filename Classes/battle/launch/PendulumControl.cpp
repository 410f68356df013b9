/*
 * Runs the aiming of a turn as a state machine: Off, Ready, Aiming, Charging. A point on the field
 * goes through onPendulumBegan to startPendulum, which works out the aim base and angle range and
 * sets the pointer swinging, or following the device's tilt in blow mode. A long enough drag or a
 * recognised blow then calls enterPushState, and changePendulumState turns drag or elapsed time
 * into a clamped rotation and _charge. endPush reads both back through getPower and posts the
 * launch on BattleNotification, or aims again when the power is zero. stopPointerMotion ends the
 * timers of one phase before the next schedules its own.
 */
#include "battle/launch/PendulumControl.h"

#include "battle/blow/BlowingCtrlLayer.h"
#include "battle/blow/SimpleRecordEngine.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleNotification.h"
#include "battle/elements/Hero.h"
#include "core/MyUserDefault.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/tables/BattleCfg.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Listeners.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {
constexpr float kBlowStep = 0.04f, kSwingStep = 0.016f, kChargeStep = 0.03f, kTimerStep = 0.1f;
constexpr size_t kTiltSamples = 10;
constexpr const char* kFlightSound = "music/flight.ogg";

// Gives null for a missing controller, for one without a rigid and for a rigid that is not a hero,
// so callers need a single check.
HeroRigidBody* heroOf(Controller* controller) {
    RigidControl* rigid = controller ? controller->getRigidCtrl() : nullptr;
    return rigid ? dynamic_cast<HeroRigidBody*>(rigid->getRigid()) : nullptr;
}
} // namespace

PendulumType PendulumControl::settingType() {
    return MyUserDefault::getInstance()->getIntegerForKey(kTypeKey) == static_cast<int>(PendulumType::Blow)
               ? PendulumType::Blow
               : PendulumType::Touch;
}

PendulumControl* PendulumControl::current() {
    BattleHudView* hud = BattleHudView::current();
    return hud ? dynamic_cast<PendulumControl*>(hud->aimControl()) : nullptr;
}

eng::Ptr<PendulumControl> PendulumControl::create() {
    return eng::createNode<PendulumControl>();
}

PendulumControl::~PendulumControl() {
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

bool PendulumControl::init() {
    if (!eng::Layer::init()) return false;
    initPendulum();
    _type = settingType();
    if (_type == PendulumType::Blow) {
        _blow = BlowingCtrlLayer::create();
        if (_blow && BlowingCtrlLayer::isHasPerMission()) {
            addChild(_blow);
            _blow->addMatchBeginListener([this] { onBlowingMatchBegin(); });
            // The end of a blow arrives as the fail callback and fires the launch, while the
            // success callback merely starts the charge. A fail with no charge running finds a
            // state other than Charging, and endPush returns.
            _blow->addListenerMatchBlowingFail([this] { endPush(); });
            _blow->addListenerMatchBlowingSucc([this] { enterPushState(); });
            auto tilt = eng::TiltListener::create();
            tilt->onTilt = [this](const eng::Tilt& t) {
                onAcceleration(static_cast<float>(t.x), static_cast<float>(t.y));
            };
            addTiltListener(tilt);
        } else {
            // No microphone: this battle aims in touch mode, and so do the next ones.
            MyUserDefault::getInstance()->setIntegerForKey(kTypeKey, static_cast<int>(PendulumType::Touch));
            BlowingCtrlLayer::setRuningState(false);
            _blow.reset();
            _type = PendulumType::Touch;
        }
    }
    initButton();
    const PendulumCfg& cfg = BattleCfg::getInstance()->pendulum;
    // Distances and delay are taken as a set, and only with a positive calcDelta; otherwise the
    // member defaults 30, 50 and 0.6 stay.
    if (cfg.calcDelta > 0) {
        _minDistance = cfg.minDistance;
        _calcDelta = cfg.calcDelta;
        _touchDelay = cfg.delay;
    }
    scheduleUpdate();
    schedule([this](float dt) { onTimer(dt); }, kTimerStep, "pendulumTimer");
    // Ends in restartPendulum, which leaves the state at Ready when no hero is on turn yet. The
    // pointer built by initPendulum must exist by then.
    switchPendulumType(_type);
    // The figure and its appear effects take the role's sex until a turn tells another.
    setCurPlayerSex(userInfo().sex);
    initAuxiliaryline();
    return true;
}

void PendulumControl::startAction() {
    setVisible(true);
}

void PendulumControl::stopAction() {
    // The pointer and covers hang on the ground node, not on this layer, so hiding the layer alone
    // would leave them on the field.
    clearPushResult();
    setVisible(false);
    if (_type == PendulumType::Blow) {
        SimpleRecordEngine::getInstance()->stopRecord();
        stopBlowing();
    }
}

void PendulumControl::setEnable(bool on) {
    // Only the state changes here. Timers and pointer stay as they are, so a caller that ends a
    // turn stops them itself, as switchBelong does.
    _state = on ? Ready : Off;
}

bool PendulumControl::isOwnTurn() const {
    UserControlerManager* u = battleUsers();
    return u && u->getSelf() && u->getCur() == u->getSelf();
}

// The pointer's visibility counts too: once clearPushResult has hidden it, the touch handlers
// ignore input until the pointer is shown again, as startPendulum does.
bool PendulumControl::isEnable() const {
    return _state != Off && isOwnTurn() && _pointer && _pointer->isVisible();
}

HeroRigidBody* PendulumControl::getCurPlayerRigid() const {
    UserControlerManager* u = battleUsers();
    return heroOf(u ? u->getCur() : nullptr);
}

eng::Vec2 PendulumControl::heroPosition() const {
    HeroRigidBody* hero = getCurPlayerRigid();
    return hero ? hero->getPosition() : eng::Vec2{};
}

eng::Vec2 PendulumControl::toField(const eng::Vec2& hudPoint) const {
    BattleGroundView* view = BattleGroundView::current();
    return view ? view->groundNode()->convertToNodeSpace(hudPoint) : hudPoint;
}

// A failure leaves _range, _aimBase and _leaveAt as they were, so the earlier aim stays whole. On
// success the old base moves to _leaveAt, where the leave effect plays while the figure appears at
// the new one.
bool PendulumControl::calculateAngleRange(const eng::Vec2& pos) {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero) return false;
    const eng::Vec2 previous = _aimBase;
    auto range = aim::angleRange(pos, _firstStartPos, hero->getPosition(), hero->getContentSize().width);
    if (!range) return false;
    _range = *range;
    _leaveAt = previous;
    _aimBase = range->base;
    return true;
}

void PendulumControl::onPendulumBegan(const eng::Vec2& pos) {
    // While Charging a new point is refused, so a tap can't move the aim base under a charge in
    // progress.
    if (_state != Ready && _state != Aiming) return;
    if (UserControlerManager* u = battleUsers())
        if (Controller* cur = u->getCur()) cur->csChangePowerPoint(pos);
    // raiseTurnFlag arms this once: the first point afterwards is kept, and calculateAngleRange
    // hands it to aim::angleRange along with the later points.
    if (_firstStart) {
        _firstStartPos = pos;
        _firstStart = false;
    }
    startPendulum(pos);
}

void PendulumControl::startPendulum(const eng::Vec2& pos) {
    if (_appear) _appear->setVisible(true);
    if (_leave) _leave->setVisible(true);
    if (!calculateAngleRange(pos)) return;
    // Empties the charge before the new aim. A scale of 0 also hides _arrowA, which is why the
    // arrows are shown again further down.
    changePendulumState(0, 0);
    const bool woman = _roleSex == cscommon::SexFemale;
    if (_leave) _leave->setPosition(_leaveAt);
    if (_appear) {
        _appear->setPosition(_aimBase);
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_appear.get()))
            t->play(woman ? "animation_nvChuXian" : "animation_nanChuXian", false);
    }
    // The flag lets the leave clip start once, and the end of the appear clip clears it. A second
    // tap in between restarts the appear clip and leaves the leave clip alone.
    if (!_figureLeaving && _leave) {
        _figureLeaving = true;
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_leave.get()))
            t->play(woman ? "animation_nvXiaoShi" : "animation_nanXiaoShi", false);
    }
    // The figure returns when the appear clip ends, through the callback set in initPendulum.
    if (_figure) _figure->setVisible(false);
    _pointer->setPosition(_aimBase);
    _pointer->setRotation(_range.centre);
    _pointer->setVisible(true);
    _state = Aiming;
    _swingTime = 0;
    const bool blow = _type == PendulumType::Blow;
    schedule([this](float dt) { updatePendulumRotate(dt); }, blow ? kBlowStep : kSwingStep, "pendulumRotate");
    if (blow) {
        showGuide(!isOwnAutoFight(), _range.centre);
        startBlowing();
    } else {
        showGuide(false);
    }
    showHints(false, false);
    if (_arrowA) _arrowA->setVisible(true);
    if (_arrowB) _arrowB->setVisible(true);
    BattleNotification::getInstance()->notification(BattleNotificationType::AimingStarted);
}

HeroRigidBody* PendulumControl::ownHero() const {
    UserControlerManager* u = battleUsers();
    return heroOf(u ? u->getSelf() : nullptr);
}

bool PendulumControl::isOwnAutoFight() const {
    UserControlerManager* u = battleUsers();
    auto* self = u ? dynamic_cast<UserController*>(u->getSelf()) : nullptr;
    return self && self->getIsAutoFightAi();
}

void PendulumControl::stopPointerMotion() {
    unschedule("pendulumRotate");
    unschedule("pendulumSimulate");
    unschedule("pendulumCharge");
}

// Aims again from the base already in use. Timers and blow detection are stopped first because
// startPendulum starts them anew. With no current hero startPendulum returns early, and the
// control waits in Ready.
void PendulumControl::restartPendulum() {
    _state = Ready;
    stopPointerMotion();
    if (_type == PendulumType::Blow) stopBlowing();
    startPendulum(_aimBase);
}

void PendulumControl::updatePendulumRotate(float dt) {
    if (!getCurPlayerRigid()) return;
    float rotation = 0;
    if (_type == PendulumType::Blow) {
        // The mean over the window smooths the tilt. Readings are stored times ten, so x values of
        // 0.1 and 0.3 sit as 1 and 3 and give 2. An empty window gives 0 without dividing.
        double mean = 0;
        for (const auto& [x, y] : _tilt)
            mean += x;
        if (!_tilt.empty()) mean /= static_cast<double>(_tilt.size());
        rotation = aim::tiltRotation(_range, static_cast<float>(mean), _aimBase.y > heroPosition().y);
    } else {
        _swingTime += dt;
        rotation = aim::swingRotation(_range, _swingTime);
    }
    _pointer->setRotation(rotation);
    if (_type == PendulumType::Blow && _guide && _guide->isVisible()) _guide->setRotation(rotation);
    changeArmOfBoLi();
}

void PendulumControl::onAcceleration(float x, float y) {
    // Keeps the latest ten readings: the eleventh pushes out the first.
    if (_tilt.size() >= kTiltSamples) _tilt.pop_front();
    _tilt.emplace_back(x * 10.0, y * 10.0);
}

void PendulumControl::switchPendulumType(PendulumType type) {
    _type = type;
    MyUserDefault::getInstance()->setIntegerForKey(kTypeKey, static_cast<int>(type));
    // Readings from before the switch would otherwise weigh in the first means.
    _tilt.clear();
    restartPendulum();
}

void PendulumControl::startBlowing() {
    if (_blow) _blow->startBlowing();
}

void PendulumControl::stopBlowing() {
    if (_blow) _blow->stopBlowing();
}

void PendulumControl::onBlowingMatchBegin() {
    // The tilt keeps turning the pointer until the blow is recognised, so the direction at the
    // blow's beginning is kept here and enterPushState puts it back.
    _capturedRotation = _pointer->getRotation();
}

void PendulumControl::enterPushState() {
    _state = Charging;
    eng::AudioEngine::getInstance()->playEffect(kFlightSound, false, 1.0f, 0.0f, 1.0f);
    // Has to come before the schedule below, since it also unschedules "pendulumCharge".
    stopPointerMotion();
    // In touch mode no timer charges; the power comes from the drag through
    // onPendulumTouchPosMoved.
    if (_type == PendulumType::Blow) {
        _charge = aim::kStartCharge;
        _pointer->setRotation(_capturedRotation);
        schedule([this](float dt) { increasePowerByTime(dt); }, kChargeStep, "pendulumCharge");
    }
    showHints(false, true);
    if (_arrowA) _arrowA->setVisible(true);
    if (_arrowB) _arrowB->setVisible(true);
    BattleNotification::getInstance()->notification(BattleNotificationType::PushStateEntered);
}

void PendulumControl::increasePowerByTime(float dt) {
    if (!isEnable() || _state != Charging) return;
    // chargeStep returns a power, while _charge holds power divided by kPowerPerCharge;
    // changePendulumState does the division.
    const float power = aim::chargeStep(_charge, dt);
    changePendulumState(power, _pointer->getRotation());
}

void PendulumControl::changePendulumState(float scale, float rotation) {
    // Tests the caller's value before clampScale, so an exact 0 hides the arrow whatever the clamp
    // returns.
    if (_arrowA) _arrowA->setVisible(scale != 0);
    rotation = aim::clampRotation(_range, rotation);
    scale = aim::clampScale(scale);
    // getPower multiplies by the same constant, so the two have to change together.
    _charge = scale / aim::kPowerPerCharge;
    if (_arrowA)
        _arrowA->setPreferredSize({_arrowBase.width, aim::pendulumArrowHeight(_arrowBase.height, scale)});
    _pointer->setRotation(rotation);
    if (_guide && _guide->isVisible()) showGuide(true, rotation);
    changeArmOfBoLi();
    BattleNotification::getInstance()->notification(BattleNotificationType::AimingStateChanged);
}

float PendulumControl::getPendulumRotation() const {
    return _pointer ? _pointer->getRotation() : 0.0f;
}

// Returns false with both outputs untouched when there is no hero or no base; a base of exactly
// (0, 0) counts as none. With zero power it also returns false, but the outputs are written. The
// angle is in radians, and its side depends on whether the hero stands left of or level with the
// base: hero x 200 against base x 260 passes true.
bool PendulumControl::getPower(float& power, float& angle) {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero || _aimBase == eng::Vec2{}) return false;
    angle = aim::pendulumLaunchAngle(getPendulumRotation(), hero->getPosition().x <= _aimBase.x) *
            aim::kRadPerDeg;
    power = _charge * aim::kPowerPerCharge;
    return power != 0;
}

void PendulumControl::endPush() {
    if (_state != Charging) return;
    // Off before the event goes out, so listeners find the control closed to input.
    setEnable(false);
    if (_type == PendulumType::Blow) {
        unschedule("pendulumCharge");
        stopBlowing();
    }
    showGuide(false);
    float power = 0, angle = 0;
    if (getPower(power, angle)) {
        // Splits the launch into components: power 100 at 60 degrees gives about (50, 86.6). The
        // struct lives on the stack, so a listener that needs it after the call has to copy it.
        PowerInfo push{_aimBase, {power * std::cos(angle), power * std::sin(angle)}};
        BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &push);
        clearPushResult();
    } else {
        // No power means no launch; this also lifts the Off set above.
        restartPendulum();
    }
}

float PendulumControl::getScaleByDistance(const eng::Vec2& v) const {
    return aim::pullScale(v, _aimBase - heroPosition(), _minDistance, _calcDelta);
}

float PendulumControl::getRotationByVec(const eng::Vec2& v) const {
    return aim::pullRotation(_range, v, _aimBase - heroPosition());
}

void PendulumControl::onPendulumTouchPosBegan(const eng::Vec2& pos) {
    if (!isEnable()) return;
    // A zero _touchStart marks a touch to ignore. With a delay of 0.6, one that begins at 0.5 on
    // the timer stays ignored through its moves and its end, even if the delay runs out meanwhile.
    _touchStart = _delayTimer < _touchDelay ? eng::Vec2{} : pos;
}

void PendulumControl::onPendulumTouchPosMoved(const eng::Vec2& pos) {
    if (!isEnable() || _type == PendulumType::Blow || _touchStart == eng::Vec2{} || !_pointer->isVisible())
        return;
    const eng::Vec2 v = pos - _touchStart;
    // v is the raw finger travel; f is the pull that aim::pullLength reads from it against the
    // direction from hero to base, and f decides here.
    const float f = aim::pullLength(v, _aimBase - heroPosition());
    if (f < static_cast<float>(_minDistance)) {
        // Pulling back under the minimum empties the charge but keeps the state Charging, so
        // pulling out again resumes without another flight sound.
        if (_state == Charging) {
            showHints(false, false);
            if (_arrowB) _arrowB->setVisible(false);
            changePendulumState(0, 0);
            showGuide(false);
        }
        return;
    }
    showGuide(true, getPendulumRotation());
    if (_state == Aiming) {
        // This move merely opens the charge; the next move, or the release, sets power and
        // rotation.
        enterPushState();
    } else if (_state == Charging) {
        showHints(false, true);
        if (_arrowB) _arrowB->setVisible(true);
        changePendulumState(getScaleByDistance(v), getRotationByVec(v));
    }
}

void PendulumControl::onPendulumTouchPosEnded(const eng::Vec2& pos) {
    if (!isEnable() || _touchStart == eng::Vec2{}) return;
    const eng::Vec2 v = pos - _touchStart;
    const float f = aim::pullLength(v, _aimBase - heroPosition());
    // A tap is judged by the raw travel, a launch by the pull. With a minimum of 30, a travel of
    // 80 whose pull is 10 is no tap, and while charging it cancels the charge and aims again.
    if (v.length() < static_cast<float>(_minDistance) && (_state == Ready || _state == Aiming)) {
        onPendulumBegan(toField(pos)); // a tap aims again from the tapped point
        return;
    }
    if (f < static_cast<float>(_minDistance)) {
        if (_state == Charging) restartPendulum();
        return;
    }
    if (_state != Charging) return;
    // The release point counts, even if no move was reported there.
    changePendulumState(getScaleByDistance(v), getRotationByVec(v));
    float power = 0, angle = 0;
    getPower(power, angle);
    showPowerCloud(_pointer->getPosition(), _pointer->getRotation(), power);
    // Hides the pointer before endPush, because endPush may restart the aim and show it again. The
    // launch still works: endPush tests the state, not isEnable, and _charge and the rotation
    // survive the hiding.
    clearPushResult();
    endPush();
}

// Sets up the pointer much like startPendulum, but sends no AimingStarted, starts no blow
// detection and swings under a timer name of its own, which endSimulate can stop by itself.
void PendulumControl::simulatePush(const eng::Vec2& pos) {
    if (!calculateAngleRange(pos)) return;
    changePendulumState(0, 0);
    if (_appear) {
        _appear->setPosition(_aimBase);
        // Read before the pointer is shown below, so the effect appears just when the pointer was
        // already up.
        _appear->setVisible(_pointer->isVisible());
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_appear.get()))
            t->play(_roleSex == cscommon::SexFemale ? "animation_nvChuXian" : "animation_nanChuXian", false);
    }
    if (_figure) _figure->setVisible(false);
    _pointer->setPosition(_aimBase);
    _pointer->setRotation(_range.centre);
    _pointer->setVisible(true);
    _state = Aiming;
    changeArmOfBoLi();
    if (_arrowA) _arrowA->setVisible(true);
    if (_arrowB) _arrowB->setVisible(true);
    _swingTime = 0;
    showHints(false, false);
    _simulating = true;
    schedule(
        [this](float dt) {
            _swingTime += dt;
            _pointer->setRotation(aim::swingRotation(_range, _swingTime));
            changeArmOfBoLi();
            updateCoverPosition();
        },
        kSwingStep, "pendulumSimulate");
}

void PendulumControl::endSimulate() {
    unschedule("pendulumSimulate");
    _simulating = false;
    clearPushResult();
}

void PendulumControl::update(float) {
    // Runs per frame because the hero's body can move while the pointer stands still.
    if (_state == Aiming || _state == Charging) updateCoverPosition();
}

void PendulumControl::onTimer(float dt) {
    _delayTimer += dt;
}

void PendulumControl::switchBelong(int team) {
    setEnable(false);
    stopPointerMotion();
    endSimulate();
    // The index picks from _clippings: 0 own side, 1 friend, 2 enemy. Another team value keeps the
    // cover chosen before.
    const int before = _curClipping;
    if (team == TeamSelf)
        _curClipping = 0;
    else if (team == TeamFriend)
        _curClipping = 1;
    else if (team == TeamEnemy)
        _curClipping = 2;
    if (before != _curClipping && _clippings[before]) _clippings[before]->setVisible(false);
}
