#pragma once
// Keeps virtual time from running too far ahead of real time while a step waits on something that runs
// in real time: the servers' answers, or a line crossing the server to the second player.
#include <chrono>
#include <thread>

namespace drive {

class RealTimePace {
public:
    // How many times faster than real time virtual time may run while a step waits. The sandbox answers
    // within milliseconds, so a wait's time-out of seconds still lies far beyond any answer, and a
    // journey that plays whole battles need not take their time on the clock.
    static constexpr double kSpeedUp = 4;

    explicit RealTimePace(int framesPerSecond) : _framesPerSecond(framesPerSecond) {}

    // Returns once as much real time has gone since the pace began as `frame` frames take at the
    // allowed speed. It sleeps meanwhile, leaving the processor to the servers' threads.
    void reach(int frame) const {
        const std::chrono::duration<double> due(static_cast<double>(frame) / (_framesPerSecond * kSpeedUp));
        while (std::chrono::steady_clock::now() - _start < due)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

private:
    int _framesPerSecond;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace drive
