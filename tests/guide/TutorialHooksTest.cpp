// What the model's news sets going while the tutorial runs, on the real client.
#include "cscommon/proto/CSMessage.pb.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/guide/NoviceGuide.h"
#include "features/home/GuidesMgr.h"
#include "support/ClientFixture.h"

#include <string>

namespace {

class TutorialHooks : public ClientFixture {
protected:
    TutorialHooks() : ClientFixture("tutorialhooks") {}
    void SetUp() override {
        ClientFixture::SetUp();
        if (HasFatalFailure()) return;
        NoviceGuide::_guideOver = false;
        scene = eng::Scene::create();
        eng::Director::get().replaceScene(scene);
        runtime->step(2);
    }
    void TearDown() override {
        NoviceGuide::_guideOver = false;
        scene = nullptr;
        ClientFixture::TearDown();
    }
    eng::Ptr<eng::Scene> scene;
};

TEST_F(TutorialHooks, ASoulStoneThatLetsAHeroAdvanceQueuesTheAdvanceGuide) {
    HeroMsg hero;
    hero.set_uid(1);
    hero.set_id("guanYu");
    hero.set_star(1);
    hero.set_level(60);
    ASSERT_TRUE(wuJiangManager().addWuJiang(hero));
    GoodsMsg stones;
    stones.set_uid(1);
    stones.set_id("hs_guanYu");
    stones.set_num(999);
    stones.set_gdstype(cscommon::GoodsSoulStone);
    backPack().addItem(stones);
    userInfo().gameMoney = 10'000'000;
    GuidesMgr* guides = GuidesMgr::getInstance();
    ASSERT_FALSE(guides->isGuidePlayed(380));

    ASSERT_TRUE(dataHooks().soulStoneGuide);
    dataHooks().soulStoneGuide();
    EXPECT_EQ(guides->advanceHeroId, "guanYu");
    EXPECT_EQ(guides->getNextGuideIndex(), 380);
}

} // namespace
