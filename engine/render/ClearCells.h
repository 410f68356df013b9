#pragma once
// Where a picture is fully transparent, drawing it changes nothing, yet the software rasteriser fills
// and blends every pixel of its quad all the same. A picture is cut into a coarse grid of cells; a quad
// showing it is drawn as the few rectangles that hold its cells with something in them, and skips
// the rest (the clear middle of a vignette, the corners round a glow, the sky round a hall). Pure
// arithmetic over the picture's pixels, so that it can be tested without GL.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::renderdetail {

// Pictures smaller than this (texels) are not worth cutting: their quads are small on screen.
constexpr int kMinCellsArea = 128 * 128;
// The most rectangles a quad is drawn as; a picture whose visible part is more ragged is drawn whole.
constexpr size_t kMostCellRects = 32;

// The grid of a picture, `cols` x `rows` cells over texture coordinates 0..1 (v down). A cell is clear
// when every texel in it and one texel around it (what filtering reads) is fully transparent.
struct ClearCells {
    int cols = 0, rows = 0;
    std::vector<uint8_t> clear; // row by row, top down
    bool empty() const { return cols == 0; }
    bool isClear(int col, int row) const { return clear[size_t(row) * size_t(cols) + size_t(col)] != 0; }
};
// Rows top-down, RGBA. Empty when no cell is clear.
ClearCells clearCells(const uint8_t* rgba, int width, int height);

// A rectangle in texture coordinates.
struct TexRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};
// The rectangles that hold every cell that is not clear within [u0, u1] x [v0, v1] (u0 < u1, v0 < v1),
// each inside that range, in rows top down. Cells with the same run in consecutive rows share one
// rectangle. Nothing when the whole range is clear; false when there would be more than
// kMostCellRects (the caller then draws the range whole).
bool visibleRects(const ClearCells& cells, const TexRect& range, std::vector<TexRect>& out);

} // namespace eng::renderdetail
