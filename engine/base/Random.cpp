/*
 * Each draw advances the instance's engine, so a repeated run needs the same seed and the same
 * order of draws.
 */
#include "engine/base/Random.h"

namespace eng {

int64_t Random::between(int64_t lo, int64_t hi) {
    if (lo >= hi) return lo;
    return std::uniform_int_distribution<int64_t>(lo, hi)(_engine);
}

double Random::unit() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_engine);
}

Random& random() {
    static Random r;
    return r;
}

} // namespace eng
