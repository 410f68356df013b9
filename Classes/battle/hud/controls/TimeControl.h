#pragma once
// The battle's clocks: seconds elapsed, the seconds left in the current round (ticking over the last
// three, passing the turn on when they run out) and, in round-limited battles, the rounds left.
//
// Event 36912 pauses and resumes the clocks. "Started" (by the HUD) and "paused" (by the event) are kept
// apart: a pause that arrives before the start still counts, and the clocks run only while started and
// not paused.
#include "battle/core/BattleDefs.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "ui/WndBase.h"

#include <map>

namespace eng {
class Armature;
class Text;
class Timeline;
} // namespace eng

class TimeControl : public WndBase {
public:
    // A part of the battle's HUD, shown in place: open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    static constexpr int kCountdownArmatures = 5;
    static constexpr const char* kTickSound = "music/jiShi.ogg";
    static constexpr float kVibrateSeconds = 0.1f;
    static constexpr int kNetworkTickEvery = 10; // seconds, in arena battles

    static eng::Ptr<TimeControl> create();
    TimeControl() : WndBase("ccsRes/ui_zhanChang_ShiJianTiao.csb", Placement::ByCreator) {}
    ~TimeControl() override;

    void setBattleType(BattleType type);
    void startAction();
    void stopAction();
    void setTotalTime(int seconds) { _total = seconds; }
    void setRoundLeftTime(int seconds);
    // At each round's start in PvE: the round clock from the scene's time per round.
    void restartRoundClock();
    int getRoundLeftTime() const { return _roundLeft; }
    int getElapsed() const { return _elapsed; }
    int getRoundsLeft() const { return _roundsLeft; }
    bool isStarted() const { return _started; }
    bool isRunning() const { return _started && !_paused; }
    bool isRoundLimited() const { return _roundLimit; }

    // One second of the clocks (the time step is taken in whole seconds).
    void tick(float dt);
    void updateRoundLeftTime();
    void showRoundLeftTimeAnm(int n);
    void onRoundBegin(int uid);
    // "mm:ss" of the time left; at 0 in PvE the battle ends. Nothing in the game calls it.
    void updateTotalLeftTime();

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    bool registeFunc();
    void syncTicking();

    BattleType _type = BattleType::Pve;
    bool _started = false;
    bool _paused = false;
    int _total = 0;
    int _elapsed = 0;
    int _roundLeft = -1;
    int _totalRounds = -1;
    int _roundsLeft = -1;
    bool _roundLimit = false;
    bool _switched = false; // the turn passed on for this round's run-out
    eng::Widget* _panel = nullptr;
    eng::Text* _label = nullptr;
    std::map<int, eng::Ptr<eng::Armature>> _countdowns;
    eng::Armature* _shown = nullptr;
    eng::Ptr<eng::Node> _roundNode;
    eng::Timeline* _roundTimeline = nullptr;
};
