#pragma once
// What the journey runner sees of the game: windows, visible widgets, touches, keys, text input,
// screenshots, the fault log and the sandbox's controls. The runner knows nothing else of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drive {

struct Box {
    float x = 0, y = 0, w = 0, h = 0; // design points, origin bottom-left

    float midX() const { return x + w / 2; }
    float midY() const { return y + h / 2; }
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

struct WidgetInfo {
    std::string path; // names from the window's layout root down, "Image_1/Button_1_5"
    std::string kind; // Button, Text, Image ...
    std::string text; // what the player reads on it, empty for none
    Box box;          // on screen
    bool touchable = false;
    // A widget that goes with a hero on the battlefield (his name over his head): where his figure is.
    std::optional<Box> hero;
};

// A text as the player reads it: the box its glyphs take on screen (not the widget's whole area).
struct TextInfo {
    std::string path; // the window's class and the widget's path
    std::string text;
    Box box;
    bool scrolled = false; // on a panorama the player scrolls (a town, a battlefield) under what stays put
};

struct WindowInfo {
    std::string className;
    std::string layout;
    bool atRest = false; // open, and no opening motion left to run
    std::vector<WidgetInfo> widgets;
};

enum class TouchPhase {
    Began,
    Moved,
    Ended,
};

class Stage {
public:
    virtual ~Stage() = default;

    // One frame of virtual time (1/40 s). The servers answer in real time, in whichever frame is running
    // then; the waiting steps keep virtual time from running far ahead of real time.
    virtual void frame() = 0;
    // The open windows, bottom first, each with its visible widgets.
    virtual std::vector<WindowInfo> windows() = 0;
    // The path (as in WidgetInfo) of what would take a touch at this point, or "" for nothing.
    virtual std::string touchOwner(float x, float y) = 0;
    virtual void touch(TouchPhase phase, float x, float y) = 0;
    // The texts the player can read now, in drawing order: those of windows under an open dialog
    // (a modal window) are left out, and so is what a clipping list hides.
    virtual std::vector<TextInfo> readableTexts() { return {}; }
    // What heard the last touch that began (claimed it, or an all-at-once listener got it) and lies
    // outside every node of class `className`: paths with their kind. False with `error` when no
    // node of that class is shown.
    virtual bool heardOutside(const std::string& className, std::vector<std::string>& outside,
                              std::string& error) {
        (void)className;
        (void)outside;
        error = "this stage cannot tell what heard a touch";
        return false;
    }
    // False for a key name the stage does not know.
    virtual bool key(const std::string& name) = 0;
    virtual void type(const std::string& text) = 0;
    virtual bool screenshot(const std::string& pngPath, std::string& error) = 0;
    // Errors logged and assets found missing since the last call.
    virtual std::vector<std::string> takeFaults() = 0;
    // True while the game shows that it waits for a server's answer (its waiting overlay is up).
    virtual bool waitingForServer() { return false; }
    // Opens a window that shows the layout (for layouts no game window opens yet); false with `error`.
    virtual bool show(const std::string& layout, std::string& error) = 0;
    // Sandbox controls: "account NAME", "drop", "clock SECONDS" ...; false with `error` when refused.
    virtual bool control(const std::vector<std::string>& words, std::string& error) = 0;
    // The phone's microphone: "fed" puts in one that may be used and hears only what hear() gives it,
    // "denied" one that may not be used, "none" takes every microphone away; false with `error` for
    // another word or when unsupported.
    virtual bool microphone(const std::string& mode, std::string& error) {
        (void)mode;
        error = "this stage has no microphone";
        return false;
    }
    // Samples (44.1 kHz mono) the fed microphone hears now; false when there is none.
    virtual bool hear(const std::vector<std::int16_t>& samples) {
        (void)samples;
        return false;
    }
    // A recording's samples, mixed down to mono; false with `error` when the file is no readable sound.
    virtual bool recording(const std::string& path, std::vector<std::int16_t>& samples, std::string& error) {
        (void)path;
        (void)samples;
        error = "this stage reads no recordings";
        return false;
    }
    // An accelerometer reading, in g (x to the right, y up the screen).
    virtual void tilt(double x, double y) {
        (void)x;
        (void)y;
    }
    // The game quits and is launched again on the same data folder and the same server, as a player
    // closing and reopening it; false with `error` when this stage cannot do that.
    // True once the game has quit (the player left it); only restart() brings it back.
    virtual bool ended() { return false; }
    virtual bool restart(std::string& error) {
        error = "this stage cannot restart the game";
        return false;
    }
};

} // namespace drive
