/*
 * Control runs both ways here. The engine calls the installed switch to turn SDL text input on or
 * off, and the host passes each event to the handler, which turns it into an edit and reports
 * whether it was used.
 */
#include "desktop/textinput/SdlTextInput.h"

#include "engine/ui/TextInput.h"

namespace desktop {

void installSdlTextInput(std::function<SDL_Rect(eng::Rect design)> toWindow) {
    eng::TextInput::setHostSwitch([toWindow = std::move(toWindow)](bool on, eng::Rect area) {
        if (!on) {
            SDL_StopTextInput();
            return;
        }
        if (toWindow) {
            // Set before text input starts, so an input method that opens at once already has its
            // position.
            SDL_Rect rect = toWindow(area);
            SDL_SetTextInputRect(&rect);
        }
        SDL_StartTextInput();
    });
}

bool handleTextInputEvent(const SDL_Event& event) {
    if (!eng::TextInput::attached()) return false;
    switch (event.type) {
    case SDL_TEXTINPUT:
        eng::TextInput::insertText(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        eng::TextInput::setComposition(event.edit.text);
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            eng::TextInput::deleteBackward();
            return true;
        }
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            eng::TextInput::returnPressed();
            return true;
        }
        // Other keys stay with the host; their characters arrive separately as SDL_TEXTINPUT.
        return false;
    default:
        return false;
    }
}

} // namespace desktop
