#include "features/pve/PveBattleStart.h"

#include "battle/pve/PveStageStart.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/duel/CardCaptureStart.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleControl.h"
#include "core/MyUserDefault.h"
#include "core/login/ReconnectManager.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/scene/Director.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveTips.h"
#include "features/pve/chapter/ChapterScene.h"
#include "ui/WaitingFor.h"

namespace pvebattle {
namespace {
constexpr float kStartTokens = 2.0f;
constexpr int kCardWin = 1;
constexpr int kPlainWin = 0;
constexpr const char* kModeKey = "pendulumType";
constexpr int kBlowMode = 1;

// After the server's answer the battle shows its victory or its defeat; their buttons lead on.
void showOutcome() {
    if (CardBattle* battle = CardBattle::getInstance())
        if (CardBattleControl* control = battle->getBattleCtrl()) control->endBattle();
}

void waitForAnswer();

// The card battle's end goes to the server; its END answer pays the reward.
void sendResult(const CardBattleOutcome& outcome) {
    const bool won = outcome.endType == kCardWin;
    PveBattleStatistics::getInstance()->setBattleEndType(won ? BattleEndType::Win : BattleEndType::Lose);
    PveDataInteract* pve = PveDataInteract::getInstance();
    if (won) {
        pve->sendCardFightingWinMsg(outcome.deadHeroes, kPlainWin,
                                    MyUserDefault::getInstance()->getIntegerForKey(kModeKey) == kBlowMode);
    } else {
        pve->sendPveLoseMsg({outcome.sceneSequence, {}});
    }
    waitForAnswer();
}

// The answer pays the reward and shows the outcome. Unanswered, the same result goes again: after a lost
// connection the reconnect sends it too, and the server credits the battle once.
void waitForAnswer() {
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PveResultSent);
    WaitingFor::show({.owner = CardBattle::getInstance(),
                      .success = DataChange::PveGainsReceived,
                      .onSuccess = [] { showOutcome(); },
                      .onTimeout =
                          [] {
                              PveDataInteract::getInstance()->resendLastEnd();
                              waitForAnswer();
                          }});
}

} // namespace

bool startCardStage(int chapter, int mission) {
    if (isRealTimeChapter(chapter)) {
        CardCaptureStart::rollForStage(chapter, mission);
        return startRealTimeStage(chapter, mission);
    }
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission);
    if (!stage) return false;
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setPveChapterType(PveChapterType::Chapter);
    TollgateManager::getInstance()->setCurTollgateIndex(chapter, mission);
    stats->cleanup();
    if (const WuJiangInfo* hero = wuJiangManager().getPVEWuJiang())
        stats->initPreHeroInfo(hero->level, hero->attribute);
    stats->setCurMissionIdx(chapter, mission);
    stats->initPreRoleLev(userInfo().level);
    stage->resetSceneIndex();
    stage->resetCardSceneIndex();
    CardBattleSceneDef* scene = stage->getCurCardScene();
    if (!scene) return false;
    // Whether this fight offers a capture is settled before the formation goes in.
    CardCaptureStart::rollForStage(chapter, mission);
    // The scene was read with the formation of that moment; the battle fights with today's.
    scene->replaceSelfHeroes();
    scene->startTokens = kStartTokens;
    // Fighting again from a result screen: the finished battle is still the running scene and must end
    // before the next one can be built.
    if (CardBattle* finished = CardBattle::getInstance()) finished->tearDownForNext();
    eng::Ptr<CardBattle> battle = CardBattle::createWithDef(*scene, stage, sendResult);
    if (!battle) return false;
    // Leaving by the back key: the stage starts again from its first scene, back at the chapter.
    battle->setOnLeave([stage, chapter] {
        stage->resetCardSceneIndex();
        PveBattleStatistics::getInstance()->setIsBackBattle(true);
        backToChapter(chapter);
    });
    eng::Director::get().replaceScene(battle);
    return true;
}

void backToChapter(int chapter) {
    ChapterScene* scene = ChapterScene::getInstance();
    if (!scene) return;
    if (eng::Director::get().getRunningScene() != scene)
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(scene));
    scene->showChapter(chapter);
}

} // namespace pvebattle
