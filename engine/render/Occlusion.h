#pragma once
// Hidden-surface trimming for the software rasteriser, whose time goes by the pixels it fills: an
// upright quad drawn before an opaque upright rectangle (a frame's bar over the town, a panel over the
// scenery) loses the part that rectangle covers, or is dropped when it covers all of it. The picture
// on screen is the same; only pixels nobody sees are no longer filled. Pure geometry over the frame's
// queued vertices, so that it can be tested without GL.
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace eng::renderdetail {

// One queued quad: four vertices from `vertex` on (bottom-left, bottom-right, top-left, top-right as
// drawQuad makes them), all of one colour.
struct QuadRef {
    uint32_t vertex = 0;
    uint32_t command = 0;  // index of its command in the frame's queue as it was filled
    uint32_t index = 0;    // where its six indices start in the frame's index array
    bool occluder = false; // opaque picture (or solid colour), fully opaque, plain program, unclipped
    bool trimmable = true; // false for what shapes a stencil mask
    // For a picture opaque only inside (a panel with rounded corners and a soft edge): the design
    // rectangle that its opaque core covers, which hides what lies under it. Empty: the whole quad.
    Rect cover;
};

// The largest rectangle of fully opaque pixels of an RGBA picture (rows top-down), shrunk by `margin`
// pixels on each side so that filtering never mixes in a pixel outside it, in texture coordinates
// (0..1, v down). Empty (all zero) when there is none of at least `minSide` pixels a side.
struct TexBox {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool empty() const { return u1 <= u0 || v1 <= v0; }
};
TexBox opaqueCore(const uint8_t* rgba, int width, int height, int margin, int minSide);
// Up to `most` such rectangles that do not overlap, the largest first: a hall's wall and its steps, a
// card's portrait and its name plate. Each is the largest left once the ones before are taken.
std::vector<TexBox> opaqueCores(const uint8_t* rgba, int width, int height, int margin, int minSide,
                                size_t most);

// The design rectangle that the part `core` of the picture covers in an upright quad drawn unturned
// (bottom-left, bottom-right, top-left, top-right, texture coordinates 0..1 of the picture); false when
// the quad is turned or shows nothing of the core.
bool coreOnScreen(const Vertex* v, const TexBox& core, Rect& out);

// Occluders smaller than this (in design points squared, after joining touching pieces such as a
// nine-slice's) are not worth testing every quad against.
constexpr float kMinOccluderArea = 64 * 64;

// A part of a quad that still shows beside the one the quad was trimmed to: the quad's four corners
// moved onto it, its texture coordinates following. It is drawn right after the quad.
struct ExtraPiece {
    uint32_t quad = 0; // index in the quads given to trimHiddenQuads
    Vertex v[4];
};
// At most this many extra pieces a frame (their vertices always fit beside a full command's).
constexpr size_t kMostExtraPieces = 1024;

// Trims every trimmable quad against the occluders drawn after it. `rank[command]` is the command's
// place in rasterising order (the queue is sorted by global z first). Only what lies on `screen`
// counts: a town wider than the screen under a bar as wide as the screen loses the part under the
// bar, its parts past the edges with it. With `extras`, a quad whose visible part is no longer one
// rectangle (the town around a window in its middle) is cut into a few: the first in its place, the
// others into `extras`. Returns the design area saved on screen.
float trimHiddenQuads(std::vector<Vertex>& verts, const std::vector<QuadRef>& quads,
                      const std::vector<uint32_t>& rank, const Rect& screen,
                      std::vector<ExtraPiece>* extras = nullptr);

// The quad's rectangle when its four vertices form an upright (axis-aligned) one.
bool uprightRect(const Vertex* v, Rect& out);

} // namespace eng::renderdetail
