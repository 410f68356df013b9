/*
 * Keeps one attached listener and the host's hooks in two globals; the deliver functions hand
 * input to that listener and drop it when none is attached.
 */
#include "engine/input/TextInput.h"

namespace eng {
namespace {
TextInputListener* g_attached = nullptr;
TextInput::Hooks g_hooks;
} // namespace

TextInputListener::~TextInputListener() {
    // The derived part is already destroyed here, so detach reaches the base's empty onDetached,
    // not an override.
    TextInput::detach(this);
}

void TextInput::attach(TextInputListener* l) {
    if (l == g_attached) return;
    TextInputListener* previous = g_attached;
    g_attached = l;
    if (previous) previous->onDetached();
    // Passing from one listener to another runs neither hook, so the platform's input stays on
    // across the change.
    if (!previous && l && g_hooks.start) g_hooks.start();
    if (!l && previous && g_hooks.stop) g_hooks.stop();
}

void TextInput::detach(TextInputListener* l) {
    if (!l || l != g_attached) return;
    g_attached = nullptr;
    if (g_hooks.stop) g_hooks.stop();
    l->onDetached();
}

TextInputListener* TextInput::attached() {
    return g_attached;
}
void TextInput::setHooks(Hooks hooks) {
    g_hooks = std::move(hooks);
}
void TextInput::setArea(Rect r) {
    if (g_hooks.setArea) g_hooks.setArea(r);
}
void TextInput::deliverText(const std::string& text) {
    if (g_attached && !text.empty()) g_attached->onTextInput(text);
}
void TextInput::deliverComposition(const std::string& text, int cursor) {
    if (g_attached) g_attached->onTextComposition(text, cursor);
}
void TextInput::deliverBackspace() {
    if (g_attached) g_attached->onBackspace();
}
void TextInput::deliverReturn() {
    if (g_attached) g_attached->onReturn();
}

} // namespace eng
