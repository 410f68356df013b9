// A duel of the card battle, fought on the real-time field of the real client: the guild dungeon's notices
// take it back to the card battle with both heroes' blood, once, and only while the duel is on screen; the
// scene's time is the battle clock's, without its pauses.
#include "ClientFixture.h"

#include "battle/BattleFixture.h"
#include "battle/flow/Battle.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/controls/TimeControl.h"
#include "battle/pve/PveBattleControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "data/stage/TollgateInfo.h"
#include "features/home/GuidesMgr.h"
#include "support/NodeSearch.h"
#include "ui/MessageBoxKv.h"

namespace {

constexpr int kEnemy = 4001;

class PveDuel : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        if (HasFatalFailure()) return;
        NoviceGuide::_guideOver = true;
        PveBattleStatistics* stats = PveBattleStatistics::getInstance();
        stats->cleanup();
        stats->setPveChapterType(PveChapterType::GuildCopy);
        stats->setIsBackFromDanTiao(false);
        stats->setSelfBloodInfo({0, {500, 500}});
        stats->setEnemyBloodInfo({0, {900, 900}});
        stats->setWinTip(5);
        auto def = std::make_shared<BattleSceneDef>();
        def->background.name = "zc001";
        def->timeCount = 90;
        def->players = {battletest::player(TeamSelf, "guanYu", 300, 600),
                        battletest::player(TeamCapturable, "caoCao1", 1000, 600)};
        stage = TollgateInfo::create();
        stage->scenes.push_back(def);
        below = scene();
        scenes = eng::Director::get().getSceneCount();
        battle = Battle::createWithDef(*def, BattleType::Pve, stage.get());
        ASSERT_TRUE(battle);
        // The card battle pushes its duel over its own scene.
        eng::Director::get().pushScene(battle);
        runtime->step(3);
        ASSERT_EQ(scene(), battle.get());
        flow = dynamic_cast<PveBattleControl*>(BattleControl::getCurrent());
        ASSERT_NE(flow, nullptr);
        ASSERT_TRUE(flow->startBattle());
    }
    void TearDown() override {
        Battle::destroy();
        runtime->step(2);
        PveBattleStatistics* stats = PveBattleStatistics::getInstance();
        stats->setPveChapterType(PveChapterType::None);
        stats->setIsBackFromDanTiao(false);
        NoviceGuide::_guideOver = false;
        ClientTest::TearDown();
    }
    static UserControlerManager* users() {
        return ElementsControlerManager::getInstance()->getUserControlManager();
    }
    static void setBlood(Controller* hero, int blood) {
        ASSERT_NE(hero, nullptr);
        hero->setAttribute(AttrXue, common::Value::ofReal(blood));
    }
    static void post(DataChange id) { DataChangeNotification::getInstance()->notification(id); }

    // `closeEarly`: the player closes the notice with its cross rather than letting it close itself.
    void noticeTakesTheDuelBack(DataChange notice, const std::string& picture, bool closeEarly) {
        setBlood(users()->getSelf(), 321);
        setBlood(users()->getUserControler(kEnemy), 654);
        post(notice);
        runtime->step(16); // past the box's opening
        // The notice is read on the duel's own screen before it goes.
        MessageBoxKv* box = findKind<MessageBoxKv>(battle.get());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(scene(), battle.get());
        shot(picture);
        if (closeEarly) box->onBtnCancel();
        // A second notice while the first is read changes nothing.
        post(DataChange::GuildCopyBossDied);
        runtime->step(70);
        PveBattleStatistics* stats = PveBattleStatistics::getInstance();
        EXPECT_EQ(scene(), below);
        EXPECT_EQ(eng::Director::get().getSceneCount(), scenes);
        EXPECT_TRUE(stats->isBackFromDanTiao());
        EXPECT_EQ(stats->getWinTip(), 0); // broken off
        EXPECT_EQ(stats->getSelfBloodInfo().first, 321);
        EXPECT_EQ(stats->getSelfBloodChange(), 179);
        EXPECT_EQ(stats->getEnemyBloodInfo().first, 654);
        EXPECT_FALSE(flow->isStarted());
    }

    std::shared_ptr<TollgateInfo> stage;
    eng::Ptr<Battle> battle;
    eng::Scene* below = nullptr;
    std::size_t scenes = 0;
    PveBattleControl* flow = nullptr;
};

} // namespace

TEST_F(PveDuel, TheTimeOverNoticeTakesTheDuelBackWithBothBloods) {
    noticeTakesTheDuelBack(DataChange::GuildCopyTimeOver, "duel.guild-time-over", false);
}

TEST_F(PveDuel, TheBossFallenNoticeTakesTheDuelBackWithBothBloods) {
    noticeTakesTheDuelBack(DataChange::GuildCopyBossDied, "duel.guild-boss-fallen", true);
}

TEST_F(PveDuel, ANoticeWhileAnotherScreenCoversTheDuelIsIgnored) {
    eng::Ptr<eng::Scene> cover = eng::Scene::create();
    eng::Director::get().pushScene(cover);
    runtime->step(2);
    post(DataChange::GuildCopyTimeOver);
    runtime->step(100);
    EXPECT_EQ(scene(), cover.get());
    EXPECT_FALSE(PveBattleStatistics::getInstance()->isBackFromDanTiao());
    eng::Director::get().popScene();
    runtime->step(2);
    EXPECT_EQ(scene(), battle.get());
    EXPECT_TRUE(flow->isStarted());
}

TEST_F(PveDuel, ADuelDecidedWhileTheNoticeIsReadGoesBackOnce) {
    post(DataChange::GuildCopyTimeOver);
    runtime->step(2);
    Controller* enemy = users()->getUserControler(kEnemy);
    ASSERT_NE(enemy, nullptr);
    users()->onElemDie(kEnemy, enemy->getRigidCtrl()->getRigidPos());
    runtime->step(120);
    EXPECT_EQ(scene(), below);
    EXPECT_EQ(eng::Director::get().getSceneCount(), scenes);
    EXPECT_EQ(PveBattleStatistics::getInstance()->getWinTip(), 1); // the duel's own outcome stands
}

TEST_F(PveDuel, TheScenesTimeIsTheBattleClocksWithoutItsPauses) {
    auto* hud = dynamic_cast<BattleControlLayer*>(BattleHudView::current());
    ASSERT_NE(hud, nullptr);
    TimeControl* time = hud->getTimeCtrl();
    ASSERT_NE(time, nullptr);
    // Long enough for the opening zoom to hand over to the clocks.
    runtime->step(40 * 5);
    ASSERT_TRUE(time->isRunning());
    post(DataChange::BattlePauseToggle);
    runtime->step(40 * 4);
    post(DataChange::BattlePauseToggle);
    runtime->step(40 * 2);
    const int elapsed = time->getElapsed();
    ASSERT_GT(elapsed, 0);
    ASSERT_TRUE(flow->onBattleEnd(BattleEndType::Lose));
    const auto& scenesRecorded = PveBattleStatistics::getInstance()->getWinStatistics();
    ASSERT_FALSE(scenesRecorded.empty());
    EXPECT_EQ(scenesRecorded.back().second.time, elapsed);
}
