#pragma once
// The campaign's part of the game root: its handlers and configuration live from start to logout.
// When the login is accepted it asks for the card bandit records; once the role and the backpack have
// come it asks for the fight counts, checks the local stage record against the progress (asking for the
// stars when it does not fit) and asks for the box records.

namespace pvestartup {

void create();
void destroy();
// The campaign's requests at the end of a login's data load, when the role record holds the progress.
void askAfterLoad();

} // namespace pvestartup
