/*
 * Finds the fully transparent parts of an RGBA image and covers the rest with few rectangles.
 * clearCells lays a coarse grid over the image and marks the cells without a visible texel;
 * visibleRects then takes that grid and a texture range and merges the remaining cells into
 * rectangles. An empty grid means there is nothing to skip.
 */
#include "engine/render/ClearCells.h"

#include <algorithm>
#include <cmath>

namespace eng::renderdetail {
namespace {
constexpr int kMostCells = 16;    // a side
constexpr int kLeastCellSide = 8; // texels
} // namespace

ClearCells clearCells(const uint8_t* rgba, int width, int height) {
    ClearCells out;
    if (width <= 0 || height <= 0) return out;
    // A width of 100 gives 12 columns, 300 gives 37 cut to 16, and 5 gives 0 raised to 1.
    const int cols = std::clamp(width / kLeastCellSide, 1, kMostCells);
    const int rows = std::clamp(height / kLeastCellSide, 1, kMostCells);
    // A texel row holds something between two columns of texels: the prefix count of its visible ones.
    std::vector<int> seen(size_t(width) + 1);
    std::vector<int> counts(size_t(rows) * size_t(cols), 0);
    // Integer edges leave no gap or overlap between cells: 100 texels in 12 columns start at 0, 8,
    // 16, 25. The product is 64-bit so that it cannot overflow.
    auto cellEdge = [](int i, int n, int side) { return int(int64_t(i) * side / n); };
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x)
            seen[size_t(x) + 1] = seen[size_t(x)] + (row[size_t(x) * 4 + 3] != 0);
        if (seen[size_t(width)] == 0) continue;
        for (int r = 0; r < rows; ++r) {
            // The texel rows a cell reads: its own and one either side.
            const int y0 = cellEdge(r, rows, height) - 1, y1 = cellEdge(r + 1, rows, height) + 1;
            if (y < y0 || y >= y1) continue;
            for (int c = 0; c < cols; ++c) {
                // One texel wider on each side, as for the rows: the cell spanning 8 to 16 counts
                // texels 7 to 16. Unlike y0 and y1, these index the prefix counts and so must be
                // clamped.
                const int x0 = std::max(0, cellEdge(c, cols, width) - 1);
                const int x1 = std::min(width, cellEdge(c + 1, cols, width) + 1);
                counts[size_t(r) * size_t(cols) + size_t(c)] += seen[size_t(x1)] - seen[size_t(x0)];
            }
        }
    }
    if (std::none_of(counts.begin(), counts.end(), [](int n) { return n == 0; })) return out;
    out.cols = cols;
    out.rows = rows;
    out.clear.resize(counts.size());
    for (size_t i = 0; i < counts.size(); ++i)
        out.clear[i] = counts[i] == 0;
    return out;
}

// True with no rectangles means the range is wholly clear. False means the list must not be used,
// as it may be cut short. The range needs u0 <= u1 and v0 <= v1, which std::clamp requires.
bool visibleRects(const ClearCells& cells, const TexRect& range, std::vector<TexRect>& out) {
    out.clear();
    if (cells.empty()) return false;
    // Widens the range to whole cells, at least one each way. With 8 columns, 0.2 to 0.5 covers
    // cells 1 to 3; uAt then trims the first edge from 0.125 back to 0.2.
    const int c0 = std::clamp(int(std::floor(range.u0 * float(cells.cols))), 0, cells.cols - 1);
    const int c1 = std::clamp(int(std::ceil(range.u1 * float(cells.cols))), c0 + 1, cells.cols);
    const int r0 = std::clamp(int(std::floor(range.v0 * float(cells.rows))), 0, cells.rows - 1);
    const int r1 = std::clamp(int(std::ceil(range.v1 * float(cells.rows))), r0 + 1, cells.rows);
    auto uAt = [&](int c) { return std::clamp(float(c) / float(cells.cols), range.u0, range.u1); };
    auto vAt = [&](int r) { return std::clamp(float(r) / float(cells.rows), range.v0, range.v1); };
    // The runs of cells with something in them, per row; a row with the runs of the row above extends
    // that row's rectangles.
    std::vector<std::pair<int, int>> runs, above;
    size_t aboveFirst = 0;
    for (int r = r0; r < r1; ++r) {
        runs.clear();
        for (int c = c0; c < c1;) {
            if (cells.isClear(c, r)) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < c1 && !cells.isClear(c, r))
                ++c;
            runs.emplace_back(start, c);
        }
        if (!runs.empty() && runs == above) {
            // aboveFirst still marks the row that opened these rectangles, so a run can grow over
            // many rows.
            for (size_t k = 0; k < runs.size(); ++k)
                out[aboveFirst + k].v1 = vAt(r + 1);
            continue;
        }
        aboveFirst = out.size();
        for (const auto& [from, to] : runs)
            out.push_back({uAt(from), vAt(r), uAt(to), vAt(r + 1)});
        if (out.size() > kMostCellRects) return false;
        // Also stored when the row is empty, so that equal runs below a gap open new rectangles
        // instead of stretching across it.
        above = runs;
    }
    return true;
}

} // namespace eng::renderdetail
