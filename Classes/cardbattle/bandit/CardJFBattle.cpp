/*
 * Carries one card bandit fight from the stage lookup to the way home. startBattle writes the
 * chapter and difficulty into PveBattleStatistics, and addStagePay and backToLairs read them back
 * from there, so they must stay unchanged until the player has left. The end of the fight calls
 * sendResult, which holds the battle's closing step back until the server has answered. Leaving
 * the battle then calls backToLairs.
 */
#include "cardbattle/bandit/CardJFBattle.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/bandit/CardJFChapterWnd.h"
#include "cardbattle/bandit/CardJFTollgateWnd.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cardbattle/view/CardBattleControl.h"
#include "core/login/ReconnectManager.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/scene/Director.h"
#include "features/home/HomeLayer.h"
#include "features/pve/CardJFDataInteract.h"
#include "ui/WaitingFor.h"

namespace cardjf {
namespace {
constexpr float kStartTokens = 2.0f;
constexpr int kCardWin = 1;
constexpr int kChapterBase = 200;

// The answer to a won lair names only the goods; the copper and experience that the server pays with them
// are the stage's own, so the victory page shows those.
void addStagePay() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    const auto [chapter, mission] = stats->getCurMissionIdx();
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfo(chapter, mission);
    if (!stage) return;
    PveBattleGain gain = stats->getBattleGain();
    // Only an amount of zero is filled in: 500 copper already in the gain stays 500, whatever the
    // stage names. The gain is read, changed and stored whole, so its other fields are kept.
    if (gain.copper == 0) gain.copper = stage->tongBi;
    if (gain.roleExp == 0) gain.roleExp = stage->playerExp;
    stats->initBattleGain(gain);
}

} // namespace

void sendResult(int chapter, int mission, bool won) {
    PveBattleStatistics::getInstance()->setBattleEndType(won ? BattleEndType::Win : BattleEndType::Lose);
    // The difficulty is sent counting from 0: chapter 202 with mission 3 goes out as the level
    // code of kind 4 and index 2.
    CardJFDataInteract::getInstance()->sendCardJFEnd(
        CardJFTollgateWnd::levelCode(CardJFChapterWnd::kindOfChapter(chapter)), mission - 1, won);
    // Until it is answered, a reconnect sends this end again.
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PveResultSent);
    WaitingFor::show({.owner = CardBattle::getInstance(),
                      .success = DataChange::CardBanditEnded,
                      .onSuccess =
                          [won] {
                              // The pay must be in the statistics before endBattle brings up the
                              // result. The battle is looked up only now, since it may have gone
                              // while the answer was on its way.
                              if (won) addStagePay();
                              if (CardBattle* battle = CardBattle::getInstance())
                                  if (CardBattleControl* control = battle->getBattleCtrl())
                                      control->endBattle();
                          },
                      .onTimeout = [chapter, mission, won] { sendResult(chapter, mission, won); }});
}

bool startBattle(int chapter, int mission) {
    CardBattleContent::ensureLoaded();
    TollgateManager* stages = TollgateManager::getInstance();
    TollgateInfo* stage = stages->getTollgateInfoOrCreate(chapter, mission);
    if (!stage) return false;
    stages->setCurTollgateIndex(chapter, mission);
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // The last fight's figures are cleared before this fight's type, stage and starting level are
    // set.
    stats->cleanup();
    stats->setPveChapterType(PveChapterType::BanditSuppression);
    stats->setCurMissionIdx(chapter, mission);
    // Taken before the fight, while no experience from it has been paid yet.
    stats->initPreRoleLev(userInfo().level);
    CardBattleSceneDef* scene = stage->getCurCardScene();
    if (!scene) return false;
    scene->replaceSelfHeroes();
    scene->startTokens = kStartTokens;
    PveCaptureManager::getInstance()->clearTriggerCapTip();
    PveCaptureManager::getInstance()->setIsBattleWin(false);
    eng::Ptr<CardBattle> battle =
        CardBattle::createWithDef(*scene, stage, [chapter, mission](const CardBattleOutcome& outcome) {
            sendResult(chapter, mission, outcome.endType == kCardWin);
        });
    // The scene is replaced only after every step that can fail, so a false return leaves the
    // current one up, although the statistics already name the new stage.
    if (!battle) return false;
    battle->setOnLeave([] { backToLairs(); });
    eng::Director::get().replaceScene(battle);
    return true;
}

void backToLairs() {
    const auto [chapter, mission] = PveBattleStatistics::getInstance()->getCurMissionIdx();
    if (TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfo(chapter, mission))
        stage->resetCardSceneIndex();
    // Must be set before the scheduled call opens the lairs, because open reads it to go straight
    // to the stage just fought.
    if (chapter >= kChapterBase) CardJFChapterWnd::setReopenAfterBattle(true);
    eng::Scene* home = HomeLayer::showHomeScene();
    if (!home) return;
    // The home scene runs from the next frame on; the lairs open on it then.
    home->scheduleOnce(
        [](float) {
            if (eng::Ptr<CardJFChapterWnd> lairs = CardJFChapterWnd::create()) lairs->open();
        },
        0, "openLairs");
}

} // namespace cardjf
