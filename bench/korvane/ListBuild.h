#pragma once
// How the time to build a list grows with its length: a list of ten times the cells, filled from its
// item model and placed once as it is first measured, should take about ten times as long.
#include "Figures.h"

namespace bench {

Figure listBuildGrowth(int shortCells, int longCells, int rounds);

} // namespace bench
