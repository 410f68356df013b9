// The field units on a real field: they enter at their rounds, show, chase, fire, explode and end as the
// player meets them.
#include "UnitField.h"

#include "engine/anim/Armature.h"
#include "engine/ui/ImageView.h"
#include "support/FieldStandIns.h"

namespace {

constexpr const char* kTurret = R"(<unit type="TURRET"><configures><configure x="560" y="1000" blood="60"
    interval="3" radius="500" anger="10"><subShells type="0" interval="1">
    <s type="0" speed="400" gong="10" num="2" anger="5"/></subShells></configure></configures></unit>)";
constexpr const char* kBomber = R"(<unit type="BOMBERMAN"><configures><configure x="360" y="800" blood="30"
    speed="100" gong="20" dangerRadius="80" power="40" anger="15"/></configures></unit>)";
constexpr const char* kRammer = R"(<unit type="COLLISIONMAN"><configures><configure x="140" y="900" blood="50"
    speed="60" gong="10" power="30" dizzinessTime="2"/></configures></unit>)";
constexpr const char* kCart = R"(<unit type="ESCORT"><configures><configure x="150" y="300" blood="100"
    speed="40" density="1" image="unit_cart"><paths image="unit_flag"><p x="400" y="300"/><p x="600" y="250"/>
    </paths></configure></configures></unit>)";
constexpr const char* kBird = R"(<unit type="BOMBBIRD" range="160" hurtRatio="-0.2"><configures>
    <configure round="0" lifecycle="2"/></configures></unit>)";
constexpr const char* kStone = R"(<unit type="ROLLSTONE" power="20" hurtRatio="-0.5" blood="10"><configures>
    <configure round="3" speed="120"/></configures></unit>)";

TEST_F(UnitField, UnitsEnterAtTheirRoundsAndShow) {
    build(std::string(kTurret) + kBomber + kRammer + kCart + kStone);
    frames(2);
    // The four of round 0 enter in the first frame, in the scene's order; the stone waits for round 3.
    for (int uid : {6001, 6002, 6003, 6004})
        EXPECT_NE(units()->getUnitControler(uid), nullptr) << uid;
    EXPECT_EQ(units()->size(), 4u);
    EXPECT_NE(control<TurretControl>(6001), nullptr);
    EXPECT_NE(control<EscortControl>(6004), nullptr);
    EXPECT_EQ(UnitsBuilderManager::getInstance()->size(), 1u);
    // Rounds are the turn manager's: each one it completes is a step of the spawner.
    users()->step(1);
    users()->step(1);
    frames(1);
    EXPECT_EQ(units()->getUnitControler(6005), nullptr);
    users()->step(1);
    frames(1);
    EXPECT_NE(control<RollStoneControl>(6005), nullptr);
    frames(20);
    shot("field");
}

} // namespace

namespace {

TEST_F(UnitField, TheTurretFiresItsSequenceAtTheHero) {
    build(kTurret, {520, 760});
    frames(1);
    TurretControl* turret = control<TurretControl>(6001);
    ASSERT_NE(turret, nullptr);
    eng::Vec2 aim;
    ASSERT_TRUE(turret->aimPoint(120, aim));
    EXPECT_EQ(aim, eng::Vec2(520, 760)); // within the radius: straight at him
    seconds(3.6f);                       // the first volley: the firing animation, then shell one
    EXPECT_EQ(turret->seconds(), 3);
    EXPECT_EQ(turret->shellsInFlight(), 1u);
    shot("turret");

    seconds(2.2f);
    // Both shells have landed on him, each taking a tenth of his blood.
    EXPECT_EQ(agent()->blood, 800);
}

TEST_F(UnitField, TheBombermanChasesAndExplodesOnTheHero) {
    build(kBomber, {360, 500});
    frames(1);
    BombermanControl* bomber = control<BombermanControl>(6001);
    ASSERT_NE(bomber, nullptr);
    EXPECT_EQ(bomber->chaseTarget(), eng::Vec2(360, 500));
    UnitRigid* body = bomber->getUnitRigid();
    seconds(1);
    EXPECT_NEAR(body->getPositionY(), 700, 6); // 100 points a second
    seconds(2.1f);
    EXPECT_NEAR(body->getPositionY(), 500, 1);
    // A friend's touch does nothing; the hero's sets it off.
    bomber->onAttack({{2001, {2}}});
    EXPECT_FALSE(bomber->isLifecycleEnd());
    bomber->onAttack({{kSelf, {2}}});
    EXPECT_TRUE(bomber->isLifecycleEnd());
    EXPECT_EQ(agent()->blood, 800); // a fifth of his blood
    b2Body* hero = selfBody()->getBody();
    ASSERT_NE(hero, nullptr);
    frames(1);
    EXPECT_EQ(units()->getUnitControler(6001), nullptr); // removed with its element
    EXPECT_EQ(ElementsManager::getInstance()->getUnitsManager()->getElement(6001), nullptr);
}

TEST_F(UnitField, StrikesDefuseTheBomberman) {
    build(kBomber, {360, 300});
    frames(1);
    BombermanControl* bomber = control<BombermanControl>(6001);
    ASSERT_NE(bomber, nullptr);
    strength(20);
    bomber->onAttacked({{kSelf, {16}}});
    EXPECT_FLOAT_EQ(bomber->getUnitDef()->blood, 10);
    bomber->onAttacked({{kSelf, {16}}});
    EXPECT_TRUE(bomber->isLifecycleEnd());
    EXPECT_EQ(agent()->blood, 1000); // a defused bomberman hurts nobody
}

TEST_F(UnitField, TheCollisionManIsDazedAndWalksOn) {
    build(kRammer, {360, 500});
    frames(1);
    CollisionManControl* rammer = control<CollisionManControl>(6001);
    ASSERT_NE(rammer, nullptr);
    EXPECT_EQ(rammer->dazeCounter(), -1);
    rammer->onAttack({{kSelf, {2}}}); // rams the hero: charges every hero and stands dazed
    EXPECT_EQ(rammer->dazeCounter(), 0);
    EXPECT_EQ(agent()->blood, 900);
    frames(2);
    shot("collisionman");
    seconds(1);
    EXPECT_EQ(rammer->dazeCounter(), 1);
    seconds(1);
    EXPECT_EQ(rammer->dazeCounter(), -1); // two ticks later it walks again
    // Struck, it is dazed again, and dies when its blood is gone.
    strength(30);
    rammer->onAttacked({{kSelf, {16}}});
    EXPECT_EQ(rammer->dazeCounter(), 0);
    rammer->onAttacked({{kSelf, {16}}});
    EXPECT_TRUE(rammer->isLifecycleEnd());
}

TEST_F(UnitField, TheCartDrivesItsPathToTheEnd) {
    build(kCart, {360, 900});
    frames(1);
    EscortControl* cart = control<EscortControl>(6001);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->targetPoint(), eng::Vec2(400, 300));
    seconds(1);
    shot("escort");
    for (int i = 0; i < 40 && !cart->succeeded(); ++i)
        seconds(1);
    EXPECT_TRUE(cart->succeeded());
    EXPECT_FALSE(cart->failed());
    const eng::Vec2 at = cart->getUnitRigid()->getPosition();
    EXPECT_NEAR(at.x, 600, EscortControl::kReach + 5);
    EXPECT_NEAR(at.y, 250, EscortControl::kReach + 5);
}

TEST_F(UnitField, TheBirdCountsRoundsDownAndBombsTheCircle) {
    build(kBird, {120, 120}); // no enemy: the circle lies at (0, 0), and he stands in it
    frames(1);
    BombBirdControl* bird = control<BombBirdControl>(6001);
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->target(), eng::Vec2(0, 0));
    EXPECT_EQ(bird->lastShown(), 2);
    frames(20);
    shot("bombbird");
    unitparts::stepRound(1);
    EXPECT_EQ(bird->lastShown(), 1);
    unitparts::stepRound(1); // the count has run out: the next crow carries the bomb
    seconds(8);
    EXPECT_EQ(agent()->blood, 800);
    EXPECT_EQ(units()->getUnitControler(6001), nullptr);
}

TEST_F(UnitField, TheStoneBreaksOnTheHero) {
    const std::string stone = R"(<unit type="ROLLSTONE" power="20" hurtRatio="-0.5" blood="10"><configures>
        <configure round="0" speed="120"/></configures></unit>)";
    build(stone, {40, 640}); // no enemy: it rolls down x = 0, through him
    frames(1);
    RollStoneControl* roll = control<RollStoneControl>(6001);
    ASSERT_NE(roll, nullptr);
    EXPECT_FLOAT_EQ(roll->rollTime(), 1);
    EXPECT_FLOAT_EQ(roll->start().x, 0);
    seconds(1.5f);
    EXPECT_EQ(agent()->blood, 500);
    const b2Vec2 v = selfBody()->getBody()->GetLinearVelocity();
    EXPECT_GT(v.x * v.x + v.y * v.y, 0); // pushed away
    seconds(1);
    EXPECT_EQ(units()->getUnitControler(6001), nullptr);
}

TEST_F(UnitField, TheFieldHoldsStillWhileAUnitIsSwiped) {
    build(kBomber, {360, 200});
    eng::Ptr<StandInHud> hud = eng::createNode<StandInHud>();
    frames(1);
    BombermanControl* bomber = control<BombermanControl>(6001);
    ASSERT_NE(bomber, nullptr);
    const eng::Vec2 at = bomber->getUnitRigid()->convertToWorldSpace({0, 0});
    // A touch on the unit holds the field's dragging until it lifts, swipe or not.
    runtime->touchDown(at);
    frames(1);
    EXPECT_FALSE(hud->fieldTouches);
    runtime->touchUp(at);
    frames(1);
    EXPECT_TRUE(hud->fieldTouches);
    EXPECT_FLOAT_EQ(bomber->getUnitDef()->blood, 30); // a tap is no swipe
    // A swipe gives the field back the moment it succeeds.
    runtime->touchDown(at - eng::Vec2{40, 0});
    frames(1);
    EXPECT_FALSE(hud->fieldTouches);
    runtime->touchMove(at);
    frames(1);
    EXPECT_FALSE(hud->fieldTouches);
    runtime->touchMove(at + eng::Vec2{40, 0});
    frames(1);
    EXPECT_FLOAT_EQ(bomber->getUnitDef()->blood, 20);
    EXPECT_TRUE(hud->fieldTouches);
    runtime->touchUp(at + eng::Vec2{40, 0});
}

TEST_F(UnitField, AUnitEndedMidSwipeGivesTheFieldBackAndOnlyItsOwnHold) {
    build(std::string(kBomber) + kTurret, {360, 200});
    eng::Ptr<StandInHud> hud = eng::createNode<StandInHud>();
    frames(1);
    BombermanControl* bomber = control<BombermanControl>(6001);
    ASSERT_NE(bomber, nullptr);
    const eng::Vec2 at = bomber->getUnitRigid()->convertToWorldSpace({0, 0});
    runtime->touchDown(at);
    frames(1);
    EXPECT_FALSE(hud->fieldTouches);
    bomber->controlEnd(); // it ends under the finger: no touch end will reach it
    EXPECT_TRUE(hud->fieldTouches);
    runtime->touchUp(at);
    // The HUD switches its field off itself when the battle stops; the turret's shells land on and
    // leave it so.
    hud->enableTouchListener(false);
    TurretControl* turret = control<TurretControl>(6002);
    ASSERT_NE(turret, nullptr);
    int frame = 0;
    for (; frame < 40 * 8 && turret->shellsInFlight() == 0; ++frame)
        frames(1);
    ASSERT_GT(turret->shellsInFlight(), 0u) << "no volley in 8 s";
    for (; frame < 40 * 16 && turret->shellsInFlight() > 0; ++frame)
        frames(1);
    EXPECT_EQ(turret->shellsInFlight(), 0u); // they have landed
    EXPECT_FALSE(hud->fieldTouches);
}

TEST_F(UnitField, OneSwipeAcrossAUnitInItsFirstSeconds) {
    build(kBomber, {360, 200});
    frames(1);
    BombermanControl* bomber = control<BombermanControl>(6001);
    ASSERT_NE(bomber, nullptr);
    const eng::Vec2 at = bomber->getUnitRigid()->convertToWorldSpace({0, 0});
    runtime->drag(at - eng::Vec2{40, 0}, at + eng::Vec2{40, 0}, 2);
    frames(1);
    EXPECT_FLOAT_EQ(bomber->getUnitDef()->blood, 20); // the swipe took its slide blood
    runtime->drag(at - eng::Vec2{40, 0}, at + eng::Vec2{40, 0}, 2);
    frames(1);
    EXPECT_FLOAT_EQ(bomber->getUnitDef()->blood, 20); // one swipe only
}

} // namespace

namespace {

TEST_F(UnitField, TheBlastSparesTheCapturableEnemies) {
    build(kBomber, {360, 500}, eng::Vec2{420, 520});
    frames(1);
    BombermanControl* bomber = control<BombermanControl>(6001);
    ASSERT_NE(bomber, nullptr);
    bomber->getUnitRigid()->setPosition({380, 520});
    const int enemy = enemyUid();
    cscommon::HeroAgent* foe = users()->getRoundMgr()->getHero(enemy);
    ASSERT_NE(foe, nullptr);
    foe->bloodMax = foe->blood = 1000;
    bomber->onAttack({{kSelf, {2}}});
    EXPECT_EQ(agent()->blood, 800);
    EXPECT_EQ(foe->blood, 1000);
}

TEST_F(UnitField, CapturableEnemiesBreakTheCart) {
    build(kCart, {360, 1000}, eng::Vec2{360, 900});
    frames(1);
    EscortControl* cart = control<EscortControl>(6001);
    ASSERT_NE(cart, nullptr);
    Controller* foe = users()->getUserControler(enemyUid());
    ASSERT_NE(foe, nullptr);
    foe->setAttribute(AttrGongMax, common::Value::ofReal(1000));
    foe->setAttribute(AttrGong, common::Value::ofReal(20));
    strength(50);
    cart->onAttacked({{kSelf, {16}}}); // the player's own hero cannot hurt it
    EXPECT_FLOAT_EQ(cart->getUnitDef()->blood, 100);
    for (int i = 0; i < 4; ++i)
        cart->onAttacked({{enemyUid(), {16}}});
    EXPECT_FALSE(cart->failed());
    cart->onAttacked({{enemyUid(), {16}}});
    EXPECT_TRUE(cart->failed());
    frames(1);
    EXPECT_EQ(units()->getUnitControler(6001), nullptr);
}

TEST_F(UnitField, TheBirdMarksTheWayToTheNearestEnemy) {
    build(kBird, {200, 300}, eng::Vec2{600, 300});
    frames(1);
    BombBirdControl* bird = control<BombBirdControl>(6001);
    ASSERT_NE(bird, nullptr);
    EXPECT_FLOAT_EQ(bird->target().y, 300);
    EXPECT_GE(bird->target().x, 200);
    EXPECT_LE(bird->target().x, 600);
    frames(30);
    shot("bombbird.marked");
}

} // namespace

namespace {

constexpr const char* kFanTurret = R"(<unit type="TURRET"><configures><configure x="360" y="1050" blood="60"
    interval="2" radius="600"><subShells type="1" angle="35"><s type="0" speed="250" gong="5" num="3"/>
    </subShells></configure></configures></unit>)";

TEST_F(UnitField, AFanLandsAroundTheHero) {
    build(kFanTurret, {360, 600});
    frames(1);
    TurretControl* turret = control<TurretControl>(6001);
    ASSERT_NE(turret, nullptr);
    seconds(2.7f);
    EXPECT_EQ(turret->shellsInFlight(), 3u); // all three at once
    shot("turret.fan");
    seconds(2);
    EXPECT_EQ(agent()->blood, 950); // only the middle one lands on him
}

TEST_F(UnitField, SwipingAShellAwayEndsTheSequence) {
    build(kTurret, {520, 760});
    users()->getSelf()->setAttribute(AttrAngerMax, common::Value::ofReal(100));
    frames(1);
    TurretControl* turret = control<TurretControl>(6001);
    ASSERT_NE(turret, nullptr);
    seconds(3.7f);
    ASSERT_EQ(turret->shellsInFlight(), 1u);
    eng::Ptr<eng::Node> shell(turret->getUnitRigid()->getChildByTag(1)); // kept while the test touches it
    ASSERT_NE(shell, nullptr);
    // The shell flies on between touches: each touch is placed on it anew.
    auto onShell = [&](float dx) {
        return shell->convertToWorldSpace(
            {shell->getContentSize().width / 2 + dx, shell->getContentSize().height / 2});
    };
    eng::Ptr<StandInHud> hud = eng::createNode<StandInHud>();
    runtime->touchDown(onShell(-6));
    frames(1);
    EXPECT_FALSE(hud->fieldTouches); // the field holds still under the swipe
    runtime->touchMove(onShell(-4));
    frames(1);
    runtime->touchMove(onShell(4));
    frames(1);
    shot("turret.swiped");
    runtime->touchUp(onShell(4));
    frames(1);
    EXPECT_EQ(turret->shellsInFlight(), 0u);
    EXPECT_TRUE(hud->fieldTouches);
    EXPECT_FLOAT_EQ(users()->getSelf()->readReal(AttrAnger), 5); // the shell's anger
    seconds(2);
    EXPECT_EQ(agent()->blood, 1000); // the rest of that volley never comes
}

} // namespace
