#pragma once
// The keyboard as text fields see it. One field at a time is attached; the host feeds it typed text
// (SDL text input), the input method's composition in progress, backspace and return, and is told to show
// or hide its text input when a field attaches or detaches. Main thread only.
#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace eng {

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& utf8) = 0;
    // Text being composed by the input method, not yet committed ("" when composition ends).
    virtual void setComposition(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnPressed() = 0;
    // Someone else attached, or the host took the keyboard away.
    virtual void keyboardDetached() = 0;
};

class TextInput {
public:
    // The host's switch for its text input; `area` is the field's rectangle in design space (for the input
    // method's window).
    using HostSwitch = std::function<void(bool on, Rect area)>;
    static void setHostSwitch(HostSwitch hostSwitch);
    // Whether the host's keyboard covers the lower part of the screen while a field is attached, as a
    // phone's on-screen keyboard does; windows lift their input above it only then. A desktop's keyboard
    // covers nothing, which is the default.
    static void setKeyboardCoversScreen(bool covers);
    static bool keyboardCoversScreen();

    static void attach(TextInputTarget* target, Rect area);
    static void detach(TextInputTarget* target);
    static TextInputTarget* attached();

    // Called by the host with what the player typed.
    static void insertText(const std::string& utf8);
    static void setComposition(const std::string& utf8);
    static void deleteBackward();
    static void returnPressed();
};

} // namespace eng
