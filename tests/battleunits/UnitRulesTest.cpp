// The field units' geometry and hurt rules, apart from nodes: aiming, fans, flights, swipes, pushes and
// the shares of blood that units take.
#include "battle/units/UnitRules.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace unitrules;

namespace {

// A failure is reported at these lines and not at the caller's, so the text is what identifies the
// case.
void expectNear(eng::Vec2 a, eng::Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

// The fourth argument is the radius, 300. A hero at x 700 is 600 away, so the aim stops at 100 +
// 300 = 400 on the line to him. A hero on the turret gives no direction, and the turret's own
// place comes back.
TEST(UnitRules, TheTurretAimsWithinItsRadius) {
    const eng::Vec2 T{100, 100};
    expectNear(turretAimPoint(T, {400, 100}, 60, 300, 50), {400, 100}, "exactly at the radius");
    expectNear(turretAimPoint(T, {200, 100}, 60, 300, 50), {200, 100}, "inside");
    expectNear(turretAimPoint(T, {700, 100}, 60, 300, 50), {400, 100}, "beyond: on the circle towards him");
    expectNear(turretAimPoint(T, {100, 900}, 60, 300, 50), {100, 400}, "straight up");
    expectNear(turretAimPoint(T, T, 60, 300, 50), T, "on the turret itself");
}

TEST(UnitRules, FansSpreadToBothSides) {
    const eng::Vec2 M{0, 0};
    const eng::Vec2 A{0, 100};
    // Passing x before y to atan2 measures from the upward axis, clockwise: (100, 0) gives 90
    // degrees.
    auto angleOf = [&](eng::Vec2 p) { return std::atan2(p.x, p.y) * 57.29578f; }; // clockwise from up
    struct Case {
        int n;
        std::vector<float> degrees; // clockwise from the aim
    };
    // The order of the shells is checked as well as their angles. An even count cannot be
    // symmetric, so four shells put the extra one on the clockwise side, at 40 degrees; a count of
    // zero gives an empty list.
    const Case cases[] = {{1, {0}}, {3, {20, 0, -20}}, {4, {20, 40, 0, -20}}, {0, {}}};
    for (const Case& c : cases) {
        const std::vector<eng::Vec2> points = getSubShellOfSpawnPos(c.n, 20, M, A);
        ASSERT_EQ(points.size(), c.degrees.size()) << c.n;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(angleOf(points[i]), c.degrees[i], 0.01f) << c.n << " shells, shell " << i;
            // The aim lies 100 from the muzzle, and turning it must keep that distance.
            EXPECT_NEAR(points[i].length(), 100, 0.01f);
        }
    }
}

TEST(UnitRules, ShellsFlyAnArcToTheirLandingPoint) {
    // The straight shot down has no sideways distance, a case where a slope would divide by zero,
    // hence the check for finite control points.
    for (eng::Vec2 end : {eng::Vec2{300, 0}, eng::Vec2{-300, -50}, eng::Vec2{0, -200}, eng::Vec2{10, 400}}) {
        const ShellPath p = shellPath({0, 0}, end);
        expectNear(p.end, end, "ends where it lands");
        EXPECT_TRUE(std::isfinite(p.control1.x) && std::isfinite(p.control2.y));
    }
    // A sideways shot bows upwards.
    const ShellPath side = shellPath({0, 0}, {300, 0});
    EXPECT_GT(side.control1.y, 0);
    EXPECT_GT(side.control2.y, 0);
    // The shadow runs along the flight line under the shell.
    expectNear(shellShadow({150, 80}, {0, 0}, {300, 0}), {150, 0}, "shadow");
    // Equal ends leave no line to project on, so the shell's own point is returned.
    expectNear(shellShadow({5, 5}, {0, 0}, {0, 0}), {5, 5}, "no line");
}

// The length is that of the longest single step between neighbouring points, and fewer than two
// points give 0.
TEST(UnitRules, ASwipeCountsOnOneLongStep) {
    EXPECT_FLOAT_EQ(longestStep({}).length, 0);
    EXPECT_FLOAT_EQ(longestStep({{3, 3}}).length, 0);
    // Many short steps never make a long one, however far they go.
    std::vector<eng::Vec2> crawl;
    for (int i = 0; i < 100; ++i)
        crawl.emplace_back(static_cast<float>(i), 0.f);
    EXPECT_FLOAT_EQ(longestStep(crawl).length, 1);
    // The steps measure 1, 5 and 1; the middle one, 3 across and 4 up, wins and supplies the
    // segment's ends.
    const Segment s = longestStep({{0, 0}, {1, 0}, {4, 4}, {5, 4}});
    EXPECT_FLOAT_EQ(s.length, 5);
    EXPECT_EQ(s.from, eng::Vec2(1, 0));
    EXPECT_FLOAT_EQ(swipeThreshold({70, 140}), 2);
    EXPECT_NEAR(strokeRotation({1, {0, 0}, {0, 10}}), -90, 0.01f); // up is anticlockwise
    EXPECT_NEAR(strokeRotation({1, {0, 0}, {10, 0}}), 0, 0.01f);
}

TEST(UnitRules, PushesFallOffWithDistanceAndNeverDivideByZero) {
    const eng::Vec2 near = knockBackImpulse({0, 0}, {64, 0}, 64, 64, 10, 1);
    const eng::Vec2 far = knockBackImpulse({0, 0}, {640, 0}, 64, 64, 10, 1);
    // At 64 points the push is 10 / 32 = 0.3125; ten times the distance leaves a tenth of it.
    EXPECT_NEAR(near.x, 64.f / 64 * 10 / 32, 1e-5f);
    EXPECT_FLOAT_EQ(near.y, 0);
    EXPECT_NEAR(far.x, near.x / 10, 1e-5f);
    // The push points from the first place to the second, here straight down.
    const eng::Vec2 down = knockBackImpulse({0, 100}, {0, 0}, 64, 64, 10, 2);
    EXPECT_LT(down.y, 0);
    // The unit on the hero's exact place: no direction, no push.
    EXPECT_EQ(knockBackImpulse({5, 5}, {5, 5}, 64, 64, 10, 1), eng::Vec2(0, 0));
}

TEST(UnitRules, SharesOfBloodGoThroughTheRules) {
    cscommon::RoundMgr rules;
    std::vector<int> changes;
    rules.registerHeroHpChanged([&](int, int change, int source, bool, int kind) {
        EXPECT_EQ(source, 0);
        EXPECT_EQ(kind, 0xffff);
        changes.push_back(change);
    });
    cscommon::HeroAgent* hero = rules.addHero(1, 1001);
    hero->bloodMax = hero->blood = 1000;
    // percentHurt takes a positive percentage as a loss, while ratioHurt below takes a signed
    // ratio, where minus means loss.
    EXPECT_TRUE(percentHurt(rules, 1001, 1000, 25));
    EXPECT_EQ(hero->blood, 750);
    EXPECT_TRUE(ratioHurt(rules, 1001, 1000, -0.2f));
    EXPECT_EQ(hero->blood, 550);
    EXPECT_TRUE(ratioHurt(rules, 1001, 1000, 0.5f)); // a positive ratio heals, up to the maximum
    EXPECT_EQ(hero->blood, 1000);
    EXPECT_TRUE(ratioHurt(rules, 1001, 1000, 0));
    // The listener hears the change asked for, not the one that fitted: healing from 550 reports
    // 500 although the blood stops at 1000. A ratio of 0 is reported too.
    EXPECT_EQ(changes, (std::vector<int>{-250, -200, 500, 0}));
    EXPECT_FALSE(percentHurt(rules, 2001, 1000, 25)); // no agent: nothing
}

TEST(UnitRules, EscortBoundsAndRandomPoints) {
    const eng::Size field{2000, 1200};
    const eng::Size cart{100, 60};
    EXPECT_TRUE(escortInside({1000, 600}, field, cart));
    EXPECT_TRUE(escortInside({80, 60}, field, cart));
    // The cart needs a margin inside the field: x 80 passes and 79 does not, and y 1141 is refused
    // although the field reaches 1200.
    EXPECT_FALSE(escortInside({79, 600}, field, cart));
    EXPECT_FALSE(escortInside({1000, 1141}, field, cart));

    // Without a hero or without enemies the result falls back to the origin, which the bird's test
    // on the field relies on.
    EXPECT_EQ(pointTowardsNearest(nullptr, {{5, 5}}), eng::Vec2(0, 0));
    const eng::Vec2 hero{0, 0};
    EXPECT_EQ(pointTowardsNearest(&hero, {}), eng::Vec2(0, 0));
    // The point is random, so twenty draws check its range instead of one value. The nearest enemy
    // is 100 away at (100, 0), which confines the point to y 0 and x from 0 to 100.
    for (int i = 0; i < 20; ++i) {
        const eng::Vec2 p = pointTowardsNearest(&hero, {{900, 900}, {100, 0}, {0, 300}});
        EXPECT_FLOAT_EQ(p.y, 0); // towards the nearest only
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 100);
    }
}

} // namespace
