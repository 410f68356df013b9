#pragma once
// The one clock of the process. Game code asks eng::clock() for the time instead of the system, so
// that a headless run on virtual time repeats exactly. The host installs a real or a virtual clock.
#include <cstdint>
#include <memory>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time in microseconds since the clock started.
    virtual int64_t nowMicros() const = 0;
    // Seconds since the epoch: wall time for the real clock, a fixed start plus elapsed for virtual.
    virtual int64_t epochSeconds() const = 0;
    double nowSeconds() const { return double(nowMicros()) / 1e6; }
};

// Steady system clock; epoch seconds come from the system.
class SystemClock final : public Clock {
public:
    SystemClock();
    int64_t nowMicros() const override;
    int64_t epochSeconds() const override;

private:
    int64_t _start;
};

// Time that moves only when told to.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(int64_t startEpochSeconds = 1767225600) : _epoch(startEpochSeconds) {}
    int64_t nowMicros() const override { return _now; }
    int64_t epochSeconds() const override { return _epoch + _now / 1000000; }
    void advanceMicros(int64_t us) { _now += us; }

private:
    int64_t _now = 0;
    int64_t _epoch;
};

Clock& clock();
// Replaces the process clock; the engine keeps it until replaced again. Null restores the system clock.
void setClock(std::shared_ptr<Clock> clock);

} // namespace eng
