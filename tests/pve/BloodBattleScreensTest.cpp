// The blood battle's hero choice and gate list over the baked content: who is chosen, how the grid fills,
// which gates are listed and which may be fought, and a hero with no blood left.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/GameTypes.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/AssetFolders.h"
#include "cscommon/table/ContentFiles.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "features/pve/blood/HRDChapterDetailWnd.h"
#include "features/pve/blood/HRDChapterScene.h"
#include "features/pve/blood/HRDSelectWnd.h"
#include "features/pve/result/BattleWinLayer.h"
#include "support/NetCapture.h"
#include "ui/UICommonInterface.h"
#include "ui/UiFixture.h"

namespace {

constexpr int kChapter = 101;
constexpr const char* kHeroes[] = {"guanYu",   "zhangFei", "zhaoYun",    "liuBei", "zhugeLiang",
                                   "diaoChan", "daQiao",   "huangZhong", "maChao"};

class BloodBattleScreens : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        files = std::make_unique<cscommon::FolderFiles>(assetDir(), cscommon::assetFolders());
        ASSERT_NE(GoodsBaseData::create(*files), nullptr);
        TollgateManager::create();
        userInfo().level = 10;
        userInfo().getPlayerRecordHandle().updateXZRecord({kChapter, 1});
    }
    void TearDown() override {
        HRDChapterScene::destroy();
        eng::Director::get().reset();
        wuJiangManager().setXZWuJiang(UserWuJiangManager::NoHero);
        wuJiangManager().cleanup();
        PveBattleStatistics::destroy();
        TollgateManager::destroy();
        GoodsBaseData::destroy();
        userInfo().cleanup();
        UiFixture::TearDown();
    }
    // Owned heroes with uids 1.., the one at `pvp` (0 for none) the player's PvP hero.
    static void own(int count, int pvp) {
        for (int uid = 1; uid <= count; ++uid) {
            HeroMsg hero;
            hero.set_uid(uid);
            hero.set_id(kHeroes[uid - 1]);
            hero.set_level(10);
            hero.set_star(2);
            if (uid == pvp) hero.set_state(cscommon::HeroStatePvp);
            wuJiangManager().addWuJiang(hero);
        }
    }
    HRDChapterScene* openScene() {
        HRDChapterScene* scene = HRDChapterScene::getInstance();
        if (scene) eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(scene));
        frame(2);
        return scene;
    }

    std::unique_ptr<cscommon::FolderFiles> files;
};

// Nine heroes: seven cells in the frame the grid is built, the eighth and the ninth on the frames after.
// Without a run the PvP hero is chosen on every refresh, whatever was picked before, and without a PvP
// hero nobody is.
TEST_F(BloodBattleScreens, TheGridFillsACellAFrameFromTheEighthAndThePvpHeroIsChosen) {
    own(9, 4);
    eng::Ptr<HRDSelectWnd> choice = HRDSelectWnd::create();
    ASSERT_NE(choice, nullptr);
    scene->addChild(choice);
    EXPECT_EQ(choice->cellsShown(), 7);
    frame(1);
    EXPECT_EQ(choice->cellsShown(), 8);
    frame(1);
    EXPECT_EQ(choice->cellsShown(), 9);
    ASSERT_NE(wuJiangManager().getPVPWuJiang(), nullptr);
    const int pvp = wuJiangManager().getPVPWuJiang()->uid;
    EXPECT_EQ(choice->selectedUid(), pvp);

    auto* other = dynamic_cast<eng::Widget*>(choice->getRoot()->findDescendant("cell_1"));
    ASSERT_NE(other, nullptr);
    choice->onHeroCellTouch(other);
    EXPECT_NE(choice->selectedUid(), pvp);
    choice->onUpdate();
    EXPECT_EQ(choice->selectedUid(), pvp);

    for (int uid = 1; uid <= 9; ++uid)
        wuJiangManager().modifyWuJiangState(uid, cscommon::HeroStatePve);
    ASSERT_EQ(wuJiangManager().getPVPWuJiang(), nullptr);
    choice->onHeroCellTouch(other);
    choice->onUpdate();
    EXPECT_EQ(choice->selectedUid(), HRDSelectWnd::kNoHero);
}

// A run at gate 3: the list shows 3, 2 and 1; only the first can be fought and carries the NEW mark, the
// others the finished glow. After a reset to gate 1 the list shrinks to one row.
TEST_F(BloodBattleScreens, TheListShowsTheFrontierFirstAndOnlyItCanBeFought) {
    own(1, 1);
    ASSERT_TRUE(wuJiangManager().setXZWuJiang(1));
    userInfo().getPlayerRecordHandle().updateXZRecord({kChapter, 3});
    HRDChapterScene* blood = openScene();
    ASSERT_NE(blood, nullptr);
    blood->showTollgateList();
    frame(2);
    HRDChapterDetailWnd* list = blood->getHRDChapterDetailWnd();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->listedTollgates(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(list->isRowEnabled(0));
    EXPECT_FALSE(list->isRowEnabled(1));
    EXPECT_FALSE(list->isRowEnabled(2));
    auto* rows = dynamic_cast<eng::ListView*>(list->getRoot()->findDescendant("ListView_1"));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->getItemCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        eng::Node* status = rows->getItem(i)->findDescendant("Image_1_5");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->getChildByName(UICommonInterface::kNewMarkName) != nullptr, i == 0) << i;
        EXPECT_EQ(status->getChildByName(HRDChapterDetailWnd::kFinishedGlow) != nullptr, i != 0) << i;
    }

    userInfo().getPlayerRecordHandle().updateXZRecord({kChapter, 1});
    list->setChapterSequence(kChapter);
    EXPECT_EQ(list->listedTollgates(), (std::vector<int>{1}));
    EXPECT_EQ(rows->getItemCount(), 1u);
    EXPECT_TRUE(list->isRowEnabled(0));
}

// The run's hero has no blood left: fighting on sends nothing and opens no list.
TEST_F(BloodBattleScreens, AHeroWithNoBloodLeftFightsNoMore) {
    own(2, 1);
    ASSERT_TRUE(wuJiangManager().setXZWuJiang(1));
    cscommon::WuJiangAttribute spent;
    spent.data.xue.value = 0;
    spent.data.xue.max = 1000;
    PveBattleStatistics::getInstance()->setBattleHeroAttr(spent);
    HRDChapterScene* blood = openScene();
    ASSERT_NE(blood, nullptr);
    HRDSelectWnd* choice = blood->getHRDSelectWnd();
    EXPECT_EQ(choice->selectedUid(), 1); // the run's hero
    NetCapture net;
    choice->onGotoFB();
    frame(2);
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(blood->getFront(), HRDChapterScene::ShowingHeroChoice);
}

// A gate won while gates remain: the victory stands on the shared victory paper, and continue leads to
// the list of the frontier chapter.
TEST_F(BloodBattleScreens, AWonGateLeadsOnToTheListOfGates) {
    own(1, 1);
    ASSERT_TRUE(wuJiangManager().setXZWuJiang(1));
    userInfo().getPlayerRecordHandle().updateXZRecord({kChapter, 2});
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setPveChapterType(PveChapterType::BloodBattle);
    stats->setMissionsFinished(false);
    WndBase* win = BattleWinLayer::createByType(PveChapterType::BloodBattle);
    ASSERT_NE(win, nullptr);
    EXPECT_NE(dynamic_cast<BattleWinLayer*>(win), nullptr);
    frame(10);
    auto* onward = dynamic_cast<eng::Widget*>(win->getRoot()->findDescendant("Button_53_suoXiao_0"));
    ASSERT_NE(onward, nullptr);
    EXPECT_TRUE(onward->isVisible());
    win->onTouchEvent(onward, 0);
    win->onTouchEvent(onward, 2);
    frame(2);
    auto* blood = dynamic_cast<HRDChapterScene*>(eng::Director::get().getRunningScene());
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->getFront(), HRDChapterScene::ShowingTollgates);
    EXPECT_EQ(blood->getHRDChapterDetailWnd()->listedTollgates(), (std::vector<int>{2, 1}));
}

} // namespace
