// Continuous collision only for the heroes that move: a launch into a field of resting heroes follows the
// same trajectories as when every hero is swept in every step, and again the same when played twice.

#include "BattleFixture.h"

#include <vector>

using namespace battletest;

namespace {
constexpr float kAim = 0.1f; // about 600 points of travel for the starter physics
constexpr int kFrames = 40 * 6;

struct Pose {
    float x, y, angle;
    bool operator==(const Pose&) const = default;
};

class Sweep : public FieldFixture {
protected:
    // Launches the own hero through a loose group and records every hero's pose in every frame; counts
    // the frames where a resting hero was swept, and those where the flying one was.
    std::vector<std::vector<Pose>> launchThroughGroup(bool sweepAtRest) {
        build({player(TeamSelf, "guanYu", 300, 720), player(TeamCapturable, "caoCao1", 760, 700),
               player(TeamCapturable, "caoCao1", 1000, 1040), player(TeamCapturable, "caoCao1", 1050, 380)});
        BattleWorld::getInstance()->setSweepAtRest(sweepAtRest);
        EXPECT_TRUE(flow->startBattle());
        launchTowards({1200, 720}, kAim);
        std::vector<std::vector<Pose>> poses;
        restingSwept = flyingSwept = 0;
        for (int n = 0; n < kFrames; ++n) {
            frame();
            std::vector<Pose> now;
            for (b2Body* b = BattleWorld::getInstance()->getWorld()->GetBodyList(); b; b = b->GetNext()) {
                if (Box2dUtils::uidOf(b) == 0) continue;
                now.push_back({b->GetPosition().x, b->GetPosition().y, b->GetAngle()});
                const bool moving =
                    b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0;
                if (b->IsBullet()) ++(moving ? flyingSwept : restingSwept);
            }
            poses.push_back(std::move(now));
        }
        return poses;
    }
    // Between two plays: a fresh world and field.
    void again() {
        TearDown();
        SetUp();
    }
    int restingSwept = 0, flyingSwept = 0;
};
} // namespace

TEST_F(Sweep, OnlyMovingHeroesAreSweptAndTheTrajectoriesStayTheSame) {
    const auto swept = launchThroughGroup(false);
    EXPECT_GT(flyingSwept, 0);
    const int restingSweptBefore = restingSwept;
    again();
    const auto everyStep = launchThroughGroup(true);
    EXPECT_GT(restingSwept, restingSweptBefore) << "sweeping at rest, as a check of the check";
    again();
    const auto replay = launchThroughGroup(false);

    ASSERT_EQ(swept.size(), everyStep.size());
    // The launch went somewhere and hit someone: more than one hero ends elsewhere.
    int moved = 0;
    for (size_t i = 0; i < swept.front().size(); ++i)
        moved += swept.front()[i] != swept.back()[i];
    EXPECT_GE(moved, 2);
    for (size_t n = 0; n < swept.size(); ++n) {
        ASSERT_EQ(swept[n], everyStep[n]) << "frame " << n;
        ASSERT_EQ(swept[n], replay[n]) << "frame " << n;
    }
}
