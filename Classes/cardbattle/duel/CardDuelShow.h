#pragma once

#include <string>

// What the player sees of a duel's outcome over the card battle: a burst at the middle of the screen and a
// lantern with the glyph of the attribute that changed, under a line with the percent, which rises and
// goes. Also the duel's way back when its battle could not be built.
namespace cardduel {

// The burst and the lantern of a won duel's bonus (`won`) or of a refused challenge's penalty.
void showLantern(bool won, int roll, int percent);

// The card battle goes on as if the duel had ended without a change.
void resumeWithoutDuel();

} // namespace cardduel
