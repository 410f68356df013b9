// Lines and circles, time spans, and the server's mirrored view of a PvP field.

#include "battle/core/BattleGeometry.h"

#include <gtest/gtest.h>

namespace {
struct LineCase {
    eng::Vec2 a, b;
    int count;
    eng::Vec2 first;
};
class Span : public Interval {};
} // namespace

TEST(BattleGeometry, LineAndCircle) {
    const std::pair<eng::Vec2, float> circle{{0, 0}, 2};
    const LineCase cases[] = {
        {{-5, 0}, {5, 0}, 2, {2, 0}},                  // through the centre: the larger x first
        {{2, -5}, {2, 5}, 1, {2, 0}},                  // vertical tangent
        {{3, -5}, {3, 5}, 0, {}},                      // vertical, beyond the radius
        {{0, -5}, {0, 5}, 2, {0, 2}},                  // vertical through the centre: the upper first
        {{-5, 2}, {5, 2}, 1, {0, 2}},                  // horizontal tangent
        {{-5, -5}, {-4, -4}, 2, {1.41421f, 1.41421f}}, // the line goes on past the segment
    };
    for (const LineCase& c : cases) {
        std::pair<eng::Vec2, eng::Vec2> out;
        ASSERT_EQ(Equation::lineIntersectWithCircle({c.a, c.b}, circle, out), c.count);
        if (c.count == 0) continue;
        EXPECT_NEAR(out.first.x, c.first.x, 1e-4);
        EXPECT_NEAR(out.first.y, c.first.y, 1e-4);
    }
}

TEST(BattleGeometry, IntervalsEscapeAndReset) {
    Span span;
    span.reset(2.0);
    for (int i = 0; i < 3; ++i)
        span.step(0.5);
    EXPECT_FALSE(span.isEscaped());
    span.step(0.5);
    EXPECT_TRUE(span.isEscaped());
    span.reset();
    EXPECT_FALSE(span.isEscaped());
    EXPECT_DOUBLE_EQ(span.getDuration(), 2.0);
}

TEST(BattleGeometry, MirroringAndTheWireScale) {
    PvpUtils* utils = PvpUtils::create();
    eng::Vec2 p{3200, 3200};
    utils->positionS2C(p);
    EXPECT_EQ(p, eng::Vec2(-3200, -3200));
    utils->positionC2S(p);
    EXPECT_EQ(p, eng::Vec2(3200, 3200));
    eng::Vec2 v{3, -4};
    EXPECT_EQ(utils->vectorC2S(v), eng::Vec2(-3, 4));
    float angle = 90;
    EXPECT_FLOAT_EQ(utils->angleC2S(angle), -90);
    EXPECT_FLOAT_EQ(utils->angleS2C(angle), 90);
    // What goes on the wire is in the server's view and ten thousand times larger.
    eng::Vec2 field{100.5f, 20};
    EXPECT_EQ(utils->toWire(field), eng::Vec2(-1005000, -200000));
    EXPECT_EQ(utils->fromWire(utils->toWire(field)), field);
    EXPECT_FLOAT_EQ(PvpUtils::toWireNumber(1.25f), 12500.0f);
    EXPECT_FLOAT_EQ(PvpUtils::fromWireNumber(12500.0f), 1.25f);
    PvpUtils::destroy();
    // A conversion outside a battle still works.
    EXPECT_NE(PvpUtils::getInstance(), nullptr);
    PvpUtils::destroy();
}
