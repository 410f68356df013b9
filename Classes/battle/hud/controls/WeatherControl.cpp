/*
 * Keeps the looks of the sixteen weathers in a table, plays the animation of the selected one
 * across the screen, and runs a small dialog that closes itself. Selecting and showing are
 * separate steps: onUpdateWeather copies a row of the table into the members, and weatherTextOut
 * then looks up the armature by the copied name. init loads the armatures in advance and keeps
 * them in _armatures, so one can be shown again and again. The dialog works independently, from
 * the button's tap through toggleDialog to the timer in tickDialog.
 */
#include "battle/hud/controls/WeatherControl.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"

#include <array>
#include <random>

namespace {
using cscommon::WeatherType;

// By weather id, 1 to 16.
const std::array<WeatherControl::Look, WeatherControl::kWeatherCount>& looks() {
    // The place in the table is the weather id less one, so rows must not be reordered. Each row
    // gives the text key, armature, foreground colour, hue, saturation, lightness and ground
    // clipping, in the order of Look. A row too few would still compile and leave an empty look at
    // the end. The table is static, so the pointers lookOf hands out stay valid.
    static const std::array<WeatherControl::Look, WeatherControl::kWeatherCount> table{{
        {"tq_QingTian", "txZqingTian", {1, 1, 1, 1}, 0, 0, 0, false},
        {"tq_WuYu", "txwuYu", {0.85f, 0.88f, 0.92f, 1}, 0, -0.2f, -0.05f, false},
        {"tq_BingBao", "txbingBao", {0.8f, 0.86f, 0.95f, 1}, 0.05f, -0.3f, 0, false},
        {"tq_NongWu", "txnongWu", {0.9f, 0.9f, 0.9f, 1}, 0, -0.4f, 0.1f, false},
        {"tq_Xue", "txxue", {0.92f, 0.95f, 1, 1}, 0.05f, -0.5f, 0.15f, false},
        {"tq_TaiYangYu", "txtaiYangYu", {1, 0.96f, 0.85f, 1}, 0, 0.1f, 0.05f, false},
        {"tq_TaiFeng", "txtaiFeng", {0.8f, 0.82f, 0.85f, 1}, 0, -0.25f, -0.1f, false},
        {"tq_KuaiQing", "txkuaiQing", {1, 0.98f, 0.9f, 1}, 0, 0.05f, 0.05f, false},
        {"tq_LieRi", "txlieRi", {1, 0.9f, 0.75f, 1}, -0.03f, 0.2f, 0.1f, false},
        {"tq_BaoYu", "txbaoYu", {0.75f, 0.8f, 0.88f, 1}, 0, -0.3f, -0.15f, false},
        {"tq_FengXue", "txfengXue", {0.88f, 0.92f, 1, 1}, 0.05f, -0.45f, 0.1f, false},
        {"tq_KuangFeng", "txkuangFeng", {0.88f, 0.86f, 0.8f, 1}, 0, -0.15f, -0.05f, false},
        {"tq_YinTian", "txyin", {0.82f, 0.82f, 0.85f, 1}, 0, -0.3f, -0.1f, false},
        {"tq_ShaChenBao", "txshaChenBao", {0.95f, 0.85f, 0.65f, 1}, -0.05f, 0.1f, -0.05f, false},
        {"tq_ShuangDong", "txshuangDong", {0.85f, 0.92f, 1, 1}, 0.08f, -0.35f, 0.05f, false},
        {"tq_HeiYe", "txheiYe", {0.45f, 0.48f, 0.6f, 1}, 0.1f, -0.3f, -0.4f, true},
    }};
    return table;
}

constexpr eng::Vec2 kInfoAnchor{1.0f, 0.5f};
constexpr float kInfoX = 0.25f, kInfoY = 0.94f;
constexpr float kDialogLeftOfCentre = 250, kDialogY = 0.8f;
constexpr float kTextX = -130, kTextY = -10; // inside the dialog, from its quarter width and half height
constexpr float kUpsideDown = 180;
} // namespace

const WeatherControl::Look* WeatherControl::lookOf(WeatherType type) {
    const int id = static_cast<int>(type);
    // The range is tested before the index is formed: id 4 gives row 3, while 0 or 17 gives null.
    return id >= 1 && id <= kWeatherCount ? &looks()[static_cast<size_t>(id - 1)] : nullptr;
}

eng::Ptr<WeatherControl> WeatherControl::create(WeatherType type) {
    return eng::createNode<WeatherControl>(type);
}

bool WeatherControl::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size win = eng::Director::get().getWinSize();
    _info = eng::Button::create(kInfoButton);
    _dialog = eng::Sprite::create(kDialog);
    // Button and dialog are required, but the words below are optional: without their picture the
    // dialog is shown blank.
    if (!_info || !_dialog) return false;
    _info->setAnchorPoint(kInfoAnchor);
    _info->setPosition({win.width * kInfoX, win.height * kInfoY});
    // The listener holds the control weakly, so a tap that arrives after the control has gone does
    // nothing.
    eng::WeakPtr<WeatherControl> self(this);
    _info->addTouchEventListener([self](eng::Ref*, eng::TouchEventType type) {
        if (WeatherControl* weather = self.get(); weather && type == eng::TouchEventType::Ended)
            weather->toggleDialog();
    });
    addChild(_info);
    // The dialog hangs from the button: drawn upside down and turned, with its words turned back.
    _dialog->setAnchorPoint(kInfoAnchor);
    // The anchor is the middle of the right edge, and half a turn about it swings the dialog over
    // to the other side. This point is therefore the left edge on screen.
    _dialog->setPosition({win.width / 2 - kDialogLeftOfCentre, win.height * kDialogY});
    _dialog->setRotation(kUpsideDown);
    if (auto words = eng::Sprite::create(kDialogText)) {
        const eng::Size size = _dialog->getContentSize();
        // Measured in the dialog's own unturned space, so on screen both directions are reversed.
        // In a dialog 800 wide x is 200 - 130 = 70, which the player sees 730 from the left edge,
        // and the negative y offset moves the words up.
        words->setPosition({size.width / 4 + kTextX, size.height / 2 + kTextY});
        words->setRotation(kUpsideDown);
        _dialog->addChild(words);
    }
    _dialog->setVisible(false);
    addChild(_dialog);

    // Remembered apart from _type, because onUpdateWeather overwrites _type with the drawn
    // weather. Without the flag, getRandomWeather would stop drawing after the first selection.
    _random = _type == WeatherType::Random;
    auto& data = eng::ArmatureDataManager::get();
    for (const Look& look : looks()) {
        const std::string file = look.armature + ".csb";
        data.addArmatureFileInfo(file);
        // An armature that cannot be created is left out of the map, and weatherTextOut later
        // returns without showing anything for that weather.
        if (eng::Ptr<eng::Armature> armature = eng::Armature::create(look.armature))
            _armatures[look.armature] = armature;
        data.removeArmatureFileInfo(file);
    }
    // The whole layer starts hidden, button included. weatherTextOut does not show it, so the
    // owner has to make it visible.
    setVisible(false);
    return true;
}

void WeatherControl::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
}

void WeatherControl::onExit() {
    unscheduleUpdate();
    eng::Layer::onExit();
}

// A draw is returned but not stored, so two calls can differ. The caller has to keep the result
// and pass it to onUpdateWeather for it to take effect.
WeatherType WeatherControl::getRandomWeather() const {
    if (!_random) return _type;
    std::random_device device;
    std::mt19937 draw(device());
    return static_cast<WeatherType>(std::uniform_int_distribution<int>(1, kWeatherCount)(draw));
}

void WeatherControl::onUpdateWeather(WeatherType type) {
    const Look* look = lookOf(type);
    // An unknown type leaves the former weather selected, including _type and the armature name.
    if (!look) return;
    _type = type;
    _armatureName = look->armature;
    _foreground = look->foreground;
    _hue = look->hue;
    _saturation = look->saturation;
    _lightness = look->lightness;
    _clipGround = look->clipGround;
}

void WeatherControl::weatherTextOut() {
    auto it = _armatures.find(_armatureName);
    // Also the way out when no weather has been selected yet, since _armatureName is then empty.
    if (it == _armatures.end()) return;
    eng::Armature* armature = it->second.get();
    const eng::Size win = eng::Director::get().getWinSize();
    // The same armature may still be drifting from an earlier call. Its old actions and parent
    // must go first, or the old sequence would run on beside the new one and addChild would get a
    // node that already has a parent.
    armature->stopAllActions();
    armature->removeFromParent();
    armature->setAnchorPoint({0.5f, 0.5f});
    // Just outside the left edge: an armature 400 wide starts at x = -200. It takes 1.5 seconds to
    // reach the middle while fading in, then 1.5 to fade out.
    armature->setPosition({-armature->getContentSize().width / 2, win.height / 2});
    armature->setOpacity(0);
    armature->getAnimation()->playWithIndex(0);
    addChild(it->second);
    // The map keeps the armature for the next time.
    armature->runAction(eng::Sequence::create(
        {eng::Parallel::create({eng::MoveTo::create(kDriftSeconds, {win.width / 2, win.height / 2}),
                                eng::FadeTo::create(kDriftSeconds, 255)}),
         eng::FadeTo::create(kDriftSeconds, 0), eng::RemoveSelf::create(false)}));
}

void WeatherControl::toggleDialog() {
    const bool show = !_dialog->isVisible();
    _dialog->setVisible(show);
    // Each opening starts from zero and so gets its full five seconds, even if the last one was
    // closed early by a tap.
    _dialogShown = 0;
    if (show)
        schedule([this](float dt) { tickDialog(dt); }, kDialogTick, "weatherDialog");
    else
        unschedule("weatherDialog");
}

void WeatherControl::tickDialog(float dt) {
    _dialogShown += dt;
    // Time is added up from the real steps, so the dialog closes on the first tick at or past 5
    // seconds, about the fiftieth at 0.1 each. The timer then removes itself, as it does when a
    // tap closes the dialog.
    if (_dialogShown < kDialogSeconds) return;
    _dialog->setVisible(false);
    unschedule("weatherDialog");
}
