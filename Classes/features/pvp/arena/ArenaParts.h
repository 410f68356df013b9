#pragma once
// What the arena lends the rest of the game: the hero the player last chose to fight the arena with
// (kept in the settings as "pvpHeroUid"), which the hero roster answers as the PvP hero.
namespace arenaparts {
void install();
}
