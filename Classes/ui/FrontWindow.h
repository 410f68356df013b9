#pragma once
// The window the player is looking at, for the back key: as on a phone, back closes the dialog in
// front before it leaves a screen or the game.

#include <initializer_list>

class WndBase;
namespace eng {
class Node;
}

namespace frontwindow {

// The topmost opened, visible window below `root` in drawing order, passing over the given ones (a
// scene's own layers, such as the town and its frame; windows inside them still count). Null when none.
WndBase* find(eng::Node* root, std::initializer_list<const eng::Node*> passOver);

// What the back key does with the front window: closes it, as its close button would, and answers
// true; a message box waits for its own answer (back leaves it standing and answers true as well).
// False when no window is in front, so that the screen's own back applies.
bool closeOnBack(eng::Node* root, std::initializer_list<const eng::Node*> passOver);

} // namespace frontwindow
