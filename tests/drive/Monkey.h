#pragma once
// Seeded random play, from the town: taps (mostly on what can be touched), drags, keys, typing, idle time and
// dropped connections, in bursts. After each burst the monkey goes home the way a player would (back, close,
// cancel; through the login road when it lost the session, after reopening the game when it left it) and
// fails when it cannot, or when the game reports a fault. The seed fixes the monkey's draws; since the
// server's answers arrive in real time, two runs of one seed agree only until an answer lands in another
// frame.
#include "Stage.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace drive {

class Monkey {
public:
    static constexpr int kBurst = 40;        // actions between two trips home
    static constexpr int kHomeAttempts = 60; // back or close presses before home counts as lost

    Monkey(Stage& stage, std::uint64_t seed) : _stage(stage), _random(seed) {}

    // Plays `actions` actions from the screen now open, which counts as home; false with the reason in
    // `failure`.
    bool play(long actions, std::string& failure);
    long actionsDone() const { return _done; }
    long tripsHome() const { return _trips; }
    long restarts() const { return _restarts; }

private:
    bool act(std::string& failure);
    bool goHome(std::string& failure);
    bool isHome();
    // True while the game shows that it waits for a server; settle() lets such a wait end.
    bool waiting();
    // The open windows short of the waiting overlay, which comes and goes with the server's answers: it
    // is no screen of its own to find home from, and it hides nothing the monkey could tap.
    std::vector<WindowInfo> screens();
    bool settle(std::string& failure);
    // Lets frames pass; false with the faults the game reported meanwhile.
    bool frames(int count, std::string& failure);
    bool tapAt(float x, float y, std::string& failure);
    // True when a touch on the middle of the widget would go to it, not to something over it.
    bool reachable(const WidgetInfo& widget);
    // What the top window offers as a way out (or on along the login road), then the common menu's back
    // arrow wherever it stands, best first.
    std::vector<const WidgetInfo*> findWays(const std::vector<WindowInfo>& windows);
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    std::string describeWindows();

    Stage& _stage;
    std::mt19937_64 _random;
    long _done = 0;
    long _trips = 0;
    long _restarts = 0;
    std::string _last;              // the last action, for the report
    std::vector<std::string> _home; // the window classes of home, bottom first
};

} // namespace drive
