/*
 * Runs the blow detection on a worker thread and brings its verdicts back to the main thread. init
 * starts the recorder and the worker, which idles until startBlowing enables it; it then feeds
 * recorded samples to the detector and queues the verdicts, and update drains the queue once a
 * frame. Separate mutexes guard the detector, the verdicts, the enabled switch and the worker's
 * sleep. The destructor stops the worker and joins it before the members it uses are destroyed.
 */
#include "battle/blow/BlowingCtrlLayer.h"

#include "battle/blow/SimpleRecordEngine.h"
#include "engine/base/Log.h"

#include <chrono>

namespace {
constexpr const char* kTag = "blow";
}

eng::Ptr<BlowingCtrlLayer> BlowingCtrlLayer::create() {
    return eng::createNode<BlowingCtrlLayer>();
}

void BlowingCtrlLayer::setRuningState(bool running) {
    _bIsRuning = running;
}

bool BlowingCtrlLayer::isRuning() {
    return _bIsRuning;
}

bool BlowingCtrlLayer::isHasPerMission() {
    const bool allowed = SimpleRecordEngine::getInstance()->isHadPermission();
    eng::log::info(kTag, "microphone permission: {}", allowed);
    return allowed;
}

bool BlowingCtrlLayer::init() {
    if (!eng::Layer::init()) return false;
    SimpleRecordEngine::getInstance()->startRecord();
    // Set before the thread starts, because the worker tests the flag first and would leave its
    // loop at once if it were still false.
    setRuningState(true);
    _worker = std::thread(&BlowingCtrlLayer::handleBlowingProc, &_indicator);
    scheduleUpdate();
    return true;
}

BlowingCtrlLayer::~BlowingCtrlLayer() {
    setRuningState(false);
    _leaving = true;
    unscheduleUpdate();
    SimpleRecordEngine::getInstance()->stopRecord();
    { std::lock_guard lock(_wakeMutex); }
    // The empty lock just above closes a gap: the worker has either yet to test _leaving or is
    // already waiting, so the wake-up cannot fall between its test and its sleep.
    _wake.notify_all();
    // No thread exists when init failed early, hence the check. A std::thread destroyed while
    // still joinable would end the program.
    if (_worker.joinable()) _worker.join();
}

void BlowingCtrlLayer::startBlowing() {
    {
        std::lock_guard pass(_passMutex);
        _detector.reset();
    }
    {
        std::lock_guard lock(_matchMutex);
        _matchType = BlowingMatchType::eNone;
        _undelivered.clear();
    }
    // Enabling comes last, so that a worker idling on the switch finds the detector reset and the
    // queue empty. The three locks are taken one after another, never nested.
    std::lock_guard lock(_enabledMutex);
    _enabled = true;
}

void BlowingCtrlLayer::stopBlowing() {
    std::lock_guard lock(_enabledMutex);
    _enabled = false;
}

bool BlowingCtrlLayer::isBlowingEnable() {
    std::lock_guard lock(_enabledMutex);
    return _enabled;
}

BlowingMatchType BlowingCtrlLayer::getBlowingMatchType() {
    std::lock_guard lock(_matchMutex);
    return _matchType;
}

void BlowingCtrlLayer::setBlowingMatchType(BlowingMatchType type) {
    std::lock_guard lock(_matchMutex);
    _matchType = type;
}

void BlowingCtrlLayer::report(BlowingMatchType type) {
    std::lock_guard lock(_matchMutex);
    _matchType = type;
    // The queue keeps events that a later pass overwrites in _matchType before the next frame;
    // eNone is no event and is not queued.
    if (type != BlowingMatchType::eNone) _undelivered.push_back(type);
}

void BlowingCtrlLayer::onMatchBegin() {
    if (_onBegin) _onBegin();
}

void BlowingCtrlLayer::onMatchSucc() {
    if (_onSucc) _onSucc();
}

void BlowingCtrlLayer::onMatchFail() {
    if (_onFail) _onFail();
}

void BlowingCtrlLayer::update(float) {
    std::deque<BlowingMatchType> arrived;
    {
        std::lock_guard lock(_matchMutex);
        // Swapping the queue out lets the callbacks run without the lock. One that calls
        // startBlowing takes _matchMutex again, which would deadlock if it were still held here.
        arrived.swap(_undelivered);
    }
    eng::Ptr<BlowingCtrlLayer> keep(this); // a callback may remove this layer
    for (BlowingMatchType type : arrived) {
        switch (type) {
        case BlowingMatchType::eBegin:
            onMatchBegin();
            break;
        case BlowingMatchType::eSucc:
            onMatchSucc();
            break;
        case BlowingMatchType::eFail:
            onMatchFail();
            break;
        case BlowingMatchType::eNone:
            break;
        }
    }
}

void BlowingCtrlLayer::pause(int millis) {
    std::unique_lock lock(_wakeMutex);
    // The condition is tested before sleeping and after each wake-up, so a spurious wake does not
    // cut the pause short and a layer being destroyed does not sleep at all.
    _wake.wait_for(lock, std::chrono::milliseconds(millis), [this] { return _leaving.load(); });
}

void BlowingCtrlLayer::handleBlowingProc(BlowingIndicator* indicator) {
    BlowingCtrlLayer& self = *indicator->layer;
    self.workPasses();
}

void BlowingCtrlLayer::workPasses() {
    while (_bIsRuning && !_leaving) {
        // Each round clears the current verdict, so getBlowingMatchType shows one only for about
        // the pause after its pass; the queued copy is unaffected.
        setBlowingMatchType(BlowingMatchType::eNone);
        if (!isBlowingEnable()) {
            pause(kSleepIdleMs);
            continue;
        }
        BlowingMatchType verdict = BlowingMatchType::eNone;
        bool analysed = false;
        {
            // Held from fetching the buffer to the end of the analysis, so a reset falls before or
            // after a whole pass.
            std::lock_guard pass(_passMutex);
            std::vector<std::int16_t>& fresh = SimpleRecordEngine::getInstance()->getBuffer();
            if (!fresh.empty()) {
                verdict = _detector.pass(fresh);
                analysed = true;
            }
        }
        if (!analysed) {
            pause(kSleepIdleMs);
            continue;
        }
        // Reported after _passMutex is released, so the worker does not hold both locks at once.
        report(verdict);
        pause(kSleepAfterPassMs);
    }
}
