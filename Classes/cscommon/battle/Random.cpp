#include "cscommon/battle/Random.h"

#include <random>
#include <utility>

namespace cscommon {
namespace {

// Each thread draws from a generator of its own: a server that rules battles on its connections' threads
// while a client draws on its main thread (the sandbox runs inside the client) must not share one.
std::mt19937_64& engine() {
    thread_local std::mt19937_64 generator{0x6b6f7276616e65ULL};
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
