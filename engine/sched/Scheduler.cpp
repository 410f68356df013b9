/*
 * Runs per-frame updates, then timers, then posted functions on each update() call, with time held
 * in whole microseconds. While update() runs, removal only marks an entry dead; compact() erases
 * it at the end, which keeps the positions the timer loop walks by valid. _timerCount must match
 * the live timers of each target, because findTimer() relies on it to skip the search. Only the
 * posted queue is locked, so everything else belongs to the thread that calls update().
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
int64_t toMicros(float seconds) {
    // Written as a negation so that NaN lands here too, along with zero and negative times.
    if (!(seconds > 0)) return 0;
    // 1e12 s is 1e18 microseconds and still fits. Above that the result is a quarter of the
    // int64_t range, which leaves room to add a frame's time without overflow.
    if (std::isinf(seconds) || seconds > 1e12f) return INT64_MAX / 4;
    return int64_t(std::llround(double(seconds) * 1e6));
}
float toSeconds(int64_t us) {
    return float(double(us) / 1e6);
}
// A frame that is far too long (a stall) must not call a short timer thousands of times.
constexpr int kMaxCatchUpCalls = 400;
} // namespace

struct Scheduler::Timer {
    Callback fn;
    const void* target;
    std::string key;
    int64_t interval = 0, delay = 0, elapsed = 0;
    unsigned repeat = 0, calls = 0;
    bool paused = false, dead = false, delayPending = false;
    // The frame in which the entry was added during an update, or 0 outside one. _frame is already
    // 1 in the first update, so 0 never matches.
    uint64_t bornFrame = 0;
};

struct Scheduler::Update {
    Callback fn;
    const void* target;
    int priority;
    bool paused = false, dead = false;
    uint64_t bornFrame = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const void* target, std::string_view key) const {
    auto it = _timerCount.find(target);
    if (it == _timerCount.end() || it->second == 0) return nullptr;
    for (const auto& t : _timers)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, std::string key) {
    if (!fn) return;
    if (Timer* t = findTimer(target, key)) {
        // Same (target, key): a new interval and callback, not a second timer.
        t->fn = std::move(fn);
        // Only the settings change: elapsed, calls and paused carry over, and so does the place in
        // the order.
        t->interval = toMicros(interval);
        t->repeat = repeat;
        t->delay = toMicros(delay);
        t->delayPending = t->delay > 0;
        return;
    }
    auto t = std::make_shared<Timer>();
    t->fn = std::move(fn);
    t->target = target;
    t->key = std::move(key);
    t->interval = toMicros(interval);
    t->delay = toMicros(delay);
    t->delayPending = t->delay > 0;
    t->repeat = repeat;
    t->paused = paused;
    t->bornFrame = _updating ? _frame : 0;
    _timers.push_back(std::move(t));
    ++_timerCount[target];
}

void Scheduler::unschedule(const void* target, std::string_view key) {
    if (Timer* t = findTimer(target, key)) {
        t->dead = true;
        if (--_timerCount[target] == 0) _timerCount.erase(target);
        _dirty = true;
        if (!_updating) compact();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    auto it = _timerCount.find(target);
    if (it == _timerCount.end()) return;
    _timerCount.erase(it);
    for (auto& t : _timers)
        if (t->target == target) t->dead = true;
    _dirty = true;
    if (!_updating) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers)
        t->dead = true;
    _timerCount.clear();
    for (auto& u : _updates)
        if (u->priority != kSystemPriority) u->dead = true;
    _dirty = true;
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const {
    return findTimer(target, key);
}

void Scheduler::scheduleUpdate(const void* target, int priority, Callback fn, bool paused) {
    unscheduleUpdate(target);
    auto u = std::make_shared<Update>();
    u->fn = std::move(fn);
    u->target = target;
    u->priority = priority;
    u->paused = paused;
    u->bornFrame = _updating ? _frame : 0;
    // upper_bound lands behind equal priorities, so with 0, 0, 5 a new 0 goes to index 2 and runs
    // after the older two.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::shared_ptr<Update>& e) { return p < e->priority; });
    _updates.insert(pos, std::move(u));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : _updates)
        if (!u->dead && u->target == target) {
            u->dead = true;
            _dirty = true;
        }
    if (!_updating) compact();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& u : _updates)
        if (u->target == target) u->paused = true;
    if (_timerCount.count(target))
        for (auto& t : _timers)
            if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& u : _updates)
        if (u->target == target) u->paused = false;
    if (_timerCount.count(target))
        for (auto& t : _timers)
            if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    for (auto& u : _updates)
        if (!u->dead && u->target == target) return u->paused;
    for (auto& t : _timers)
        if (!t->dead && t->target == target) return t->paused;
    return false;
}

void Scheduler::runOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(fn));
}

void Scheduler::compact() {
    if (!_dirty) return;
    std::erase_if(_timers, [](const auto& t) { return t->dead; });
    std::erase_if(_updates, [](const auto& u) { return u->dead; });
    _dirty = false;
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    // A zero or negative time scale gives a frame of 0 microseconds: updates and interval-0 timers
    // still run, with dt 0.
    const int64_t dtUs = toMicros(dt);
    const float frameDt = toSeconds(dtUs);
    ++_frame;
    _updating = true;
    _ranGameWork = false;

    // Entries are held by shared_ptr copies while they run, so a callback that unschedules (and
    // thereby erases) its own entry never destroys the function it is running in.
    // Updates are copied because scheduleUpdate inserts in priority order while they run.
    std::vector<std::shared_ptr<Update>> updates = _updates;
    for (const auto& u : updates) {
        // The dead flag is read when the entry's turn comes, so an update removed by an earlier
        // one in the same frame is not called.
        if (u->dead || u->paused || u->bornFrame == _frame) continue;
        if (u->priority != kSystemPriority) _ranGameWork = true;
        u->fn(frameDt);
    }

    // Timers are only appended while updating (and erased afterwards), so indices stay valid.
    for (size_t i = 0, n = _timers.size(); i < n; ++i) {
        std::shared_ptr<Timer> t = _timers[i];
        // A timer added by an update callback in this frame is already within n; bornFrame makes
        // it wait for the next frame.
        if (t->dead || t->paused || t->bornFrame == _frame) continue;
        t->elapsed += dtUs;
        auto fire = [&](int64_t dtOfCall) {
            ++t->calls;
            // repeat counts the calls after the first: with repeat 2 the third call makes 3 > 2
            // and is the last.
            bool last = t->repeat != kRepeatForever && t->calls > t->repeat;
            if (last) {
                // Unscheduled before the call, so the callback may schedule the same key afresh.
                t->dead = true;
                if (--_timerCount[t->target] == 0) _timerCount.erase(t->target);
                _dirty = true;
            }
            // A callback may reschedule its own key and so overwrite t->fn; the copy keeps the
            // running function alive.
            Callback fn = t->fn;
            _ranGameWork = true;
            fn(toSeconds(dtOfCall));
            return !t->dead;
        };
        if (t->delayPending) {
            if (t->elapsed < t->delay) continue;
            t->delayPending = false;
            // Time past the delay counts toward the interval: 0.12 s elapsed with a 0.1 s delay
            // calls with dt 0.1 and leaves 0.02 s.
            t->elapsed -= t->delay;
            if (!fire(t->delay)) continue;
        }
        // Interval 0 would pass the loop's test below at each turn, so it gets a single call with
        // all the time gathered.
        if (t->interval == 0) {
            if (!t->paused) {
                int64_t e = t->elapsed;
                t->elapsed = 0;
                fire(e);
            }
            continue;
        }
        for (int calls = 0; t->elapsed >= t->interval && !t->paused; ++calls) {
            // A 1 ms timer after a 1 s stall owes 1000 calls: 400 are made and the other 600 ms
            // are dropped.
            if (calls == kMaxCatchUpCalls) {
                t->elapsed = 0;
                break;
            }
            t->elapsed -= t->interval;
            if (!fire(t->interval)) break;
        }
    }

    std::vector<std::function<void()>> posted;
    {
        // The queue is swapped out and the lock released before anything runs, so a posted
        // function may post another; that one waits for the next update.
        std::lock_guard lock(_postedMutex);
        posted.swap(_posted);
    }
    if (!posted.empty()) _ranGameWork = true;
    for (auto& fn : posted)
        fn();

    _updating = false;
    compact();
}

} // namespace eng
