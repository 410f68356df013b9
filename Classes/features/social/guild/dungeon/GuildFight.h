#pragma once
// A guild fight: the card battle of a dungeon grade against the guild's bosses, fought with the bosses'
// shared blood and the player's card formation, and its end, which goes to the server whatever way the
// battle ended before the result layer shows the damage dealt.

namespace guildfight {

// Builds and shows the fight of that grade; false (and nothing changes) when its stage or formation
// cannot be had.
bool startBattle(int grade);

// Installs what the rest of the game asks of the guild dungeon: the push of the server's boss blood into
// the running fight and the battle HUD's damage panel. Called once at start-up.
void install();

} // namespace guildfight
