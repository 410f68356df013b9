#pragma once
// Calls functions on the main thread as virtual or real time passes: per-frame updates, interval
// timers keyed by (target, key), one-shot timers, and functions posted from other threads.
//
// Rules the game relies on:
//  - time is counted in whole microseconds, so a 1 s timer at 25 ms frames fires after exactly 40
//    frames and receives dt = 1.0 (never 0.99...). A timer shorter than the frame fires several
//    times in one frame to keep its pace; each call gets its own interval as dt.
//  - a timer first fires one interval after it was scheduled; scheduled during an update, it starts
//    counting at the next update. Delay 0 means the next update, never the current call.
//  - scheduling an existing (target, key) again replaces it instead of adding a second timer.
//  - a callback may unschedule itself or anything else, schedule more, or destroy its target.
//  - runOnMainThread may be called from any thread; functions run in the order posted.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // Priorities of per-frame updates: lower runs first. The action manager runs before the game.
    static constexpr int kSystemPriority = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn every `interval` seconds (0 = every frame). After the first call it is called `repeat`
    // more times (kRepeatForever: until unscheduled). `delay` > 0 puts the first call after the delay.
    void schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  std::string key);
    void schedule(Callback fn, const void* target, float interval, std::string key) {
        schedule(std::move(fn), target, interval, kRepeatForever, 0, false, std::move(key));
    }
    // One call after `delay` seconds (0 = at the next update).
    void scheduleOnce(Callback fn, const void* target, float delay, std::string key) {
        schedule(std::move(fn), target, delay, 0, 0, false, std::move(key));
    }
    void unschedule(const void* target, std::string_view key);
    // Timers and the per-frame update of one target.
    void unscheduleAllForTarget(const void* target);
    // Everything but the engine's own system updates.
    void unscheduleAll();
    bool isScheduled(const void* target, std::string_view key) const;

    // A per-frame call for the target; a second call for the same target replaces the first.
    void scheduleUpdate(const void* target, int priority, Callback fn, bool paused = false);
    void unscheduleUpdate(const void* target);

    // A paused target keeps its timers but they do not advance.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe: fn runs on the main thread at the end of the next update.
    void runOnMainThread(std::function<void()> fn);

    // One frame: updates by priority, then timers in the order they were scheduled, then posted
    // functions. Called by the director with the frame's delta in seconds.
    void update(float dt);
    // Whether the last update called anything but the engine's own system updates.
    bool ranGameWork() const { return _ranGameWork; }
    // Multiplies every dt (1 = real pace).
    void setTimeScale(float s) { _timeScale = s; }
    float getTimeScale() const { return _timeScale; }

private:
    struct Timer;
    struct Update;
    Timer* findTimer(const void* target, std::string_view key) const;
    void compact();

    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Update>> _updates;    // sorted by priority, then insertion
    std::unordered_map<const void*, int> _timerCount; // live timers per target, for quick unscheduling
    bool _updating = false;
    bool _dirty = false;
    bool _ranGameWork = false;
    uint64_t _frame = 0;
    float _timeScale = 1;
    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
};

} // namespace eng
