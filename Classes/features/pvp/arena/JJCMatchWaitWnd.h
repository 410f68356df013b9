#pragma once
// The wait for an arena match: the time waited, the players waiting and needed, and the cancel button.
// It closes back to the lobby when the challenge is agreed or refused, or the request is refused.

#include <functional>

#include "ui/WndBase.h"

namespace eng {
class Button;
class Text;
} // namespace eng

class JJCMatchWaitWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_pvp_PiPeiDengDai.csb";
    static constexpr const char* kCancelEffect = "tx_pvpQuXiaoChengNianBan.csb";
    static constexpr const char* kTimerKey = "timerCnt";
    static constexpr float kTick = 1.0f;
    static constexpr int kLongestWait = 1000;
    static constexpr int kQueueMusic = 5;
    static constexpr int kTownMusic = 6;

    static eng::Ptr<JJCMatchWaitWnd> create() { return make<JJCMatchWaitWnd>(); }
    JJCMatchWaitWnd();
    ~JJCMatchWaitWnd() override;

    void setVisible(bool visible) override;
    bool isOpened() const override { return isRunning() && isVisible(); }
    void setWaitNum(int initial, int total);
    void startTimer();
    void stopTimer();
    void setBattleType(int mode) { _mode = mode; }
    void setCancelCallback(std::function<void()> cancel) { _cancel = std::move(cancel); }
    void timerCnt(float dt);
    int elapsed() const { return _elapsed; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onWaitCount(int waiting);
    void backToLobby();
    void onBtnCancel();

    int _elapsed = 0;
    float _carry = 0;
    int _initial = 0;
    int _mode = 0;
    std::function<void()> _cancel;
    eng::Button* _cancelRooms = nullptr;
    eng::Button* _cancelArena = nullptr;
    eng::Text* _time = nullptr;
    eng::Text* _waiting = nullptr;
    eng::Text* _needed = nullptr;
};
