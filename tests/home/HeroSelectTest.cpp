#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/flow/Battle.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/room/PWSWatchLayer.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/bandit/JFChapterWnd.h"
#include "home/HomeFixture.h"
#include "support/NetCapture.h"

namespace {

// The shared hero picker on the home scene, with heroes of the real tables.
class HeroSelectTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        dismissAnnouncement();
    }
    // An owned hero of that id; uids count up from 100.
    WuJiangInfo* own(const char* id, int level = 10, int star = 1) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = nextUid++;
        hero->id = id;
        hero->level = level;
        hero->star = star;
        hero->isOwned = true;
        WuJiangInfo* raw = hero.get();
        wuJiangManager().addWuJiang(std::move(hero));
        return raw;
    }
    // A picker on the running scene with these candidates and callbacks that record what they get.
    HeroSelectWnd* openPicker(std::vector<WuJiangInfo*> heroes, bool withCallbacks = true) {
        picker = HeroSelectWnd::create();
        if (!picker) return nullptr;
        eng::Director::get().getRunningScene()->addChild(picker, WndBase::_zOrder);
        picker->setHeroInfos(std::move(heroes));
        if (withCallbacks) {
            picker->setWndBaseInfo(
                HeroSelectWnd::kNoHero, [this](int uid) { confirmed.push_back(uid); },
                [this](int uid) { selectedUids.push_back(uid); }, [this](int uid) { quit.push_back(uid); });
        } else {
            picker->setWndBaseInfo(HeroSelectWnd::kNoHero, {}, {}, {});
        }
        picker->open();
        runtime->step(20);
        return picker.get();
    }
    eng::ListView* list() const { return dynamic_cast<eng::ListView*>(picker->findDescendant("ListView_1")); }
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const auto size = node->getContentSize();
        runtime->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        runtime->step(2);
    }
    void tapName(const char* name) { tapNode(picker->findDescendant(name)); }
    // The cell of the n-th row (from 0) and column (1 to 4).
    eng::Node* cell(std::size_t row, int column) const {
        return list()->getItem(row)->getChildByName("Image_" + std::to_string(column));
    }

    int nextUid = 100;
    eng::Ptr<HeroSelectWnd> picker;
    std::vector<int> confirmed, selectedUids, quit;
};

TEST_F(HeroSelectTest, HighestGradeComesFirstAndPagesFilterByGrade) {
    WuJiangInfo* blue = own("weiYan", 12, 2);
    WuJiangInfo* red = own("caoCao", 30, 3);
    WuJiangInfo* purple = own("maChao", 20, 2);
    ASSERT_NE(openPicker({blue, red, purple}), nullptr);
    // The grade-6 hero leads and becomes the choice; the select callback hears of it.
    EXPECT_EQ(picker->shownHeroes().at(0).uid, red->uid);
    EXPECT_EQ(picker->shownHeroes().at(1).uid, purple->uid);
    EXPECT_EQ(picker->shownHeroes().at(2).uid, blue->uid);
    EXPECT_EQ(picker->selected(), red->uid);
    EXPECT_EQ(selectedUids, std::vector<int>{red->uid});
    EXPECT_EQ(picker->rowCount(), 1u);
    EXPECT_TRUE(cell(0, 1)->findDescendant("Image_1_2")->isVisible());
    EXPECT_FALSE(cell(0, 4)->isVisible());
    EXPECT_EQ(dynamic_cast<eng::Text*>(picker->findDescendant("Label_5"))->getString(), "Cao Cao");
    EXPECT_EQ(dynamic_cast<eng::Text*>(picker->findDescendant("Label_5_2"))->getString(), "30");
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.hero-select.png"));

    // The purple page holds only the purple hero; its button again changes nothing.
    tapName("Button_8");
    EXPECT_EQ(picker->page(), cscommon::PinjiePurple);
    ASSERT_EQ(picker->shownHeroes().size(), 1u);
    EXPECT_EQ(picker->shownHeroes().at(0).uid, purple->uid);
    tapName("Button_8");
    EXPECT_EQ(picker->shownHeroes().size(), 1u);
    // A page without heroes has no rows and leaves the choice alone.
    tapName("Button_10");
    EXPECT_EQ(picker->rowCount(), 0u);
    EXPECT_EQ(picker->selected(), red->uid);

    // Tapping a hero chooses him; confirm and quit hand the choice to the caller and leave the picker up.
    tapName("Button_5");
    tapNode(cell(0, 3));
    EXPECT_EQ(picker->selected(), blue->uid);
    EXPECT_EQ(selectedUids.back(), blue->uid);
    tapName("Button_10_suoXiao");
    tapName("Button_50_suoXiao");
    EXPECT_EQ(confirmed, std::vector<int>{blue->uid});
    EXPECT_EQ(quit, std::vector<int>{blue->uid});
    runtime->step(20);
    EXPECT_TRUE(picker->isOpened());
}

TEST_F(HeroSelectTest, WithoutCallbacksConfirmClosesAndALostHeroEmptiesThePanel) {
    WuJiangInfo* kept = own("guanYu");
    WuJiangInfo* lost = own("zhangFei");
    ASSERT_NE(openPicker({kept, lost}, false), nullptr);
    // A candidate the player no longer owns still shows; choosing him empties the detail panel.
    const int lostUid = lost->uid;
    wuJiangManager().removeWuJiang(lostUid);
    runtime->step(2);
    EXPECT_TRUE(cell(0, 2)->isVisible());
    tapNode(cell(0, 2));
    EXPECT_EQ(picker->selected(), lostUid);
    EXPECT_FALSE(picker->findDescendant("Label_5")->isVisible());
    EXPECT_FALSE(picker->findDescendant("Image_15")->isVisible());
    tapNode(cell(0, 1));
    EXPECT_TRUE(picker->findDescendant("Label_5")->isVisible());

    tapName("Button_10_suoXiao");
    runtime->step(4);
    EXPECT_EQ(picker->getParent(), nullptr);
}

TEST_F(HeroSelectTest, LongRosterMovesItsWindowBySixRowsBothWays) {
    std::vector<WuJiangInfo*> heroes;
    for (int i = 0; i < 100; ++i)
        heroes.push_back(own("huaXiong"));
    ASSERT_NE(openPicker(heroes), nullptr);
    EXPECT_EQ(picker->rowCount(), 15u);
    EXPECT_EQ(picker->shownHeroes().rbegin()->first, 59);

    auto* grid = list();
    const float row = grid->getItem(0)->getContentSize().height;
    const float top = row * (3.0f - 15);
    ASSERT_FLOAT_EQ(grid->getInnerContainerPosition().y, top);
    grid->setInnerContainerPosition({0, top + 9 * row + 1});
    runtime->step(4);
    EXPECT_EQ(picker->shownHeroes().begin()->first, 24);
    EXPECT_EQ(picker->shownHeroes().rbegin()->first, 83);
    // The heroes in view stay: the top row was the ninth, now it is the third, and it holds hero 36.
    const float y = grid->getInnerContainerPosition().y;
    EXPECT_EQ(static_cast<int>((y - top) / row), 3);
    EXPECT_EQ(cell(3, 1)->getTag(), heroes[36]->uid);

    // Down a row and back up to the third: the window returns to the start.
    grid->setInnerContainerPosition({0, top + 4 * row + 1});
    runtime->step(2);
    EXPECT_EQ(picker->shownHeroes().begin()->first, 24);
    grid->setInnerContainerPosition({0, top + 3 * row + 0.5f});
    runtime->step(4);
    EXPECT_EQ(picker->shownHeroes().begin()->first, 0);
    EXPECT_EQ(picker->shownHeroes().rbegin()->first, 59);
}

TEST_F(HeroSelectTest, ShortRosterNeverMovesItsWindow) {
    std::vector<WuJiangInfo*> heroes;
    for (int i = 0; i < 40; ++i)
        heroes.push_back(own("huaXiong"));
    ASSERT_NE(openPicker(heroes), nullptr);
    EXPECT_EQ(picker->rowCount(), 10u);
    auto* grid = list();
    const float row = grid->getItem(0)->getContentSize().height;
    const float top = row * (3.0f - 10);
    for (int k = 1; k <= 7; ++k) {
        grid->setInnerContainerPosition({0, top + k * row + 1});
        runtime->step(2);
    }
    runtime->step(4);
    EXPECT_EQ(picker->shownHeroes().begin()->first, 0);
    EXPECT_EQ(picker->shownHeroes().size(), 40u);
}

TEST_F(HeroSelectTest, NoCandidatesNoRowsNoSelection) {
    ASSERT_NE(openPicker({}), nullptr);
    EXPECT_EQ(picker->rowCount(), 0u);
    EXPECT_EQ(picker->selected(), HeroSelectWnd::kNoHero);
    EXPECT_TRUE(selectedUids.empty());
}

// The bandit camps fight with a hero from the picker: the choice is the camp's hero once the server
// lets the attack begin; a hero lost meanwhile asks the player to choose again.
TEST_F(HeroSelectTest, BanditCampTakesThePickedHero) {
    userInfo().level = 20;
    WuJiangInfo* first = own("caoCao", 20, 3);
    WuJiangInfo* second = own("guanYu", 18, 2);
    ASSERT_NE(JFModelBaseConfig::getInstance(), nullptr);
    eng::Ptr<JFChapterWnd> bandit = JFChapterWnd::create();
    ASSERT_NE(bandit, nullptr);
    bandit->setWeekDay(0); // Sunday: both lines are open
    bandit->open();
    runtime->step(20);
    tapNode(bandit->getRoot()->findDescendant("Button_5"));
    runtime->step(20);
    picker = nullptr;
    for (const auto& child : bandit->getChildren())
        if (auto* found = dynamic_cast<HeroSelectWnd*>(child.get())) picker = eng::Ptr<HeroSelectWnd>(found);
    ASSERT_NE(picker, nullptr);
    // The highest star leads and is chosen; the player takes the other one.
    EXPECT_EQ(picker->selected(), first->uid);
    tapNode(cell(0, 2));
    NetCapture net;
    tapName("Button_10_suoXiao");
    ASSERT_EQ(net.sent.size(), 1u);
    const auto begin = net.sent[0].as<JiaofeiMsg>();
    EXPECT_EQ(begin.type(), JiaofeiMsg::BEGIN);
    EXPECT_EQ(begin.chapter(), bandit->selectedLine());
    EXPECT_EQ(begin.mission(), 1);
    runtime->step(20);
    EXPECT_EQ(picker->getParent(), nullptr);
    JiaofeiMsg accepted;
    accepted.set_type(JiaofeiMsg::BEGIN);
    net.deliver(cscommon::MessageType::Jiaofei, accepted);
    runtime->step(4);
    ASSERT_NE(wuJiangManager().getJiaoFeiWuJiang(), nullptr);
    EXPECT_EQ(wuJiangManager().getJiaoFeiWuJiang()->uid, second->uid);

    // The camp's battle replaces the town.
    ASSERT_NE(Battle::getInstance(), nullptr);
    EXPECT_EQ(eng::Director::get().getRunningScene(), Battle::getInstance());

    // Out of the battle, the chosen hero leaves the roster before confirm: nothing is sent, the player is
    // asked again.
    Battle::destroy();
    eng::Director::get().replaceScene(eng::Scene::create());
    runtime->step(4);
    auto* scene = eng::Director::get().getRunningScene();
    ASSERT_NE(scene, nullptr);
    bandit = JFChapterWnd::create();
    ASSERT_NE(bandit, nullptr);
    bandit->setWeekDay(0);
    bandit->open();
    runtime->step(20);
    ASSERT_EQ(bandit->onMissionTouch(5), 0);
    bandit->onGotoSelectHero();
    runtime->step(20);
    for (const auto& child : bandit->getChildren())
        if (auto* found = dynamic_cast<HeroSelectWnd*>(child.get())) picker = eng::Ptr<HeroSelectWnd>(found);
    tapNode(cell(0, 2));
    wuJiangManager().removeWuJiang(second->uid);
    net.sent.clear();
    tapName("Button_10_suoXiao");
    runtime->step(20);
    EXPECT_TRUE(net.sent.empty());
    EXPECT_NE(scene->findDescendant(MessageBoxKv::kNodeName), nullptr);
}

// A ranked-room spectator joins the fight with a hero from the picker: the hero goes into the enter
// request and is remembered for the room's kind.
TEST_F(HeroSelectTest, WatcherJoinsTheRoomWithThePickedHero) {
    userInfo().tieXueLing = 3;
    WuJiangInfo* hero = own("zhaoYun", 12, 2);
    MyUserDefault::getInstance()->setBoolForkey(PWSBattleInteract::kEliteSetting, false);
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    ASSERT_NE(stats, nullptr);
    stats->curRoomUid = 77;
    eng::Ptr<PWSWatchLayer> watch = PWSWatchLayer::create();
    ASSERT_NE(watch, nullptr);
    eng::Director::get().getRunningScene()->addChild(watch, WndBase::_zOrder);
    watch->joinFight();
    runtime->step(20);
    picker = nullptr;
    for (const auto& child : eng::Director::get().getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<HeroSelectWnd*>(child.get())) picker = eng::Ptr<HeroSelectWnd>(found);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selected(), hero->uid);
    NetCapture net;
    tapName("Button_10_suoXiao");
    ASSERT_EQ(net.sent.size(), 1u);
    const auto enter = net.sent[0].as<QualiyingBattleMsg>();
    EXPECT_EQ(enter.type(), QualiyingBattleMsg::ENTER_FIGHT);
    EXPECT_EQ(enter.celluid(), 77);
    EXPECT_EQ(enter.fightherouid(), hero->uid);
    EXPECT_EQ(MyUserDefault::getInstance()->getStringForKey(PWSWatchLayer::kNormalHeroKey), "zhaoYun");
    EXPECT_EQ(stats->getCurHeroUid_PWS(), hero->uid);
    EXPECT_TRUE(stats->joinFromWatch);
    runtime->step(20);
    EXPECT_EQ(picker->getParent(), nullptr);
}

} // namespace
