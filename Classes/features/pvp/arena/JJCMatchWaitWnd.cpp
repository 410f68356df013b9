/*
 * Shows the wait and ends it either by an event or by the cancel button. JJCMatchWnd sets the
 * counts, shows the window and starts the timer; from then on the tick redraws the time and pushed
 * counts redraw the players waiting. The mode picks the cancel button in init and the type under
 * which the window is reported to UIShowMgr. An event brings back the lobby from here, while
 * cancelling leaves that to the callback.
 */
#include "features/pvp/arena/JJCMatchWaitWnd.h"

#include <fmt/format.h>

#include "battle/stats/PvpBattleStatistics.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/pvp/arena/JJCMatchWnd.h"
#include "features/pvp/arena/JJCScene.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {
constexpr const char* kBlank = "xxxxx.png";
constexpr int kTipTooLong = 2;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

UIShowType showTypeOf(int mode) {
    if (mode == JJCScene::Arena) return UIShowType::JJCMatchWaitArena;
    if (mode == JJCScene::RankedRooms) return UIShowType::JJCMatchWait;
    // Any other mode has no type, and setVisible then skips the registration.
    return UIShowType::None;
}
} // namespace

JJCMatchWaitWnd::JJCMatchWaitWnd() : WndBase(kLayout, Placement::ByCreator) {
    _mode = PvpBattleStatistics::getInstance()->pvpMode;
}

JJCMatchWaitWnd::~JJCMatchWaitWnd() {
    // The tick's lambda holds `this`, so it must not outlive the window.
    eng::Director::get().getScheduler().unschedule(this, kTimerKey);
}

bool JJCMatchWaitWnd::init() {
    _mode = PvpBattleStatistics::getInstance()->pvpMode;
    _cancelRooms = find<eng::Button>("Button_3");
    _cancelArena = find<eng::Button>("Button_10");
    listen(_cancelRooms);
    listen(_cancelArena);
    listen(find<eng::Widget>("0"));
    _time = find<eng::Text>("Label_7");
    _waiting = find<eng::Text>("Text_8");
    _needed = find<eng::Text>("Text_9");
    // The challenge's steps come on the parameter channel, as the waiting count does.
    listenToParam(DataChange::PvpChallengeAgreed, [this](void*) { backToLobby(); });
    listenToParam(DataChange::PvpChallengeRefused, [this](void*) { backToLobby(); });
    listenTo(WaitingFor::kCommonFailure, [this] { backToLobby(); });
    listenToParam(DataChange::PvpWaitingCount, [this](void* data) {
        // The payload has to point to an int; a notice without one changes nothing.
        if (data) onWaitCount(*static_cast<const int*>(data));
    });
    _time->setString("0:00");
    _waiting->setString("0");
    _needed->setString("0");
    const bool arena = _mode == JJCScene::Arena;
    _cancelRooms->setVisible(!arena);
    _cancelArena->setVisible(arena);
    eng::Button* shown = arena ? _cancelArena : _cancelRooms;
    shown->loadTextures(kBlank, kBlank, "");
    if (eng::Ptr<eng::Node> effect = UIAnimationMgr::getInstance()->load(kCancelEffect, true, true, {})) {
        const eng::Size size = shown->getContentSize();
        // A position inside the button, as shares of its size: on a button 200 wide, x is 110 for
        // the arena and 90 for the rooms.
        effect->setPosition(size.width * (arena ? 0.55f : 0.45f), size.height * (arena ? 0.41f : 0.38f));
        shown->addChild(effect);
    }
    setUIShowType(showTypeOf(_mode));
    UICommonInterface::playMusic(kQueueMusic);
    return true;
}

void JJCMatchWaitWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    // Worked out anew at each call, so the mode must stay the same between showing and hiding, or
    // the removal names another type than was registered.
    const UIShowType type = showTypeOf(_mode);
    if (type == UIShowType::None) return;
    if (visible)
        UIShowMgr::getInstance()->setCurUIType(type, this, true);
    else
        UIShowMgr::getInstance()->removeUIType(type, this, false);
}

void JJCMatchWaitWnd::setWaitNum(int initial, int total) {
    // Kept as the base that onWaitCount adds to: with 1 here, a pushed count of 1 shows 2.
    _initial = initial;
    _waiting->setString(fmt::format("{}", initial));
    _needed->setString(fmt::format("{}", total));
}

void JJCMatchWaitWnd::onWaitCount(int waiting) {
    _waiting->setString(fmt::format("{}", waiting + _initial));
}

void JJCMatchWaitWnd::startTimer() {
    _elapsed = 0;
    _time->setString(fmt::format("{}:{:02}", 0, 0));
    _time->setVisible(true);
    // A second start replaces the running tick instead of adding another, and the count begins
    // again from zero.
    eng::Director::get().getScheduler().unschedule(this, kTimerKey);
    eng::Director::get().getScheduler().schedule([this](float dt) { timerCnt(dt); }, this, kTick, kTimerKey);
}

void JJCMatchWaitWnd::timerCnt(float dt) {
    _elapsed = static_cast<int>(static_cast<float>(_elapsed) + dt);
    _time->setString(fmt::format("{}:{:02}", (_elapsed / kSecondsPerMinute) % kMinutesPerHour,
                                 _elapsed % kSecondsPerMinute));
    // The limit ends only the clock, after the tip; the window stays open and its cancel button
    // still works.
    if (_elapsed > kLongestWait) {
        MessageBoxKv::show(kTipTooLong);
        stopTimer();
    }
}

void JJCMatchWaitWnd::stopTimer() {
    _elapsed = 0;
    _time->setVisible(false);
    eng::Director::get().getScheduler().unschedule(this, kTimerKey);
}

void JJCMatchWaitWnd::backToLobby() {
    // The events are heard from init on, also while the window is hidden, and must not then push
    // the scene back to the lobby state.
    if (!isVisible()) return;
    stopTimer();
    setVisible(false);
    if (auto* scene = dynamic_cast<JJCScene*>(getParent())) {
        if (JJCMatchWnd* lobby = scene->getJJCMatchWnd()) lobby->setVisible(true);
        scene->setState(JJCScene::Lobby);
    }
}

void JJCMatchWaitWnd::onBtnCancel() {
    _cancelRooms->setTouchEnabled(false);
    if (_cancel) _cancel();
    UICommonInterface::playMusic(kTownMusic);
    UIAnimationMgr::getInstance()->remove("tx_pvpQuXiao.csb");
    _cancelRooms->setTouchEnabled(true);
}

void JJCMatchWaitWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _cancelRooms) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void JJCMatchWaitWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _cancelRooms || widget == _cancelArena) onBtnCancel();
}
