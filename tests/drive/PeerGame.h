#pragma once
// A second real game on the journey's sandbox: another korvane-drive, in a process of its own (the game
// is one per process), that plays a journey of its own against this one's sandbox as another player,
// with a screen of its own. The two games keep step: neither runs more than a few frames ahead of the
// other, so that the same stretch of virtual time passes for both and a battle between them goes at one
// pace. Through the same shared page the leading game tells the other what wind its battle shows.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drive {

// The page both games map: each one's frame count, and the wind the leading game shows.
struct SharedSteps {
    std::atomic<std::int64_t> frames[2]; // 0 the leading game, 1 the peer
    std::atomic<int> windShown;          // the leading game shows a wind
    std::atomic<float> windDirection;    // degrees, clockwise from the top of its screen
    std::atomic<float> windStrength;
};

class Lockstep {
public:
    // How many frames one game may run ahead of the other.
    static constexpr std::int64_t kSlack = 3;

    // The leading game's side of a new page at `path`; false with `error`.
    bool lead(const std::string& path, std::string& error);
    // The peer's side, from the page the leading game named in the environment (nothing when none).
    bool followFromEnvironment();
    static constexpr const char* kEnvironment = "KV_DRIVE_LOCKSTEP";

    bool active() const { return _page != nullptr; }
    // After each frame: counts it, then waits while this game is too far ahead of the other one, for as
    // long as the other one runs (`otherRuns`).
    void stepped(const std::function<bool()>& otherRuns);
    void stop();
    SharedSteps* page() const { return _page; }
    bool leading() const { return _side == 0; }
    ~Lockstep() { stop(); }

private:
    SharedSteps* _page = nullptr;
    int _side = 0;
};

class PeerGame {
public:
    ~PeerGame();
    // Starts `program` with `args`, its output going to `logPath`; false with `error`.
    bool start(const std::string& program, const std::vector<std::string>& args, const std::string& logPath,
               std::string& error);
    // Whether it still plays; once it has ended, `exitCode()` says how.
    bool running();
    int exitCode() const { return _exit; }
    // The last lines it wrote.
    std::string tail(int lines) const;

private:
    pid_t _pid = -1;
    int _exit = -1;
    std::string _log;
};

} // namespace drive
