// The body-moving skills' geometry: the half turn stays on its centre of mass and inside the field, and the
// reappearance behind a target is always a number inside the field.
#include "battle/skills/SkillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Vec2;

TEST(SkillGeometry, AHalfTurnKeepsTheCentreOfMassAndTheField) {
    const auto t = skillgeo::halfTurn({10, 5}, {11, 5.5f}, 0.3f);
    EXPECT_NEAR(t.position.x, 12, 1e-5);
    EXPECT_NEAR(t.position.y, 6, 1e-5);
    EXPECT_NEAR(t.angle, 0.3f - 3.14159265f, 1e-5);

    auto bounds = skillgeo::boundsOf({{{0, 0}, {20, 0}}, {{20, 0}, {20, 15}}, {{20, 15}, {0, 15}}});
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->maxX, 20);
    EXPECT_EQ(bounds->maxY, 15);
    EXPECT_FALSE(skillgeo::boundsOf({}));
    // In the middle: no correction. Past the right edge by 0.5 and 1.25: back by the larger.
    EXPECT_EQ(skillgeo::pushInside({{5, 5}, {6, 7}}, *bounds), (Vec2{}));
    EXPECT_EQ(skillgeo::pushInside({{20.5f, 5}, {21.25f, 7}, {19, 7}}, *bounds), (Vec2{-1.25f, 0}));
    EXPECT_EQ(skillgeo::pushInside({{-2, -1}, {3, 16}}, *bounds),
              (Vec2{2, -1})); // below and above: the last wins
}

TEST(SkillGeometry, TheHeroReappearsBehindItsTargetNeverAtNaN) {
    // The target's weapon points right: the hero comes in 100 points to its left.
    EXPECT_EQ(skillgeo::behindTarget({300, 300}, {340, 300}, {100, 100}, 100), (Vec2{200, 300}));
    // A weapon midpoint on the target's centre: along the line from the target towards the user.
    const Vec2 p = skillgeo::behindTarget({300, 300}, {300, 300}, {300, 100}, 100);
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    EXPECT_EQ(p, (Vec2{300, 200}));
    EXPECT_FALSE(std::isnan(skillgeo::behindTarget({1, 1}, {1, 1}, {1, 1}, 50).x));
    // Near a corner the position stays half the hero's width inside.
    EXPECT_EQ(skillgeo::clampIntoField({-20, 1300}, {720, 1280}, 60), (Vec2{60, 1220}));
}
