#pragma once
// The launch-mode chooser of a new lord: blowing into the microphone (checked first by a short test) or
// sliding a finger. A confirmed blow stores launch mode 1 and goes to the campaign; a slide, or a test
// that hears nothing, stores mode 2 and opens the launch lesson.

#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

namespace eng {
class Button;
class Timeline;
} // namespace eng
class BlowingCtrlLayer;

// The microphone test: a start button, then a signal that rises while the player blows.
class BlowCheckLayer : public eng::Layer {
public:
    static constexpr float kTick = 0.3f;
    static constexpr int kTopStep = 6;
    static constexpr int kIdleTicksAfterTutorial = 32; // about ten seconds without a blow
    static constexpr int kIdleTicksInTutorial = 4;     // a second and a half
    static constexpr float kQuietVolume = 0.15f;

    static eng::Ptr<BlowCheckLayer> create();
    ~BlowCheckLayer() override;
    bool init() override;
    void setResultListening(std::function<void(bool)> listener) { _listener = std::move(listener); }

    // The detector's events and the tick (public for the test's own drive).
    void onStartPressed();
    void onBlowingMatchBegin();
    void enterPushState();
    void endPush();
    void updateByTime();

    int signalStep() const { return _signalStep; }
    bool notDetected() const { return _notDetected; }

private:
    void startDetector();
    void enterNotDetected();
    void report(bool ok);
    void playPrompt(const char* clip);

    std::function<void(bool)> _listener;
    eng::Node* _prompt = nullptr;
    eng::Timeline* _promptTimeline = nullptr;
    eng::Button* _start = nullptr;
    eng::Node* _signal = nullptr;
    eng::Timeline* _signalTimeline = nullptr;
    BlowingCtrlLayer* _detector = nullptr;
    bool _pressed = false;
    bool _blowing = false;
    int _signalStep = 0;
    int _idleTicks = -1;
    bool _notDetected = false;
    bool _reported = false;
};

class GuidePve : public eng::Layer {
public:
    static constexpr const char* kModeKey = "pendulumType";
    static constexpr int kBlowMode = 1, kSlideMode = 2;

    static eng::Ptr<GuidePve> create();
    bool init() override;

    void onBtnChuiQi();
    void onBtnHuaDong();
    void onBtnSure();
    void onCheckResult(bool ok);

private:
    void removeChoice();
    void onCheckCQOver();
    void onCheckCQFail();

    eng::Node* _prompt = nullptr;
    std::vector<eng::Node*> _choice;
    BlowCheckLayer* _check = nullptr;
    bool _blowChosen = false, _slideChosen = false, _resultTaken = false, _confirmed = false;
};
