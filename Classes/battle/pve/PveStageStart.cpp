#include "battle/pve/PveStageStart.h"

#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace pvebattle {

bool startRealTimeStage(int chapter, int mission) {
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission);
    if (!stage) return false;
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setPveChapterType(PveChapterType::Chapter);
    TollgateManager::getInstance()->setCurTollgateIndex(chapter, mission);
    stats->cleanup();
    const WuJiangInfo* hero = wuJiangManager().getPVEWuJiang();
    if (hero) stats->initPreHeroInfo(hero->level, hero->attribute);
    stats->setCurMissionIdx(chapter, mission);
    stats->initPreRoleLev(userInfo().level);
    stage->resetSceneIndex();
    BattleSceneDef* scene = stage->getCurScene();
    if (!scene) {
        eng::log::warn("pve", "stage {}-{} has no real-time scene", chapter, mission);
        return false;
    }
    // The stage was read with the hero of that moment; the battle fights with today's.
    if (hero)
        for (BattlePlayerDef& player : scene->players)
            if (player.team == TeamSelf) {
                player.hero = *hero;
                if (!hero->name.empty()) player.name = hero->name;
            }
    eng::Ptr<Battle> battle = Battle::createWithDef(*scene, BattleType::Pve, stage);
    if (!battle) return false;
    eng::Director::get().replaceScene(battle);
    return true;
}

} // namespace pvebattle
