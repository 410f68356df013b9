#include "Runner.h"

#include "Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace drive {

namespace {

bool pathMatches(const std::string& path, const std::string& target) {
    if (path == target) return true;
    return path.size() > target.size() &&
           path.compare(path.size() - target.size(), target.size(), target) == 0 &&
           path[path.size() - target.size() - 1] == '/';
}

// The owner of a touch counts as the widget itself when it is the widget, inside it, or holds it.
bool sameWidget(const std::string& owner, const std::string& widget) {
    if (owner == widget) return true;
    auto inside = [](const std::string& a, const std::string& b) {
        return a.size() > b.size() && a.compare(0, b.size(), b) == 0 && a[b.size()] == '/';
    };
    return inside(owner, widget) || inside(widget, owner);
}

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) return std::nullopt;
    return v;
}

std::string describe(const Box& b) {
    std::ostringstream s;
    s << "(" << std::lround(b.x) << "," << std::lround(b.y) << " " << std::lround(b.w) << "x"
      << std::lround(b.h) << ")";
    return s.str();
}

constexpr int kSampleRate = 44100;

// A made-up blow: a quiet room, a strong breath into the microphone, the quiet room again. The room is
// noisy enough to count as sound (so the end of the breath is heard as its end) and far below a breath.
struct SynthPart {
    double seconds;
    int amplitude;
};
constexpr SynthPart kSynthBlow[] = {{0.5, 900}, {1.4, 20000}, {1.0, 900}};

std::vector<std::int16_t> synthBlow() {
    std::vector<std::int16_t> samples;
    std::uint32_t state = 12345; // a fixed seed: every run hears the same recording
    for (const SynthPart& part : kSynthBlow) {
        const int count = static_cast<int>(part.seconds * kSampleRate);
        for (int i = 0; i < count; ++i) {
            state = state * 1664525u + 1013904223u;
            const int spread = 2 * part.amplitude + 1;
            samples.push_back(
                static_cast<std::int16_t>(static_cast<int>((state >> 8) % spread) - part.amplitude));
        }
    }
    return samples;
}

} // namespace

bool Runner::play(const Script& script) {
    if (!script.error.empty()) {
        _failure = script.error;
        _out << _failure << "\n";
        return false;
    }
    // The first frame puts the game's first scene on screen; every journey starts from there.
    Step start{
        script.steps.empty() ? "" : script.steps.front().file, 0, "start", {}, {}, "(start of journey)"};
    if (!frames(start, 1)) return false;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        noteLayouts();
        const Step& step = script.steps[i];
        if (step.verb == "end") return fail(step, "an 'end' without its 'until'");
        if (step.verb != "until") {
            if (!run(step)) return false;
            continue;
        }
        size_t last = i + 1;
        while (last < script.steps.size() && script.steps[last].verb != "end") {
            if (script.steps[last].verb == "until")
                return fail(script.steps[last], "an 'until' inside an 'until'");
            ++last;
        }
        if (last == script.steps.size()) return fail(step, "an 'until' without its 'end'");
        if (!repeatUntil(step, script.steps, i + 1, last)) return false;
        i = last;
    }
    noteLayouts();
    Step end{script.steps.empty() ? "" : script.steps.back().file,
             script.steps.empty() ? 0 : script.steps.back().line,
             "end",
             {},
             {},
             "(end of journey)"};
    return checkFaults(end);
}

bool Runner::fail(const Step& step, const std::string& reason) {
    std::ostringstream report;
    report << step.where() << ": " << step.text << "\n  " << reason << "\n  open windows:";
    auto windows = _stage.windows();
    if (windows.empty()) report << " none";
    for (const auto& w : windows)
        report << " " << w.className << " (" << w.layout << ")" << (w.atRest ? "" : " opening");
    std::string shot = _gallery.shotPath("failed-at-line-" + std::to_string(step.line));
    std::string error;
    if (_stage.screenshot(shot, error))
        report << "\n  screenshot: " << shot;
    else
        report << "\n  no screenshot: " << error;
    _failure = report.str();
    _out << _failure << "\n";
    return false;
}

bool Runner::checkFaults(const Step& step) {
    auto faults = _stage.takeFaults();
    if (faults.empty()) return true;
    std::string reason = "the game reported a fault:";
    for (const auto& f : faults)
        reason += "\n    " + f;
    return fail(step, reason);
}

bool Runner::frames(const Step& step, int count) {
    for (int i = 0; i < count; ++i) {
        if (_until && untilMet()) return true;
        _stage.frame();
        if (_until) ++_untilFrames;
        if (!checkFaults(step)) return false;
    }
    return true;
}

bool Runner::untilMet() {
    if (!_until) return false;
    if (_untilShown) return true;
    const Step& u = *_until;
    const bool shown = !u.quoted[0] && u.args[0] == "shown";
    const std::string& target = shown ? u.args[1] : u.args[0];
    for (const auto& w : _stage.windows()) {
        if (!shown && !u.quoted[0] && w.className == target && w.atRest) _untilShown = true;
        for (const auto& widget : w.widgets)
            if ((shown && pathMatches(widget.path, target)) || (u.quoted[0] && widget.text == target))
                _untilShown = true;
    }
    return _untilShown;
}

// "until CLASS|"TEXT"|shown TARGET [SECONDS]" ... "end": plays the steps between again and again until that
// shows (a battle's turns until its result). A step under way stops as soon as it shows.
bool Runner::repeatUntil(const Step& until, const std::vector<Step>& steps, size_t first, size_t end) {
    const bool shown = !until.args.empty() && !until.quoted[0] && until.args[0] == "shown";
    const size_t secondsAt = shown ? 2 : 1;
    if (until.args.size() < secondsAt || until.args.size() > secondsAt + 1)
        return fail(until, "until CLASS|\"TEXT\"|shown TARGET [SECONDS]");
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

void Runner::noteLayouts() {
    for (const auto& w : _stage.windows())
        if (!w.layout.empty()) _gallery.noteLayout(w.layout);
}

bool Runner::findWidget(const Step& step, size_t arg, WidgetInfo& found, std::string& window) {
    if (arg >= step.args.size()) return fail(step, "which widget? give a path or a \"visible text\"");
    const std::string& target = step.args[arg];
    bool byText = step.quoted[arg];
    auto windows = _stage.windows();
    for (auto w = windows.rbegin(); w != windows.rend(); ++w)
        for (auto it = w->widgets.rbegin(); it != w->widgets.rend(); ++it)
            if (byText ? it->text == target : pathMatches(it->path, target)) {
                found = *it;
                window = w->className;
                return true;
            }
    return fail(step, std::string("no visible widget ") +
                          (byText ? "shows \"" + target + "\"" : "'" + target + "'"));
}

bool Runner::tap(const Step& step) {
    WidgetInfo widget;
    std::string window;
    if (!findWidget(step, 0, widget, window)) return false;
    float x = widget.box.midX(), y = widget.box.midY();
    std::string owner = _stage.touchOwner(x, y);
    if (!sameWidget(owner, widget.path))
        return fail(step, "'" + widget.path + "' " + describe(widget.box) +
                              " is covered: a touch there goes to " +
                              (owner.empty() ? "nothing" : "'" + owner + "'"));
    _stage.touch(TouchPhase::Began, x, y);
    if (!frames(step, 1)) return false;
    _stage.touch(TouchPhase::Ended, x, y);
    return frames(step, 1);
}

// "drag TARGET DX DY" presses on a widget that must take the touch itself; "drag field TARGET DX DY
// [SECONDS]" presses on whatever is shown there (a hero on the battlefield, whose touches the field takes)
// and may hold still that long before moving; "drag field TARGET toward DISTANCE AIM..." moves DISTANCE
// points towards the first of the AIM widgets that shows (an enemy's name over his head).
bool Runner::drag(const Step& step) {
    const bool field =
        !step.quoted.empty() && !step.quoted[0] && !step.args.empty() && step.args[0] == "field";
    const size_t at = field ? 1 : 0;
    const bool toward =
        field && step.args.size() > at + 1 && !step.quoted[at + 1] && step.args[at + 1] == "toward";
    const char* usage = !field   ? "drag TARGET DX DY"
                        : toward ? "drag field TARGET toward DISTANCE AIM [AIM...]"
                                 : "drag field TARGET DX DY [SECONDS]";
    if (step.args.size() < at + 3 || (!toward && step.args.size() > at + (field ? 4 : 3)))
        return fail(step, usage);
    WidgetInfo widget;
    std::string window;
    if (!findWidget(step, at, widget, window)) return false;
    const float x = widget.box.midX(), y = widget.box.midY();
    std::optional<double> dx, dy, hold = 0.0;
    if (toward) {
        auto distance = number(step.args[at + 2]);
        if (!distance || *distance <= 0 || step.args.size() < at + 4)
            return fail(step, std::string(usage) + ": DISTANCE is a number above 0, then at least one AIM");
        std::optional<WidgetInfo> aim;
        for (size_t k = at + 3; k < step.args.size() && !aim; ++k)
            for (const auto& w : _stage.windows())
                for (const auto& candidate : w.widgets)
                    if (!aim && (step.quoted[k] ? candidate.text == step.args[k]
                                                : pathMatches(candidate.path, step.args[k])))
                        aim = candidate;
        if (!aim) return fail(step, "none of the AIM widgets shows");
        const double ax = aim->box.midX() - x, ay = aim->box.midY() - y;
        const double length = std::hypot(ax, ay);
        if (length <= 0) return fail(step, "the AIM stands where the drag begins");
        dx = ax / length * *distance;
        dy = ay / length * *distance;
    } else {
        dx = number(step.args[at + 1]);
        dy = number(step.args[at + 2]);
        if (!dx || !dy) return fail(step, std::string(usage) + ": DX and DY are design points");
        if (step.args.size() > at + 3) hold = number(step.args[at + 3]);
        if (!hold || *hold < 0) return fail(step, std::string(usage) + ": SECONDS is a number, 0 or more");
    }
    std::string owner = _stage.touchOwner(x, y);
    if (!field && !sameWidget(owner, widget.path))
        return fail(step, "'" + widget.path + "' is covered: a touch there goes to " +
                              (owner.empty() ? "nothing" : "'" + owner + "'"));
    constexpr int kSteps = 8;
    _stage.touch(TouchPhase::Began, x, y);
    if (!frames(step, 1 + static_cast<int>(*hold * kFramesPerSecond))) return false;
    for (int i = 1; i <= kSteps; ++i) {
        _stage.touch(TouchPhase::Moved, x + static_cast<float>(*dx * i / kSteps),
                     y + static_cast<float>(*dy * i / kSteps));
        if (!frames(step, 1)) return false;
    }
    _stage.touch(TouchPhase::Ended, x + static_cast<float>(*dx), y + static_cast<float>(*dy));
    return frames(step, 1);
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
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i <= limit; ++i) {
        const std::vector<Box> now = boxesOf(target, byText);
        if (!moved && now.empty()) return true;
        if (moved)
            for (const Box& box : now)
                if (std::none_of(first.begin(), first.end(), [&](const Box& b) { return same(b, box); }))
                    return true;
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               static_cast<double>(i) / kFramesPerSecond)
            std::this_thread::yield();
        if (i < limit && !frames(step, 1)) return false;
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
    const std::string& target = gone || shown ? step.args[1] : step.args[0];
    const size_t secondsAt = gone || shown ? 2 : 1;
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
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i <= limit; ++i) {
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
            if (!byText && w.className == target && w.atRest) return true;
            // A quoted text waits for what the player reads, for screens that are no window (a battle's
            // result banner) and come after a time nobody can tell in advance.
            if (byText)
                for (const auto& widget : w.widgets)
                    if (widget.text == step.args[0]) return true;
        }
        // A part of a screen comes on the game's own time (a battle's turn), which needs no server.
        while (!shown && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
                             static_cast<double>(i) / kFramesPerSecond)
            std::this_thread::yield();
        if (i < limit && !frames(step, 1)) return false;
        if (_until && untilMet()) return true;
    }
    if (byText)
        return fail(step, "no widget showed \"" + step.args[0] + "\" within " + step.args.back() + " s" +
                              (step.args.size() > 1 ? "" : " (the default wait)"));
    if (gone)
        return fail(step, "the " + target + " window was still open after " + std::to_string(seconds) + " s");
    if (shown)
        return fail(step, "no widget '" + target + "' showed within " + std::to_string(seconds) + " s");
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
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    for (int i = 0; i <= limit; ++i) {
        if (_stage.control(ask, error)) return true;
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               static_cast<double>(i) / kFramesPerSecond)
            std::this_thread::yield();
        if (i < limit && !frames(step, 1)) return false;
    }
    return fail(step, error);
}

bool Runner::expect(const Step& step) {
    if (step.args.empty()) return fail(step, "expect window CLASS | expect [no] TARGET [\"text\"]");
    if (step.args[0] == "window" || step.args[0] == "nowindow") {
        if (step.args.size() != 2) return fail(step, "expect window CLASS");
        bool open = false;
        for (const auto& w : _stage.windows())
            open = open || w.className == step.args[1];
        bool want = step.args[0] == "window";
        if (open == want) return true;
        return fail(step, want ? "no " + step.args[1] + " window is open"
                               : "a " + step.args[1] + " window is open");
    }
    if (step.args[0] == "no") {
        if (step.args.size() != 2) return fail(step, "expect no TARGET");
        const std::string& target = step.args[1];
        for (const auto& w : _stage.windows())
            for (const auto& widget : w.widgets)
                if (step.quoted[1] ? widget.text == target : pathMatches(widget.path, target))
                    return fail(step, "'" + widget.path + "' is visible in " + w.className);
        return true;
    }
    WidgetInfo widget;
    std::string window;
    if (!findWidget(step, 0, widget, window)) return false;
    if (step.args.size() > 1 && widget.text != step.args[1])
        return fail(step,
                    "'" + widget.path + "' shows \"" + widget.text + "\", not \"" + step.args[1] + "\"");
    return true;
}

void Runner::printTree() {
    for (const auto& w : _stage.windows()) {
        _out << w.className << (w.layout.empty() ? "" : " (" + w.layout + ")") << (w.atRest ? "" : " opening")
             << "\n";
        for (const auto& widget : w.widgets) {
            _out << "  " << widget.path << " " << widget.kind << " " << describe(widget.box);
            if (!widget.text.empty()) _out << " \"" << widget.text << "\"";
            if (widget.touchable) _out << " touch";
            _out << "\n";
        }
    }
}

bool Runner::monkey(const Step& step) {
    const auto seed = step.args.size() == 2 ? number(step.args[0]) : std::nullopt;
    const auto count = step.args.size() == 2 ? number(step.args[1]) : std::nullopt;
    if (!seed || !count || *seed < 0 || *count < 1) return fail(step, "monkey SEED ACTIONS");
    Monkey monkey(_stage, static_cast<std::uint64_t>(*seed));
    std::string failure;
    if (!monkey.play(static_cast<long>(*count), failure)) return fail(step, "the monkey: " + failure);
    _out << "monkey " << static_cast<std::uint64_t>(*seed) << ": " << monkey.actionsDone() << " actions, "
         << monkey.tripsHome() << " trips home, " << monkey.restarts() << " restarts\n";
    return true;
}

bool Runner::run(const Step& step) {
    const std::string& v = step.verb;
    if (v == "wait") return wait(step);
    if (v == "tap") return tap(step);
    if (v == "drag") return drag(step);
    if (v == "expect") return expect(step);
    if (v == "tree") {
        printTree();
        return true;
    }
    if (v == "type") {
        if (step.args.size() != 1) return fail(step, "type \"TEXT\"");
        _stage.type(step.args[0]);
        return frames(step, 1);
    }
    if (v == "key") {
        if (step.args.size() != 1) return fail(step, "key NAME");
        if (!_stage.key(step.args[0])) return fail(step, "no key '" + step.args[0] + "'");
        return frames(step, 2);
    }
    if (v == "pass") {
        auto s = step.args.size() == 1 ? number(step.args[0]) : std::nullopt;
        if (!s || *s < 0) return fail(step, "pass SECONDS");
        return frames(step, static_cast<int>(*s * kFramesPerSecond));
    }
    if (v == "shot") {
        if (step.args.size() != 1) return fail(step, "shot NAME");
        std::string error, path = _gallery.shotPath(step.args[0]);
        if (!_stage.screenshot(path, error)) return fail(step, "no screenshot: " + error);
        _out << "shot " << path << "\n";
        return checkFaults(step);
    }
    if (v == "show") {
        if (step.args.size() != 1) return fail(step, "show LAYOUT");
        std::string error;
        if (!_stage.show(step.args[0], error)) return fail(step, error);
        _gallery.noteLayout(step.args[0]);
        return frames(step, 1);
    }
    if (v == "restart") {
        std::string error;
        if (!step.args.empty()) return fail(step, "restart (no arguments)");
        if (!_stage.restart(error)) return fail(step, error);
        return frames(step, 1);
    }
    if (v == "microphone" || v == "blow" || v == "tilt") return senses(step);
    if (v == "sandbox") {
        std::string error;
        if ((step.args.size() == 2 || step.args.size() == 3) && step.args[0] == "heard") return heard(step);
        if (!_stage.control(step.args, error)) return fail(step, error);
        return frames(step, 1);
    }
    if (v == "monkey") return monkey(step);
    return fail(step, "unknown step '" + v +
                          "' (wait, tap, drag, type, key, expect, shot, tree, pass, show, restart, sandbox, "
                          "microphone, blow, tilt, monkey, include)");
}

bool Runner::senses(const Step& step) {
    if (step.verb == "microphone") {
        std::string error;
        if (step.args.size() != 1 || !_stage.microphone(step.args[0], error))
            return fail(step, error.empty() ? "microphone fed|denied|none" : error);
        return frames(step, 1);
    }
    if (step.verb == "tilt") {
        auto x = step.args.size() == 2 ? number(step.args[0]) : std::nullopt;
        auto y = step.args.size() == 2 ? number(step.args[1]) : std::nullopt;
        if (!x || !y) return fail(step, "tilt X Y (in g)");
        _stage.tilt(*x, *y);
        return frames(step, 1);
    }
    return blow(step);
}

// The recording is heard as it would be in the room: one frame's share of samples each frame, and the
// frames kept in step with real time, since the detector listens on a worker thread of its own.
bool Runner::blow(const Step& step) {
    if (step.args.size() != 1) return fail(step, "blow FILE|synth");
    std::vector<std::int16_t> samples;
    if (step.args[0] == "synth") {
        samples = synthBlow();
    } else {
        std::filesystem::path path = step.args[0];
        if (path.is_relative()) path = std::filesystem::path(step.file).parent_path() / path;
        std::string error;
        if (!_stage.recording(path.string(), samples, error)) return fail(step, error);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::size_t perFrame = kSampleRate / kFramesPerSecond;
    int frame = 0;
    for (std::size_t at = 0; at < samples.size(); at += perFrame, ++frame) {
        const std::size_t end = std::min(samples.size(), at + perFrame);
        if (!_stage.hear({samples.begin() + static_cast<std::ptrdiff_t>(at),
                          samples.begin() + static_cast<std::ptrdiff_t>(end)}))
            return fail(step, "no microphone hears the recording (is there a 'microphone fed' step?)");
        if (!frames(step, 1)) return false;
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               static_cast<double>(frame + 1) / kFramesPerSecond)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace drive
