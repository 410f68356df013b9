#pragma once
// Sums of amounts that come from the server (rewards, counts, prices): they stop at the ends of int rather
// than wrap, which C++ leaves undefined.

#include <algorithm>
#include <climits>

namespace cscommon {

constexpr int clampToInt(long long v) {
    return static_cast<int>(std::clamp(v, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

constexpr int addClamped(int a, int b) {
    return clampToInt(static_cast<long long>(a) + b);
}

// A count times a per-count amount, both at most int: the product fits in long long.
constexpr int mulClamped(int a, int b) {
    return clampToInt(static_cast<long long>(a) * b);
}

} // namespace cscommon
