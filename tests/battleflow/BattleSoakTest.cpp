// Seeded AI battles over every real-time campaign stage, on the real client: the player's hero fights on
// auto-fight against the scene's enemies until the flow ends. Each battle must end, no body may leave the
// field or stand at a position that is not a number, and the teardown must be clean.
#include "FieldBattle.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/controls/TimeControl.h"
#include "battle/pve/PveStageStart.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "cscommon/battle/Random.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kStages = 5;
constexpr int kMaxFrames = 40 * 60 * 8; // eight minutes of play at most
constexpr float kFieldMargin = 400.0f;
constexpr int kShotFrame = 40 * 4; // after the opening, as the first hero goes

struct Soak : FieldBattleTest {
    void SetUp() override {
        FieldBattleTest::SetUp();
        MyUserDefault::getInstance()->setBoolForkey(UserController::kAutoFightKey, true);
    }
    void TearDown() override {
        endBattle();
        FieldBattleTest::TearDown();
    }

    // The stage's first scene, with a hero of the player's standing in for the PvE hero.
    BattleSceneDef* prepare(int mission) {
        TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(14, mission);
        if (!stage) return nullptr;
        stage->resetSceneIndex();
        BattleSceneDef* scene = stage->getCurScene();
        if (!scene) return nullptr;
        // Nobody reads the story here.
        scene->startDialogue.clear();
        scene->endDialogue.clear();
        for (BattlePlayerDef& player : scene->players) {
            if (player.team != TeamSelf) continue;
            BattlePlayerDef hero;
            hero.initWithHeroInfo("zhaoYun1", 12, TeamCapturable, false);
            player.hero = hero.hero;
            player.name = "Zhao Yun";
        }
        PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
        PveBattleStatistics::getInstance()->setCurMissionIdx(14, mission);
        return scene;
    }

    // Plays until the flow has ended; false when it runs out of time. Checks every body each frame.
    bool play(int mission, unsigned seed) {
        cscommon::seedRandom(seed);
        BattleSceneDef* scene = prepare(mission);
        if (!scene) {
            ADD_FAILURE() << "stage 14-" << mission << " has no scene";
            return false;
        }
        TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfo(14, mission);
        eng::Ptr<Battle> battle = Battle::createWithDef(*scene, BattleType::Pve, stage);
        if (!battle) {
            ADD_FAILURE() << "stage 14-" << mission << " cannot be built";
            return false;
        }
        eng::Director::get().replaceScene(battle);
        const eng::Size field = BattleGroundView::current() && BattleGroundView::current()->groundNode()
                                    ? BattleGroundView::current()->groundNode()->getContentSize()
                                    : eng::Size{1080, 1920};
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            runtime->step(1);
            if (frame == kShotFrame && seed < 1000u + kStages) shot("stage-14-" + std::to_string(mission));
            BattleControl* flow = BattleControl::getCurrent();
            if (flow && flow->isEnded()) return true;
            ElementsControlerManager* controls = ElementsControlerManager::getInstance();
            if (!controls || !controls->getUserControlManager()) continue;
            for (Controller* c : controls->getUserControlManager()->getControlers()) {
                const eng::Vec2 p = c->getRigidCtrl()->getRigidPos();
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < -kFieldMargin ||
                    p.y < -kFieldMargin || p.x > field.width + kFieldMargin ||
                    p.y > field.height + kFieldMargin) {
                    ADD_FAILURE() << "stage 14-" << mission << " seed " << seed << ": uid " << c->getHCtrl()
                                  << " at " << p.x << "," << p.y << " in frame " << frame;
                    return false;
                }
            }
        }
        ADD_FAILURE() << "stage 14-" << mission << " seed " << seed << " never ended";
        return false;
    }
};

TEST_F(Soak, SeededAiBattlesOverEveryStageEndOnTheField) {
    // A short round in the checks; KV_SOAK_BATTLES asks for more (each stage in turn).
    const char* asked = std::getenv("KV_SOAK_BATTLES");
    const int battles = asked ? std::max(1, std::atoi(asked)) : kStages;
    int ended = 0;
    std::map<BattleEndType, int> outcomes;
    for (int i = 0; i < battles; ++i) {
        if (play(1 + i % kStages, 1000u + static_cast<unsigned>(i))) {
            ++ended;
            ++outcomes[PveBattleStatistics::getInstance()->getBattleEndType()];
        }
        eng::Director::get().replaceScene(eng::Scene::create());
        runtime->step(3);
        ASSERT_EQ(Battle::getInstance(), nullptr) << "battle " << i << " outlived its scene";
    }
    EXPECT_EQ(ended, battles);
    std::printf("soak: %d of %d battles ended: %d won, %d lost, %d tied\n", ended, battles,
                outcomes[BattleEndType::Win], outcomes[BattleEndType::Lose], outcomes[BattleEndType::Tie]);
}

TEST_F(Soak, EveryTurnAfterTheFirstRoundGetsTheScenesTimePerRound) {
    cscommon::seedRandom(1000u);
    BattleSceneDef* scene = prepare(1);
    ASSERT_NE(scene, nullptr);
    ASSERT_GT(scene->timeOfRnd, 0);
    const int perRound = scene->timeOfRnd;
    eng::Ptr<Battle> battle = Battle::createWithDef(*scene, BattleType::Pve,
                                                    TollgateManager::getInstance()->getTollgateInfo(14, 1));
    ASSERT_NE(battle, nullptr);
    eng::Director::get().replaceScene(battle);
    // Until the first round ends nothing limits a turn; from then on each turn counts the scene's seconds
    // down.
    int most = -1;
    for (int frame = 0; frame < kMaxFrames && most <= 0; ++frame) {
        runtime->step(1);
        BattleControl* flow = BattleControl::getCurrent();
        if (flow && flow->isEnded()) break;
        auto* hud = dynamic_cast<BattleControlLayer*>(BattleHudView::current());
        if (TimeControl* time = hud ? hud->getTimeCtrl() : nullptr)
            most = std::max(most, time->getRoundLeftTime());
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, perRound);
}

} // namespace
