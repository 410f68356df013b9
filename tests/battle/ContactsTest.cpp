// The contact listener on a real world: which touches become attacks and collisions, and with what.

#include "BattleFixture.h"

#include "battle/control/Controller.h"
#include "battle/core/CoveredPairs.h"
#include "battle/elements/RigidBody.h"
#include "cscommon/battle/AgentTypes.h"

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

// Two heroes standing on each other make contacts only where the game hears something: their outlines,
// and their weapons against anything. A head, body or horse inside its outline adds nothing the
// outlines' contact does not tell.
TEST_F(Contacts, OverlappingHeroesMakeOnlyTheContactsTheGameHears) {
    build({player(TeamSelf, "guanYu", 600, 700), player(TeamCapturable, "caoCao1", 640, 720)});
    frame();
    int outlines = 0, others = 0;
    for (b2Contact* c = BattleWorld::getInstance()->getWorld()->GetContactList(); c; c = c->GetNext()) {
        const int a = c->GetFixtureA()->GetFilterData().categoryBits,
                  b = c->GetFixtureB()->GetFilterData().categoryBits;
        if (c->GetFixtureA()->GetBody() == c->GetFixtureB()->GetBody() || a == 0x8000 || b == 0x8000)
            continue;
        if (a == kFixtureOutline && b == kFixtureOutline)
            ++outlines;
        else if (a != cscommon::FixtureWeapon && b != cscommon::FixtureWeapon)
            ++others;
    }
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(others, 0);
}

// A sensor only counts as covered when it lies wholly inside an outline of its own body, and only while
// the two outlines would make a contact themselves.
TEST(CoveredPairs, ASensorOutsideItsOutlineOrAMaskedOutlineKeepsItsPairs) {
    b2World world({0, 0});
    auto hero = [&](float x, float headX) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, 0);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape outline, head;
        outline.SetAsBox(1, 1);
        head.SetAsBox(0.3f, 0.3f, {headX, 0}, 0);
        b2FixtureDef f;
        f.shape = &outline;
        f.filter.categoryBits = kFixtureOutline;
        body->CreateFixture(&f);
        f.shape = &head;
        f.isSensor = true;
        f.filter.categoryBits = cscommon::FixtureHead;
        body->CreateFixture(&f);
        return body;
    };
    auto fixture = [](b2Body* body, int category) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (f->GetFilterData().categoryBits == category) return f;
        return static_cast<b2Fixture*>(nullptr);
    };
    b2Body* inside = hero(0, 0.5f);
    b2Body* other = hero(0.5f, 0);
    b2Body* sticksOut = hero(1, 0.9f);
    CoveredPairsFilter filter;
    EXPECT_EQ(CoveredPairsFilter::outlineAround(fixture(inside, cscommon::FixtureHead)),
              fixture(inside, kFixtureOutline));
    EXPECT_EQ(CoveredPairsFilter::outlineAround(fixture(sticksOut, cscommon::FixtureHead)), nullptr);
    EXPECT_FALSE(
        filter.ShouldCollide(fixture(inside, cscommon::FixtureHead), fixture(other, cscommon::FixtureHead)));
    EXPECT_FALSE(
        filter.ShouldCollide(fixture(other, kFixtureOutline), fixture(inside, cscommon::FixtureHead)));
    EXPECT_TRUE(filter.ShouldCollide(fixture(inside, cscommon::FixtureHead),
                                     fixture(sticksOut, cscommon::FixtureHead)));
    EXPECT_TRUE(filter.ShouldCollide(fixture(inside, kFixtureOutline), fixture(other, kFixtureOutline)));
    // Outlines that only meet the walls: the heads' own filtering decides.
    b2Filter wallsOnly = fixture(other, kFixtureOutline)->GetFilterData();
    wallsOnly.maskBits = 0x8000;
    fixture(other, kFixtureOutline)->SetFilterData(wallsOnly);
    EXPECT_TRUE(
        filter.ShouldCollide(fixture(inside, cscommon::FixtureHead), fixture(other, cscommon::FixtureHead)));
}
