#pragma once
// A card bandit battle: its start from a lair's difficulty once the server allowed it, its result to the
// server, and the way back to the lairs.

namespace cardjf {

// Chapter 200 to 204, mission = difficulty 1 to 5. False when the stage or the battle cannot be built;
// the player then stays where he is.
bool startBattle(int chapter, int mission);

// The lair's end to the server (chapter 200 to 204, mission = difficulty 1 to 5); its answer pays the
// spoils and shows the victory or the defeat. An unanswered end is sent again.
void sendResult(int chapter, int mission, bool won);

// Home, with the lairs open again on the lair and difficulty just fought.
void backToLairs();

} // namespace cardjf
