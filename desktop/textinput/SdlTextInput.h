#pragma once
// Connects SDL's text input to the engine's text fields: while a field is attached SDL text input runs
// (with the input method's window placed at the field), typed text and the composition in progress go to
// the field, and Backspace and Return are the field's.
#include "engine/base/Geometry.h"

#include <SDL.h>

#include <functional>

namespace desktop {

// `toWindow` maps a rectangle in design points to window pixels (top-left origin), for the input method.
void installSdlTextInput(std::function<SDL_Rect(eng::Rect design)> toWindow);
// Gives the event to the attached field; true when the field consumed it (the host then ignores it).
bool handleTextInputEvent(const SDL_Event& event);

} // namespace desktop
