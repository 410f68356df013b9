/*
 * Carries out a parsed journey on the stage. play() walks the steps and hands them to run(), which
 * picks the action by verb, while an "until" block goes to repeatUntil() whole. Steps that let
 * game time pass do so through frames(), which advances the stage one frame at a time, sets apart
 * the frames spent waiting for a server and turns reported faults into a failed step. Failures end
 * in fail(), whose false is passed straight up to play() and stops the journey there.
 */
#include "Runner.h"

#include "Monkey.h"
#include "Targets.h"

#include <cstdint>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace drive {

// A script that did not parse is reported without touching the stage. The shape of "until" blocks
// is checked only when play reaches them, so a missing "end" fails after the steps before it have
// been played.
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
        // Notes what the previous step left on screen; the call after the loop does the same for
        // the last step.
        noteLayouts();
        const Step& step = script.steps[i];
        if (step.verb == "end") return fail(step, "an 'end' without its 'until'");
        if (step.verb != "until") {
            if (!run(step)) return false;
            continue;
        }
        // The block is the half-open range from i + 1 to last. With "until" at 4 and its "end" at
        // 7, steps 5 and 6 are repeated, then i becomes 7 and the loop goes on at 8.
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
    // Stands in for a real step so that a fault left by a last step that ran no frames, such as
    // "tree", is still caught and reported at that step's line.
    Step end{script.steps.empty() ? "" : script.steps.back().file,
             script.steps.empty() ? 0 : script.steps.back().line,
             "end",
             {},
             {},
             "(end of journey)"};
    return checkFaults(end);
}

// Writes the report while the stage still stands as it did at the failure. A screenshot that
// cannot be made is mentioned in the report and does not replace the reason.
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

// Faults are blamed on the step being played when they are collected, and all those collected
// together go into one report.
bool Runner::checkFaults(const Step& step) {
    auto faults = _stage.takeFaults();
    if (faults.empty()) return true;
    std::string reason = "the game reported a fault:";
    for (const auto& f : faults)
        reason += "\n    " + f;
    return fail(step, reason);
}

// Inside an "until", the target is looked for before each frame and ends the run early with true:
// if it shows after 40 frames of a "pass 5", the other 160 are not played. A count of 0 plays
// nothing and collects no faults.
bool Runner::frames(const Step& step, int count) {
    for (int i = 0; i < count; ++i) {
        if (_until && untilMet()) return true;
        // Asked before the frame is played, since it judges the coming frame and may sleep to hold
        // it back.
        const bool server = serverFrame();
        _stage.frame();
        if (_until && !server) ++_untilFrames;
        if (!checkFaults(step)) return false;
    }
    return true;
}

// The servers answer in real time, and a slow answer (a loaded machine, a disk slow to save) is one a player
// meets too: he watches the waiting overlay until it comes or the game gives up. While the overlay is up,
// virtual time therefore runs no faster than the clock, so the game's own time-out is the player's, and a
// step's seconds count only the game's time besides: "wait "30000" 2" is two seconds after the answer,
// however long the server took. A stretch longer than the game's usual patience is an answer that is not
// coming; from then on it runs at full speed and counts again.
bool Runner::serverFrame() {
    // A frame without the overlay ends the stretch, so the next wait starts with its full patience
    // and a frame count of 0.
    if (!_stage.waitingForServer()) {
        _serverWaiting = false;
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!_serverWaiting) {
        _serverWaiting = true;
        _serverSince = now;
        _serverStretchFrames = 0;
    }
    const std::chrono::duration<double> patience(kServerPatienceSeconds);
    // _serverWaiting stays true here, so the start time is kept and the frames go on unheld until
    // the overlay goes away. Resetting it would grant a fresh 20 seconds over and over.
    if (now - _serverSince > patience) return false;
    // At 40 frames a second, the frame that follows 80 others in the stretch is not played before
    // 2 seconds have gone. If the frames themselves took longer than that, there is no sleep.
    const std::chrono::duration<double> due(static_cast<double>(_serverStretchFrames) / kFramesPerSecond);
    while (std::chrono::steady_clock::now() - _serverSince < due)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    ++_serverStretchFrames;
    ++_serverFrames;
    return true;
}

namespace {

// The guide of an overlay named after it ("guide261") somewhere along the path, or -1.
int guideOnPath(const std::string& path) {
    // Walks the names between the slashes: "a/guide261/b" gives 261, while "guideHand" fails on
    // its letters and a bare "guide" on its length. The first match wins, and 0 is a valid guide,
    // which is why -1 means none.
    constexpr std::string_view kPrefix = "guide";
    size_t from = 0;
    while (from <= path.size()) {
        size_t to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        const std::string_view name(path.data() + from, to - from);
        if (name.size() > kPrefix.size() && name.substr(0, kPrefix.size()) == kPrefix &&
            name.find_first_not_of("0123456789", kPrefix.size()) == std::string_view::npos)
            return std::stoi(std::string(name.substr(kPrefix.size())));
        from = to + 1;
    }
    return -1;
}

} // namespace

// Also the tutorial's guides on screen.
void Runner::noteLayouts() {
    for (const auto& w : _stage.windows()) {
        if (!w.layout.empty()) _gallery.noteLayout(w.layout);
        for (const auto& widget : w.widgets)
            if (const int guide = guideOnPath(widget.path); guide >= 0) _gallery.noteGuide(guide);
    }
}

// Windows and widgets are both walked from the back, so of several matches the last widget of the
// last window wins. A quoted target must equal the widget's whole text. The two outputs are
// written only on success.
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

bool Runner::expect(const Step& step) {
    if (step.args.empty()) return fail(step, "expect window CLASS | expect [no] TARGET [\"text\"]");
    // Only the bare word asks for the readability check; "readable" in quotes is looked for as a
    // widget's text.
    if (step.args.size() == 1 && step.args[0] == "readable" && !step.quoted[0]) {
        const auto faults = Gallery::unreadable(_stage.readableTexts(), kScreenWidth, kScreenHeight);
        if (faults.empty()) return true;
        std::string list;
        for (const auto& f : faults)
            list += "\n  " + f;
        return fail(step, "texts a player cannot read whole:" + list);
    }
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
    // The text is compared on the one widget findWidget() chose; another match further down with
    // the right text does not help.
    if (step.args.size() > 1 && widget.text != step.args[1])
        return fail(step,
                    "'" + widget.path + "' shows \"" + widget.text + "\", not \"" + step.args[1] + "\"");
    return true;
}

// A step that only some plays need: a battle the dice may lose, a question the dice may ask. The rest of
// the line is the step, played as if written on a line of its own.
bool Runner::when(const Step& step) {
    const bool window = step.args.size() > 2 && !step.quoted[0] && step.args[0] == "window";
    const size_t stepAt = window ? 2 : 1;
    if (step.args.size() <= stepAt || step.quoted[stepAt] || step.args[stepAt] == "when")
        return fail(step, "when TARGET STEP... | when window CLASS STEP...");
    // "shown" belongs to wait and until; here the widget itself is the condition.
    if (!step.quoted[0] && step.args[0] == "shown")
        return fail(step, "when takes no \"shown\": write when TARGET STEP... (the widget shows)");
    bool shows = false;
    for (const auto& w : _stage.windows()) {
        if (window) {
            // A window still opening does not count here, although "expect window" accepts it.
            shows = shows || (w.className == step.args[1] && w.atRest);
            continue;
        }
        for (const auto& widget : w.widgets)
            shows = shows ||
                    (step.quoted[0] ? widget.text == step.args[0] : pathMatches(widget.path, step.args[0]));
    }
    // A condition that does not hold is a pass, so a mistake in the inner step comes to light only
    // in a play where the target shows.
    if (!shows) return true;
    // "when window CLASS tap X" has stepAt 2, which makes "tap" the verb and X its only argument.
    // The copy keeps the file, line and text of the whole step, so a failure points at the line in
    // the script. args and quoted are cut alike because they are read by the same index.
    Step inner = step;
    inner.verb = step.args[stepAt];
    inner.args.assign(step.args.begin() + static_cast<long>(stepAt) + 1, step.args.end());
    inner.quoted.assign(step.quoted.begin() + static_cast<long>(stepAt) + 1, step.quoted.end());
    return run(inner);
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
    // A wrong number of arguments leaves both values empty, so one check below covers that,
    // unreadable numbers and values out of range.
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

// "until" and "end" are not known here, since play() deals with them over the whole list; behind a
// "when" they fail as unknown steps.
bool Runner::run(const Step& step) {
    const std::string& v = step.verb;
    if (v == "wait") return wait(step);
    if (v == "tap") return tap(step);
    if (v == "drag") return drag(step);
    if (v == "expect") return expect(step);
    if (v == "when") return when(step);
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
        // Fractions of a frame are dropped: 0.51 seconds is 20.4 frames and plays 20.
        return frames(step, static_cast<int>(*s * kFramesPerSecond));
    }
    if (v == "shot") {
        if (step.args.size() != 1) return fail(step, "shot NAME");
        std::string error, path = _gallery.shotPath(step.args[0]);
        if (!_stage.screenshot(path, error)) return fail(step, "no screenshot: " + error);
        _out << "shot " << path << "\n";
        // Every shot's texts are checked for overlaps and the screen's edge; the gallery keeps what is
        // found (journeys.overlaps fails on it), and `expect readable` fails at once.
        const auto faults = Gallery::unreadable(_stage.readableTexts(), kScreenWidth, kScreenHeight);
        for (const auto& f : faults)
            _out << "unreadable in " << step.args[0] << ": " << f << "\n";
        _gallery.noteUnreadable(step.args[0], faults);
        // No frame passes for a shot, so the faults are collected directly.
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
        // "heard" with one or two further arguments, and the words listed below, are taken out
        // before control() sees the step; whatever is left goes to it unchanged.
        if ((step.args.size() == 2 || step.args.size() == 3) && step.args[0] == "heard") return heard(step);
        if (!step.args.empty() &&
            (step.args[0] == "saw" || step.args[0] == "watcher-saw" || step.args[0] == "second-result" ||
             step.args[0] == "arena-waiting" || step.args[0] == "peer-done" || step.args[0] == "wind"))
            return told(step);
        if (!_stage.control(step.args, error)) return fail(step, error);
        return frames(step, 1);
    }
    if (v == "monkey") return monkey(step);
    return fail(step, "unknown step '" + v +
                          "' (wait, tap, drag, type, key, expect, shot, tree, pass, show, restart, sandbox, "
                          "microphone, blow, tilt, monkey, when, include)");
}

} // namespace drive
