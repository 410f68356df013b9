// The skills that act on a hero's body, on a real hero in a real physics world: the paper plane's glide
// always ends (also when the round runs out before the launch), the charge's outline bounces and gets its
// restitution back, the half turn keeps the centre of mass, and a full-screen show gives the touches back.
#include "../ui/UiFixture.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/skills/SkillClientFamily.h"
#include "cscommon/table/AssetFolders.h"
#include "support/FieldStandIns.h"

#include <cmath>

namespace {
constexpr int kUid = 1001;

class SkillBody : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        cscommon::FolderFiles files(assetDir(), cscommon::assetFolders());
        SkillClientDefMgr::destroy();
        ASSERT_TRUE(SkillClientDefMgr::getInstance()->initSkillClientConfigs(files, "skill/client_config/"));
        BattleWorld::create();
        ElementsUidMaker::create()->getElemUid(TeamSelf, 1);
        ASSERT_NE(ElementsControlerManager::create(BattleType::Pve), nullptr);
        WuJiangInfo hero;
        hero.id = "caoCao";
        hero.star = 1;
        hero.shape = 1;
        body = HeroRigidBody::create(&hero, {300, 400}, 0, false, true);
        ASSERT_NE(body, nullptr);
        body->setUserData(kUid);
        scene->addChild(body);
        controller = UserController::create(kUid);
        ASSERT_NE(controller, nullptr);
        controller->attachRigid(body.get());
        ASSERT_TRUE(
            ElementsControlerManager::getInstance()->getUserControlManager()->addControler(controller.get()));
    }
    void TearDown() override {
        ElementsControlerManager::destroy();
        controller.reset();
        body->removeFromParent();
        body.reset();
        ElementsUidMaker::destroy();
        BattleWorld::destroy();
        BattleNotification::destory();
        SkillClientDefMgr::destroy();
        UiFixture::TearDown();
    }
    std::shared_ptr<SkillClient> use(const char* id) {
        auto skill = SkillClient::build(kUid, id);
        if (skill) skill->onUse();
        return skill;
    }
    std::vector<float> outlineRestitutions() {
        std::vector<float> out;
        for (b2Fixture* f = body->getBody()->GetFixtureList(); f; f = f->GetNext())
            if (f->GetFilterData().categoryBits == kFixtureOutline) out.push_back(f->GetRestitution());
        return out;
    }
    eng::Ptr<HeroRigidBody> body;
    eng::Ptr<UserController> controller;
};
} // namespace

TEST_F(SkillBody, ThePaperPlaneGlideAlwaysEnds) {
    const float damping = body->getBody()->GetLinearDamping();
    auto plane = use("jn_zhiFeiJi_client");
    ASSERT_NE(plane, nullptr);
    EXPECT_FALSE(body->getContainer()->isVisible());
    EXPECT_FLOAT_EQ(body->getBody()->GetLinearDamping(), ZhiFeiJiClient::kGlideDamping);
    plane->onStopMove(); // resting before the launch: nothing ends yet
    EXPECT_FALSE(body->getContainer()->isVisible());
    // The round runs out before the hero ever flies: the skill goes and the hero comes back.
    plane->onRemove();
    EXPECT_TRUE(body->getContainer()->isVisible());
    EXPECT_FLOAT_EQ(body->getBody()->GetLinearDamping(), damping);

    auto flown = use("jn_zhiFeiJi_client");
    flown->onMove();
    flown->onStopMove();
    EXPECT_TRUE(body->getContainer()->isVisible());
    EXPECT_FLOAT_EQ(body->getBody()->GetLinearDamping(), damping);
    body->getBody()->SetLinearDamping(7);
    flown->onStopMove(); // once ended, later rests change nothing
    flown->onRemove();
    EXPECT_FLOAT_EQ(body->getBody()->GetLinearDamping(), 7);
}

TEST_F(SkillBody, TheChargeBouncesUntilItsBuffGoes) {
    ASSERT_FALSE(outlineRestitutions().empty());
    controller->setAttribute(AttrRestitution, common::Value::ofReal(0.4));
    auto charge = use("jn_yeManChongZhuang_client");
    ASSERT_NE(charge, nullptr);
    for (float r : outlineRestitutions())
        EXPECT_FLOAT_EQ(r, YeManChongZhuangClient::kBounce);
    charge->onRemove();
    for (float r : outlineRestitutions())
        EXPECT_NEAR(r, controller->readReal(AttrRestitution), 1e-5);
}

TEST_F(SkillBody, TheHalfTurnKeepsTheCentreOfMass) {
    const b2Vec2 centre = body->getBody()->GetWorldCenter();
    const float angle = body->getBody()->GetAngle();
    ASSERT_NE(use("jn_huiMaQiang_client"), nullptr);
    EXPECT_NEAR(body->getBody()->GetWorldCenter().x, centre.x, 1e-4);
    EXPECT_NEAR(body->getBody()->GetWorldCenter().y, centre.y, 1e-4);
    EXPECT_NEAR(std::remainder(body->getBody()->GetAngle() - angle, 2 * b2_pi), -b2_pi, 1e-4);
}

TEST_F(SkillBody, TheFullScreenShowGivesTheTouchesBack) {
    auto hud = eng::createNode<StandInHud>();
    scene->addChild(hud);
    const size_t before = hud->getChildren().size();
    auto skill = use("jn_chuanYun_client");
    ASSERT_NE(skill, nullptr);
    EXPECT_GT(hud->getChildren().size(), before); // the show and the layer that takes the touches
    // The skill's buff goes while the show still plays: the show ends all the same.
    skill->onRemove();
    skill.reset();
    frame(120);
    EXPECT_EQ(hud->getChildren().size(), before);
    hud->removeFromParent();
}
