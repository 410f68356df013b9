#pragma once
// Plays a journey on a stage, step by step, and stops at the first step that fails, saying why, which
// windows were open, and where the screenshot of that moment is.
#include "Gallery.h"
#include "Journey.h"
#include "Stage.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace drive {

class Runner {
public:
    Runner(Stage& stage, Gallery& gallery, std::ostream& out) : _stage(stage), _gallery(gallery), _out(out) {}

    // True when every step passed. On failure `failure()` holds the report (also written to `out`).
    bool play(const Script& script);
    const std::string& failure() const { return _failure; }

    static constexpr int kFramesPerSecond = 40;
    static constexpr double kDefaultWaitSeconds = 30;
    static constexpr float kScreenWidth = 720, kScreenHeight = 1280; // design points
    // How long, on the clock, a stretch of the game's waiting for a server stays the server's time (see
    // serverFrame()); beyond it the answer counts as not coming. The game's usual patience.
    static constexpr double kServerPatienceSeconds = 20;

private:
    bool run(const Step& step);
    bool fail(const Step& step, const std::string& reason);
    // Lets frames pass, failing at once on a fault in the log.
    bool frames(const Step& step, int count);
    // Whether the coming frame is the server's time: the game shows that it waits for an answer. Such a
    // frame is held to the clock's pace, and no step's seconds count it.
    bool serverFrame();
    // The frames a wait has spent since it began, short of the server's time (`serverFramesAtStart` is
    // _serverFrames then).
    int gameFrames(int frames, long serverFramesAtStart) const {
        return frames - static_cast<int>(_serverFrames - serverFramesAtStart);
    }
    bool checkFaults(const Step& step);
    // The topmost visible widget the step names: by path (or its last names), or by its text when quoted.
    bool findWidget(const Step& step, size_t arg, WidgetInfo& found, std::string& window);
    // Lets frames pass while the game waits for a server, within its usual patience.
    bool awaitAnswer(const Step& step);
    bool tap(const Step& step);
    // "tap under CLASS TARGET": touches TARGET, which lies under an open CLASS (a modal dialog), and
    // fails when anything outside that dialog heard the touch.
    bool tapUnder(const Step& step);
    bool drag(const Step& step);
    bool wait(const Step& step);
    bool waitWidget(const Step& step);
    std::vector<Box> boxesOf(const std::string& target, bool byText);
    bool expect(const Step& step);
    // "when TARGET STEP..." / "when window CLASS STEP...": plays STEP only when that shows at this moment.
    bool when(const Step& step);
    bool heard(const Step& step);
    bool told(const Step& step);
    // Seeded random play over every screen it reaches, going home after each burst (Monkey.h).
    bool monkey(const Step& step);
    // The phone's senses: microphone, blow, tilt.
    bool senses(const Step& step);
    bool repeatUntil(const Step& until, const std::vector<Step>& steps, size_t first, size_t end);
    // Whether the target of the running "until" shows (it stays met once it has).
    bool untilMet();
    bool blow(const Step& step);
    void printTree();
    void noteLayouts();

    Stage& _stage;
    Gallery& _gallery;
    std::ostream& _out;
    std::string _failure;
    const Step* _until = nullptr; // the running "until", or null
    bool _untilShown = false;
    int _untilFrames = 0;
    // The stretch of frames the game has been waiting for a server, on the clock since it began.
    bool _serverWaiting = false;
    std::chrono::steady_clock::time_point _serverSince;
    int _serverStretchFrames = 0;
    long _serverFrames = 0; // every frame that was the server's time
};

} // namespace drive
