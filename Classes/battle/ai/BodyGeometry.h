#pragma once
// Geometry the trees read off a hero's physics body.

#include <cstdint>
#include <utility>

#include "engine/base/Geometry.h"

class b2Body;

namespace aigeometry {

// The two vertices, among every polygon vertex of the body's fixtures of that category, that lie
// farthest apart (the first pair found wins a tie), in field points, turned and placed with the body.
// Two zero points without a body or such fixtures. For the weapon category these are the weapon's ends.
// The trees and the skills' shows use it as getRigidBodyMaxLengthPointPair.
std::pair<eng::Vec2, eng::Vec2> maxLengthPointPair(const b2Body* body, std::uint16_t category);

} // namespace aigeometry
