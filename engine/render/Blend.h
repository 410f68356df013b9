#pragma once

namespace eng {

// How a draw mixes with what is below it.
enum class BlendMode {
    Normal,   // source over
    Additive, // glow: adds light
    None,     // opaque copy
};

} // namespace eng
