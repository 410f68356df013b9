#pragma once
// The arithmetic of the real-time victory pages, apart from their widgets: how many goods rows the list
// needs, where it scrolls for a cell, how high the buttons rise and which soul-stone marks show.

namespace winrules {

inline constexpr int kCellsPerRow = 4;
// The first two rows are on show without scrolling.
inline constexpr int kCellsWithoutScroll = 9;

int rowsFor(int goods);
// Percent of the list's scroll range that brings the row of `index` into view; -1 when no scroll is due.
float scrollPercent(int index, float rowHeight, float innerHeight, float listHeight);
// How far the buttons rise over their laid-out place: an empty page a row and a half, one row of goods
// one row, a fuller page (or one with ingots) none.
float buttonLift(int goods, int ingots, float rowHeight);

struct Marks {
    bool first = false;  // the mark over the first cell
    bool second = false; // the mark over the second cell
    bool firstInSecondPlace = false;
};
// General soul stones gained: one lights the first mark, or on a three-star stage the second mark in the
// first one's place; two light both.
Marks soulStoneMarks(int count, int stageStars);

} // namespace winrules
