#pragma once
// 5,000 small moving sprites of 64 pictures, drawn by our engine and by SDL's own 2D renderer in the
// same process on the same software GL, each frame finished before the next.
#include "Figures.h"

namespace bench {

Figure spriteRace(int sprites, int frames);

} // namespace bench
