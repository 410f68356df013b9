// The journey steps that wait: for a window, a text or a widget to show, move or go; for the second
// player to hear a line; and "until" blocks that repeat their steps until something shows.
#include "RealTimePace.h"
#include "Runner.h"
#include "Targets.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace drive {

namespace {
// The waiting overlay, by its widget name and as the stage lists it among the windows.
constexpr const char* kWaitingName = "waitingFor";
constexpr const char* kWaitingClass = "WaitingFor";
} // namespace

namespace {
// "shown TARGET in "TEXT"": the widget must stand in a window that also shows TEXT (a battlefield hero's
// bar, by his name).
bool withinText(const Step& u) {
    return u.args.size() >= 4 && !u.quoted[2] && u.args[2] == "in" && u.quoted[3];
}
} // namespace

bool Runner::untilMet() {
    if (!_until) return false;
    if (_untilShown) return true;
    const Step& u = *_until;
    const bool shown = !u.quoted[0] && u.args[0] == "shown";
    const std::string& target = shown ? u.args[1] : u.args[0];
    const bool within = shown && withinText(u);
    for (const auto& w : _stage.windows()) {
        if (!shown && !u.quoted[0] && w.className == target && w.atRest) _untilShown = true;
        bool path = false, text = !within;
        for (const auto& widget : w.widgets) {
            if (shown && pathMatches(widget.path, target)) path = true;
            if (within && widget.text == u.args[3]) text = true;
            if (u.quoted[0] && widget.text == target) _untilShown = true;
        }
        if (path && text) _untilShown = true;
    }
    return _untilShown;
}

// "until CLASS|"TEXT"|shown TARGET [in "TEXT"] [SECONDS]" ... "end": plays the steps between again and
// again until that shows (a battle's turns until its result). A step under way stops as soon as it shows.
bool Runner::repeatUntil(const Step& until, const std::vector<Step>& steps, size_t first, size_t end) {
    const bool shown = !until.args.empty() && !until.quoted[0] && until.args[0] == "shown";
    const size_t secondsAt = shown ? (withinText(until) ? 4 : 2) : 1;
    if (until.args.size() < secondsAt || until.args.size() > secondsAt + 1)
        return fail(until, "until CLASS|\"TEXT\"|shown TARGET [in \"TEXT\"] [SECONDS]");
    double seconds = kDefaultWaitSeconds;
    if (until.args.size() > secondsAt) {
        auto s = number(until.args[secondsAt]);
        if (!s || *s <= 0) return fail(until, "until ... SECONDS: SECONDS is a number above 0");
        seconds = *s;
    }
    if (first == end) return fail(until, "an 'until' with no steps to repeat");
    _until = &until;
    _untilShown = false;
    _untilFrames = 0;
    const int limit = static_cast<int>(seconds * kFramesPerSecond);
    bool ok = true;
    while (ok && !untilMet()) {
        for (size_t k = first; k < end && ok && !untilMet(); ++k)
            ok = run(steps[k]);
        if (ok && !untilMet() && _untilFrames > limit) {
            ok = fail(until, "it did not show within " + std::to_string(seconds) + " s");
        }
    }
    _until = nullptr;
    return ok;
}

// The boxes of every visible widget the target names (by path, or by text when quoted).
std::vector<Box> Runner::boxesOf(const std::string& target, bool byText) {
    std::vector<Box> out;
    for (const auto& w : _stage.windows())
        for (const auto& widget : w.widgets)
            if (byText ? widget.text == target : pathMatches(widget.path, target)) out.push_back(widget.box);
    return out;
}

// "wait no TARGET": until nothing visible matches (a waiting overlay that goes with the server's answer);
// "wait moved TARGET": until a match stands somewhere else than when the step began (a marquee, a motion).
bool Runner::waitWidget(const Step& step) {
    const bool moved = step.args[0] == "moved";
    if (step.args.size() < 2 || step.args.size() > 3)
        return fail(step, "wait " + step.args[0] + " TARGET [SECONDS]");
    double seconds = kDefaultWaitSeconds;
    if (step.args.size() == 3) {
        auto s = number(step.args[2]);
        if (!s || *s <= 0)
            return fail(step, "wait " + step.args[0] + " TARGET SECONDS: SECONDS is a number above 0");
        seconds = *s;
    }
    const std::string& target = step.args[1];
    const bool byText = step.quoted[1];
    const std::vector<Box> first = boxesOf(target, byText);
    if (moved && first.empty()) return fail(step, "no visible widget '" + target + "' to watch");
    auto same = [](const Box& a, const Box& b) {
        constexpr float kSlack = 0.5f; // design points a widget may drift by rounding alone
        return std::abs(a.x - b.x) <= kSlack && std::abs(a.y - b.y) <= kSlack;
    };
    const int limit = static_cast<int>(seconds * kFramesPerSecond);
    const RealTimePace pace(kFramesPerSecond);
    // A wait for the waiting overlay to go has the server's time as its subject: its seconds count it.
    const bool onServer = !moved && !byText && pathMatches(target, kWaitingName);
    const long serverAtStart = _serverFrames;
    auto spent = [&](int i) { return onServer ? i : gameFrames(i, serverAtStart); };
    for (int i = 0; spent(i) <= limit; ++i) {
        const std::vector<Box> now = boxesOf(target, byText);
        if (!moved && now.empty()) return true;
        if (moved)
            for (const Box& box : now)
                if (std::none_of(first.begin(), first.end(), [&](const Box& b) { return same(b, box); }))
                    return true;
        pace.reach(i);
        if (spent(i) < limit && !frames(step, 1)) return false;
    }
    return fail(step, moved ? "'" + target + "' did not move within " + std::to_string(seconds) + " s"
                            : "'" + target + "' was still visible after " + std::to_string(seconds) + " s");
}

bool Runner::wait(const Step& step) {
    if (step.args.empty()) return fail(step, "wait CLASS [SECONDS]");
    if (!step.quoted[0] && (step.args[0] == "no" || step.args[0] == "moved")) return waitWidget(step);
    // "wait nowindow CLASS" waits for such a window to be gone, as after a request that closes it;
    // "wait shown TARGET" for a widget of that path to show (a part of a screen that is no window).
    const bool gone = !step.quoted[0] && step.args[0] == "nowindow";
    const bool shown = !step.quoted[0] && step.args[0] == "shown";
    if ((gone || shown) && step.args.size() < 2) return fail(step, "wait nowindow|shown TARGET [SECONDS]");
    // "wait TARGET "TEXT"" waits for a widget of that path to read TEXT (a window that is refreshed in
    // place, where the same text may stand elsewhere on the screen all along).
    const bool reads = !gone && !shown && !step.quoted[0] && step.args.size() >= 2 && step.quoted[1];
    const std::string& target = gone || shown ? step.args[1] : step.args[0];
    const size_t secondsAt = gone || shown || reads ? 2 : 1;
    double seconds = kDefaultWaitSeconds;
    if (step.args.size() > secondsAt) {
        auto s = number(step.args[secondsAt]);
        if (!s || *s <= 0) return fail(step, "wait CLASS SECONDS: SECONDS is a number above 0");
        seconds = *s;
    }
    int limit = static_cast<int>(seconds * kFramesPerSecond);
    const bool byText = step.quoted[0];
    // A window may wait for the servers, which answer in real time: while waiting, virtual time is
    // kept from running ahead of real time, so a time-out never fires before an answer could come.
    const RealTimePace pace(kFramesPerSecond);
    const bool onServer = gone && target == kWaitingClass; // as for "wait no waitingFor"
    const long serverAtStart = _serverFrames;
    auto spent = [&](int i) { return onServer ? i : gameFrames(i, serverAtStart); };
    for (int i = 0; spent(i) <= limit; ++i) {
        const auto windows = _stage.windows();
        if (gone && std::none_of(windows.begin(), windows.end(),
                                 [&](const WindowInfo& w) { return w.className == target; }))
            return true;
        for (const auto& w : windows) {
            if (gone) break;
            if (shown) {
                for (const auto& widget : w.widgets)
                    if (pathMatches(widget.path, target)) return true;
                continue;
            }
            if (reads) {
                for (const auto& widget : w.widgets)
                    if (pathMatches(widget.path, target) && widget.text == step.args[1]) return true;
                continue;
            }
            if (!byText && w.className == target && w.atRest) return true;
            // A quoted text waits for what the player reads, for screens that are no window (a battle's
            // result banner) and come after a time nobody can tell in advance.
            if (byText)
                for (const auto& widget : w.widgets)
                    if (widget.text == step.args[0]) return true;
        }
        // A part of a screen comes on the game's own time (a battle's turn), which needs no server.
        if (!shown) pace.reach(i);
        if (spent(i) < limit && !frames(step, 1)) return false;
        if (_until && untilMet()) return true;
    }
    if (byText)
        return fail(step, "no widget showed \"" + step.args[0] + "\" within " + step.args.back() + " s" +
                              (step.args.size() > 1 ? "" : " (the default wait)"));
    if (gone)
        return fail(step, "the " + target + " window was still open after " + std::to_string(seconds) + " s");
    if (shown)
        return fail(step, "no widget '" + target + "' showed within " + std::to_string(seconds) + " s");
    if (reads)
        return fail(step, "no widget '" + target + "' read \"" + step.args[1] + "\" within " +
                              std::to_string(seconds) + " s");
    return fail(step, "no " + step.args[0] + " window came within " + step.args.back() + " s" +
                          (step.args.size() > 1 ? "" : " (the default wait)"));
}

// `sandbox heard "TEXT" [SECONDS]`: lets frames pass until the second player has heard the line, as
// `wait` does for a window (the line crosses the server in real time).
bool Runner::heard(const Step& step) {
    const auto seconds =
        step.args.size() == 3 ? number(step.args[2]) : std::optional<double>(kDefaultWaitSeconds);
    if (!seconds || *seconds < 0) return fail(step, "sandbox heard \"TEXT\" [SECONDS]");
    const int limit = static_cast<int>(*seconds * kFramesPerSecond);
    const std::vector<std::string> ask{step.args[0], step.args[1]};
    const RealTimePace pace(kFramesPerSecond);
    std::string error;
    for (int i = 0; i <= limit; ++i) {
        if (_stage.control(ask, error)) return true;
        pace.reach(i);
        if (i < limit && !frames(step, 1)) return false;
    }
    return fail(step, error);
}

// `sandbox saw TYPE [N [SECONDS]]`, `sandbox watcher-saw TYPE [N [SECONDS]]` and `sandbox second-result
// WORD [SECONDS]`: lets frames pass until the second player (or the watcher) was told what is asked of
// its fight (the referee answers in real time). `sandbox arena-waiting NAME [SECONDS]`, `sandbox
// peer-done [SECONDS]` and `sandbox wind [SECONDS]` wait the same way, for a player waiting in the arena,
// for the second game's journey to end, and for the wind on the screen to be the battle's.
bool Runner::told(const Step& step) {
    const bool saw = step.args[0] == "saw" || step.args[0] == "watcher-saw";
    const bool bare = step.args[0] == "peer-done" || step.args[0] == "wind";
    const size_t secondsAt = saw ? 3 : bare ? 1 : 2;
    if (step.args.size() < (bare ? 1u : 2u) || step.args.size() > secondsAt + 1)
        return fail(step,
                    "sandbox saw|watcher-saw TYPE [N [SECONDS]] | sandbox second-result WORD [SECONDS] | "
                    "sandbox arena-waiting NAME [SECONDS] | sandbox peer-done|wind [SECONDS]");
    double seconds = kDefaultWaitSeconds;
    if (step.args.size() > secondsAt) {
        const auto s = number(step.args[secondsAt]);
        if (!s || *s < 0) return fail(step, "the seconds must be a number");
        seconds = *s;
    }
    const std::vector<std::string> ask(step.args.begin(),
                                       step.args.begin() + std::min(step.args.size(), secondsAt));
    const int limit = static_cast<int>(seconds * kFramesPerSecond);
    const RealTimePace pace(kFramesPerSecond);
    std::string error;
    for (int i = 0; i <= limit; ++i) {
        if (_stage.control(ask, error)) return true;
        pace.reach(i);
        if (i < limit && !frames(step, 1)) return false;
    }
    return fail(step, error);
}

} // namespace drive
