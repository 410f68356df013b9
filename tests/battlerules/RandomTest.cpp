// The battles' one source of chance: ranges as the rules read them, and a draw that repeats from its seed.
#include "cscommon/battle/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using cscommon::RANDOM;

namespace {

TEST(Random, RangesAndSeeds) {
    EXPECT_EQ(RANDOM(3, 3), 3);
    EXPECT_FLOAT_EQ(RANDOM(0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(RANDOM(2.0f, 1.0f), 2.0f); // the wrong way round: always the first bound
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = RANDOM(-10, 10);
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 10);
        seen.insert(v);
        const float f = RANDOM(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 21u); // every value of the range comes up
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(RANDOM(0, 1000));
        return out;
    };
    cscommon::seedRandom(42);
    const std::vector<int> first = draws();
    cscommon::seedRandom(42);
    EXPECT_EQ(draws(), first);
}

} // namespace
