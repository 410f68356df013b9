#pragma once
// Small pieces the campaign's result screens share.

#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace pveresults {

// Loads a timeline effect, places it on the parent and plays a first clip once, then a second one in a
// loop (when given). Null when the effect file is missing.
eng::Node* playEffect(eng::Node* parent, const std::string& file, eng::Vec2 at, int z,
                      const std::string& first, const std::string& then = {});

} // namespace pveresults
