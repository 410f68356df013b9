#pragma once
// The game in a process: window (or hidden surface), renderer, clock, chance, files, services and
// the game's application object. The desktop program runs it in a real window on real time; test
// drivers run the very same code headless on virtual time and drive it through this API.
//
// Headless: time moves only in step() (25 ms a frame), the seed fixes every random draw, and nothing
// is drawn until a screenshot is asked for. Input is given in design points (720 x 1280, y up).
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Application;
class Node;
class Scene;
} // namespace eng

namespace desktop {

// What drawing one frame cost, for the benchmark: visiting the scene into the renderer's queue (wall
// time, and the drawing thread's own processor time, which a busy machine does not inflate), and
// rasterising that queue until the GL has finished it.
struct DrawCost {
    int64_t listMicros = 0;
    int64_t listCpuMicros = 0;
    int64_t rasterMicros = 0;
    int drawCalls = 0;
    int64_t rasterCpuMicros = 0; // processor time of every thread of the process while rasterising
    double pixels = 0;           // framebuffer pixels filled, overdraw counted
    int64_t endCpuMicros = 0;    // the drawing thread's processor time ending the frame outside the GL's
                                 // calls: ordering, trimming, comparing and batching
};

// What running the game in real time cost, each frame drawn as the window's loop draws it: only
// where it changed, or not at all.
struct IdleCost {
    double seconds = 0;                         // wall time
    double cpuSeconds = 0;                      // processor time of every thread of the process
    uint64_t whole = 0, part = 0, notDrawn = 0; // frames drawn whole, in part, and not at all
};

struct RuntimeOptions {
    std::string contentDir; // empty: the assets beside the program
    std::string dataDir;    // empty: the XDG data folder
    std::string server;     // empty: the in-process sandbox
    std::string account;
    bool headless = true;
    uint64_t seed = 1;
    int width = 0, height = 0; // window size; 0 = fit the screen (headless: 360 x 640)
};

class Runtime {
public:
    // Starts the game (its launch has run when this returns). Null with a one-line reason when the
    // content is missing, the data folder is not writable, there is no display or the game refuses.
    static std::unique_ptr<Runtime> create(const RuntimeOptions& options, std::string* error);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // ---- windowed: the frame loop at the director's pace until the game ends; the exit code.
    int run();
    // The same loop for at most `frames` frames (for tests of the real window).
    int runFrames(int frames);

    // ---- headless driving
    // Runs frames of virtual time (stops early when the game ends).
    void step(int frames = 1);
    // Virtual seconds since start.
    double elapsedSeconds() const;
    void touchDown(eng::Vec2 point, int id = 0);
    void touchMove(eng::Vec2 point, int id = 0);
    void touchUp(eng::Vec2 point, int id = 0);
    // Down, a frame, up, a frame.
    void tap(eng::Vec2 point);
    // Down, `frames` moves along the line (a frame each), up.
    void drag(eng::Vec2 from, eng::Vec2 to, int frames = 10);
    // Press and release (Back is Esc, the phone's back key).
    void key(eng::KeyCode key);
    // Typed text for the attached text field, as the keyboard would deliver it.
    void type(const std::string& utf8);
    void backspace();

    eng::Scene* scene() const;
    // The node tree, one node a line: indent, kind, name, tag, position, size, flags, text.
    std::string tree(const eng::Node* from = nullptr) const;
    // Draws the current frame and writes it as PNG.
    bool screenshot(const std::string& pngPath, std::string* error = nullptr);
    // Draws the current frame without keeping it, and says what that cost: the whole frame, or (with
    // `onlyChanges`) only what changed since the frame before, as the window's loop draws.
    DrawCost drawFrame(bool onlyChanges = false);
    // One full-screen picture, half transparent, over the clear colour: the rasteriser's unit of cost.
    DrawCost drawBlendedScreen();
    // Runs frames at the director's pace in real time for `seconds` (the virtual clock following), each
    // drawn as the window's loop draws it, and says what that cost.
    IdleCost idle(double seconds);
    bool hasEnded() const;
    eng::Application* application() const;

private:
    Runtime();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace desktop
