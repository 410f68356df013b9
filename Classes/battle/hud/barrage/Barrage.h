#pragma once
// Bullet comments of a campaign stage: comments players wrote there fly across the battle from right to
// left, each on one of 22 lanes in a random colour, fetched page by page. The player may hide them and
// write one of up to 15 characters (then wait nine seconds before the next). The window also holds the
// launch-mode switch between blowing and touch, with a one-time hint; outside chapter stages that switch
// is all it offers.
#include "ui/WndBase.h"

#include <deque>
#include <functional>
#include <vector>

namespace eng {
class Button;
class ImageView;
class Label;
class Panel;
class Text;
class TextField;
class TouchListener;
} // namespace eng

class Barrage : public WndBase {
public:
    // A part of the battle's HUD, shown in place: open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    static constexpr int kLanes = 22;
    static constexpr int kRecentLaneLimit = 5; // lanes drawn while this few were free sit out a refill
    static constexpr int kMaxCharacters = 15;
    static constexpr int kCooldownSeconds = 9;
    static constexpr float kNextPageDelay = 0.5f;
    static constexpr float kMinDelay = 2.0f, kMaxDelay = 8.0f; // between two fetched comments
    static constexpr int kTextReady = 10060;                   // shown on the send button after a cooldown
    static constexpr int kModeGuide = 10003;
    static constexpr int kHintZOrder = 99999999;

    // What the comments window needs of the battle around it; the HUD fills it in.
    struct Hooks {
        std::function<bool()> ownHeroAutoFights;
        std::function<void(bool paused)> pauseForInput; // one more physics step and the energy pick-up
        std::function<void(int pendulumType)> switchPendulumType;
        std::function<void(bool running)> operationGuide;
    };

    static eng::Ptr<Barrage> create();
    Barrage() : WndBase("ccsRes/ui_zhangChang_DanMu.csb", Placement::ByCreator) {}
    ~Barrage() override;

    void setHooks(Hooks hooks) { _hooks = std::move(hooks); }
    void setBattleType(int battleType) { _battleType = battleType; }
    void startAction();
    void stopAction();
    // Freeze and resume every running action of the battle (the operation guide uses them).
    void startAllMover();
    void stopAllMover();

    // (chapter x 100 + mission) x 100 + scene index of the stage being fought.
    static int stageKey();
    // The lane for the next comment; public for its rule's sake.
    int takeLane();
    // Where a label on a lane flies, on a screen of that height.
    static float laneY(int lane, float screenHeight);
    // The flight time of a label of that width: 3 (1 + w / screen width) (1 + 0.15 g), g in 0..9.
    static float flightSeconds(float labelWidth, float screenWidth, int g);

    void barrageShow();
    void barrageMove(eng::Ptr<eng::Label> label, float delay);
    void onBtnBarragePut();
    void onBtnBarrageSend();
    void onBtnBarrageVb();
    void switchLaunchMode();

    bool isInputOpen() const { return _inputOpen; }
    bool isCooling() const { return _cooling; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void openInput();
    void closeInput();
    void onKeyboardDetached();
    // The sending half of closing the input: starts the cooldown and sends when there is text.
    void sendOnClose();
    void cooldownTick(float dt);
    void showModeHint();

    Hooks _hooks;
    int _battleType = 0;
    bool _chapterStage = false;
    eng::Panel* _comments = nullptr;
    eng::Widget* _shade = nullptr;
    eng::Widget* _inputBox = nullptr;
    eng::Button* _send = nullptr;
    eng::Widget* _arrow = nullptr;
    eng::TextField* _field = nullptr;
    eng::Text* _countdown = nullptr;
    eng::Button* _modeSwitch = nullptr;
    eng::Button* _write = nullptr;
    eng::Button* _toggle = nullptr;
    eng::Ptr<eng::TouchListener> _inputListener;

    float _runningDelay = 0;
    std::string _lastSent;
    std::vector<int> _freeLanes;
    std::vector<int> _recentLanes;
    float _pageCounter = 0;
    int _seconds = 0;
    int _cooldownStart = 0;
    bool _inputOpen = false;
    bool _sendOnClose = true;
    bool _cooling = false;
    bool _pausedBattle = false; // the input paused the battle and must resume it on closing
    std::vector<eng::Ptr<eng::Node>> _pausedTargets;
};
