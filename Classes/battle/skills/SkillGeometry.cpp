/*
 * Arithmetic on points and sizes, with no state kept between calls. For a half turn, boundsOf
 * supplies the box that pushInside tests vertices against, and the result is an offset to add to
 * the position. For a reappearance, behindTarget picks the spot and clampIntoField pulls it back
 * into the field.
 */
#include "battle/skills/SkillGeometry.h"

#include <algorithm>
#include <cmath>

namespace skillgeo {

using eng::Vec2;

std::optional<Bounds> boundsOf(const std::vector<std::pair<Vec2, Vec2>>& edges) {
    if (edges.empty()) return std::nullopt;
    // Seeded from a real point instead of zero, so a field lying wholly at positive coordinates
    // does not get a minimum of 0.
    Bounds b{edges[0].first.x, edges[0].first.x, edges[0].first.y, edges[0].first.y};
    for (const auto& [a, c] : edges)
        for (Vec2 p : {a, c}) {
            b.minX = std::min(b.minX, p.x);
            b.maxX = std::max(b.maxX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxY = std::max(b.maxY, p.y);
        }
    return b;
}

Transform halfTurn(Vec2 position, Vec2 centreOfMass, float angle) {
    constexpr float degPerRad = 57.29578f, radPerDeg = 0.017453292f;
    // The angle works out as the old one minus pi: 0 becomes about -3.14.
    return {centreOfMass * 2 - position, -((180 - angle * degPerRad) * radPerDeg)};
}

Vec2 pushInside(const std::vector<Vec2>& vertices, const Bounds& b) {
    float dx = 0, dy = 0;
    for (Vec2 v : vertices) {
        if (v.x < b.minX)
            dx = std::max(dx, b.minX - v.x);
        else if (v.x > b.maxX)
            dx = std::min(dx, b.maxX - v.x);
        if (v.y < b.minY)
            dy = std::max(dy, b.minY - v.y);
        else if (v.y > b.maxY)
            dy = std::min(dy, b.maxY - v.y);
    }
    constexpr float still = 0.000001f;
    return std::fabs(dx) > still || std::fabs(dy) > still ? Vec2{dx, dy} : Vec2{};
}

Vec2 behindTarget(Vec2 target, Vec2 weaponMid, Vec2 user, float reach) {
    Vec2 away = target - weaponMid;
    if (away.length() < 1e-4f) away = user - target;
    if (away.length() < 1e-4f) away = {0, 1};
    return target + away.normalized() * reach;
}

Vec2 clampIntoField(Vec2 p, eng::Size field, float h) {
    // The upper limit is raised to h when the field is narrower than 2h, because std::clamp is
    // undefined if its limits cross: width 100 with h 60 gives 60, not 40.
    const float maxX = std::max(h, field.width - h), maxY = std::max(h, field.height - h);
    return {std::clamp(p.x, h, maxX), std::clamp(p.y, h, maxY)};
}

} // namespace skillgeo
