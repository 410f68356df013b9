// A hero's attribute stores and its launch.

#include "BattleFixture.h"

#include "battle/control/HeroControls.h"

using namespace battletest;

namespace {
class Attributes : public FieldFixture {};
} // namespace

TEST_F(Attributes, ValuesClampAndBoundsStoreAsTheyAre) {
    build({player(TeamSelf, "guanYu", 400, 400, 2000), player(TeamCapturable, "caoCao1", 1000, 1000)});
    Controller* c = hero(TeamSelf);
    c->setAttribute(AttrXue, common::Value::ofReal(5000));
    EXPECT_FLOAT_EQ(c->readReal(AttrXue), 2000); // above the maximum: the maximum
    c->setAttribute(AttrXueAdd, common::Value::ofReal(-9000));
    EXPECT_FLOAT_EQ(c->readReal(AttrXue), -1); // below the minimum: the minimum
    c->setAttribute(AttrXue, common::Value::ofInt(800));
    c->setAttribute(AttrXueMax, common::Value::ofInt(500));
    EXPECT_FLOAT_EQ(c->readReal(AttrXue), 800); // a new maximum leaves the value until the next set
    common::Value v;
    EXPECT_FALSE(c->getAttribute(AttrXueAdd, v)); // add ids are written, never read
    // One id sets all three anger deltas: first their maximum, then their value.
    c->setAttribute(static_cast<ClientAttributeId>(AttrAngerDeltaAll + 2), common::Value::ofReal(50));
    c->setAttribute(AttrAngerDeltaAll, common::Value::ofReal(7));
    EXPECT_FLOAT_EQ(c->readReal(AttrAngerDeltaOffender), 7);
    EXPECT_FLOAT_EQ(c->readReal(static_cast<ClientAttributeId>(AttrAngerDeltaDefender)), 7);
    c->setAttribute(AttrLi, common::Value::ofReal(2));
    EXPECT_FLOAT_EQ(c->readReal(AttrLi), 2);
    EXPECT_TRUE(c->setAttribute(ClientAttributeType::None, AttrKill, common::Value()));
    EXPECT_FLOAT_EQ(c->readReal(AttrXue), 0);
    EXPECT_FALSE(c->setAttribute(static_cast<ClientAttributeId>(200), common::Value::ofInt(1)));
    // Round counts add up.
    c->setCurRoundCnt(2);
    c->setCurRoundCnt(2);
    EXPECT_EQ(c->getCurRoundCnt(), 4);
}

TEST_F(Attributes, TheMaskSwitchLetsAHeroPassThrough) {
    build({player(TeamSelf, "guanYu", 400, 400), player(TeamCapturable, "caoCao1", 1000, 1000)});
    hero(TeamSelf)->setAttribute(AttrCollideMask, common::Value::ofInt(0x8000));
    for (b2Fixture* f = body(TeamSelf)->GetFixtureList(); f; f = f->GetNext())
        EXPECT_EQ(f->GetFilterData().maskBits, 0x8000);
    hero(TeamSelf)->setAttribute(AttrCollideMask, common::Value::ofInt(1));
    for (b2Fixture* f = body(TeamSelf)->GetFixtureList(); f; f = f->GetNext())
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
}

TEST_F(Attributes, TheLaunchForceFollowsPowerGainAndLi) {
    build({player(TeamSelf, "guanYu", 400, 400), player(TeamCapturable, "caoCao1", 1000, 1000)});
    auto* c = dynamic_cast<UserController*>(hero(TeamSelf));
    ASSERT_NE(c, nullptr);
    const float gain = c->readReal(AttrPowerGain);
    // No li: factor 1.
    EXPECT_NEAR(c->launchForce({1, 0}).x, 1000 * gain / 32, 1e-2);
    c->setAttribute(AttrLi, common::Value::ofReal(1));
    EXPECT_NEAR(c->launchForce({1, 0}).x, 1000 * gain * 1.33f / 32, 1e-1);
    c->setAttribute(AttrPower, common::Value::ofReal(0));
    EXPECT_EQ(c->launchForce({1, 1}), eng::Vec2(0, 0));
    // A push without force wakes the body and leaves it at rest.
    PowerInfo still{position(TeamSelf), {0, 0}};
    c->onPush(&still);
    EXPECT_TRUE(body(TeamSelf)->IsAwake());
    EXPECT_FLOAT_EQ(body(TeamSelf)->GetLinearVelocity().Length(), 0);
    EXPECT_TRUE(c->isActivePushed());
}

TEST_F(Attributes, CollisionHurtIsOncePerRoundAndNeverMoreThanTheBlood) {
    build({player(TeamSelf, "guanYu", 400, 700, 2000, 400), player(TeamCapturable, "caoCao1", 900, 700, 30)});
    auto* m = ElementsControlerManager::getInstance();
    m->start();
    Controller* enemy = hero(4001);
    AttackInfo hull{false, kFixtureOutline};
    users()->onSwitch(); // the enemy's turn: the own hero runs into it
    users()->onSwitch();
    ASSERT_EQ(users()->getCur()->getHCtrl(), TeamSelf);
    m->collision(TeamSelf, 4001, &hull);
    const int hurt = m->getCollisionHurt();
    EXPECT_GE(hurt, 1);
    const float after = enemy->readReal(AttrXue);
    EXPECT_LT(after, 30);
    EXPECT_GE(after, 0);
    m->collision(TeamSelf, 4001, &hull); // the same round: no second hurt
    EXPECT_FLOAT_EQ(enemy->readReal(AttrXue), after);
}
