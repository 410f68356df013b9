// What the model's news sets going while the tutorial runs, on the real client: a level reached, and a soul
// stone that arrived.
#include "battle/stats/PveBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "features/guide/NoviceGuide.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/pve/result/RoleUpGrade.h"
#include "support/ClientFixture.h"
#include "ui/UIShowMgr.h"

#include <string>

namespace {

// Each test starts with the tutorial running and an empty scene as the running one. The two
// helpers look for the level-up window among that scene's direct children, so a test that replaces
// the scene must also store the new one in `scene`.
class TutorialHooks : public ClientFixture {
protected:
    TutorialHooks() : ClientFixture("tutorialhooks") {}
    void SetUp() override {
        ClientFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the lines below would run on a client that never came up.
        if (HasFatalFailure()) return;
        NoviceGuide::_guideOver = false;
        scene = eng::Scene::create();
        eng::Director::get().replaceScene(scene);
        runtime->step(2);
    }
    void TearDown() override {
        // The flag is static and outlives the fixture; a test that ended with the tutorial over
        // would otherwise pass that on to the next.
        NoviceGuide::_guideOver = false;
        scene = nullptr;
        ClientFixture::TearDown();
    }
    RoleUpGrade* levelUpWindow() const {
        for (const auto& child : scene->getChildren())
            if (auto* window = dynamic_cast<RoleUpGrade*>(child.get())) return window;
        return nullptr;
    }
    // Counts rather than finds, so a window opened twice for one level fails the test too.
    int levelUpWindows() const {
        int n = 0;
        for (const auto& child : scene->getChildren())
            n += dynamic_cast<RoleUpGrade*>(child.get()) != nullptr;
        return n;
    }

    eng::Ptr<eng::Scene> scene;
};

constexpr const char* kOpenBuilding = "Button_2_7";

TEST_F(TutorialHooks, ALevelReachedOutsideBattleShowsItsWindowAndCountsTheOpenBuildingsAsTold) {
    struct Case {
        const char* what;
        bool tutorialOver;
        UIShowType front;
        bool shown;
    };
    // Raised before each use, so the three cases reach levels 4, 5 and 6 and none repeats a level
    // already held.
    int level = 3; // above the level that asks for the online gifts
    for (const Case& c : {Case{"in town", false, UIShowType::None, true},
                          Case{"after the tutorial", true, UIShowType::None, false},
                          Case{"over a stage's details", false, UIShowType::TollgateDetail, false}}) {
        // A fresh scene per case keeps the window left by the first case out of the later counts.
        scene = eng::Scene::create();
        eng::Director::get().replaceScene(scene);
        runtime->step(2);
        // Emptied first, so a "1" read at the end of the case was stored during that case.
        MyUserDefault::getInstance()->setStringForKey(kOpenBuilding, "");
        HomeLayerOpenStateMgr::getInstance()->addBuidInfo(kOpenBuilding, "The stable is open.", "1", true);
        NoviceGuide::_guideOver = c.tutorialOver;
        if (c.front != UIShowType::None) UIShowMgr::getInstance()->setCurUIType(c.front, scene.get(), false);

        userInfo().updateLevel(++level);
        runtime->step(4); // 0.1 s: nothing yet
        EXPECT_EQ(levelUpWindows(), 0) << c.what;
        // With the four steps above this makes 1.1 s, so a window that is due has had time to
        // appear, and one that is not due has had the same time to show up wrongly.
        runtime->step(40);
        EXPECT_EQ(levelUpWindows(), c.shown ? 1 : 0) << c.what;
        EXPECT_EQ(MyUserDefault::getInstance()->getStringForKey(kOpenBuilding) == "1", c.shown) << c.what;
        // Takes the entry off again with the same type and scene it was set with, so the front
        // window of one case does not carry over.
        if (c.front != UIShowType::None) UIShowMgr::getInstance()->removeUIType(c.front, scene.get(), false);
    }
}

TEST_F(TutorialHooks, SeveralLevelsGainedInTownShowTheLevelTheLordHadBefore) {
    // Nothing recorded before, and a level recorded before some earlier battle: both give way to the
    // level the role record held when the new one came.
    for (int recorded : {0, 2}) {
        scene = eng::Scene::create();
        eng::Director::get().replaceScene(scene);
        runtime->step(2);
        // Written straight to the field, so that `updateLevel(7)` is the only level change
        // announced and the jump is from 4 to 7.
        userInfo().level = 4;
        // With 0 or 2 recorded here the window must still read 4 as the old level; showing the
        // recorded number would fail.
        PveBattleStatistics::getInstance()->initPreRoleLev(recorded);
        userInfo().updateLevel(7);
        runtime->step(20);
        RoleUpGrade* window = levelUpWindow();
        ASSERT_NE(window, nullptr) << recorded;
        auto* previous = dynamic_cast<eng::Text*>(window->findDescendant("Label_8_1"));
        auto* reached = dynamic_cast<eng::Text*>(window->findDescendant("Label_10_11"));
        ASSERT_TRUE(previous && reached);
        EXPECT_EQ(previous->getString(), "4") << recorded;
        EXPECT_EQ(reached->getString(), "7") << recorded;
    }
}

// Calls the hook directly instead of delivering stones from the server. The hero, the stones and
// the money are put in place first, because the hook has to find them when it runs.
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
    // If guide 380 already counted as played, the last expectation could not tell whether the hook
    // queued it.
    ASSERT_FALSE(guides->isGuidePlayed(380));

    ASSERT_TRUE(dataHooks().soulStoneGuide);
    dataHooks().soulStoneGuide();
    EXPECT_EQ(guides->advanceHeroId, "guanYu");
    EXPECT_EQ(guides->getNextGuideIndex(), 380);
}

} // namespace
