// Continuous collision only where a fast body needs it: a body is swept, and the world's continuous pass
// runs, only in the steps where some body travels far enough to pass through the narrowest solid thing
// on the field; resting and walking bodies cost no sweeps, and a battle played twice moves alike.

#include "BattleFixture.h"

#include "battle/elements/RigidBody.h"

#include <limits>
#include <vector>

using namespace battletest;

namespace {
constexpr int kFrames = 40 * 6;

struct Pose {
    float x, y, angle;
    bool operator==(const Pose&) const = default;
};

class Sweep : public FieldFixture {
protected:
    // Launches the own hero through a loose group with the given aim strength and records every hero's
    // pose in every frame, counting the frames where a resting body was swept, where a moving one was,
    // and where the world ran its continuous pass.
    std::vector<std::vector<Pose>> launchThroughGroup(float aim) {
        build({player(TeamSelf, "guanYu", 300, 720), player(TeamCapturable, "caoCao1", 760, 700),
               player(TeamCapturable, "caoCao1", 1000, 1040), player(TeamCapturable, "caoCao1", 1050, 380)});
        EXPECT_TRUE(flow->startBattle());
        launchTowards({1200, 720}, aim);
        std::vector<std::vector<Pose>> poses;
        restingSwept = movingSwept = passes = 0;
        b2World* world = BattleWorld::getInstance()->getWorld();
        for (int n = 0; n < kFrames; ++n) {
            frame();
            passes += world->GetContinuousPhysics();
            std::vector<Pose> now;
            for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
                if (Box2dUtils::uidOf(b) == 0) continue;
                now.push_back({b->GetPosition().x, b->GetPosition().y, b->GetAngle()});
                const bool moving =
                    b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0;
                if (b->IsBullet()) ++(moving ? movingSwept : restingSwept);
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
    int restingSwept = 0, movingSwept = 0, passes = 0;
};
} // namespace

TEST_F(Sweep, OnlyFastBodiesAreSweptAndABattleMovesAlikeWhenPlayedAgain) {
    // A hard launch is fast for a while, then slows down among the others; a soft one is never fast.
    struct Case {
        float aim;
        bool everFast;
    };
    for (const Case c : {Case{0.6f, true}, Case{0.1f, false}}) {
        SCOPED_TRACE(c.aim);
        const auto first = launchThroughGroup(c.aim);
        EXPECT_EQ(movingSwept > 0, c.everFast) << "a fast hero is swept, a walking one is not";
        EXPECT_EQ(passes > 0, c.everFast) << "the continuous pass runs only with a fast body";
        EXPECT_LT(passes, kFrames / 4) << "and only while it is fast";
        EXPECT_EQ(restingSwept, 0);
        EXPECT_FALSE(BattleWorld::getInstance()->getWorld()->GetContinuousPhysics()) << "at rest at the end";
        // The launch went somewhere and hit someone: more than one hero ends elsewhere.
        int moved = 0;
        for (size_t i = 0; i < first.front().size(); ++i)
            moved += first.front()[i] != first.back()[i];
        EXPECT_GE(moved, 2);
        again();
        const auto replay = launchThroughGroup(c.aim);
        ASSERT_EQ(first.size(), replay.size());
        for (size_t n = 0; n < first.size(); ++n)
            ASSERT_EQ(first[n], replay[n]) << "frame " << n;
        again();
    }
}

TEST_F(Sweep, TheNarrowestSolidSetsWhatIsFast) {
    // One body alone on the field, moving at the given speeds: how narrow it is, and whether it is fast.
    struct Case {
        const char* what;
        std::vector<b2Vec2> box; // half extents of solid boxes; empty for a circle of radius 0.25
        bool sensorOnly;
        b2Vec2 velocity;
        float turn;
        float narrowest;
        bool fast;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"a hero-sized box at a walk", {{2, 4}}, false, {20, 0}, 0, 4, false},
        {"a hero-sized box thrown", {{2, 4}}, false, {40, 0}, 0, 4, true},
        {"a box spinning fast", {{2, 4}}, false, {0, 0}, 9, 4, true},
        {"a narrow plank at a walk", {{0.1f, 3}}, false, {2, 0}, 0, 0.2f, true},
        {"two boxes: the narrower counts", {{2, 4}, {0.5f, 4}}, false, {10, 0}, 0, 1, true},
        {"a small ball", {}, false, {5, 0}, 0, 0.5f, true},
        {"a small ball rolling", {}, false, {3, 0}, 0, 0.5f, false},
        {"sensors only", {{0.1f, 0.1f}}, true, {100, 0}, 0, inf, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Ptr<RigidBody> body = RigidBody::create({100, 100}, 0, b2_dynamicBody);
        ASSERT_NE(body, nullptr);
        b2Body* b = body->getBody();
        for (const b2Vec2& half : c.box) {
            b2PolygonShape box;
            box.SetAsBox(half.x, half.y);
            b2Fixture* f = b->CreateFixture(&box, 1);
            f->SetSensor(c.sensorOnly);
        }
        if (c.box.empty()) {
            b2CircleShape ball;
            ball.m_radius = 0.25f;
            b->CreateFixture(&ball, 1);
        }
        b->SetLinearVelocity(c.velocity);
        b->SetAngularVelocity(c.turn);
        body->setBullet(true);
        if (c.narrowest == inf)
            EXPECT_EQ(body->narrowestSolid(), inf);
        else
            EXPECT_NEAR(body->narrowestSolid(), c.narrowest, 1e-4f);
        const float safe = BattleWorld::kSafeShare * body->narrowestSolid();
        EXPECT_EQ(body->prepareSweep(false, safe), c.fast);
        EXPECT_EQ(b->IsBullet(), c.fast);
        // Asked for in every step, it is swept whatever its speed; a body that never asked, never.
        body->prepareSweep(true, safe);
        EXPECT_TRUE(b->IsBullet());
        body->setBullet(false);
        EXPECT_EQ(body->prepareSweep(true, safe), c.fast);
        EXPECT_FALSE(b->IsBullet());
    }
}
