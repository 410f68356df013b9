#pragma once
// The geometry of the skills that move the hero's body, apart from the bodies: the half turn kept inside
// the field, and the place behind an opponent where a vanished hero reappears. Physics units (metres)
// unless said otherwise.

#include "engine/base/Geometry.h"

#include <optional>
#include <vector>

namespace skillgeo {

struct Bounds {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// The smallest and largest coordinates over the end points of the field's edges; none without edges.
std::optional<Bounds> boundsOf(const std::vector<std::pair<eng::Vec2, eng::Vec2>>& edges);

// A half turn about the centre of mass: the new position, and the angle turned by 180 degrees.
struct Transform {
    eng::Vec2 position;
    float angle = 0; // radians
};
Transform halfTurn(eng::Vec2 position, eng::Vec2 centreOfMass, float angle);

// How far to move so that every vertex lies inside the bounds: the largest overshoot on each axis.
eng::Vec2 pushInside(const std::vector<eng::Vec2>& vertices, const Bounds& bounds);

// Where the hero reappears behind its target, in screen points: `reach` points from the target's centre on
// the side away from the target's weapon midpoint. A midpoint on the centre leaves no side: the hero then
// comes back along the line from the target to itself, so the position is never NaN.
eng::Vec2 behindTarget(eng::Vec2 target, eng::Vec2 weaponMid, eng::Vec2 user, float reach);
// The same position held inside the field (size in points), half the hero's width from every edge.
eng::Vec2 clampIntoField(eng::Vec2 p, eng::Size field, float halfWidth);

} // namespace skillgeo
