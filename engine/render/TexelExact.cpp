#include "engine/render/TexelExact.h"

#include <cmath>

namespace eng::renderdetail {
namespace {
// Pixels or texels: far below what changes a sample (filtering weights have 8 bits).
constexpr float kSlack = 1.0f / 512;

bool whole(float x) {
    return std::abs(x - std::round(x)) <= kSlack;
}

// One axis: the span from `from` to `to` on screen (pixels) against the texels it shows.
bool exactSpan(float from, float to, float texelFrom, float texelTo) {
    return whole(from) && whole(texelFrom) &&
           std::abs(std::abs(to - from) - std::abs(texelTo - texelFrom)) <= kSlack &&
           std::abs(to - from) > kSlack;
}
} // namespace

bool texelExact(const Vertex* v, size_t count, int textureWidth, int textureHeight, float scaleX,
                float scaleY) {
    if (count != 4 || textureWidth <= 0 || textureHeight <= 0) return false;
    // Upright, and unturned: x follows u alone and y follows v alone.
    if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[2].x || v[1].x != v[3].x) return false;
    if (v[0].u != v[2].u || v[1].u != v[3].u || v[0].v != v[1].v || v[2].v != v[3].v) return false;
    const float w = float(textureWidth), h = float(textureHeight);
    return exactSpan(v[0].x * scaleX, v[1].x * scaleX, v[0].u * w, v[1].u * w) &&
           exactSpan(v[0].y * scaleY, v[2].y * scaleY, v[0].v * h, v[2].v * h);
}

} // namespace eng::renderdetail
