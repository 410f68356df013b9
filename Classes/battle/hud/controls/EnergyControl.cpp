/*
 * Prepares a set of random falls for a single sun button, plays one of them on request, and turns
 * a tap on the sun into energy for the own hero. init builds the button and fills _falls, _starts
 * and _targets, which share one index; updateState draws an index and runs that path. A tap ends
 * in onSunCaught, which swaps the fall for a flight to the energy bar and calls increaseSelfAnger
 * on arrival. increaseSelfAnger does not touch the sun, so it also works alone as the grant for a
 * round.
 */
#include "battle/hud/controls/EnergyControl.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "ui/GameTools.h"

#include <random>

namespace {
constexpr const char* kSunPicture = "tempTaiYang.png";
constexpr const char* kSunEffect = "tx_taiYangZhuan.csb";
constexpr float kSunBox = 180;
constexpr eng::Vec2 kEnergyBar{638, 160};
constexpr float kBlinkSeconds = 0.2f;
constexpr int kBlinkLow = 150;
constexpr float kShownSeconds = 2.0f;

} // namespace

eng::Ptr<EnergyControl> EnergyControl::create() {
    return eng::createNode<EnergyControl>();
}

// The flight of a caught sun ends in a callback that holds this, so the actions are stopped here
// before the object goes. _sun is null when init failed early.
EnergyControl::~EnergyControl() {
    if (_sun) {
        _sun->setVisible(false);
        _sun->stopAllActions();
    }
}

bool EnergyControl::init() {
    if (!eng::Layer::init()) return false;
    _window = eng::Director::get().getWinSize();
    _rest = {0.5f * _window.width, _window.height};
    _sun = eng::Button::create(kSunPicture, "", "");
    if (!_sun) return false;
    // The size is measured while the real picture is still loaded, because it is swapped for an
    // empty one below. _enlarged keeps the result for the range of the landing places and for the
    // parking place after a catch.
    const eng::Size natural = _sun->getContentSize();
    _enlarged = {natural.width * kSunScale, natural.height * kSunScale};
    _sun->setContentSize(_enlarged);
    _sun->setAnchorPoint({0.5f, 1.0f});
    _sun->setPosition(_rest);
    _sun->addTouchEventListener([this](eng::Ref*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::Ended) onSunCaught();
    });
    _sun->setVisible(false);
    addChild(_sun);
    // The button shows nothing itself: the turning sun is the animation on it.
    _sun->loadTextureNormal(GameTools::kEmptyPicture);
    _sun->loadTexturePressed(GameTools::kEmptyPicture);
    // Set again after the textures are swapped, so the button is 180 by 180 whatever the empty
    // picture measures. createSunshineAction reads this height, so the paths must be built after
    // this line.
    _sun->setContentSize({kSunBox, kSunBox});
    if (eng::Ptr<eng::Node> visible = eng::EffectLoader::load(kSunEffect)) {
        visible->setPosition({kSunBox / 2, kSunBox / 2});
        _sun->addChild(visible);
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(visible.get())) t->gotoFrameAndPlay(0, true);
    }
    std::random_device device;
    std::mt19937 twister(device());
    // The anchor is the middle of the top edge. A picture 100 wide is enlarged to 180, so x stays
    // at least 90 from either side, and the lower bound of y leaves 100 points free below the sun.
    std::uniform_real_distribution<float> xs(_enlarged.width / 2, _window.width - _enlarged.width / 2);
    std::uniform_real_distribution<float> ys(_enlarged.height + 100, 0.75f * _window.height);
    for (int i = 0; i < kPaths; ++i) {
        const float x = xs(twister);
        const float y = ys(twister);
        createSunshineAction({x, y});
    }
    return true;
}

// The start lies one sun height above the window, so with the top anchor the sun begins just out
// of view. The fall time grows with the visible drop: a target at half height takes 0.5 * 2.8 =
// 1.4 seconds. The curve is relative and ends at {s, 0}, so the sun comes to rest 60 points beside
// the target at the same height.
void EnergyControl::createSunshineAction(const eng::Vec2& target) {
    const eng::Vec2 start{target.x, _window.height + _sun->getContentSize().height};
    const float s = hopFor(target.x, _window.width);
    auto fall = eng::Sequence::create(
        {eng::MoveTo::create((_window.height - target.y) / _window.height * kFallSeconds, target),
         eng::BezierBy::create(0.5f, {0, kHop}, {s, kHop}, {s, 0})});
    _falls.push_back(fall);
    _starts.push_back(start);
    _targets.push_back(target);
}

void EnergyControl::setBattleType(BattleType type) {
    _type = type;
    _interval = type == BattleType::Pve ? kPveInterval : kOtherInterval;
}

void EnergyControl::startAction() {
    // Turning energy off only blocks a start; a control already started keeps its state.
    if (_started || !_enabled) return;
    _started = true;
    scheduleUpdate();
}

void EnergyControl::stopAction() {
    if (!_started) return;
    _started = false;
    _sun->setVisible(false);
}

void EnergyControl::updateState(float dt) {
    // The step is cut to whole seconds, so a dt below 1 adds nothing. With steps of 1 and an
    // interval of 6, suns come at counts 6, 12 and 18.
    _counter += static_cast<int>(dt);
    if (_counter % _interval != 0 || _falls.empty()) return;
    _sun->setVisible(true);
    std::random_device device;
    std::mt19937 twister(device());
    std::uniform_int_distribution<std::size_t> pick(0, _falls.size() - 1);
    const std::size_t n = pick(twister);
    _sun->setPosition(_starts[n]);
    auto blink = eng::Sequence::create(
        {eng::FadeTo::create(kBlinkSeconds, kBlinkLow), eng::FadeTo::create(kBlinkSeconds, 255)});
    // Three blinks take 3 * 0.4 = 1.2 seconds, but the delay beside them holds the step for 2,
    // which is the time left for a tap after landing.
    _sun->runAction(eng::Sequence::create(
        {_falls[n], eng::Parallel::create({eng::Repeat::create(blink, 3), eng::Delay::create(kShownSeconds)}),
         eng::Hide::create(), eng::Place::create(_rest)}));
}

void EnergyControl::onSunCaught() {
    // Drops the rest of the fall, whose closing hide and move to _rest would otherwise cut into
    // the flight.
    _sun->stopAllActions();
    eng::AudioEngine::getInstance()->playEffect(kCatchSound, false, 1.0f, 0.0f, 1.0f);
    // The time follows from the distance, so the speed is the same from anywhere: 1000 points take
    // half a second.
    const float seconds = _sun->getPosition().distance(kEnergyBar) / kFlySpeed;
    const eng::Vec2 away{-_enlarged.width / 2, _window.height / 2};
    _sun->runAction(eng::Sequence::create({eng::easeIn(eng::MoveTo::create(seconds, kEnergyBar), 2),
                                           eng::Hide::create(), eng::Place::create(away),
                                           eng::Call::create([this] { increaseSelfAnger(); })}));
}

void EnergyControl::increaseSelfAnger() {
    UserControlerManager* manager = battleUsers();
    Controller* self = manager ? manager->getSelf() : nullptr;
    if (!self) return;
    const float gain = self->readReal(AttrAngerDeltaEnergy);
    self->setAttribute(AttrAngerAdd, common::Value::ofReal(gain));
    // Read after AttrAngerAdd is written, so the pair carries the values as they stand after the
    // grant. It lives on the stack: a listener must copy what it wants to keep.
    std::pair<int, int> record{static_cast<int>(self->readReal(AttrAnger)),
                               static_cast<int>(self->readReal(AttrAngerMax))};
    BattleNotification::getInstance()->notification(BattleNotificationType::AngerChanged, self->getHCtrl(),
                                                    &record);
}
