// A real-time stage's capture, on the real client: once the last scene is won, the stage's capture hero
// steps from his waiting place onto the field and the question is asked. Taken up, the fight goes on
// against him and its win, after the outcome is shown, reports the stage; let go, the stage is reported at
// once. Either way the stage is reported won exactly once.

#include "battle/BattleFixture.h"
#include "battle/elements/Hero.h"
#include "battle/elements/PlayersManager.h"
#include "battle/flow/Battle.h"
#include "battle/pve/PveBattleControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/capture/PveCaptureManager.h"
#include "data/stage/TollgateInfo.h"
#include "features/home/GuidesMgr.h"
#include "support/ClientFixture.h"
#include "support/NetCapture.h"
#include "ui/BattleMessageBox.h"
#include "ui/MessageBoxKv.h"

namespace {

constexpr int kEnemy = 4001;
constexpr int kCaptureHero = 4002;

class RealTimeCapture : public ClientFixture {
protected:
    RealTimeCapture() : ClientFixture("capture") {}

    void SetUp() override {
        ClientFixture::SetUp();
        if (HasFatalFailure()) return;
        NoviceGuide::_guideOver = true;
        PveBattleStatistics* stats = PveBattleStatistics::getInstance();
        stats->cleanup();
        stats->setPveChapterType(PveChapterType::Chapter);
        stats->setCurMissionIdx(1, 9); // its capture hero is always taken once he falls
        PveCaptureManager* capture = PveCaptureManager::getInstance();
        capture->clearSetInfo();
        capture->setIsBattleWin(false);
        capture->setCaptureHeroId("chunYuQiong");
        capture->setCaptureHeroName("Chunyu Qiong");
        capture->setCaptureHeroLv(5);
        capture->getHeroSpriteId({1, 9}, "chunYuQiong");
        auto scene = std::make_shared<BattleSceneDef>();
        scene->background.name = "zc001";
        scene->timeCount = 90;
        BattlePlayerDef waiting = battletest::player(TeamCapturable, "chunYuQiong1", 700, 600);
        waiting.setIsCaptureHero(true);
        scene->players = {battletest::player(TeamSelf, "guanYu", 300, 600),
                          battletest::player(TeamCapturable, "caoCao1", 1000, 600), waiting};
        stage = TollgateInfo::create();
        stage->scenes.push_back(scene);
        battle = Battle::createWithDef(*scene, BattleType::Pve, stage.get());
        ASSERT_TRUE(battle);
        eng::Director::get().replaceScene(battle);
        runtime->step(3);
        flow = dynamic_cast<PveBattleControl*>(BattleControl::getCurrent());
        ASSERT_NE(flow, nullptr);
        ASSERT_TRUE(flow->startBattle());
    }
    void TearDown() override {
        Battle::destroy();
        runtime->step(2);
        PveCaptureManager::getInstance()->clearSetInfo();
        PveCaptureManager::getInstance()->setIsBattleWin(false);
        NoviceGuide::_guideOver = false;
        ClientFixture::TearDown();
    }
    UserControlerManager* users() const {
        return ElementsControlerManager::getInstance()->getUserControlManager();
    }
    HeroRigidBody* body(int uid) const {
        Controller* c = users()->getUserControler(uid);
        return c ? dynamic_cast<HeroRigidBody*>(c->getRigidCtrl()->getRigid()) : nullptr;
    }
    BattleMessageBox* box() const {
        return dynamic_cast<BattleMessageBox*>(scene()->getChildByName(MessageBoxKv::kNodeName));
    }
    int winsSent() const {
        int wins = 0;
        for (const auto& f : net.sent)
            if (f.type == cscommon::MessageType::Pve) {
                const PveMsg msg = f.as<PveMsg>();
                wins += msg.type() == PveMsg::END && msg.fight_rslt() == PveMsg::WIN;
            }
        return wins;
    }
    // The stage's last enemy falls: the capture hero steps on and the question comes.
    void winTheStage() {
        ASSERT_TRUE(body(kCaptureHero));
        EXPECT_TRUE(body(kCaptureHero)->getIsCanCapture());
        EXPECT_FALSE(users()->isEnemysEmpty()); // the ordinary enemy still stands
        ASSERT_TRUE(flow->onBattleEnd(BattleEndType::Win));
        runtime->step(30);
        EXPECT_TRUE(flow->isCaptureMode());
        EXPECT_FALSE(body(kCaptureHero)->getIsCanCapture());
        const eng::Vec2 at = body(kCaptureHero)->getPosition();
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, 1440);
        EXPECT_TRUE(PveCaptureManager::getInstance()->getIsBattleWin());
        EXPECT_EQ(PveCaptureManager::getInstance()->getEnemyHeroName(), "caoCao1");
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(winsSent(), 0);
    }

    NetCapture net;
    std::shared_ptr<TollgateInfo> stage;
    eng::Ptr<Battle> battle;
    PveBattleControl* flow = nullptr;
};

} // namespace

TEST_F(RealTimeCapture, TakenUpTheFightGoesOnAndItsWinReportsTheStageOnce) {
    winTheStage();
    box()->onBtnContinue();
    runtime->step(2);
    EXPECT_TRUE(flow->isStarted()); // the fight goes on against the capture hero
    EXPECT_FALSE(flow->isEnded());
    users()->onElemDie(kCaptureHero, body(kCaptureHero)->getPosition());
    runtime->step(2);
    EXPECT_TRUE(PveCaptureManager::getInstance()->getIsCaptureHeroDie());
    ASSERT_TRUE(flow->onBattleEnd(BattleEndType::Lose)); // with a capture hero out, any end wins the stage
    runtime->step(10);
    EXPECT_TRUE(PveCaptureManager::getInstance()->getIsSuccGetHero());
    EXPECT_EQ(winsSent(), 0); // the outcome shows first
    runtime->step(40 * 3);
    EXPECT_EQ(winsSent(), 1);
    EXPECT_EQ(PveBattleStatistics::getInstance()->getBattleEndType(), BattleEndType::Win);
    EXPECT_FALSE(flow->onBattleEnd(BattleEndType::Win));
    runtime->step(10);
    EXPECT_EQ(winsSent(), 1);
}

TEST_F(RealTimeCapture, TheHeroToBeCapturedCarriesTheMarkBesideHisBlood) {
    auto mark = [this](int uid) -> eng::Node* {
        eng::Node* bar = body(uid) ? body(uid)->getChildByTag(PlayersManager::kBloodBarTag) : nullptr;
        return bar ? bar->findDescendant("tx_NEWzi.csb") : nullptr;
    };
    ASSERT_NE(mark(kCaptureHero), nullptr);
    EXPECT_TRUE(mark(kCaptureHero)->isVisible());
    EXPECT_EQ(mark(kEnemy), nullptr);
    EXPECT_EQ(mark(TeamSelf), nullptr);
    // He keeps it as he steps onto the field for the fight.
    winTheStage();
    box()->onBtnContinue();
    runtime->step(20);
    EXPECT_NE(mark(kCaptureHero), nullptr);
    shot("capture-mark");
}

TEST_F(RealTimeCapture, LetGoTheStageIsReportedAtOnce) {
    winTheStage();
    box()->onBtnExit();
    runtime->step(2);
    EXPECT_EQ(winsSent(), 1);
    EXPECT_FALSE(PveCaptureManager::getInstance()->getIsSuccGetHero());
}
