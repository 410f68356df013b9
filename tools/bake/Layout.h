#pragma once
// Turns a `.layout` or `.fx` source into its baked form: styles, pieces, repetition, rows, columns, grids,
// anchoring attributes, text references and motion presets are all resolved here.
#include "LayoutModel.h"
#include "Registry.h"

#include <optional>

namespace bake {

// Reports every fault to the registry's diagnostics; nullopt when there was one.
std::optional<LayoutDoc> bakeLayout(const Registry& reg, const Source& src);

// True for the names of motion elements (presets, track, clip, event).
bool isMotionElement(const std::string& name);

} // namespace bake
