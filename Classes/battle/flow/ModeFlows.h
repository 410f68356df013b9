#pragma once
// Installs the flows of the PvE modes that fight whole real-time battles (blood battle, bandit
// suppression) in front of the stage flow's factory. Called once from the game root's start-up.

namespace modeflows {
void install();
}
