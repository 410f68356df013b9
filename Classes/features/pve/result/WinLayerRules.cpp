/*
 * Each result depends on the arguments alone: no widget is touched and nothing is kept between
 * calls.
 */
#include "features/pve/result/WinLayerRules.h"

namespace winrules {

namespace {
constexpr int kRowsOnShow = 2;
constexpr float kFullPercent = 100;
constexpr float kEmptyPageRows = 1.5f;
constexpr int kThreeStars = 3;
} // namespace

int rowsFor(int goods) {
    // Rounds up, so 5 goods give (5 + 3) / 4 = 2 rows.
    return goods <= 0 ? 0 : (goods + kCellsPerRow - 1) / kCellsPerRow;
}

float scrollPercent(int index, float rowHeight, float innerHeight, float listHeight) {
    if (index < kCellsWithoutScroll) return -1;
    const float range = innerHeight - listHeight;
    if (range <= 0) return -1;
    // Cells count from 1 here: index 9 opens the third row, and (9 + 3) / 4 - 2 leaves 1 row to
    // scroll past.
    const int rowsAbove = (index + kCellsPerRow - 1) / kCellsPerRow - kRowsOnShow;
    const float percent = rowsAbove * rowHeight / range * kFullPercent;
    return percent > kFullPercent ? kFullPercent : percent;
}

float buttonLift(int goods, int ingots, float rowHeight) {
    // Tested first, so ingots do not lower the buttons when there are no goods.
    if (goods == 0) return rowHeight * kEmptyPageRows;
    if (goods > kCellsPerRow || ingots > 0) return 0;
    return rowHeight;
}

Marks soulStoneMarks(int count, int stageStars) {
    Marks marks;
    // A count other than 1 or 2 leaves every mark unset.
    if (count == 1) {
        if (stageStars >= kThreeStars)
            marks.second = marks.firstInSecondPlace = true;
        else
            marks.first = true;
    } else if (count == 2) {
        marks.first = marks.second = true;
    }
    return marks;
}

} // namespace winrules
