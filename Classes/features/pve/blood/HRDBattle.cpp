/*
 * Starts the blood battle's tollgates with the hero of the current run and leads back to the
 * mode's scene. tollgateOf supplies a stage from the cache or its file, and startTollgate resets
 * the statistics, puts the run's hero into the stage and replaces the scene with the battle. What
 * the run carries over, blood included, lives in PveBattleStatistics: putRunHero and bloodOf read
 * it there, while ownMaxBlood reckons from the hero alone.
 */
#include "features/pve/blood/HRDBattle.h"

#include <fmt/format.h>

#include "battle/core/BattleDefs.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/pve/PveStageStart.h"
#include "battle/stats/PveBattleStatistics.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/scene/Director.h"
#include "features/pve/blood/HRDChapterScene.h"

namespace hrdbattle {
namespace {
// Every own hero of every scene becomes the run's hero with the attributes the run has carried.
void putRunHero(TollgateInfo& stage, const WuJiangInfo& hero) {
    // The stage is cached and keeps the numbers of its last fight, so this has to run at each
    // start, before a Battle is built from the definitions.
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    const cscommon::WuJiangAttribute carried = stats->getBattleHeroAttr();
    for (const auto& def : stage.scenes)
        for (BattlePlayerDef& player : def->players) {
            if (player.team != TeamSelf) continue;
            // The hero is made ready first and then overlaid: data and rigid come from the run,
            // and the rest stays as readyForBattle gave it. In the opposite order the carried
            // blood would be lost.
            player.hero = pvebattle::readyForBattle(hero);
            player.hero.attribute.data = carried.data;
            player.hero.attribute.rigid = carried.rigid;
            if (!hero.name.empty()) player.name = hero.name;
            if (stats->isXZFettersUsed()) player.setHeroFettersResult(nullptr);
        }
}
} // namespace

// Chapter 2, tollgate 5 is read from chapter/c2m5.xml. The result points into the cache, so
// callers do not own it. A failed load is not remembered, and the next call tries the file again.
TollgateInfo* tollgateOf(int chapter, int tollgate) {
    XZTollgateManager* cache = XZTollgateManager::getInstance();
    if (TollgateInfo* known = cache->getTollgateInfo(chapter, tollgate)) return known;
    auto loaded = XZTollgateInfo::createWithXml(fmt::format("chapter/c{}m{}.xml", chapter, tollgate));
    if (!loaded) return nullptr;
    cache->addTollgateInfo(chapter, tollgate, std::move(loaded));
    return cache->getTollgateInfo(chapter, tollgate);
}

// During a run the carried attributes answer and the hero passed in is not looked at; otherwise
// the hero's own battle-ready attributes do.
Blood bloodOf(const WuJiangInfo& hero, bool inRun) {
    const cscommon::WuJiangAttribute attr = inRun ? PveBattleStatistics::getInstance()->getBattleHeroAttr()
                                                  : pvebattle::readyForBattle(hero).attribute;
    return {.value = attr.data.xue.value, .max = attr.data.xue.max};
}

// Leaves the run out even while one is going on, unlike bloodOf.
float ownMaxBlood(const WuJiangInfo& hero) {
    return pvebattle::readyForBattle(hero).attribute.data.xue.max;
}

bool startTollgate(int chapter, int tollgate) {
    const WuJiangInfo* hero = wuJiangManager().getXZWuJiang();
    TollgateInfo* stage = tollgateOf(chapter, tollgate);
    // Tested before anything is changed, so a missing hero or stage leaves the index and the
    // statistics alone.
    if (!hero || !stage) return false;
    XZTollgateManager::getInstance()->setCurTollgateIndex(chapter, tollgate);
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // Comes first, so that it cannot wipe the type, hero, index and level recorded below for this
    // fight.
    stats->cleanup();
    stats->setPveChapterType(PveChapterType::BloodBattle);
    // The blood left is reckoned against the maximum of the hero as it fights.
    stats->initPreHeroInfo(hero->level, pvebattle::readyForBattle(*hero).attribute);
    stats->setCurMissionIdx(chapter, tollgate);
    stats->initPreRoleLev(userInfo().level);
    // The cached stage may have been left at a later scene by an earlier attempt.
    stage->resetSceneIndex();
    putRunHero(*stage, *hero);
    BattleSceneDef* scene = stage->getCurScene();
    if (!scene) return false;
    // The battle flow of the mode sends the win with the blood left, or the loss.
    eng::Ptr<Battle> battle = Battle::createWithDef(*scene, BattleType::Pve, stage);
    if (!battle) return false;
    eng::Director::get().replaceScene(battle);
    return true;
}

void backToTollgateList() {
    HRDChapterScene* scene = HRDChapterScene::getInstance();
    if (!scene) return;
    // The scene is swapped in only when another one is running; replacing it with itself is
    // avoided, and the list is shown in both cases.
    if (eng::Director::get().getRunningScene() != scene)
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(scene));
    scene->showTollgateList();
}

void openScene() {
    HRDChapterScene* scene = HRDChapterScene::getInstance();
    if (!scene) return;
    if (eng::Director::get().getRunningScene() != scene)
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(scene));
}

void backToHeroChoice() {
    openScene();
}

} // namespace hrdbattle
