/*
 * Implements the aiming line's circle test, the half-turn between client and server coordinates,
 * and the camera's limits over the field. The conversions change their argument in place and
 * return it, so calls can be chained. The fieldview functions are pure: clampScale builds on
 * fillScale, and clampPosition takes the scale it is to be checked against.
 */
#include "battle/core/BattleGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Treats the segment as an endless line, so hits may lie outside its two points. With no hit `out`
// is untouched; with one, only its first point is written.
int Equation::lineIntersectWithCircle(std::pair<eng::Vec2, eng::Vec2> segment,
                                      std::pair<eng::Vec2, float> circle,
                                      std::pair<eng::Vec2, eng::Vec2>& out) {
    const double ax = segment.first.x, ay = segment.first.y;
    const double bx = segment.second.x, by = segment.second.y;
    const double cx = circle.first.x, cy = circle.first.y, r = circle.second;
    // A vertical line has no slope to divide by, so it is solved on y. For x = 3 and radius 5
    // about the origin, q is 16 and the hits are (3, 4) and (3, -4).
    if (ax == bx) {
        const double q = r * r - (ax - cx) * (ax - cx);
        if (q < 0) return 0;
        if (q == 0) {
            out.first = eng::Vec2(static_cast<float>(ax), static_cast<float>(cy));
            return 1;
        }
        const double s = std::sqrt(q);
        out.first = eng::Vec2(static_cast<float>(ax), static_cast<float>(cy + s));
        out.second = eng::Vec2(static_cast<float>(ax), static_cast<float>(cy - s));
        return 2;
    }
    const double k = (by - ay) / (bx - ax);
    const double h = cx - ax;
    const double l = cy - ay;
    // A quadratic in d, the x offset from the first point. From (0, 0) along the x axis with
    // centre (5, 0) and radius 3: qa 1, qb -10, qc 16, disc 36, so d is 8, then 2.
    const double qa = 1 + k * k;
    const double qb = -2 * (h + l * k);
    const double qc = h * h + l * l - r * r;
    const double disc = qb * qb - 4 * qa * qc;
    auto point = [&](double d) {
        return eng::Vec2(static_cast<float>(ax + d), static_cast<float>(ay + k * d));
    };
    if (disc < 0) return 0;
    if (disc == 0) {
        out.first = point(-qb / (2 * qa));
        return 1;
    }
    const double s = std::sqrt(disc);
    out.first = point((-qb + s) / (2 * qa));
    out.second = point((-qb - s) / (2 * qa));
    return 2;
}

namespace {
std::unique_ptr<PvpUtils>& instance() {
    static std::unique_ptr<PvpUtils> utils;
    return utils;
}
} // namespace

// Replaces any existing instance, so pointers obtained earlier no longer hold.
PvpUtils* PvpUtils::create() {
    instance() = std::make_unique<PvpUtils>();
    return instance().get();
}

PvpUtils* PvpUtils::getInstance() {
    if (!instance()) create();
    return instance().get();
}

void PvpUtils::destroy() {
    instance().reset();
}

eng::Vec2& PvpUtils::turn(eng::Vec2& p) const {
    // A half-turn undoes itself, so one function serves both directions. About pivot (0, 0), (120,
    // -40) becomes (-120, 40).
    if (_mirror) p = eng::Vec2(2 * _pivot.x - p.x, 2 * _pivot.y - p.y);
    return p;
}

eng::Vec2& PvpUtils::vectorC2S(eng::Vec2& v) const {
    v = eng::Vec2(-v.x, -v.y);
    return v;
}

float& PvpUtils::angleC2S(float& degrees) const {
    // Not wrapped into a range: 30 becomes -150, and angleS2C brings it back to 30.
    degrees -= 180.0f;
    return degrees;
}

float& PvpUtils::angleS2C(float& degrees) const {
    degrees += 180.0f;
    return degrees;
}

namespace fieldview {

float fillScale(eng::Size field, eng::Size screen) {
    if (field.width <= 0 || field.height <= 0) return 1;
    // The larger ratio covers both axes: a 2000 x 1000 field on a 1280 x 720 screen needs
    // max(0.64, 0.72) = 0.72.
    return std::max(screen.width / field.width, screen.height / field.height);
}

float clampScale(float scale, eng::Size field, eng::Size screen) {
    const float low = fillScale(field, screen);
    // A small field may need more than kMaxScale to cover the screen; the upper bound then rises
    // to low, as std::clamp requires ordered bounds.
    return std::clamp(scale, low, std::max(low, kMaxScale));
}

eng::Vec2 clampPosition(eng::Vec2 p, eng::Size field, eng::Size screen, float scale) {
    // The field's left edge on screen is x + w (1 - s) / 2, its width w s; the same on y.
    auto axis = [scale](float v, float length, float screenLength) {
        const float shift = length * (1 - scale) / 2;
        const float shown = length * scale;
        // Also keeps the clamp bounds ordered. With length 2000, scale 0.72 and screen 1280, shift
        // is 280, shown is 1440 and v stays within -440 to -280.
        if (shown <= screenLength) return (screenLength - shown) / 2 - shift; // centred
        return std::clamp(v, screenLength - shown - shift, -shift);
    };
    return {axis(p.x, field.width, screen.width), axis(p.y, field.height, screen.height)};
}

eng::Vec2 framePoint(eng::Vec2 hero, std::optional<eng::Vec2> others, eng::Size screen) {
    const float right = std::max(kFrameSide, screen.width - kFrameSide);
    const float top = std::max(kFrameFoot, screen.height - kFrameHead);
    eng::Vec2 at{screen.width / 2, (kFrameFoot + top) / 2};
    // On a 720 x 1280 screen the centre is (360, 565). If the other side stands 300 to the right,
    // the hero goes to x 210 and the other to 510, with their middle at 360.
    if (others) at -= (*others - hero) * 0.5f;
    return {std::clamp(at.x, kFrameSide, right), std::clamp(at.y, kFrameFoot, top)};
}

} // namespace fieldview
