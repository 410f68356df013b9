// Hero positions from a snapshot (the PvP server's resting places): restored inside the field, shown
// sliding only when the hero really moves across.

#include "BattleFixture.h"

#include "battle/elements/Hero.h"
#include "engine/scene/Sprite.h"

using namespace battletest;

namespace {
class Snapshots : public FieldFixture {};
} // namespace

TEST_F(Snapshots, PositionsAreRestoredAndKeptInsideTheWalls) {
    withGround();
    // Walls of the field: the box a field layer puts round it, 10 points outside its picture.
    auto walls = RigidBody::create({0, 0}, 0, b2_staticBody);
    ASSERT_NE(walls, nullptr);
    walls->setName("boundBox");
    const b2Vec2 corners[] = {{-10 / 32.f, -10 / 32.f},
                              {1450 / 32.f, -10 / 32.f},
                              {1450 / 32.f, 1450 / 32.f},
                              {-10 / 32.f, 1450 / 32.f}};
    for (int i = 0; i < 4; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
        walls->getBody()->CreateFixture(&edge, 0);
    }
    ground->addChild(walls);
    build({player(TeamSelf, "guanYu", 400, 400), player(TeamCapturable, "caoCao1", 1000, 1000)});
    users()->onSwitch(); // not the own hero's turn: snapshots apply
    int ownId = 0, enemyId = 0;
    ElementsUidMaker::getInstance()->getElemId(TeamSelf, ownId);
    ElementsUidMaker::getInstance()->getElemId(4001, enemyId);
    // The own hero is sent past the left wall; the enemy moves only upwards.
    users()->preCorrectUsersPos({{ownId, 0, -500, 600}, {enemyId, 0, 1000, 1200}});
    users()->correctUsersPos();
    auto* own = dynamic_cast<HeroRigidBody*>(hero(TeamSelf)->getRigidCtrl()->getRigid());
    auto* enemy = dynamic_cast<HeroRigidBody*>(hero(4001)->getRigidCtrl()->getRigid());
    const b2Vec2 p = own->getBody()->GetPosition();
    EXPECT_GT(p.x * 32, 0); // pushed back inside
    EXPECT_NEAR(p.y * 32, 600, 1);
    EXPECT_FALSE(own->getHeroSprite()->isVisible()); // a slide across is shown
    EXPECT_NEAR(enemy->getBody()->GetPosition().y * 32, 1200, 1);
    EXPECT_TRUE(enemy->getHeroSprite()->isVisible()); // within a hair on x: placed without a slide
    // The queue holds one snapshot at most, and it is used up.
    users()->correctUsersPos();
    EXPECT_NEAR(enemy->getBody()->GetPosition().y * 32, 1200, 1);
}
