#pragma once
// Keeps virtual time from running ahead of real time while a step waits on something that runs in real
// time: the servers' answers, or a line crossing the server to the second player.
#include <chrono>
#include <thread>

namespace drive {

class RealTimePace {
public:
    explicit RealTimePace(int framesPerSecond) : _framesPerSecond(framesPerSecond) {}

    // Returns once as much real time has gone since the pace began as `frame` frames take.
    void reach(int frame) const {
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count() <
               static_cast<double>(frame) / _framesPerSecond)
            std::this_thread::yield();
    }

private:
    int _framesPerSecond;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace drive
