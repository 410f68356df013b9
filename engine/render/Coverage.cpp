#include "engine/render/Coverage.h"

#include <cmath>

namespace eng {
namespace {
// A triangle clipped by four edges has at most seven corners.
constexpr int kMaxCorners = 8;

struct Polygon {
    Vec2 p[kMaxCorners];
    int n = 0;
};

// Keeps the part of `in` where `side(point) >= 0`, given as a signed distance along one axis.
template <typename Side> Polygon clipBy(const Polygon& in, Side side) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const Vec2 from = in.p[i], to = in.p[(i + 1) % in.n];
        const float a = side(from), b = side(to);
        if (a >= 0 && out.n < kMaxCorners) out.p[out.n++] = from;
        if ((a >= 0) != (b >= 0) && out.n < kMaxCorners) out.p[out.n++] = from + (to - from) * (a / (a - b));
    }
    return out;
}
} // namespace

float clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Rect& box) {
    Polygon poly;
    poly.p[0] = a, poly.p[1] = b, poly.p[2] = c;
    poly.n = 3;
    poly = clipBy(poly, [&](Vec2 v) { return v.x - box.minX(); });
    poly = clipBy(poly, [&](Vec2 v) { return box.maxX() - v.x; });
    poly = clipBy(poly, [&](Vec2 v) { return v.y - box.minY(); });
    poly = clipBy(poly, [&](Vec2 v) { return box.maxY() - v.y; });
    float twice = 0;
    for (int i = 0; i < poly.n; ++i)
        twice += poly.p[i].cross(poly.p[(i + 1) % poly.n]);
    return std::abs(twice) / 2;
}

} // namespace eng
