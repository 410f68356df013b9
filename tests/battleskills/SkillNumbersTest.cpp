// Worked numbers of the skill strip and the effects layer: energy bar targets and steps, the growth of a
// ranked-room hero with kills, and the angle of a blood splash.
#include "battle/skills/BattleCommonUi.h"
#include "battle/skills/SkillControlLayer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SkillNumbers, EnergyBarsFillTowardsTheirTarget) {
    struct Case {
        int current, cost;
        float target;
    };
    for (Case c : {Case{45, 30, 100}, Case{45, 60, 75}, Case{45, 100, 45}, Case{0, 40, 0}, Case{45, 0, 100}})
        EXPECT_EQ(SkillControlLayer::barTarget(c.current, c.cost), c.target) << c.current << "/" << c.cost;
    // From 20 towards 75: 5.5 a frame, stopping on the target rather than passing it.
    float percent = 20;
    int frames = 0;
    while (percent != 75 && frames < 50) {
        percent = SkillControlLayer::barStep(percent, 20, 75);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_FLOAT_EQ(SkillControlLayer::barStep(20, 20, 75), 25.5f);
    EXPECT_FLOAT_EQ(SkillControlLayer::barStep(50, 80, 30), 45.0f); // falling bars move down
    EXPECT_FLOAT_EQ(SkillControlLayer::barStep(31, 80, 30), 30.0f);
    EXPECT_FLOAT_EQ(SkillControlLayer::barStep(40, 40, 40), 40.0f); // no travel: no move
}

TEST(SkillNumbers, HeroesGrowWithKillsUpToTheCapAndNeverShrink) {
    EXPECT_NEAR(*BattleCommonUi::killScale(1.0f, 4, 1.0f), 1.2155f, 1e-4);
    EXPECT_NEAR(*BattleCommonUi::killScale(1.0f, 5, 1.0f), 1.27f, 1e-6);     // 1.276 is capped
    EXPECT_FALSE(BattleCommonUi::killScale(1.0f, 2, 1.2155f));               // fewer kills later: unchanged
    EXPECT_FALSE(BattleCommonUi::killScale(1.0f, 4, std::pow(1.05f, 4.0f))); // already there
    EXPECT_FALSE(BattleCommonUi::killScale(1.0f, 9, 1.27f));
}

TEST(SkillNumbers, BloodSplashAngles) {
    EXPECT_FLOAT_EQ(BattleCommonUi::calculateRotationForBlood({100, 200}, {100, 50}), 45);
    EXPECT_FLOAT_EQ(BattleCommonUi::calculateRotationForBlood({100, 50}, {100, 200}), -135);
    EXPECT_FLOAT_EQ(BattleCommonUi::calculateRotationForBlood({100, 50}, {300, 50}), -45);
    EXPECT_FLOAT_EQ(BattleCommonUi::calculateRotationForBlood({300, 50}, {100, 50}), 135);
    EXPECT_NEAR(BattleCommonUi::calculateRotationForBlood({0, 0}, {100, 100}), 0, 1e-4);
}
