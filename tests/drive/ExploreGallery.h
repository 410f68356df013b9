#pragma once
// Gallery entries of the exploration and fief windows, which no screen of the game opens: each asks the
// server what its opener would have asked, and opens the window on the answer.

namespace drive {

// The exploration map on the first chapter, after the exploring heroes (and the buildings) have arrived.
bool showExplorationMap();
// The single-building exploration window of the first chapter.
bool showSingleDiscovery();
// The investment popup for the first chapter's building.
bool showInvestment();
// The fief, after its state has arrived.
bool showFief();

} // namespace drive
