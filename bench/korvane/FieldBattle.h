#pragma once
// How the field battle grows with what stands on the field: a campaign battle on automatic with eight
// more heroes against one with 48 more. Its update may grow with the units, not faster, and its draw calls
// must stay flat as they come.
#include "Figures.h"

#include <vector>

namespace desktop {
class Runtime;
}

namespace bench {

// On a logged-in game. The frames are measured after a warm-up of their own.
std::vector<Figure> fieldBattleGrowth(desktop::Runtime& runtime, int frames);

} // namespace bench
