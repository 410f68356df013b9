/*
 * Feeds decision trees plain positions and checks the launch that comes out: its start point,
 * force, scale k and spin. Most cases put the hero at the origin and the target on the positive x
 * axis, so angles read straight off the results. Trees that launch at once leave their decision in
 * the fake field's presented list, while the delayed ones need the scheduler stepped by hand
 * before anything reaches applied. The later tests swap the fake field for the real one and watch
 * the aim on a recording HUD, then check which type number makes which tree.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "AiFakes.h"
#include "battle/ai/AiController.h"
#include "battle/ai/BattleAiField.h"
#include "battle/ai/DecisionManager.h"
#include "battle/ai/DecisionVariants.h"
#include "battle/core/BattleParts.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/battle/Random.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "support/FieldStandIns.h"

namespace {
constexpr float kPi = DecisionTree::kPi;
// S for the fake hero's rigid attributes at k = 1: 85 x 57 x 61 / 32.
constexpr float kFullStrength = 85.0f * 57.0f * 61.0f / 32.0f;

// The tree is handed this fixture's own self and field, so a test changes the next decision by
// editing them between two moves.
struct Trees : ::testing::Test {
    FakeActor self, target;
    FakeField field;
    Trees() { target.id = 4001; }
    std::unique_ptr<DecisionTree> make(DecisionType type) {
        return DecisionManager::getInstance()->getDecision(self, field, static_cast<int>(type));
    }
    // Insists on exactly one presented launch, so clear the list before each further move. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value. The
    // reference points into the list and dies with the next clear().
    const AiLaunch& only() {
        EXPECT_EQ(field.presented.size(), 1u);
        return field.presented.back();
    }
};

void runFor(float seconds) {
    constexpr float kFrame = 1.0f / 40;
    for (float t = 0; t < seconds; t += kFrame)
        eng::Director::get().getScheduler().update(kFrame);
}

TEST_F(Trees, DefaultTreeAttacksUpToTheWarningDistanceAndDefendsAfterAHit) {
    auto tree = make(DecisionType::Default);
    target.pos = {420, 0}; // exactly the warning distance: still an attack
    tree->move(&target);
    const AiLaunch& attack = only();
    // The start lies on the far side of the hero from the target, so the launch runs through him
    // towards it. At 420 the distance is past the attack distance of 280, which leaves k at its
    // full 1.
    EXPECT_NEAR(attack.start.x, -225, 1e-3);
    EXPECT_NEAR(attack.start.y, 0, 1e-3);
    EXPECT_FLOAT_EQ(attack.k, 1.0f);
    EXPECT_NEAR(attack.force.length(), kFullStrength, 0.5);

    // The last attack hit: this turn defends, which turns the start point away by a tenth of pi.
    field.presented.clear();
    self.attackHit = true;
    target.pos = {300, 0};
    tree->move(&target);
    ASSERT_EQ(field.presented.size(), 1u);
    EXPECT_FALSE(self.attackHit);
    const AiLaunch& defence = field.presented.back();
    // Negating the start gives the direction from it back to the hero at the origin. Straight at
    // the target would be 0; the defence turns it to -pi/10, about -0.314.
    EXPECT_NEAR(std::atan2(-defence.start.y, -defence.start.x), -0.31415927, 1e-4);
}

TEST_F(Trees, LaunchScaleFollowsTheDistance) {
    struct Case {
        DecisionType type;
        bool hit;
        float distance;
        float k;
    };
    // Attack at half the attack distance; defence close in but beyond the reach gap gives at least 0.3;
    // defence right beside the target and from afar launches at full power.
    const Case cases[] = {{DecisionType::Default, false, 140, 0.5f},
                          {DecisionType::Default, true, 56, 0.3f},
                          {DecisionType::Default, true, 30, 1.0f},
                          {DecisionType::Default, false, 600, 1.0f}};
    for (const Case& c : cases) {
        auto tree = make(c.type);
        field.presented.clear();
        self.attackHit = c.hit;
        target.pos = {c.distance, 0};
        tree->move(&target);
        EXPECT_NEAR(only().k, c.k, 1e-5) << c.distance;
        EXPECT_NEAR(only().force.length(), kFullStrength * c.k, 0.5) << c.distance;
    }
}

TEST_F(Trees, SpinNeverExceedsATenthOfPi) {
    auto tree = make(DecisionType::Deathmatch);
    target.pos = {200, 0};
    for (float degrees : {40.0f, -40.0f, 10.0f}) {
        field.presented.clear();
        const float rad = degrees * kPi / 180;
        // The weapon's midpoint is set 30 away at the given angle from the line to the target,
        // which runs along the x axis.
        self.weaponDir = eng::Vec2{std::cos(rad), std::sin(rad)} * 30;
        tree->move(&target);
        // The spin turns the weapon back towards that line, hence the minus sign. At 40 degrees
        // the angle is cut to 18, giving about -0.314; at 10 degrees it stays whole, giving about
        // -0.175.
        const float expected = -std::clamp(rad, -kPi / 10, kPi / 10);
        EXPECT_NEAR(only().spin, expected, 1e-5) << degrees;
    }
}

TEST_F(Trees, ItemsInTheWayAreBypassedTheShorterWay) {
    auto tree = make(DecisionType::Deathmatch);
    target.pos = {250, 0};
    tree->move(&target);
    EXPECT_NEAR(only().force.angle(), 0, 1e-5); // nothing in the way: straight on

    // A barrier just left of the line: turning right clears it sooner than turning left.
    field.presented.clear();
    field.items = {{.position = {100, 10}, .size = {40, 40}, .collided = true, .id = "dw_Rock"}};
    tree->move(&target);
    // g is half the angle the barrier covers as seen from the hero: asin(20 / 100.5), about 0.200,
    // where 20 is half its size. x is the barrier's own direction, negated, about -0.100.
    const float g = std::asin(20 / std::hypot(100.0f, 10.0f));
    const float x = -std::atan2(10.0f, 100.0f);
    // Clearing the right edge takes 0.200 - 0.100 = 0.100, against 0.300 on the left, so the tree
    // goes right. A further 0.087 (5 degrees) is kept as a margin, which makes the angle about
    // -0.188.
    EXPECT_NEAR(only().force.angle(), -(g + x) - 0.08726646f, 1e-4);
    EXPECT_NEAR(only().start.distance(self.pos), 225, 1e-3);

    // A prop is passed through, and an item behind the hero is no obstacle.
    field.presented.clear();
    field.items = {{.position = {100, 0}, .size = {40, 40}, .collided = false, .id = "dj_Prop"},
                   {.position = {-100, 0}, .size = {40, 40}, .collided = true, .id = "dw_Rock"}};
    tree->move(&target);
    EXPECT_NEAR(only().force.angle(), 0, 1e-5);
}

TEST_F(Trees, EdgesPushBackIntoTheField) {
    // Built directly, without the manager, because only the edge rule is called and no move is
    // made.
    DecisionTree tree(self, field);
    struct Case {
        eng::Vec2 pos;
        eng::Vec2 dir;
    };
    const Case cases[] = {{{1000, 1000}, {5, 7}},     // the middle: unchanged
                          {{100, 500}, {0, 1000}},    // left side, lower half: up
                          {{1000, 1900}, {-1000, 0}}, // top, right half: left
                          {{100, 100}, {-5, -7}}};    // a corner: reversed
    for (const Case& c : cases) {
        self.pos = c.pos;
        // The incoming launch is the same small step (5, 7) for each position, with its start one
        // step behind the hero. On a ground of 2000 by 2000, a hero 100 from one side gets a new
        // direction of length 1000 along that side, towards its longer part; in a corner the step
        // is only reversed.
        eng::Vec2 dir{5, 7}, start = c.pos - eng::Vec2{5, 7};
        tree.convertIfSide(dir, start);
        EXPECT_NEAR(dir.x, c.dir.x, 1e-3) << c.pos.x << "," << c.pos.y;
        EXPECT_NEAR(dir.y, c.dir.y, 1e-3) << c.pos.x << "," << c.pos.y;
    }
}

TEST_F(Trees, FleeTurnsARightAngleCloseInAndHalfThatFarther) {
    auto tree = make(DecisionType::TaoPao);
    self.weaponDir = {0, -30}; // leaning right of the line to the target
    // The launch turns left, away from the side the weapon leans to: 90 degrees at a distance of
    // 40, 45 degrees at 300.
    for (auto [distance, turn] : {std::pair{40.0f, kPi / 2}, std::pair{300.0f, kPi / 4}}) {
        field.presented.clear();
        target.pos = {distance, 0};
        tree->move(&target);
        EXPECT_NEAR(only().force.angle(), turn, 1e-4) << distance;
        EXPECT_FLOAT_EQ(only().k, 0.9f);
        // The weapon stands at -pi/2, so the expected spin comes to pi + turn: about 4.71 close in
        // and 3.93 farther off.
        EXPECT_NEAR(only().spin, kPi / 2 - (-kPi / 2 - turn), 1e-4) << distance;
    }
}

TEST_F(Trees, ChaseHeadsForAGuardItemOrAttacksWithoutOne) {
    auto tree = make(DecisionType::Chase);
    target.pos = {1000, 0};
    tree->move(&target);
    // Being 1000 away would make the default tree defend. A defence turned by pi/10 would start at
    // x = -225 * cos(18 degrees), about -214, so -225 shows a straight attack.
    EXPECT_NEAR(only().start.x, -225, 1e-3); // no guard item: an attack, even from afar

    field.presented.clear();
    field.items = {{.position = {0, 500}, .size = {60, 60}, .collided = true, .id = "dw_GuardTrunk"}};
    tree->move(&target);
    // Making for an item uses a fixed force of 300 and a start 300 behind the hero, not the 225
    // and the full strength of an attack. The item is straight up, so the force points along pi/2
    // and the start lies straight below.
    EXPECT_NEAR(only().force.length(), 300, 1e-3);
    EXPECT_NEAR(only().force.angle(), kPi / 2, 1e-5);
    EXPECT_NEAR(only().start.y, -300, 1e-3);
}

TEST_F(Trees, UnitPriorityMakesForTheSafeOrDefends) {
    auto tree = make(DecisionType::AutoFight);
    target.pos = {1000, 0};
    self.weaponDir = {30, 0};
    tree->move(&target);
    const AiLaunch defence = only(); // no safe: a defence
    EXPECT_NEAR(defence.start.distance(self.pos), 225, 1e-3);

    field.presented.clear();
    field.items = {{.position = {0, 600}, .size = {60, 60}, .collided = false, .id = "dj_Safe"}};
    tree->move(&target);
    // The start distance tells the two choices apart: 300 when heading for an item, 225 for a
    // defence. The safe counts as a goal although it does not collide.
    EXPECT_NEAR(only().start.distance(self.pos), 300, 1e-3);
    EXPECT_FLOAT_EQ(only().k, 0.9f);
}

TEST_F(Trees, NoTargetMovesOnlyInARankedRoom) {
    // A fixed seed makes the random launch below the same in each run; the checks still accept the
    // whole permitted range.
    cscommon::seedRandom(7);
    auto tree = make(DecisionType::Default);
    tree->move(nullptr);
    EXPECT_TRUE(field.presented.empty());
    tree->move(&self); // its own hero is no target
    EXPECT_TRUE(field.presented.empty());
    field.type = DecisionTree::kRankedRoomBattle;
    tree->move(nullptr);
    const AiLaunch& random = only();
    EXPECT_GE(random.k, 0.4f);
    EXPECT_LE(random.k, 1.0f);
    EXPECT_NEAR(random.start.distance(self.pos), 225, 1e-2);
    // Equal parts across and up, whatever their signs, mean that the random launch goes along a
    // diagonal.
    EXPECT_NEAR(std::fabs(random.force.x), std::fabs(random.force.y), 1e-2);
}

TEST_F(Trees, VirtualOpponentLaunchesOneToThreeSecondsLater) {
    cscommon::seedRandom(11);
    auto tree = make(DecisionType::NetAi);
    target.pos = {200, 0};
    tree->move(&target);
    EXPECT_TRUE(field.presented.empty());
    // The aim is shown as soon as the tree has decided; only the launch itself waits.
    ASSERT_EQ(field.simulated.size(), 1u);
    runFor(0.99f);
    EXPECT_TRUE(field.applied.empty());
    // Together with the second already run this passes 3 s, so even the longest delay is over.
    runFor(2.1f);
    ASSERT_EQ(field.applied.size(), 1u);
    EXPECT_EQ(field.simulationsEnded, 1);

    // A launch still pending when the tree goes never fires.
    tree->move(&target);
    tree.reset();
    // Four seconds outlast the longest delay, so a callback that survived its tree would show up
    // as a second applied launch.
    runFor(4);
    EXPECT_EQ(field.applied.size(), 1u);
}

TEST_F(Trees, RankedRoomAiLaunchWaitsForTheServer) {
    cscommon::seedRandom(3);
    // Must exist before the tree moves: the delay it draws is read back from these statistics
    // below.
    PvpBattleStatistics::create();
    auto made = make(DecisionType::NetAllState);
    // Needed to reach applyPush, which the base type is not used for here; made keeps the
    // ownership.
    auto* tree = static_cast<NetAllStateAiTree*>(made.get());
    target.pos = {200, 0};
    field.type = DecisionTree::kRankedRoomBattle;
    struct Case {
        bool watching, allAi, sends;
    };
    // The push is sent when watching and allAi are equal: a player sends it in an ordinary fight,
    // a watcher only when both sides are AI.
    for (Case c : {Case{false, false, true}, Case{false, true, false}, Case{true, true, true},
                   Case{true, false, false}}) {
        field.sent.clear();
        field.watching = c.watching;
        field.allAi = c.allAi;
        tree->move(&target);
        EXPECT_EQ(field.sent.size(), c.sends ? 1u : 0u) << c.watching << c.allAi;
    }
    runFor(4);
    EXPECT_TRUE(field.applied.empty()); // decided, never applied here
    const int delay = PvpBattleStatistics::getInstance()->getTimeDelta();
    EXPECT_GE(delay, 1);
    EXPECT_LE(delay, 3);

    // Plays the part of the server's answer. The 2 is the wait in seconds, so nothing has been
    // applied after 1.9 s and the launch is there once 2.1 s have passed.
    tree->applyPush(1001, 0.5f, {10, 0}, {-225, 0}, 2, 0.1f);
    runFor(1.9f);
    EXPECT_TRUE(field.applied.empty());
    runFor(0.2f);
    ASSERT_EQ(field.applied.size(), 1u);
    EXPECT_FLOAT_EQ(field.applied[0].k, 0.5f);
    PvpBattleStatistics::destroy();
}

// The HUD of a battle whose aiming control records what it is asked to show.
struct AimRecordingHud : StandInHud, AimControlView {
    std::vector<eng::Vec2> shown;
    int ended = 0;
    void simulatePush(const eng::Vec2& start) override { shown.push_back(start); }
    void endSimulate() override { ++ended; }
    AimControlView* aimControl() override { return this; }
    void setEnable(bool) override {}
    bool isEnable() const override { return false; }
    void setCurPlayerSex(int) override {}
    void setCurHeroSex(int) override {}
    void raiseTurnFlag() override {}
    void onPendulumBegan(const eng::Vec2&) override {}
    void clearPushResult() override {}
    void resetMusicDelay(float) override {}
};

TEST(BattleAiFieldTest, TheVirtualOpponentsAimShowsOnTheHudUntilItsLaunch) {
    cscommon::seedRandom(11);
    // The HUD is not passed to the field or the tree, so it has to be alive before move() for the
    // aim to reach it.
    auto hud = eng::createNode<AimRecordingHud>();
    ASSERT_TRUE(hud);
    BattleAiField field;
    FakeActor self, target;
    target.pos = {200, 0};
    auto tree =
        DecisionManager::getInstance()->getDecision(self, field, static_cast<int>(DecisionType::NetAi));
    ASSERT_NE(tree, nullptr);
    tree->move(&target);
    ASSERT_EQ(hud->shown.size(), 1u);
    EXPECT_EQ(hud->ended, 0);
    // Just over the longest delay of 3 s. The aim is taken down by the launch, once.
    runFor(3.1f);
    EXPECT_EQ(hud->ended, 1);
}

// The virtual opponent's controller shows his aim where his turn begins and takes it down as the turn
// ends, whether or not his tree has launched by then.
TEST(BattleAiFieldTest, TheVirtualOpponentsTurnShowsAndEndsHisAim) {
    auto hud = eng::createNode<AimRecordingHud>();
    ASSERT_TRUE(hud);
    // The uid maker has to exist before a uid can be asked of it, and it is destroyed only after
    // the controller has been let go.
    ElementsUidMaker::create();
    const int uid = ElementsUidMaker::getInstance()->getElemUid(TeamEnemy, 7);
    auto opponent = NetAiController::create(uid);
    ASSERT_TRUE(opponent);
    opponent->controlBegan(eng::Vec2(120, 340));
    ASSERT_EQ(hud->shown.size(), 1u);
    EXPECT_EQ(hud->shown[0], eng::Vec2(120, 340));
    opponent->controlEnd();
    // No time has been run since the turn began, so the aim was taken down by controlEnd() itself
    // and not by a launch.
    EXPECT_EQ(hud->ended, 1);
    opponent = nullptr;
    ElementsUidMaker::destroy();
}

TEST(DecisionManagerTest, MakesEveryTreeByTypeAndNoneForOthers) {
    FakeActor self;
    FakeField field;
    DecisionManager* manager = DecisionManager::getInstance();
    for (int type = 0; type <= 7; ++type) {
        auto tree = manager->getDecision(self, field, type);
        ASSERT_NE(tree, nullptr) << type;
        // Type 1 alone warns at 420; the other seven do so at 380. The attack distance is the same
        // for all eight.
        EXPECT_EQ(tree->warningDistance(), type == 1 ? 420.0f : 380.0f) << type;
        EXPECT_EQ(tree->attackDistance(), 280.0f);
    }
    EXPECT_NE(dynamic_cast<AutoFightAiDecisionTree*>(manager->getDecision(self, field, 6).get()), nullptr);
    // The numbers just outside 0 to 7 give a null tree, so a caller with an unchecked type must
    // test the result.
    EXPECT_EQ(manager->getDecision(self, field, 8), nullptr);
    EXPECT_EQ(manager->getDecision(self, field, -1), nullptr);
}

} // namespace
