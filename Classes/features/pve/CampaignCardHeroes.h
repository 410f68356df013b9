#pragma once
// The hero tables and the player's heroes as the card battle of a campaign stage sees them.

namespace campaignheroes {

// Installs the card battle's hero source over the game data.
void install();

} // namespace campaignheroes
