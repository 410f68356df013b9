// The launch controls' geometry: the cone that hits the hero, pulls and drags into rotations and powers, the
// blow charge and the launch angle, with worked numbers.
#include "battle/launch/AimGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Vec2;

TEST(AimGeometry, TheConeFromTheAimBaseCoversTheHero) {
    // Hero 100 wide at (300, 300), base 100 below it: half-angle asin(50 / 100) = 30 degrees, pointing up.
    auto below = aim::angleRange({300, 200}, {}, {300, 300}, 100);
    ASSERT_TRUE(below);
    EXPECT_NEAR(below->centre, 0, 1e-4);
    EXPECT_NEAR(below->minAngle, -30, 1e-3);
    EXPECT_NEAR(below->maxAngle, 30, 1e-3);
    // From the left of the hero the pointer points right (clockwise 90); from the right, left (270).
    EXPECT_NEAR(aim::angleRange({200, 300}, {}, {300, 300}, 100)->centre, 90, 1e-3);
    EXPECT_NEAR(aim::angleRange({400, 300}, {}, {300, 300}, 100)->centre, 270, 1e-3);
    // Too close: the first start point serves instead.
    auto near = aim::angleRange({310, 300}, {300, 100}, {300, 300}, 100);
    EXPECT_EQ(near->base, (Vec2{300, 100}));
    // A first start point inside the body gives the widest cone, not NaN.
    auto inside = aim::angleRange({310, 300}, {320, 300}, {300, 300}, 100);
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->maxAngle - inside->minAngle, 180, 1e-3);
    EXPECT_FALSE(std::isnan(inside->centre));
    auto onTop = aim::angleRange({310, 300}, {300, 300}, {300, 300}, 100);
    EXPECT_FALSE(std::isnan(onTop->minAngle));
    EXPECT_FALSE(aim::angleRange({0, 0}, {300, 100}, {300, 300}, 100)); // no point yet
}

TEST(AimGeometry, TiltSwingAndPullTurnThePointerWithinTheCone) {
    aim::AngleRange r{{300, 200}, -30, 30, 0};
    EXPECT_NEAR(aim::tiltRotation(r, 1.0f, false), 30 * 0.65f, 1e-3);
    EXPECT_NEAR(aim::tiltRotation(r, 1.0f, true), -30 * 0.65f, 1e-3); // from above the hero, tilt reverses
    EXPECT_FLOAT_EQ(aim::tiltRotation(r, 9.0f, false), 30);           // clamped to the cone
    EXPECT_NEAR(aim::swingRotation(r, 3.14159265f / 4), 30, 1e-3);
    // Pulling straight back aims at the middle; a pull turned 20 degrees clockwise turns the pointer so.
    const Vec2 away{0, -100}; // base below the hero
    EXPECT_FLOAT_EQ(aim::pullRotation(r, {0, -80}, away), 0);
    const Vec2 turned = Vec2{0, -80}.rotated(-20 * aim::kRadPerDeg);
    EXPECT_NEAR(aim::pullRotation(r, turned, away), 20, 1e-3);
    EXPECT_NEAR(aim::pullRotation(r, Vec2{0, 80}.rotated(-20 * aim::kRadPerDeg), away), 20, 1e-3);
    // The pull counts only along the hero's line: min 30, 50 pixels per tenth of power.
    EXPECT_NEAR(aim::pullScale({40, -130}, away, 30, 50), 0.2f, 1e-5);
}

TEST(AimGeometry, BlowChargeClimbsToFullPowerAndStays) {
    float charge = aim::kStartCharge;
    EXPECT_NEAR(aim::chargeStep(charge, 0), 0.16f, 1e-6);
    float power = 0;
    int steps = 0;
    while (power < 1 && steps < 100) {
        power = aim::chargeStep(charge, 0.03f);
        ++steps;
    }
    EXPECT_EQ(power, 1.0f);
    EXPECT_NEAR(steps * 0.03f, 1.05f, 0.03f); // about 1.05 s from 0.16 to 1
    EXPECT_EQ(aim::chargeStep(charge, 0.03f), 1.0f);
    float tiny = 0;
    EXPECT_EQ(aim::chargeStep(tiny, 0.01f), 0.0f); // below the weakest push: nothing
    EXPECT_EQ(tiny, 0.0f);
}

TEST(AimGeometry, DragsBecomeLaunchAnglesAndForces) {
    struct Case {
        float rotation, angle;
    };
    for (Case c : {Case{0, 90}, Case{120, 330}, Case{-30, 120}, Case{90, 0}, Case{-90, 180}})
        EXPECT_FLOAT_EQ(aim::launchAngle(c.rotation), c.angle) << c.rotation;
    EXPECT_NEAR(aim::rotationOf({1, 0}), 90, 1e-4);
    EXPECT_NEAR(aim::rotationOf({-1, 0}), -90, 1e-4);
    EXPECT_NEAR(aim::rotationOf({1, -1}), 135, 1e-4);
    const Vec2 f = aim::pushForce(1, aim::launchAngle(aim::rotationOf({3, 4})));
    EXPECT_NEAR(f.length(), 1, 1e-5);
    EXPECT_NEAR(f.x, 0.6f, 1e-5);
    EXPECT_NEAR(f.y, 0.8f, 1e-5);
    // Both pendulum forms of the angle point the same way.
    const Vec2 a = aim::pushForce(1, aim::pendulumLaunchAngle(30, true));
    const Vec2 b = aim::pushForce(1, aim::pendulumLaunchAngle(30, false));
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(aim::dragScale({0, 130}, 30, 50), 0.2f, 1e-5);
    EXPECT_EQ(aim::clampScale(3), 1.0f);
    EXPECT_EQ(aim::clampScale(0.01f), 0.05f);
    EXPECT_EQ(aim::dragArrowSize({40, 200}, 0.5f), (eng::Size{70, 430}));
    EXPECT_EQ(aim::pendulumArrowHeight(200, 0.5f), 200);
}

TEST(AimGeometry, CloudLevelsContactPointsAndThePointerRay) {
    EXPECT_EQ(aim::cloudLevel(0.05f), 1);
    EXPECT_EQ(aim::cloudLevel(0.55f), 6);
    EXPECT_EQ(aim::cloudLevel(1.0f), 10); // 11 plays the level-10 cloud
    EXPECT_EQ(aim::cloudLevel(-0.5f), 0);
    // A touch inside the circle anchors where it is; outside, on the circle towards it.
    EXPECT_EQ(aim::contactPoint({105, 100}, {100, 100}, 20), (Vec2{105, 100}));
    EXPECT_EQ(aim::contactPoint({200, 100}, {100, 100}, 20), (Vec2{120, 100}));
    // The ray from below meets the circle's lower edge first; a ray beside it misses.
    auto hit = aim::rayHitsCircle({100, 0}, 0, {100, 100}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->y, 80, 1e-3);
    EXPECT_NEAR(hit->x, 100, 1e-3);
    auto side = aim::rayHitsCircle({0, 100}, 90, {100, 100}, 20);
    EXPECT_NEAR(side->x, 80, 1e-3);
    EXPECT_FALSE(aim::rayHitsCircle({200, 0}, 0, {100, 100}, 20));
}
