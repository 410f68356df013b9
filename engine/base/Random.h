#pragma once
// The one source of chance. Seeded by the host (a fixed seed in headless runs), so a run repeats.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) : _engine(seed) {}
    void seed(uint64_t s) { _engine.seed(s); }
    // Uniform integer in [lo, hi], both ends included; lo > hi gives lo.
    int64_t between(int64_t lo, int64_t hi);
    // Uniform real in [0, 1).
    double unit();
    // Uniform real in [lo, hi).
    double real(double lo, double hi) { return lo + (hi - lo) * unit(); }
    bool chance(double probability) { return unit() < probability; }
    std::mt19937_64& engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

Random& random();

} // namespace eng
