/*
 * Calculates the pointer's direction, the power and the resulting push from drags, tilts and
 * blows. angleRange gives the cone that hits the hero, the rotation functions choose a direction
 * from it, and the launch angle functions turn that clockwise rotation into the anticlockwise
 * angle pushForce takes. Nothing is kept between calls; the charge belongs to the caller, and
 * chargeStep updates it in place.
 */
#include "battle/launch/AimGeometry.h"

#include <algorithm>
#include <cmath>

namespace aim {

using eng::Vec2;

// A vector to the right, (1, 0), against up, (0, 1), has cross 1 and dot 0, which gives 90. A zero
// vector gives 0.
float signedAngleDeg(Vec2 v, Vec2 ref) {
    return std::atan2(v.cross(ref), v.dot(ref)) * kDegPerRad;
}

float rotationOf(Vec2 v) {
    return signedAngleDeg(v, {0, 1});
}

std::optional<AngleRange> angleRange(Vec2 pos, Vec2 fallback, Vec2 hero, float heroWidth) {
    // The origin stands for "no position", so a base at exactly (0, 0) gets no cone.
    if (pos == Vec2{}) return std::nullopt;
    AngleRange range;
    range.base = pos.distance(hero) > heroWidth * 0.5f ? pos : fallback;
    const float distance = range.base.distance(hero);
    // A hero 100 wide at distance 100 gives a sine of 0.5 and a half-angle of 30 degrees.
    const float sine = distance > 0 ? std::min(1.0f, std::fabs(0.5f * heroWidth / distance)) : 1.0f;
    const float half = std::asin(sine) * kDegPerRad;
    const Vec2 toHero = hero - range.base;
    float centre = toHero == Vec2{} ? 0.0f : std::fabs(signedAngleDeg(toHero, {0, 1}));
    // The absolute angle covers only 0 to 180, so a hero on the left is mirrored: straight left is
    // 270, not 90. The limits are not wrapped, and a cone around 350 may run from 320 to 380.
    if (hero.x < range.base.x) centre = 360 - centre;
    range.centre = centre;
    range.minAngle = centre - half;
    range.maxAngle = centre + half;
    return range;
}

float clampRotation(const AngleRange& range, float r) {
    return std::clamp(r, range.minAngle, range.maxAngle);
}

float tiltRotation(const AngleRange& range, float meanTiltX, bool baseAboveHero) {
    const float side = baseAboveHero ? -1.0f : 1.0f;
    return clampRotation(range,
                         range.centre + std::fabs(range.width()) * 0.5f * meanTiltX * kTiltGain * side);
}

float swingRotation(const AngleRange& range, float t) {
    // The sine stays within -1 and 1, so the pointer turns back at the cone's edges and needs no
    // clamp.
    return range.centre + std::sin(2 * t) * std::fabs(range.width()) * 0.5f;
}

float chargeStep(float& charge, float dt) {
    const float c = charge + dt;
    float p = c * kPowerPerCharge;
    if (p >= 1) {
        charge = kFullCharge;
        p = 1;
    } else {
        charge = c;
    }
    // Below a charge of 0.0625 the power is under 0.05 and the charge falls back to 0. Small steps
    // from empty therefore never add up, and a blow has to begin from a charge such as
    // kStartCharge.
    if (p < kMinScale) {
        charge = 0;
        p = 0;
    }
    return p;
}

float pullLength(Vec2 v, Vec2 away) {
    return v.projectOnto(away).length();
}

float pullScale(Vec2 v, Vec2 away, int minDistance, int calcDelta) {
    if (calcDelta == 0) return 0;
    // With a minimum of 50 and a delta of 20, a pull of 250 gives 200 / 20 * 0.1 = 1. A pull
    // shorter than the minimum gives a negative scale.
    return (pullLength(v, away) - static_cast<float>(minDistance)) / static_cast<float>(calcDelta) * 0.1f;
}

float pullRotation(const AngleRange& range, Vec2 v, Vec2 away) {
    const float x = signedAngleDeg(v, away);
    if (x == 0 || x == 90 || x == -90) return range.centre;
    // Pulling towards the hero counts as the same line as pulling away, so the angle is folded:
    // 170 turns the pointer by -10, and -170 by 10.
    if (x > 90) return range.centre + x - 180;
    if (x < -90) return range.centre + x + 180;
    return range.centre + x;
}

float dragScale(Vec2 v, int minDistance, int calcDelta) {
    if (calcDelta == 0) return 0;
    return (v.length() - static_cast<float>(minDistance)) / static_cast<float>(calcDelta) * 0.1f;
}

float launchAngle(float r) {
    // A rotation of -30 launches at 120, 30 at 60 and 270 at 180.
    if (r <= 0) return std::fabs(r) + 90;
    if (r <= 90) return 90 - r;
    return 450 - r;
}

float pendulumLaunchAngle(float r, bool heroLeftOfBase) {
    return heroLeftOfBase ? (360 - r) + 90 : 90 - r;
}

Vec2 pushForce(float power, float angleDeg) {
    const float a = angleDeg * kRadPerDeg;
    return {power * std::cos(a), power * std::sin(a)};
}

float clampScale(float scale) {
    return std::clamp(scale, kMinScale, kMaxScale);
}

float pendulumArrowHeight(float baseHeight, float scale) {
    // The arrow is 120 high at scale 0 and has its base height at 0.5.
    return 120 + 2 * (baseHeight - 120) * scale;
}

eng::Size dragArrowSize(eng::Size base, float scale) {
    return {base.width * (1 + 1.5f * scale), 4 * (base.height - 120) * scale + 270};
}

int cloudLevel(float power) {
    const int n = static_cast<int>((power * 100 + 10) / 10);
    // Power 0.25 gives 3.5, so level 3. Full power comes to 11 and is folded into the top level.
    if (n == 11) return 10;
    return n >= 1 && n <= 10 ? n : 0;
}

Vec2 contactPoint(Vec2 touch, Vec2 centre, float radius) {
    const Vec2 d = touch - centre;
    if (d.length() <= radius) return touch;
    return centre + d.normalized() * radius;
}

std::optional<Vec2> rayHitsCircle(Vec2 from, float rotation, Vec2 centre, float radius) {
    // The pointer's line: from the base towards (0, 1000) turned clockwise by the rotation.
    const Vec2 dir = Vec2{0, 1}.rotated(-rotation * kRadPerDeg);
    const Vec2 f = from - centre;
    // The direction has length 1, so the roots are simply -b plus or minus the root of b * b - c.
    // From (0, 0) straight up to a circle of radius 2 at (0, 10), b is -10 and c is 96, so the
    // hits lie at 8 and 12, and (0, 8) is returned.
    const float b = f.dot(dir);
    const float c = f.lengthSquared() - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float root = std::sqrt(disc);
    const Vec2 p1 = from + dir * (-b - root);
    const Vec2 p2 = from + dir * (-b + root);
    return p1.distance(from) <= p2.distance(from) ? p1 : p2;
}

} // namespace aim
