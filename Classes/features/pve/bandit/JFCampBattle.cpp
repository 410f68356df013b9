/*
 * Prepares a bandit camp's battle from its stage file and puts it on screen, and later leads back
 * to the camps window. startCamp finds or loads the stage through JFModelBaseConfig, which keeps
 * it for later fights, then resets the battle statistics and refills the scene definitions before
 * Battle is built from the first of them. Own fighters become copies of the chosen hero, and
 * capturable ones go through rebuildEnemy, which fixes level and base record and hands the result
 * to scaleEnemy. PveBattleStatistics is the shared state: the chapter type and index written at
 * the start are what isCampFight reads afterwards.
 */
#include "features/pve/bandit/JFCampBattle.h"

#include <algorithm>

#include "battle/core/BattleDefs.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/pve/PveStageStart.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/formula/FormulaManager.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/ClientContent.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/home/HomeLayer.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/bandit/JFChapterWnd.h"

namespace jfbattle {
namespace {

constexpr int kNoStar = -1;
constexpr int kFirstFigure = 1;
constexpr int kCardChapterBase = 200;
// Kinds of hero that strike with the physical attack; the others with the magic one.
constexpr int kPhysicalKinds[] = {1, 2, 6};

// Multiplies the value and lets the maximum follow it, so the enemy starts full and the former
// maximum is dropped. With value 200 and share 0.25 both become 250; a share of 0 still sets the
// maximum to the value.
void raiseByShare(cscommon::FThreshold& t, float share, float min) {
    t.value *= 1 + share;
    t.max = t.value;
    t.min = min;
}

} // namespace

// Only the chief of the black-tiger line is lifted: for a player at level 30, sequence 3 there
// gives 35, while the same sequence on the other line gives 30.
int enemyLevel(int line, int sequence, int playerLevel) {
    if (line == JiaoFeiHeiHu && sequence == kChiefSequence) return playerLevel + kChiefLevelsAbove;
    return playerLevel;
}

// Changes the record in place, and a second call on the same record would add the bonus and
// multiply the shares again. It therefore expects a freshly summed one, as rebuildEnemy gives it.
void scaleEnemy(cscommon::WuJiangAttribute& attribute, int unitsType, const EnemyScale& scale) {
    cscommon::HeroDataAttribute& d = attribute.data;
    cscommon::FThreshold& bonus = d.attackDamageBonus;
    // The bonus is added, not multiplied, and held in its own range: 0.1 plus 0.3 in a range of 0
    // to 0.35 gives 0.35. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow.
    bonus.value = std::clamp(bonus.value + scale.hurt, bonus.min, std::max(bonus.min, bonus.max));
    // A kind outside the list, including the 0 passed for a hero without a table row, takes the
    // magic attack.
    const bool physical = std::find(std::begin(kPhysicalKinds), std::end(kPhysicalKinds), unitsType) !=
                          std::end(kPhysicalKinds);
    d.gong = physical ? d.atn : d.apn;
    // Value and maximum both take the better defence: 80 and 120 give 120 for each.
    d.fang.value = d.fang.max = std::max(d.addef.value, d.apdef.value);
    d.fang.min = 0;
    raiseByShare(d.minjie, scale.crit, 0);
    raiseByShare(d.xue, scale.blood, -1);
}

// Starts from a new base record instead of the attributes already in the definition. The stage
// stays cached between fights, so building on the old numbers would strengthen the bandits again
// with each attempt.
void rebuildEnemy(BattlePlayerDef& enemy, int line, int playerLevel, const JFMissionBaseInfo& mission) {
    WuJiangInfo& hero = enemy.hero;
    hero.level = enemyLevel(line, enemy.sequence, playerLevel);
    // A scene enemy without a star is reckoned at one star; its record keeps the mark, which tells the
    // battle that the id already names the figure.
    const int star = hero.star == kNoStar ? 1 : hero.star;
    const std::string stem = battledef::heroStem(hero.id);
    const auto* ai = cscommon::cAiHeroCfg::getInstance();
    // The base record depends on level, star and stem; the AI configuration and physics are added
    // before scaling, so the camp's shares raise the sum and not just the base. Without the AI
    // table the base record stands alone.
    cscommon::WuJiangAttribute attribute = battledef::aiBaseRecord(hero.level, star, stem);
    if (ai) attribute = attribute + ai->configAttribute + ai->physicAttribute;
    const auto* base = cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(stem);
    scaleEnemy(attribute, base ? base->herounitstype : 0,
               {.hurt = mission.hurt, .crit = mission.crit, .blood = mission.blood});
    hero.attribute = attribute;
}

// Runs once the begin has been accepted. Each failure returns false before replaceScene, so the
// caller's window stays, though the current stage and the statistics may already have been changed
// by then.
bool startCamp(int uid, int line, int difficulty, int mission) {
    JFModelBaseConfig* config = JFModelBaseConfig::getInstance();
    if (!config) return false;
    const std::string file = config->getMissionFileName(line, difficulty, mission);
    if (file.empty() || !clientContent().exists(file)) {
        eng::log::warn("pve", "bandit camp {}-{}: no stage file for difficulty {}", line, mission,
                       difficulty);
        return false;
    }
    TollgateInfo* stage = config->getTollgateInfo(line, difficulty, mission);
    if (!stage) {
        std::shared_ptr<TollgateInfo> read = TollgateInfo::createWithXml(file, false);
        if (!read || read->scenes.empty()) {
            eng::log::warn("pve", "bandit camp {}-{}: {} holds no battle", line, mission, file);
            return false;
        }
        // The configuration takes a share of the stage, and the raw pointer is then fetched from
        // it: the local pointer ends with this block, so only the configuration's share keeps the
        // stage alive from here on.
        config->addTollgateInfo(line, difficulty, mission, read);
        stage = config->getTollgateInfo(line, difficulty, mission);
        if (!stage) return false;
    }
    // A cached stage may still stand at a later scene from an earlier fight.
    stage->resetSceneIndex();
    config->setCurTollgateInfo(line, difficulty, mission);

    const JFMissionBaseInfo* camp = config->getMissionBaseInfo(line, mission);
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    // Checked before the statistics are cleared, so a missing camp or hero leaves them as they
    // were.
    if (!camp || !hero) return false;
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // The clearing has to come before the setters below, or it could wipe what they record for
    // this fight.
    stats->cleanup();
    stats->setPveChapterType(PveChapterType::BanditSuppression);
    // Chapter 0 lies below kCardChapterBase, which is how isCampFight tells a camp from a card
    // lair.
    stats->setCurMissionIdx(0, mission);
    stats->initPreRoleLev(userInfo().level);
    if (!wuJiangManager().setJiaoFeiWuJiang(uid)) return false;
    stats->initPreHeroInfo(hero->level, hero->attribute);

    const int playerLevel = userInfo().level;
    // The scenes are all refilled now, not only the first, so later ones are ready when the battle
    // reaches them. Fighters of other teams keep what the stage file gave them.
    for (const auto& scene : stage->scenes)
        for (BattlePlayerDef& player : scene->players) {
            if (player.team == TeamSelf) {
                // A copy, so the figure and formula changes below do not touch the hero the player
                // owns.
                player.hero = *hero;
                // A hero who never chose a figure fights in his first.
                player.hero.shape = std::max(player.hero.shape, kFirstFigure);
                pvebattle::fillFromFormulas(player.hero);
                if (!hero->name.empty()) player.name = hero->name;
            } else if (player.team == TeamCapturable) {
                rebuildEnemy(player, line, playerLevel, *camp);
            }
        }
    BattleSceneDef* first = stage->getCurScene();
    eng::Ptr<Battle> battle = first ? Battle::createWithDef(*first, BattleType::Pve, stage) : nullptr;
    if (!battle) return false;
    eng::Director::get().replaceScene(battle);
    return true;
}

// Both tests are needed, as the card lairs share the chapter type and differ only in the chapter
// index.
bool isCampFight() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    return stats->getPveChapterType() == PveChapterType::BanditSuppression &&
           stats->getCurMissionIdx().first < kCardChapterBase;
}

void backToCamps() {
    eng::Scene* home = HomeLayer::showHomeScene();
    if (!home) return;
    // The home scene runs from the next frame on; the camps open on it then.
    home->scheduleOnce(
        [](float) {
            if (eng::Ptr<JFChapterWnd> camps = JFChapterWnd::create()) camps->open();
        },
        0, "openCamps");
}

} // namespace jfbattle
