#pragma once
// Installs the networked battles' parts: their turn managers, what the field and the HUD report to the
// server or ask of the arena and the ranked rooms. Called once from the game root's start-up, after the
// PvE flow's parts, so that a static link keeps them.

namespace netbattle {
void installParts();
}
