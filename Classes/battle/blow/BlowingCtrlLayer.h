#pragma once
// Blowing into the microphone as input: an invisible layer whose worker thread polls the recorder,
// runs the blow analysis (BlowDetector) and leaves its verdicts for the main thread. Each frame the
// layer hands the verdicts that arrived to its owner's three callbacks, in order, each once.
//
// Owners (the pendulum launch control, the tutorial's microphone check) each make their own layer, ask
// isHasPerMission, set the callbacks and call startBlowing when they want detection.
//
// The running flag is process-wide: every worker loops while it is set, and destroying any layer clears
// it, which ends the other layers' workers too.
#include "battle/blow/BlowDetector.h"
#include "battle/blow/BlowingMatchType.h"
#include "engine/scene/Scene.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class BlowingCtrlLayer;

// What the worker is handed: the layer it reads through until it leaves its loop.
struct BlowingIndicator {
    BlowingCtrlLayer* layer = nullptr;
};

class BlowingCtrlLayer : public eng::Layer {
public:
    // Passes sleep this long after an analysis, and this long when there was nothing to analyse.
    static constexpr int kSleepAfterPassMs = 46;
    static constexpr int kSleepIdleMs = 10;

    static eng::Ptr<BlowingCtrlLayer> create();
    ~BlowingCtrlLayer() override;

    static void setRuningState(bool running);
    static bool isRuning();
    // Whether the microphone may be used (logged).
    static bool isHasPerMission();

    // Starts detection afresh: the samples waiting for a block are dropped, the verdict is cleared.
    void startBlowing();
    void stopBlowing();
    bool isBlowingEnable();
    BlowingMatchType getBlowingMatchType();
    void setBlowingMatchType(BlowingMatchType type);

    // One callback an event; a second call replaces the first.
    void addMatchBeginListener(std::function<void()> callback) { _onBegin = std::move(callback); }
    void addListenerMatchBlowingSucc(std::function<void()> callback) { _onSucc = std::move(callback); }
    void addListenerMatchBlowingFail(std::function<void()> callback) { _onFail = std::move(callback); }
    void onMatchBegin();
    void onMatchSucc();
    void onMatchFail();

    bool init() override;
    // Hands the verdicts that arrived since the last frame to the callbacks.
    void update(float dt) override;

private:
    static void handleBlowingProc(BlowingIndicator* indicator);
    void workPasses();
    // Sleeps on the worker; teardown wakes it at once.
    void pause(int millis);
    void report(BlowingMatchType type);

    static inline std::atomic<bool> _bIsRuning = false;

    std::function<void()> _onBegin;
    std::function<void()> _onSucc;
    std::function<void()> _onFail;
    BlowingIndicator _indicator{this};

    std::mutex _enabledMutex;
    bool _enabled = false;
    std::mutex _matchMutex;
    BlowingMatchType _matchType = BlowingMatchType::eNone;
    std::deque<BlowingMatchType> _undelivered; // verdicts not yet handed to the callbacks
    // Held by the worker over one analysis, and by startBlowing over its reset, so that the two never
    // overlap.
    std::mutex _passMutex;
    BlowDetector _detector;

    std::mutex _wakeMutex;
    std::condition_variable _wake;
    std::atomic<bool> _leaving = false;
    std::thread _worker;
};
