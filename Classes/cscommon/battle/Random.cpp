#include "cscommon/battle/Random.h"

#include <random>
#include <utility>

namespace cscommon {
namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 generator{0x6b6f7276616e65ULL};
    return generator;
}

} // namespace

int RANDOM(int low, int high) {
    if (low > high) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(engine());
}

float RANDOM(float low, float high) {
    // A range given the wrong way round collapses to its lower end: callers draw "up to at least `low`".
    if (low >= high) return low;
    return std::uniform_real_distribution<float>(low, high)(engine());
}

void seedRandom(std::uint64_t seed) {
    engine().seed(seed);
}

} // namespace cscommon
