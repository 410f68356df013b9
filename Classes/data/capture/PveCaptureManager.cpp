/*
 * Answers the capture questions of a stage by choosing between two tables: the elite one when the
 * mission's gqType is nonzero, otherwise the normal one, which also serves stages without a
 * layout. Chances are compared with fresh rolls of 1 to 100, so repeating a question can change
 * its answer. The singleton also holds the running capture's state, which clearSetInfo resets in
 * part.
 */
#include "data/capture/PveCaptureManager.h"

#include "core/net/NetworkMgr.h"
#include "cscommon/battle/Random.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "data/tables/PveCaptureCfg.h"

#include <vector>

namespace {
constexpr int RollMin = 1;
constexpr int RollMax = 100;
constexpr int GuideChapter = 1;
} // namespace

bool PveCaptureManager::isEliteStage(Stage stage) {
    const MissionLayout* mission = ChapterCfg::getInstance()->getMission(stage.first, stage.second);
    return mission && mission->gqType != 0;
}

bool PveCaptureManager::isCanCaptureHero(Stage stage) {
    const int chance = isEliteStage(stage) ? PveCaptureEliteCfg::getInstance()->getCapProElite(stage)
                                           : PveCaptureNormalCfg::getInstance()->getCapProNormal(stage.first);
    // The comparison is strict: a chance of 30 is met by rolls 1 to 29, and a chance of 1 or less
    // is never met. The result stays in triggerCapture until the next roll, forceTriggerCapture or
    // clearTriggerCapTip.
    triggerCapture = cscommon::RANDOM(RollMin, RollMax) < chance;
    return triggerCapture;
}

// On a normal stage the hero is picked by a new roll on each call, so a caller that needs the same
// hero later must keep the result. A hero already owned comes back as an empty id with level 0.
std::pair<std::string, int> PveCaptureManager::getHeroId_Lv(Stage stage) const {
    auto hero = isEliteStage(stage) ? PveCaptureEliteCfg::getInstance()->getCurHeroId_Lv(stage)
                                    : PveCaptureNormalCfg::getInstance()->getCurHeroId_Lv(
                                          stage.first, cscommon::RANDOM(RollMin, RollMax));
    if (!hero.first.empty() && isOwnCapHero(hero.first)) return {"", 0};
    return hero;
}

bool PveCaptureManager::isOwnCapHero(std::string_view heroId) {
    return wuJiangManager().getWuJiangById(heroId) != nullptr;
}

bool PveCaptureManager::isSuccCaptureHero(Stage stage, const std::string& heroId) const {
    const int roll = cscommon::RANDOM(RollMin, RollMax);
    const int chance = isEliteStage(stage) ? PveCaptureEliteCfg::getInstance()->getCapSuccProElite(heroId)
                                           : PveCaptureNormalCfg::getInstance()->getCapSuccProNormal(heroId);
    // Equality counts as success here: a chance of 30 is met by rolls 1 to 30, and 100 always
    // succeeds.
    return chance >= roll;
}

std::string PveCaptureManager::getHeroSpriteId(Stage stage, const std::string& heroId) {
    captureHeroSpriteId = isEliteStage(stage)
                              ? PveCaptureEliteCfg::getInstance()->getCurHeroSpriteId(heroId)
                              : PveCaptureNormalCfg::getInstance()->getCurHeroSpriteId(heroId);
    return captureHeroSpriteId;
}

std::string PveCaptureManager::getCaptureHeroOpeningWhite(Stage stage) const {
    if (isEliteStage(stage)) return PveCaptureEliteCfg::getInstance()->getCurHeroOpeningWhite(stage);
    return PveCaptureNormalCfg::getInstance()->getCurHeroOpeningWhite(
        [](int lo, int hi) { return cscommon::RANDOM(lo, hi); });
}

std::string PveCaptureManager::getGuideHeroId() const {
    std::vector<std::string> free;
    for (const std::string& id : PveCaptureNormalCfg::getInstance()->getCurChapterHeros(GuideChapter))
        if (!isOwnCapHero(id)) free.push_back(id);
    // Owned heroes are filtered out before the draw, so one roll is enough. Without this return an
    // empty list would ask for a roll from 0 to -1 and index an empty vector.
    if (free.empty()) return {};
    return free[static_cast<size_t>(cscommon::RANDOM(0, static_cast<int>(free.size()) - 1))];
}

// The hero level, the escape and win flags and triggerCapture keep their values across this reset.
void PveCaptureManager::clearSetInfo() {
    captureHeroSpriteId.clear();
    enemyHeroName.clear();
    _captureHeroId.clear();
    captureHeroName.clear();
    isSuccGetHero = isCaptureHeroDie = isSelfDie = false;
    enemyLastPos = {};
    _captureHeroUid = -1;
}

bool PveCaptureManager::clearCurTollgateCaptureHero() {
    TollgateManager* stages = TollgateManager::peekInstance();
    TollgateInfo* stage = stages ? stages->getCurTollgate() : nullptr;
    // Leaving here skips clearSetInfo as well, so the capture state survives when there is no
    // current stage.
    if (!stage) return false;
    if (BattleSceneDef* last = stage->getLastScene(); last && realTimeScenes().removeCaptureHero)
        realTimeScenes().removeCaptureHero(*last);
    clearSetInfo();
    return true;
}

void PveCaptureInteract::sendGetNewHeroId(const std::string& heroId) {
    CaptureHeroMsg msg;
    msg.set_type(CaptureHeroMsg::CAPTUREHERO);
    msg.set_captureheroid(heroId);
    NetworkMgr::getInstance()->send(cscommon::MessageType::CaptureHero, msg);
}
