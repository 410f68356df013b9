// The journey steps that act as the player's hands and the phone's senses: taps, drags, the microphone,
// a blow into it, and a tilt.
#include "Runner.h"
#include "Targets.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace drive {

namespace {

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

// A player who finds the waiting overlay over what he means to touch waits for the answer; an answer that
// does not come within the game's usual patience leaves the overlay, and the touch fails on it.
bool Runner::awaitAnswer(const Step& step) {
    const std::chrono::duration<double> patience(kServerPatienceSeconds);
    while (_stage.waitingForServer()) {
        if (_serverWaiting && std::chrono::steady_clock::now() - _serverSince > patience) break;
        if (!frames(step, 1)) return false;
    }
    return true;
}

bool Runner::tapUnder(const Step& step) {
    if (step.args.size() != 3) return fail(step, "tap under CLASS TARGET");
    WidgetInfo widget;
    std::string window;
    if (!findWidget(step, 2, widget, window)) return false;
    const float x = widget.box.midX(), y = widget.box.midY();
    _stage.touch(TouchPhase::Began, x, y);
    std::vector<std::string> outside;
    std::string error;
    const bool known = _stage.heardOutside(step.args[1], outside, error);
    if (!frames(step, 1)) return false;
    _stage.touch(TouchPhase::Ended, x, y);
    if (!known) return fail(step, error);
    if (!outside.empty()) {
        std::string list;
        for (const auto& o : outside)
            list += (list.empty() ? "" : ", ") + o;
        return fail(step, "a touch on '" + widget.path + "' " + describe(widget.box) + " under the " +
                              step.args[1] + " reached " + list);
    }
    return frames(step, 1);
}

bool Runner::tap(const Step& step) {
    if (!step.args.empty() && step.args[0] == "under") return tapUnder(step);
    WidgetInfo widget;
    std::string window;
    if (!findWidget(step, 0, widget, window)) return false;
    float x = widget.box.midX(), y = widget.box.midY();
    std::string owner = _stage.touchOwner(x, y);
    if (!sameWidget(owner, widget.path) && _stage.waitingForServer()) {
        if (!awaitAnswer(step) || !findWidget(step, 0, widget, window)) return false;
        x = widget.box.midX();
        y = widget.box.midY();
        owner = _stage.touchOwner(x, y);
    }
    // The tutorial's tapping hand shows where its hole lets a touch through to the target underneath.
    const bool guideHand = widget.path.ends_with("guideHand");
    const bool throughHole = guideHand && !owner.empty() && owner.find("NoviceGuide") == std::string::npos;
    if (!sameWidget(owner, widget.path) && !throughHole)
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
// points towards the first of the AIM widgets that shows (an enemy's name over his head, which stands for
// his figure).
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
    if (!field && _stage.waitingForServer() &&
        !sameWidget(_stage.touchOwner(widget.box.midX(), widget.box.midY()), widget.path) &&
        (!awaitAnswer(step) || !findWidget(step, at, widget, window)))
        return false;
    float x = widget.box.midX(), y = widget.box.midY();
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
        // A name over a hero stands for the hero: the aim is at his figure, wherever the name floats.
        const Box goal = aim->hero ? *aim->hero : aim->box;
        const double ax = goal.midX() - x, ay = goal.midY() - y;
        const double length = std::hypot(ax, ay);
        if (length <= 0) return fail(step, "the AIM stands where the drag begins");
        dx = ax / length * *distance;
        dy = ay / length * *distance;
        // An aim counts only by its direction, and a player begins it anywhere on the open field: a hero
        // who came to rest under the HUD (the skill bar at the field's lower edge) is aimed from the
        // middle of the screen, where the field takes the touch.
        const float midX = kScreenWidth / 2, midY = kScreenHeight / 2;
        const std::string fieldOwner = _stage.touchOwner(midX, midY);
        if (_stage.touchOwner(x, y) != fieldOwner) {
            x = midX;
            y = midY;
        }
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
