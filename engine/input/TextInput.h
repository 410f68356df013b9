#pragma once
// The keyboard for typing text. A text field attaches itself while it is being edited; the host then
// turns the platform's text input on and delivers typed text, input-method composition, backspace
// and return to the attached field. One field at a time: attaching another detaches the first.
#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace eng {

class TextInputListener {
public:
    virtual ~TextInputListener();
    // Committed text (UTF-8), possibly several characters at once.
    virtual void onTextInput(const std::string& text) = 0;
    // Text being composed by an input method (not yet committed); empty when composition ends.
    virtual void onTextComposition(const std::string& text, int cursor) {}
    virtual void onBackspace() {}
    virtual void onReturn() {}
    // The keyboard was taken away (another field attached, or detach was called).
    virtual void onDetached() {}
};

class TextInput {
public:
    static void attach(TextInputListener* listener);
    // Detaches the listener if it is the attached one (safe to call from its destructor).
    static void detach(TextInputListener* listener);
    static TextInputListener* attached();

    // ---- host side
    struct Hooks {
        std::function<void()> start, stop;
        std::function<void(Rect)> setArea; // where the edited text is, for the input method's window
    };
    static void setHooks(Hooks hooks);
    static void setArea(Rect designArea);
    static void deliverText(const std::string& text);
    static void deliverComposition(const std::string& text, int cursor);
    static void deliverBackspace();
    static void deliverReturn();
};

} // namespace eng
