/*
 * Holds the longer geometry operations: joining rectangles, inverting and applying transforms, and
 * parsing hex colours.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cstring>

namespace eng {

Rect Rect::united(const Rect& o) const {
    // An empty rectangle still counts as a point, so joining with a default Rect stretches the
    // result to the origin.
    float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; identity avoids dividing by zero.
    if (det == 0) return identity();
    float id = 1.0f / det;
    // Scale 2 with tx 10 has det 4 and inverts to scale 0.5 with tx -5, so 20 maps back to 5.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect Affine::apply(const Rect& r) const {
    // Rotation can make any corner the outermost, so all four are transformed.
    Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                 apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
} // namespace

Color4 Color4::parse(const char* text, Color4 fallback) {
    if (!text || text[0] != '#') return fallback;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return fallback;
    // Alpha starts at 255 for the six-digit form: "#ff8000" gives 255, 128, 0, 255.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return fallback;
        v[i] = uint8_t(hi * 16 + lo);
    }
    return {v[0], v[1], v[2], v[3]};
}

} // namespace eng
