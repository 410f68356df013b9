// The contact listener on a real world: which touches become attacks and collisions, and with what.

#include "BattleFixture.h"

#include "battle/control/Controller.h"
#include "battle/elements/RigidBody.h"

using namespace battletest;

namespace {
constexpr int kEnemy = 4001;

// Counts what a hero's skills hear.
struct Ear : SkillPresentation {
    std::string getId() const override { return "ear"; }
    void onCollision(int uid) override { collisions.push_back(uid); }
    std::vector<int> collisions;
};

class Contacts : public FieldFixture {
protected:
    // Two heroes side by side: outlines 10 points apart, each weapon over the other's zones.
    void sideBySide() {
        build({player(TeamSelf, "guanYu", 600, 700), player(TeamCapturable, "caoCao1", 750, 700)});
        frame();
    }
    RigidContactListener::AttackMap attacks() {
        return BattleWorld::getInstance()->getContactListener()->collectAttacks(
            *BattleWorld::getInstance()->getWorld());
    }
};
} // namespace

TEST_F(Contacts, RestingHeroesDoNotAttack) {
    sideBySide();
    EXPECT_TRUE(attacks().empty());
}

TEST_F(Contacts, AMovedHeroGathersEveryZoneItsWeaponTouches) {
    sideBySide();
    hero(TeamSelf)->updateMovedState(true);
    const auto found = attacks();
    ASSERT_EQ(found.size(), 2u); // weapon on weapon gives an entry for each side
    // The weapon reaches over the other's hull too.
    const std::set<int> all{1, 2, 4, 16, kFixtureOutline};
    EXPECT_EQ(found.at({TeamSelf, kEnemy}), all);
    EXPECT_EQ(found.at({kEnemy, TeamSelf}), all);
}

TEST_F(Contacts, RangeCirclesTakePartInNoContact) {
    sideBySide();
    for (b2Contact* c = BattleWorld::getInstance()->getWorld()->GetContactList(); c; c = c->GetNext()) {
        EXPECT_NE(c->GetFixtureA()->GetFilterData().categoryBits, kFixtureRange);
        EXPECT_NE(c->GetFixtureB()->GetFilterData().categoryBits, kFixtureRange);
    }
}

TEST_F(Contacts, AMoverInContactIsReportedOnceUntilTheNextDetection) {
    build({player(TeamSelf, "guanYu", 600, 700), player(TeamCapturable, "caoCao1", 735, 700)});
    auto ear = std::make_shared<Ear>();
    hero(TeamSelf)->getSkillCtrl()->addSkill(ear);
    std::vector<int> outlineHits;
    BattleNotification::getInstance()->registeEvent(BattleEventType::Collision, this,
                                                    [&](void* a, void*, void* info) {
                                                        if (info) outlineHits.push_back(argUid(a));
                                                    });
    ElementsControlerManager::getInstance()->start();
    // Keep pressing the own hero into the other for a while.
    for (int n = 0; n < 20; ++n) {
        body(TeamSelf)->SetLinearVelocity(b2Vec2(4, 0));
        frame();
    }
    // Skills hear both kinds of report: the outline one on every pass, the plain one once.
    EXPECT_GT(outlineHits.size(), 1u);
    EXPECT_EQ(std::count(ear->collisions.begin(), ear->collisions.end(), kEnemy),
              static_cast<long>(outlineHits.size()) + 1);
    BattleNotification::getInstance()->unregisteAll(this);
}

TEST_F(Contacts, SleepingHeroesAreWokenWhenAHeroIsPutOntoAnother) {
    build({player(TeamSelf, "guanYu", 500, 700), player(TeamCapturable, "caoCao1", 1000, 700)});
    // The battle lets nobody sleep; where it would, resting heroes fall asleep and their contacts are no
    // longer looked at, so a move from outside the solver must wake them.
    BattleWorld::getInstance()->getWorld()->SetAllowSleeping(true);
    for (int n = 0; n < 40; ++n)
        frame();
    ASSERT_FALSE(body(TeamSelf)->IsAwake());
    ASSERT_FALSE(body(kEnemy)->IsAwake());
    auto touching = [this] {
        int found = 0;
        for (b2Contact* c = BattleWorld::getInstance()->getWorld()->GetContactList(); c; c = c->GetNext())
            if (c->IsTouching() && c->GetFixtureA()->GetBody() != c->GetFixtureB()->GetBody()) ++found;
        return found;
    };
    EXPECT_EQ(touching(), 0);
    // A skill puts the enemy beside the hero, as a teleport does: the two must be seen touching, though
    // neither was launched.
    RigidBody::placeBody(body(kEnemy), Box2dUtils::convertToBox2d(635, 700), body(kEnemy)->GetAngle());
    frame();
    EXPECT_GT(touching(), 0);
    EXPECT_FALSE(BattleWorld::getInstance()->getContactListener()->contacts().empty());
    // Taken away again, the touch ends.
    RigidBody::placeBody(body(kEnemy), Box2dUtils::convertToBox2d(1000, 700), body(kEnemy)->GetAngle());
    frame();
    EXPECT_EQ(touching(), 0);
}
