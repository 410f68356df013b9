#pragma once
// The campaign's part of the game root: its handlers and configuration live from start to logout,
// and after login it asks for the fight counts, the stars (when the local record does not fit the
// progress) and the card bandit records.

namespace pvestartup {

void create();
void destroy();

} // namespace pvestartup
