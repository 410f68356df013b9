/*
 * Turns a touch drag into a launch: the touched point becomes _anchor, and the drag's vector from
 * it gives power and direction. setEnable(true) makes the control Ready, startPendulum or a touch
 * that finds a contact point makes it Aiming, and a drag of at least _minDistance makes it
 * Charging. Further moves go through changePendulumState, which stores _charge and _pushRotation
 * and redraws the hero's arrow. The release reads these back through getPower, and endPush sends
 * the Push event and turns the control Off.
 */
#include "battle/launch/PendulumControl_Type1.h"

#include "battle/blow/BlowingCtrlLayer.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/elements/Hero.h"
#include "core/MyUserDefault.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/tables/BattleCfg.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/NineSlice.h"
#include "ui/UICommonInterface.h"

#include <cmath>

namespace {
constexpr const char* kCloudFile = "tx_chuiQiDeYun.csb";
constexpr const char* kFlightSound = "music/flight.ogg";
constexpr int kCloudZ = 10006;
constexpr float kShownArrowScale = 0.55f;
const eng::Vec2 kMissed{10000, 10000}; // a touch whose line misses the hero's circle
} // namespace

eng::Ptr<PendulumControl_Type1> PendulumControl_Type1::create() {
    return eng::createNode<PendulumControl_Type1>();
}

bool PendulumControl_Type1::init() {
    if (!eng::Layer::init()) return false;
    initPendulum();
    _type = settingType();
    const PendulumCfg& cfg = BattleCfg::getInstance()->pendulum;
    // The three settings are taken together or not at all: a calcDelta of zero or less keeps the
    // values the members already hold.
    if (cfg.calcDelta > 0) {
        _minDistance = cfg.minDistance;
        _calcDelta = cfg.calcDelta;
        _touchDelay = cfg.delay;
    }
    setCurPlayerSex(userInfo().sex);
    return true;
}

bool PendulumControl_Type1::initPendulum() {
    _cloud = eng::EffectLoader::load(kCloudFile);
    if (_cloud) _cloud->setVisible(false);
    return true;
}

void PendulumControl_Type1::addPendulumToBackGround() {
    BattleGroundView* ground = BattleGroundView::current();
    if (ground && _cloud && !_cloud->getParent()) ground->groundNode()->addChild(_cloud, kCloudZ);
}

void PendulumControl_Type1::removePendulumFromBackGround() {
    for (const char* file : {kCloudFile, "txDPdd.csb", "tx_wuJiangFaLiDiPan.csb"})
        eng::TimelineCache::get().remove(file);
    if (_cloud) _cloud->removeFromParent(true);
}

// Enabling goes back to Ready whatever the state was, so a charge in progress is dropped and moves
// do nothing until the control is Aiming again.
void PendulumControl_Type1::setEnable(bool on) {
    _state = on ? Ready : Off;
}

bool PendulumControl_Type1::isEnable() const {
    return _state != Off && isOwnTurn();
}

// Ignored while Charging or Off, so it can't reset a drag under way. _firstStartPos keeps the
// position of the first accepted call.
void PendulumControl_Type1::onPendulumBegan(const eng::Vec2& pos) {
    if (_state != Ready && _state != Aiming) return;
    startPendulum(pos);
    if (_firstStart) {
        _firstStartPos = pos;
        _firstStart = false;
    }
}

void PendulumControl_Type1::showPendulumIngVisible(bool on) {
    HeroRigidBody* hero = getCurPlayerRigid();
    eng::Node* arrow = hero ? hero->getAimArrow() : nullptr;
    if (!arrow) return;
    // The fixed scale is set just when the arrow goes from hidden to shown. changePendulumState
    // later sets scale 1 and its own size, which a repeated show must not undo.
    if (on && !arrow->isVisible()) arrow->setScale(kShownArrowScale);
    arrow->setVisible(on);
}

void PendulumControl_Type1::setPendulumPngVisible(bool on) {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (eng::Node* arrow = hero ? hero->getAimArrow() : nullptr) arrow->setVisible(on);
}

void PendulumControl_Type1::setArmCircleVisible(bool on) {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero) return;
    if (eng::Node* ring = hero->getAimRing()) ring->setVisible(on);
    if (eng::Node* disc = hero->getAimDisc()) disc->setVisible(on);
}

void PendulumControl_Type1::clearPushResult() {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero) return;
    setArmCircleVisible(false);
    setPendulumPngVisible(false);
}

// Turns the field point into an offset in the hero's own frame: subtract the body's position, then
// rotate by minus its angle. With the body at 90 degrees (c = 0, s = 1), a point one metre above
// it has d = (0, 1) and becomes local (1, 0), one metre along the body's own x axis.
void PendulumControl_Type1::setHeightLightPos(const eng::Vec2& point) {
    HeroRigidBody* hero = getCurPlayerRigid();
    b2Body* body = hero ? hero->getBody() : nullptr;
    if (!body) return;
    const b2Vec2 p = body->GetPosition();
    const eng::Vec2 d{point.x / kPointsPerMetre - p.x, point.y / kPointsPerMetre - p.y};
    const float s = std::sin(body->GetAngle()), c = std::cos(body->GetAngle());
    const eng::Vec2 local = eng::Vec2{c * d.x + s * d.y, -s * d.x + c * d.y} * kPointsPerMetre;
    if (eng::Node* disc = hero->getAimDisc()) disc->setPosition(local);
    if (eng::Node* arrow = hero->getAimArrow()) arrow->setPosition(local);
}

// Sets _anchor, from which drags are measured, and returns the contact point. At a turn's start
// both are the hero's centre and pos is unused; otherwise the anchor is the touch and the contact
// lies on the hero's circle. Callers must test for kMissed before using the result.
eng::Vec2 PendulumControl_Type1::getInitPushPos(const eng::Vec2& pos, bool turnStart) {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero || !hero->getBody()) return kMissed;
    const b2Vec2 bp = hero->getBody()->GetPosition();
    const eng::Vec2 centre{bp.x * kPointsPerMetre, bp.y * kPointsPerMetre};
    eng::Vec2 result = centre;
    if (turnStart) {
        setArmCircleVisible(true);
        _anchor = centre;
    } else {
        UICommonInterface::playEffect_moveJianTou();
        const eng::Vec2 touched = toField(pos);
        _anchor = touched;
        result = aim::contactPoint(touched, centre, hero->getCircleRadius() * kPointsPerMetre);
    }
    if (UserControlerManager* users = battleUsers())
        if (Controller* cur = users->getCur()) cur->csChangePowerPoint(_anchor);
    return result;
}

void PendulumControl_Type1::startPendulum(const eng::Vec2&) {
    const eng::Vec2 contact = getInitPushPos({}, true);
    if (contact == kMissed) return;
    setHeightLightPos(contact);
    _contact = contact;
    changePendulumState(0, 0);
    _state = Aiming;
    BattleNotification::getInstance()->notification(BattleNotificationType::AimingStarted);
}

void PendulumControl_Type1::restartPendulum() {
    _state = Ready;
    setPendulumPngVisible(false);
}

void PendulumControl_Type1::onPendulumTouchPosBegan(const eng::Vec2& pos) {
    if (!isEnable()) return;
    const eng::Vec2 contact = getInitPushPos(pos, false);
    if (contact == kMissed) return;
    setHeightLightPos(contact);
    _state = Aiming;
    _contact = contact;
}

void PendulumControl_Type1::onPendulumTouchPosMoved(const eng::Vec2& pos) {
    if (!isEnable() || _type == PendulumType::Blow) return;
    const eng::Vec2 v = toField(pos) - _anchor;
    // Coming back within _minDistance hides the arrow but leaves the state Charging, so dragging
    // out again doesn't repeat the sound and event of enterPushState. _dragStarted lets the cancel
    // effect play once for each time the drag goes out.
    if (v.length() < static_cast<float>(_minDistance)) {
        if (_state != Charging) return;
        setPendulumPngVisible(false);
        changePendulumState(0, 0);
        if (_dragStarted) {
            UICommonInterface::playEffect_calcelMove();
            _dragStarted = false;
        }
        return;
    }
    if (!_dragStarted && (_state == Aiming || _state == Charging)) _dragStarted = true;
    // The first move past the limit just enters Charging; the arrow gets its size and direction
    // from the next move or the release.
    if (_state == Aiming) {
        enterPushState();
        return;
    }
    if (_state == Charging) {
        changePendulumState(getScaleByDistance(v), getRotationByVec(v));
        setPendulumPngVisible(true);
    }
}

void PendulumControl_Type1::onPendulumTouchPosEnded(const eng::Vec2& pos) {
    if (!isEnable()) return;
    const eng::Vec2 field = toField(pos);
    const eng::Vec2 v = field - _anchor;
    const float length = v.length();
    if (length < static_cast<float>(_minDistance)) {
        _state = Aiming;
        setPendulumPngVisible(false);
        return;
    }
    if (length <= static_cast<float>(_minDistance) || _state != Charging) return;
    _release = field;
    // changePendulumState must run before getPower, which reads the _charge and _pushRotation it
    // stores. The release point thus counts even if no move reported it.
    const float scale = getScaleByDistance(v), rotation = getRotationByVec(v);
    changePendulumState(scale, rotation);
    float power = 0, angle = 0;
    getPower(power, angle);
    _pushPower = power;
    _pushRotation = rotation;
    showPowerCloud(_contact, rotation, power);
    endPush();
}

// Multiplying by kPowerPerCharge undoes the division in changePendulumState, so power is the
// clamped drag scale. The angle is in radians, and false means no charge.
bool PendulumControl_Type1::getPower(float& power, float& angle) {
    power = _charge * aim::kPowerPerCharge;
    angle = correctAngle(_pushRotation) * aim::kRadPerDeg;
    return power != 0;
}

float PendulumControl_Type1::getScaleByDistance(const eng::Vec2& v) const {
    return aim::dragScale(v, _minDistance, _calcDelta);
}

float PendulumControl_Type1::getRotationByVec(const eng::Vec2& v) const {
    if (!getCurPlayerRigid()) return 0;
    return aim::rotationOf(v);
}

void PendulumControl_Type1::changePendulumState(float scale, float rotation) {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero) return;
    auto* arrow = dynamic_cast<eng::NineSlice*>(hero->getAimArrow());
    // A zero scale returns before _charge and _pushRotation are written, so both keep their last
    // values.
    if (scale == 0) {
        if (arrow) arrow->setVisible(false);
        return;
    }
    scale = aim::clampScale(scale);
    _charge = scale / aim::kPowerPerCharge;
    _pushRotation = rotation;
    if (arrow) {
        _arrowBase = arrow->getOriginalSize();
        arrow->setScale(1.0f);
        arrow->setPreferredSize(aim::dragArrowSize(_arrowBase, scale));
        // The arrow turns with the hero, so his heading is taken off: a rotation of 90 on a
        // container at 30 sets the arrow to 60, which shows as 90 in the field.
        const float heading = hero->getContainer() ? hero->getContainer()->getRotation() : 0.0f;
        arrow->setRotation(rotation - heading);
    }
    BattleNotification::getInstance()->notification(BattleNotificationType::AimingStateChanged);
}

void PendulumControl_Type1::enterPushState() {
    _state = Charging;
    eng::AudioEngine::getInstance()->playEffect(kFlightSound, false, 1.0f, 0.0f, 1.0f);
    showPendulumIngVisible(true);
    BattleNotification::getInstance()->notification(BattleNotificationType::PushStateEntered);
}

void PendulumControl_Type1::endPush() {
    if (_state != Charging) return;
    // Going Off first means a second endPush during the event finds no Charging state and sends
    // nothing. The event points to the local push, which is gone once this method returns.
    setEnable(false);
    const float a = correctAngle(_pushRotation);
    PowerInfo push{_anchor, aim::pushForce(_pushPower, a)};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &push);
    clearPushResult();
}
