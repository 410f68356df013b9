/*
 * Shows a battle's wind on the HUD and can push heroes with it. A wind event goes through
 * onWindChange to setWindEffect, which stores the vector in _wind, and updateWindInfo stops and
 * restarts the fan and the armature so that they take on its strength and direction. The frame
 * step stops both while the player's own hero ignores the wind and resumes them from the stored
 * vector. It also zeroes _windTimer while all players stand still, and onApplyForceToBody needs
 * that reset to push again once the timer has run out.
 */
#include "battle/hud/controls/WindControl.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleNotification.h"
#include "battle/elements/RigidBody.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <box2d/box2d.h>

#include <cmath>
#include <random>

namespace {
constexpr float kFanScale = 0.8f;
constexpr float kFanStep = 100; // degrees a turn of the spin action
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kPushGain = 20 * 0.03125f;
constexpr float kStill = 1e-6f;

// A component brought toward zero by an amount, never past it.
float towardZero(float v, float by) {
    if (std::fabs(v) <= by) return 0;
    return v > 0 ? v - by : v + by;
}

} // namespace

eng::Ptr<WindControl> WindControl::create() {
    return eng::createNode<WindControl>();
}

WindControl::~WindControl() {
    // The bus holds a callback that captures this, so it is dropped first. The two pointers are
    // tested because init can fail before they are set.
    unregisteFunc();
    unscheduleUpdate();
    if (_fan) _fan->stopAllActions();
    if (_armature) _armature->getAnimation()->stop();
}

bool WindControl::init() {
    if (!eng::Node::init()) return false;
    const std::string file = std::string(kArmature) + ".csb";
    auto& data = eng::ArmatureDataManager::get();
    data.addArmatureFileInfo(file);
    _fan = eng::Sprite::create(kFanPicture);
    _armature = eng::Armature::create(kArmature);
    data.removeArmatureFileInfo(file);
    if (!_fan || !_armature) return false;
    _fan->setAnchorPoint({0.5f, 0.5f});
    addChild(_fan);
    _armature->setAnchorPoint({0, 0.5f});
    _armature->getAnimation()->playWithIndex(0, -1, -1);
    _fan->setScale(kFanScale);
    const eng::Size win = eng::Director::get().getWinSize();
    const float w = _armature->getContentSize().width;
    _fan->setPosition({win.width - w, win.height - w});
    _armature->setPosition(_fan->getPosition());
    addChild(_armature);
    setVisible(false);
    scheduleUpdate();
    return BattleNotification::getInstance()->registeEvent(
        BattleEventType::Wind, this,
        [this](void*, void*, void* wind) { onWindChange(static_cast<const eng::Vec2*>(wind)); });
}

void WindControl::unregisteFunc() {
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

void WindControl::onWindChange(const eng::Vec2* wind) {
    setWindEffect(wind ? *wind : getRandomWindEffect());
}

void WindControl::setWindEffect(const eng::Vec2& wind) {
    _wind = wind;
    _blown = true;
    updateWindInfo();
}

bool WindControl::shownWind(float& direction, float& strength) const {
    if (!_blown || !isVisible() || !_armature) return false;
    // The animation blows to its right, turned clockwise by its rotation.
    direction = std::fmod(_armature->getRotation() + 90 + 360, 360.0f);
    // Dividing by the speed for a wind of length 1, which is 1.5, undoes armatureSpeed: a speed of
    // 0.75 gives back a strength of 0.5.
    strength = _armature->getAnimation()->getSpeedScale() / armatureSpeed({0, 1});
    return true;
}

eng::Vec2 WindControl::getRandomWindEffect() {
    std::random_device device;
    std::mt19937 first(device()), second(device());
    const float strength = std::uniform_real_distribution<float>(0, 3)(first) * 0.5f;
    const float angle = std::uniform_real_distribution<float>(0, 360)(second);
    // The strength lies between 0 and 1.5, the bound in kMaxStrength. The vector starts along +y
    // and is turned by the drawn angle; the call also replaces the stored wind, without restarting
    // the animations.
    _wind = eng::Vec2(0, strength).rotated(-angle * kRadiansPerDegree);
    return _wind;
}

float WindControl::armatureRotation(const eng::Vec2& wind) {
    if (wind.length() == 0) return -90;
    const float a = wind.signedAngle({0, 1});
    // A negative angle is brought into a full turn before the quarter turn comes off: -90 degrees
    // becomes 270 and gives a rotation of 180, while +90 gives 0.
    const float degrees = a >= 0 ? a * kDegreesPerRadian : 360 - std::fabs(a) * kDegreesPerRadian;
    return degrees - 90;
}

bool WindControl::ownHeroIgnoresWind() const {
    UserControlerManager* manager = battleUsers();
    auto* self = manager ? dynamic_cast<UserController*>(manager->getSelf()) : nullptr;
    return self && self->ignore_wind;
}

void WindControl::updateWindInfo() {
    if (ownHeroIgnoresWind()) return;
    // startSpriteAct returns at once while _animating is set, so stopping first is what lets a new
    // wind take effect.
    stopSpriteAct();
    startSpriteAct();
}

void WindControl::startSpriteAct() {
    if (_animating) return;
    _animating = true;
    const float strength = _wind.length() * 1.5f;
    // A step of 100 degrees lasts 1 / strength seconds: a wind of length 1 gives 1.5, so about
    // 0.67 s a step and 150 degrees a second. Without wind the fan stays still and the division by
    // zero is avoided.
    if (strength > 0) _fan->runAction(eng::Forever::create(eng::RotateBy::create(1.0f / strength, kFanStep)));
    _armature->getAnimation()->playWithIndex(0, -1, -1);
    _armature->getAnimation()->setSpeedScale(armatureSpeed(_wind));
    _armature->setRotation(armatureRotation(_wind));
}

void WindControl::stopSpriteAct() {
    if (!_animating) return;
    _animating = false;
    _fan->stopAllActions();
    _armature->getAnimation()->stop();
}

void WindControl::update(float) {
    if (ownHeroIgnoresWind())
        stopSpriteAct();
    else
        startSpriteAct(); // nothing while running already
    if (UserControlerManager* manager = battleUsers(); manager && manager->isAllPlayerStopMove())
        _windTimer = 0;
}

eng::Vec2 WindControl::windForce(const eng::Vec2& wind, float mass, float damping, float timer) {
    // Damping is a factor, so a body without linear damping gets no push.
    eng::Vec2 force = wind * (mass * damping * kPushGain);
    if (timer >= kPushFadeFrom) {
        // The fade grows from 0 at 0.8 s to 1 at 1.0 s; at 0.9 s a wind along x keeps half its
        // push.
        const float fade = (timer - kPushFadeFrom) / (kPushSeconds - kPushFadeFrom);
        force.x = towardZero(force.x, force.length() * fade);
        force.y = towardZero(force.y, force.length() * fade);
    }
    return force;
}

void WindControl::onApplyForceToBody(float dt) {
    UserControlerManager* manager = battleUsers();
    if (!manager || manager->isAllPlayerStopMove() || _windTimer >= kPushSeconds) return;
    for (Controller* controller : manager->getControlers()) {
        auto* hero = dynamic_cast<UserController*>(controller);
        if (!hero || hero->ignore_wind || !hero->getRigidCtrl()) continue;
        RigidBody* rigid = hero->getRigidCtrl()->getRigid();
        b2Body* body = rigid ? rigid->getBody() : nullptr;
        if (!body) continue;
        const b2Vec2 v = body->GetLinearVelocity();
        // A body at rest is passed over, since the force below would wake it and the wind would
        // set standing heroes moving.
        if (std::fabs(v.x) <= kStill && std::fabs(v.y) <= kStill) continue;
        const eng::Vec2 force = windForce(_wind, body->GetMass(), body->GetLinearDamping(), _windTimer);
        if (body->GetType() == b2_dynamicBody) body->ApplyForceToCenter({force.x, force.y}, true);
        _windTimer += dt;
    }
}
