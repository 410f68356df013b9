#pragma once

#include <cstdint>
#include <functional>

namespace cscommon {

// The battles' one source of chance. Every draw of the battle rules goes through these two calls, so a
// battle repeats from its seed. Integer draws include both ends; a fraction lies between `low` and
// max(low, high), so RANDOM(2.f, 1.f) is always 2.
int RANDOM(int low, int high);
float RANDOM(float low, float high);
inline float RANDOM(double low, double high) {
    return RANDOM(static_cast<float>(low), static_cast<float>(high));
}

// Restarts the generator from a seed (tests, soaks and replays). Each thread has a generator of its own,
// which starts from the same fixed seed.
void seedRandom(std::uint64_t seed);

} // namespace cscommon
