#pragma once
// Plays a journey on a stage, step by step, and stops at the first step that fails, saying why, which
// windows were open, and where the screenshot of that moment is.
#include "Gallery.h"
#include "Journey.h"
#include "Stage.h"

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

private:
    bool run(const Step& step);
    bool fail(const Step& step, const std::string& reason);
    // Lets frames pass, failing at once on a fault in the log.
    bool frames(const Step& step, int count);
    bool checkFaults(const Step& step);
    // The topmost visible widget the step names: by path (or its last names), or by its text when quoted.
    bool findWidget(const Step& step, size_t arg, WidgetInfo& found, std::string& window);
    bool tap(const Step& step);
    bool drag(const Step& step);
    bool wait(const Step& step);
    bool waitWidget(const Step& step);
    std::vector<Box> boxesOf(const std::string& target, bool byText);
    bool expect(const Step& step);
    // "when TARGET STEP..." / "when window CLASS STEP...": plays STEP only when that shows at this moment.
    bool when(const Step& step);
    bool heard(const Step& step);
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
};

} // namespace drive
