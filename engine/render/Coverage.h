#pragma once
// How many pixels a triangle fills once clipped to the screen: the software rasteriser's cost goes by
// it, so the renderer adds it up per frame to show overdraw.
#include "engine/base/Geometry.h"

namespace eng {

// The area of triangle (a, b, c) inside `box`, in the units of the coordinates (either winding).
float clippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Rect& box);

} // namespace eng
