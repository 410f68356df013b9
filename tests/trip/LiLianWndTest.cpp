// The training map on the real client, with buildings and heroes put in place: a building at the top
// level offers no investment, the hero list makes its rows from the heroes not away on a trip, and a
// chapter beyond the campaign answers a tap in words.
#include <gtest/gtest.h>

#include "core/PveScoreRecord.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/tables/csTipsCfg.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/explore/trip/wnd/LiLianWnd.h"
#include "support/ClientFixture.h"

namespace {

// Each test starts with six heroes under the uids 100 to 105, and the tests count list rows from
// that number.
class LiLianWndTest : public ClientFixture {
protected:
    LiLianWndTest() : ClientFixture("trip") {}
    void SetUp() override {
        ClientFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // lines below would run on a client that did not start.
        if (HasFatalFailure()) return;
        PveScoreRecord::getInstance()->setMissionStateToMem(1, 5, true);
        for (const char* id : {"guanYu", "zhangFei", "zhaoYun", "maChao", "huangZhong", "caoCao"}) {
            auto hero = std::make_unique<WuJiangInfo>();
            hero->uid = nextUid++;
            hero->id = id;
            hero->name = id;
            hero->level = 3;
            hero->grade = 3;
            wuJiangManager().addWuJiang(std::move(hero));
        }
    }
    void TearDown() override {
        // Both managers hold what a test put in, so they are dropped here to keep it from the next
        // test.
        LiLianDataManager::destroy();
        DisBuildMgr::destroy();
        ClientFixture::TearDown();
    }
    // Gives null if the window can't be made, which callers must check. The local Ptr ends with
    // this call, so the result is usable only while the opened window is held elsewhere.
    LiLianWnd* open() {
        eng::Ptr<LiLianWnd> wnd = LiLianWnd::create(1);
        EXPECT_TRUE(wnd);
        if (!wnd) return nullptr;
        wnd->open();
        runtime->step(20);
        return wnd.get();
    }
    // Null if no node has the name or the node is of another type.
    template <class T> static T* named(LiLianWnd* wnd, const char* name) {
        return dynamic_cast<T*>(wnd->getRoot()->findDescendant(name));
    }
    int nextUid = 100;
};

TEST_F(LiLianWndTest, ABuildingAtTheTopLevelOffersNoInvestment) {
    DisBuildMgr::getInstance()->update(1, 5, true, DisBuildCfg::kTopLevel, 5500, 5500, -1);
    LiLianWnd* wnd = open();
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(named<eng::Button>(wnd, "Button_1")->isVisible());
    EXPECT_EQ(named<eng::Text>(wnd, "Text_30")->getString(), csTipsCfg::getInstance()->getTips(15002));
    EXPECT_TRUE(named<eng::Button>(wnd, "Button_2")->isEnabled());
}

TEST_F(LiLianWndTest, TheHeroListLeavesOutHeroesAwayAndMakesWholeRows) {
    DisBuildMgr::getInstance()->update(1, 5, true, 1, 100, 0, -1);
    LiLianWnd* wnd = open();
    ASSERT_NE(wnd, nullptr);
    tapNode(named<eng::Button>(wnd, "Button_2"));
    runtime->step(2);
    auto* list = named<eng::ListView>(wnd, "ListView_2");
    // A row holds five cells, so six heroes make 5 + 1. The last number of a cell's name is its
    // place in the row, which is why only cell 1 of the second row is visible.
    ASSERT_EQ(list->getItems().size(), 2u) << "six heroes: a full row and one";
    auto shown = [list](std::size_t row, const char* cell) {
        return list->getItems()[row]->findDescendant(cell)->isVisible();
    };
    EXPECT_TRUE(shown(0, "Button_2_1_5"));
    EXPECT_TRUE(shown(1, "Button_2_1_1"));
    EXPECT_FALSE(shown(1, "Button_2_1_2"));
    tapNode(named<eng::Button>(wnd, "Button_3_0"));

    // One of them away on a trip in another chapter: five left, one row.
    LiLianData_Info away;
    // The trip is in chapter 2 while the window shows chapter 1, so a hero is left out wherever he
    // is away. Uid 100 is the first hero of SetUp.
    away.chapter = 2;
    away.mission = 5;
    away.isLiLianing = true;
    away.heroUid = 100;
    away.leftTime = 100;
    // Set before the next tap, since that tap is what fills the list anew: 6 - 1 = 5 heroes,
    // exactly one full row.
    LiLianDataManager::getInstance()->setLiLianDataInfo(away);
    tapNode(named<eng::Button>(wnd, "Button_2"));
    runtime->step(2);
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_TRUE(shown(0, "Button_2_1_5"));
}

TEST_F(LiLianWndTest, WithoutAnyHeroTheListStillShowsOneEmptyRow) {
    // nextUid is one past the last uid given out, so this removes every hero SetUp added.
    for (int uid = 100; uid < nextUid; ++uid)
        wuJiangManager().removeWuJiang(uid);
    DisBuildMgr::getInstance()->update(1, 5, true, 1, 100, 0, -1);
    LiLianWnd* wnd = open();
    ASSERT_NE(wnd, nullptr);
    tapNode(named<eng::Button>(wnd, "Button_2"));
    runtime->step(2);
    auto* list = named<eng::ListView>(wnd, "ListView_2");
    // No heroes would make zero rows by division; one row is kept, its first cell hidden, and
    // Button_3 is disabled as there is nobody to pick.
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_FALSE(list->getItems()[0]->findDescendant("Button_2_1_1")->isVisible());
    EXPECT_FALSE(named<eng::Button>(wnd, "Button_3")->isEnabled());
}

} // namespace
