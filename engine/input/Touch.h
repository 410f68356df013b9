#pragma once
// One finger (or the mouse) on the screen, in design coordinates (720 x 1280, y up).
#include "engine/base/Geometry.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location; // now
    Vec2 previous; // at the previous event of this touch
    Vec2 start;    // where it went down

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
    Vec2 getDelta() const { return location - previous; }
};

// Key codes the host reports. The phone's back key is 6 (Esc on the desktop).
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
    Backspace = 67,
    Tab = 61,
    Left = 21,
    Right = 22,
    Up = 19,
    Down = 20,
    F1 = 131,
    F12 = 142,
};

// Accelerometer reading in g; x to the right, y up the screen. 0.154 is a full tilt for the game.
struct Tilt {
    double x = 0, y = 0, z = 0;
    double timestamp = 0; // seconds of the process clock
};

} // namespace eng
