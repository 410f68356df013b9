#include "Monkey.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace drive {

namespace {

constexpr float kWidth = 720, kHeight = 1280;
constexpr int kDragSteps = 6;
constexpr int kFramesAfterHomeStep = 30;
constexpr int kFramesPerSecond = 40;
constexpr long kProgressEvery = 2000; // a line on long runs
constexpr int kMaxSettleFrames = 40 * kFramesPerSecond;
constexpr int kPacedFrames = 2 * kFramesPerSecond;
// Some answers come in real time without the waiting overlay (the update check at the login, say): a trip
// home that has used its tries goes on, slowly, until this much real time has passed.
constexpr double kHomeRealSeconds = 20;
constexpr auto kHomeSlowPause = std::chrono::milliseconds(100);
constexpr const char* kWaitingName = "waitingFor"; // the overlay shown while a request is outstanding
constexpr const char* kWaitingClass =
    "WaitingFor"; // the same overlay, as the stage lists it among the windows
constexpr float kPanelShare = 0.9f;
constexpr float kSquareLow = 0.8f, kSquareHigh = 1.25f, kCrossMin = 40, kCrossMax = 130;
constexpr float kCornerReach = 160; // how far from the screen's corner a back arrow stands
// The common top menu's back arrow: its name, and where it stands (the screen's top left corner).
constexpr const char* kMenuBackName = "Button_1_suoXiao";
const WidgetInfo kMenuBack{"menu/Button_1_suoXiao", "Button", "", {20, kHeight - 80, 60, 60}, true};

const std::array<const char*, 10> kKeys = {"back", "back",  "enter", "space", "tab",
                                           "left", "right", "up",    "down",  "backspace"};
const std::array<const char*, 6> kTexts = {"Zhao Yun", "a",   "12345678", "\xe8\xb5\xb5\xe4\xba\x91",
                                           " ",        "x!@#"};

// What a player taps to leave a window or to go on along the login road, in that order of preference.
const std::array<const char*, 6> kLeaveTexts = {"Close", "Back", "Cancel", "Leave", "Return", "Retreat"};
const std::array<const char*, 7> kOnTexts = {"Enter",   "Start", "Create",  "Sandbox",
                                             "Confirm", "OK",    "Continue"};
const std::array<const char*, 4> kWayNames = {"close", "back", "guanbi", "fanhui"};

std::string lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string lastName(const std::string& path) {
    const auto slash = path.rfind('/');
    return lower(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace

bool Monkey::play(long actions, std::string& failure) {
    const bool trace = std::getenv("KV_MONKEY_TRACE") != nullptr;
    _home.clear();
    for (const auto& w : screens())
        _home.push_back(w.className);
    while (_done < actions) {
        const long burstEnd = std::min(actions, _done + kBurst);
        while (_done < burstEnd) {
            if (!act(failure)) return false;
            if (trace) std::printf("monkey %ld: %s ->%s\n", _done, _last.c_str(), describeWindows().c_str());
            ++_done;
        }
        if (!goHome(failure)) return false;
        ++_trips;
        if (_done % kProgressEvery == 0) {
            std::printf("monkey: %ld actions, %ld trips home, %ld restarts\n", _done, _trips, _restarts);
            std::fflush(stdout);
        }
    }
    return true;
}

bool Monkey::frames(int count, std::string& failure) {
    for (int i = 0; i < count; ++i) {
        _stage.frame();
        auto faults = _stage.takeFaults();
        if (!faults.empty()) {
            std::ostringstream report;
            report << "after action " << _done << " (" << _last << ") the game reported a fault:";
            for (const auto& f : faults)
                report << "\n    " << f;
            report << "\n  open windows:" << describeWindows();
            failure = report.str();
            return false;
        }
    }
    return true;
}

bool Monkey::tapAt(float x, float y, std::string& failure) {
    _stage.touch(TouchPhase::Began, x, y);
    if (!frames(1, failure)) return false;
    _stage.touch(TouchPhase::Ended, x, y);
    return frames(between(1, 6), failure);
}

bool Monkey::act(std::string& failure) {
    if (_stage.ended()) {
        // The player left the game (the exit question's OK) and opens it again.
        _last = "restart after leaving the game";
        std::string error;
        if (!_stage.restart(error)) {
            failure = "the game did not start again: " + error;
            return false;
        }
        ++_restarts;
        return frames(1, failure);
    }
    const int pick = between(0, 99);
    std::ostringstream what;
    if (pick < 60) {
        // Mostly what the screen offers to the touch: that is where the other screens are. Every window's
        // widgets count, as long as the touch would reach them, so that the town's buildings get their
        // turn beside an open chat panel and a dialog keeps what lies under its dimming to itself.
        std::vector<WidgetInfo> touchable;
        for (const auto& w : screens())
            for (const auto& widget : w.widgets)
                if (widget.touchable && widget.box.w > 0 && widget.box.h > 0 && reachable(widget))
                    touchable.push_back(widget);
        if (!touchable.empty()) {
            const WidgetInfo& widget =
                touchable[static_cast<std::size_t>(between(0, static_cast<int>(touchable.size()) - 1))];
            what << "tap " << widget.path << (widget.text.empty() ? "" : " \"" + widget.text + "\"");
            _last = what.str();
            return tapAt(widget.box.midX(), widget.box.midY(), failure);
        }
    }
    if (pick < 75) {
        const float x = static_cast<float>(between(0, static_cast<int>(kWidth)));
        const float y = static_cast<float>(between(0, static_cast<int>(kHeight)));
        what << "tap at " << x << "," << y;
        _last = what.str();
        return tapAt(x, y, failure);
    }
    if (pick < 85) {
        const float x = static_cast<float>(between(0, static_cast<int>(kWidth)));
        const float y = static_cast<float>(between(0, static_cast<int>(kHeight)));
        const float dx = static_cast<float>(between(-400, 400)), dy = static_cast<float>(between(-600, 600));
        what << "drag from " << x << "," << y << " by " << dx << "," << dy;
        _last = what.str();
        _stage.touch(TouchPhase::Began, x, y);
        if (!frames(1, failure)) return false;
        for (int i = 1; i <= kDragSteps; ++i) {
            _stage.touch(TouchPhase::Moved, x + dx * static_cast<float>(i) / kDragSteps,
                         y + dy * static_cast<float>(i) / kDragSteps);
            if (!frames(1, failure)) return false;
        }
        _stage.touch(TouchPhase::Ended, x + dx, y + dy);
        return frames(between(1, 6), failure);
    }
    if (pick < 92) {
        const char* key = kKeys[static_cast<std::size_t>(between(0, static_cast<int>(kKeys.size()) - 1))];
        _last = std::string("key ") + key;
        _stage.key(key);
        return frames(between(2, 6), failure);
    }
    if (pick < 95) {
        const char* text = kTexts[static_cast<std::size_t>(between(0, static_cast<int>(kTexts.size()) - 1))];
        _last = std::string("type \"") + text + "\"";
        _stage.type(text);
        return frames(1, failure);
    }
    if (pick < 97) {
        _last = "sandbox drop";
        std::string error;
        if (!_stage.control({"drop"}, error)) {
            failure = "the sandbox refused a drop: " + error;
            return false;
        }
        return frames(between(1, 10), failure);
    }
    _last = "idle";
    return frames(between(20, 120), failure);
}

bool Monkey::reachable(const WidgetInfo& widget) {
    const std::string owner = _stage.touchOwner(widget.box.midX(), widget.box.midY());
    // An unnamed widget is listed under its parent's path with its kind in brackets.
    return !owner.empty() && (owner == widget.path || widget.path.rfind(owner + "/(", 0) == 0);
}

bool Monkey::waiting() {
    for (const auto& w : _stage.windows())
        for (const auto& widget : w.widgets)
            if (widget.path.find(kWaitingName) != std::string::npos) return true;
    return false;
}

// The servers answer in real time: while the game shows that it waits for one, virtual time is kept from
// running ahead of real time for a while, so that its wait does not time out before an answer could come.
// The sandbox answers within milliseconds; a wait longer than that is for an answer that is not coming,
// and the rest of it runs at full speed.
bool Monkey::settle(std::string& failure) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kMaxSettleFrames && waiting(); ++frame) {
        while (frame < kPacedFrames &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
                   static_cast<double>(frame) / kFramesPerSecond)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!frames(1, failure)) return false;
    }
    return true;
}

std::vector<WindowInfo> Monkey::screens() {
    auto windows = _stage.windows();
    std::erase_if(windows, [](const WindowInfo& w) { return w.className == kWaitingClass; });
    return windows;
}

bool Monkey::isHome() {
    const auto windows = screens();
    if (windows.size() != _home.size()) return false;
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].className != _home[i]) return false;
    return true;
}

std::vector<const WidgetInfo*> Monkey::findWays(const std::vector<WindowInfo>& windows) {
    std::vector<const WidgetInfo*> ways;
    if (windows.empty()) return ways;
    const WindowInfo& top = windows.back();
    auto byText = [&](const auto& texts) {
        for (const char* text : texts)
            for (const auto& widget : top.widgets)
                if (widget.touchable && widget.text == text) ways.push_back(&widget);
    };
    byText(kLeaveTexts);
    for (const char* name : kWayNames)
        for (const auto& widget : top.widgets)
            if (widget.touchable && lastName(widget.path).find(name) != std::string::npos)
                ways.push_back(&widget);
    // The close cross: a small square button without text, the one nearest the top right corner of the
    // window's panel (its largest touchable picture short of the whole screen).
    float cornerX = kWidth, cornerY = kHeight, panelArea = 0;
    for (const auto& widget : top.widgets) {
        const float area = widget.box.w * widget.box.h;
        if (widget.touchable && widget.kind != "Button" && area > panelArea &&
            area < kPanelShare * kWidth * kHeight) {
            panelArea = area;
            cornerX = widget.box.x + widget.box.w;
            cornerY = widget.box.y + widget.box.h;
        }
    }
    // A full-screen window whose largest picture is one of its inner panels (the summoning hall's two
    // boxes) has its cross at the screen's top right instead: that one is the next way.
    const auto nearestCross = [&](float x, float y, float reach) -> const WidgetInfo* {
        const WidgetInfo* found = nullptr;
        float nearest = 0;
        for (const auto& widget : top.widgets) {
            const Box& b = widget.box;
            const bool square = b.h > 0 && b.w / b.h > kSquareLow && b.w / b.h < kSquareHigh;
            if (!widget.touchable || widget.kind != "Button" || !widget.text.empty() || !square ||
                b.w < kCrossMin || b.w > kCrossMax)
                continue;
            const float distance = std::hypot(b.midX() - x, b.midY() - y);
            if (distance <= reach && (!found || distance < nearest)) {
                found = &widget;
                nearest = distance;
            }
        }
        return found;
    };
    const WidgetInfo* cross = nearestCross(cornerX, cornerY, kWidth + kHeight);
    if (cross) ways.push_back(cross);
    const WidgetInfo* screenCross = nearestCross(kWidth, kHeight, kCornerReach * 2);
    if (screenCross && screenCross != cross) ways.push_back(screenCross);
    // The common top menu's back arrow, at the screen's top left: a full-screen group of windows (the
    // heroes, the storehouse) keeps it apart from its windows, and where the back key asks to leave the
    // game instead (over the campaign) it is the player's only way back.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w)
        for (const auto& widget : w->widgets) {
            const Box& b = widget.box;
            const bool square = b.h > 0 && b.w / b.h > kSquareLow && b.w / b.h < kSquareHigh;
            if (widget.touchable && widget.kind == "Button" && widget.text.empty() && square &&
                b.w >= kCrossMin && b.w <= kCrossMax && b.midX() < kCornerReach &&
                b.midY() > kHeight - kCornerReach && reachable(widget))
                ways.push_back(&widget);
        }
    byText(kOnTexts);
    return ways;
}

bool Monkey::goHome(std::string& failure) {
    // The back key and what the top window offers take turns; the exit question is always declined.
    bool backNext = true;
    std::size_t turn = 0;
    std::string lastShape;
    const auto start = std::chrono::steady_clock::now();
    const auto realSeconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    int attempt = 0;
    for (; attempt < kHomeAttempts || realSeconds() < kHomeRealSeconds; ++attempt) {
        if (isHome()) return true;
        if (attempt >= kHomeAttempts) std::this_thread::sleep_for(kHomeSlowPause);
        if (_stage.ended() && !act(failure)) return false; // reopened, then along the login road
        const auto windows = screens();
        const std::string top = windows.empty() ? "" : windows.back().className;
        const WidgetInfo* way = nullptr;
        if (top == "LoginOutTipsWnd") {
            for (const auto& widget : windows.back().widgets)
                if (widget.text == "Cancel") way = &widget;
            backNext = false;
        } else if (!backNext) {
            // A way that led nowhere (a request that got no answer) gives its turn to the next one.
            std::string shape;
            for (const auto& w : windows)
                shape += w.className + " ";
            turn = shape == lastShape ? turn + 1 : 0;
            lastShape = shape;
            auto ways = findWays(windows);
            // The common menu held inside a full-screen group (the storehouse or the heroes over the
            // campaign) is no window of its own, so its back arrow is in no window's list; a touch at
            // the arrow's place tells whether it is there to be pressed.
            if (_stage.touchOwner(kMenuBack.box.midX(), kMenuBack.box.midY()).ends_with(kMenuBackName))
                ways.push_back(&kMenuBack);
            if (!ways.empty()) way = ways[turn % ways.size()];
            backNext = true;
        } else {
            backNext = false;
        }
        if (way) {
            _last = "going home: tap " + way->path + (way->text.empty() ? "" : " \"" + way->text + "\"");
            if (!tapAt(way->box.midX(), way->box.midY(), failure)) return false;
        } else {
            _last = "going home: key back";
            _stage.key("back");
        }
        if (!frames(kFramesAfterHomeStep, failure)) return false;
        if (!settle(failure)) return false;
    }
    if (isHome()) return true;
    failure = "after action " + std::to_string(_done) + " (" + _last + ") no way led home in " +
              std::to_string(attempt) + " tries\n  open windows:" + describeWindows() + "\n  home:";
    for (const auto& name : _home)
        failure += " " + name;
    return false;
}

std::string Monkey::describeWindows() {
    std::string text;
    const auto windows = _stage.windows();
    if (windows.empty()) return " none";
    for (const auto& w : windows)
        text += " " + w.className + (w.layout.empty() ? "" : " (" + w.layout + ")") +
                (w.atRest ? "" : " opening");
    return text;
}

} // namespace drive
