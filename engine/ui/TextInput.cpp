/*
 * Routes keyboard events to the one target held in a process-wide state, and switches the host's
 * text input as targets come and go. The event functions forward to whichever target is current
 * and drop the event when there is none.
 */
#include "engine/ui/TextInput.h"

namespace eng {
namespace {

struct State {
    TextInput::HostSwitch hostSwitch;
    TextInputTarget* target = nullptr;
    bool keyboardCoversScreen = false;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void TextInput::setHostSwitch(HostSwitch hostSwitch) {
    state().hostSwitch = std::move(hostSwitch);
}

void TextInput::setKeyboardCoversScreen(bool covers) {
    state().keyboardCoversScreen = covers;
}

bool TextInput::keyboardCoversScreen() {
    return state().keyboardCoversScreen;
}

void TextInput::attach(TextInputTarget* target, Rect area) {
    State& s = state();
    if (s.target == target) return;
    TextInputTarget* previous = s.target;
    // Recorded before the old target hears of its loss, so a detach call it makes from
    // keyboardDetached no longer matches and cannot switch the keyboard off for the new one.
    s.target = target;
    if (previous) previous->keyboardDetached();
    if (s.hostSwitch) s.hostSwitch(target != nullptr, area);
}

// Unlike attaching null, this does not call keyboardDetached on the target.
void TextInput::detach(TextInputTarget* target) {
    State& s = state();
    if (s.target != target || !target) return;
    s.target = nullptr;
    if (s.hostSwitch) s.hostSwitch(false, {});
}

TextInputTarget* TextInput::attached() {
    return state().target;
}

void TextInput::insertText(const std::string& utf8) {
    if (auto* t = state().target) t->insertText(utf8);
}

void TextInput::setComposition(const std::string& utf8) {
    if (auto* t = state().target) t->setComposition(utf8);
}

void TextInput::deleteBackward() {
    if (auto* t = state().target) t->deleteBackward();
}

void TextInput::returnPressed() {
    if (auto* t = state().target) t->returnPressed();
}

} // namespace eng
