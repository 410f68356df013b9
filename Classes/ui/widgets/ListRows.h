#pragma once
// A list whose rows are copies of one model row, each holding a few numbered cells (a grid of pickers).

#include <functional>

namespace eng {
class ListView;
class Node;
} // namespace eng

namespace listrows {

// Adds `add` copies of the model row and removes `remove` rows from the end, names every row "row_N" by
// its place (copies of one model share its name otherwise), keeps the rows themselves from taking
// touches, and hands each child of each row to `cell` with its number in the row, from 1. Returns the
// number of rows.
int rebuild(eng::ListView& list, int add, int remove, const std::function<void(eng::Node*, int)>& cell);

} // namespace listrows
