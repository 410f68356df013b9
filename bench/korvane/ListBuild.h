#pragma once
// How a list's cost grows with its length. Building: a list of ten times the cells, filled from its item
// model and placed once as it is first measured, should take about ten times as long. Scrolling: a frame
// of a long list dragged through should cost what a frame of a short one costs, the same rows in sight.
#include "Figures.h"

namespace bench {

Figure listBuildGrowth(int shortCells, int longCells, int rounds);
Figure listScrollCost(int shortCells, int longCells, int frames);

} // namespace bench
