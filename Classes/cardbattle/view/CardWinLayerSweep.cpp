/*
 * Leads from one sweep result into the next sweep. When the player asks again, leaveSweepResult
 * empties the hero registry and drops the window entry, then onBtnSweep checks the stage's
 * conditions, and once they hold prepareSweepTeams fills the registry again and the request goes
 * out. The registry left behind is what loadHeroInfo reads on a result page.
 */
#include "cardbattle/view/CardWinLayer.h"

// The sweep-result page's own way on: sweeping the same stage again.
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardWinRules.h"
#include "core/PveScoreRecord.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveTips.h"
#include "features/pve/chapter/FailSweep.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

namespace {
constexpr const char* kSweepTicket = "dj_saoDang";
} // namespace

void CardWinLayer::leaveSweepResult() {
    Card_BattleUserManager::releaseInfo();
    UIShowMgr::getInstance()->removeUIType(UIShowType::CardWinType4, this, false);
}

// The heroes of the formation as the coming sweep will report them, with their levels of now.
void CardWinLayer::prepareSweepTeams(TollgateInfo& stage) {
    // The index goes back first, so that getCurCardScene gives the opening scene and not one
    // reached earlier.
    stage.resetCardSceneIndex();
    CardBattleSceneDef* scene = stage.getCurCardScene();
    if (!scene) return;
    // The scene takes the present formation before the registry is built from it; the other way
    // round would report the old heroes.
    scene->replaceSelfHeroes();
    Card_BattleUserManager::releaseInfo();
    Card_BattleUserManager::createWithDef(*scene);
    // The uids were handed out for this list alone; the next battle numbers its heroes afresh.
    if (!CardBattle::getInstance()) CardElementsUidMaker::destroy();
}

// The checks run before the statistics and the registry are touched, so a sweep refused here
// changes neither.
void CardWinLayer::onBtnSweep() {
    const auto [chapter, mission] = TollgateManager::getInstance()->getCurMissionSequence();
    const MissionLayout* layout = ChapterCfg::getInstance()->getMission(chapter, mission);
    if (!layout) return;
    PveScoreRecord* record = PveScoreRecord::getInstance();
    // With 3 fights allowed, 3 already fought is refused and 2 goes on.
    if (record->getFightTimes(chapter, mission) >=
        ChapterCfg::getInstance()->getMaxFightTimes(chapter, mission))
        return pvetips::show(pvetips::kNoFightsLeft);
    if (record->getScoreFromMem(chapter, mission) < cardwin::kMaxStars)
        return pvetips::show(pvetips::kNotThreeStars);
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission);
    if (!stage) return;
    if (userInfo().getManual() < stage->liangCao) return pvetips::show(pvetips::kNoStamina);
    const GoodsInfo* ticket = backPack().getGoodsInfo(kSweepTicket, cscommon::GoodsProp);
    if (!ticket || ticket->count <= 0) {
        UICommonInterface::playEffectOnFailStrengthOrAdvance();
        // The page closes behind this window, so it goes on the scene itself.
        eng::Scene* scene = eng::Director::get().getRunningScene();
        if (eng::Ptr<FailSweep> why = scene ? FailSweep::create(chapter, mission) : nullptr) {
            // kZOrder + 1 is 10003, just above a result page at 10002.
            scene->addChild(why, kZOrder + 1);
            why->open();
        }
        return;
    }
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    if (const WuJiangInfo* hero = wuJiangManager().getPVEWuJiang())
        stats->initPreHeroInfo(hero->level, hero->attribute);
    stats->setCurMissionIdx(chapter, mission);
    prepareSweepTeams(*stage);
    // The wait is up before the request leaves and takes PveResultReceived as its success; it
    // belongs to the scene because this page closes right after.
    WaitingFor::show(
        {.owner = eng::Director::get().getRunningScene(), .success = DataChange::PveResultReceived});
    PveDataInteract::getInstance()->sendSweep(chapter, mission, 1);
}
