#include "battle/pve/PveStageStart.h"

#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/formula/FormulaManager.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <iterator>

namespace pvebattle {
namespace {
constexpr int kFirstFigure = 1;
constexpr int kPhysicalAttack[] = {1, 2, 6}; // attack types that strike with the physical attack

} // namespace

// A hero record that came without its battle numbers (no blood at all) fights with the numbers the
// formulas give for its level and stars, as a scene's enemies do; a record with numbers keeps them.
void fillFromFormulas(WuJiangInfo& hero) {
    if (hero.attribute.data.xue.max > 0) return;
    auto* formulas = cscommon::FormulaManager::getInstance();
    if (!formulas) return;
    const WuJiangInfo::HeroFormula formula = [formulas](int a, int b, const std::string& id, int idx,
                                                        int attrib, bool ai) {
        return formulas->calculateHeroAttrib(a, b, id, static_cast<cscommon::HeroAttribIdx>(idx),
                                             static_cast<cscommon::HeroAttribIdx>(attrib), ai);
    };
    // The record already holds the tables' own parts; the server's part was empty.
    hero.attribute = hero.attribute + WuJiangInfo::calculateBaseAttribute(hero.level, std::max(1, hero.star),
                                                                          hero.id, 0, false, formula);
    auto& d = hero.attribute.data;
    const auto* base = cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(hero.id);
    const bool physical = base && std::find(std::begin(kPhysicalAttack), std::end(kPhysicalAttack),
                                            base->attacktype) != std::end(kPhysicalAttack);
    d.gong.value = d.gong.max = physical ? d.atn.value : d.apn.value;
    d.fang.value = d.fang.max = std::max(d.apdef.value, d.addef.value);
    d.xue.min = -1;
}

WuJiangInfo readyForBattle(const WuJiangInfo& hero) {
    WuJiangInfo ready = hero;
    if (ready.shape < kFirstFigure) ready.shape = kFirstFigure;
    fillFromFormulas(ready);
    return ready;
}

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
                player.hero = readyForBattle(*hero);
                if (!hero->name.empty()) player.name = hero->name;
            }
    eng::Ptr<Battle> battle = Battle::createWithDef(*scene, BattleType::Pve, stage);
    if (!battle) return false;
    eng::Director::get().replaceScene(battle);
    return true;
}

} // namespace pvebattle
