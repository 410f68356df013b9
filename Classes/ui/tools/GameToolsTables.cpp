// The level curves and the arena ladder over the game's own configuration tables.
#include "ui/GameTools.h"

#include "cscommon/hero/HeroTables.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/GoodsBaseData.h"

namespace {

// The training ground pays its experience per ten minutes of training.
constexpr int kTrainingGainSeconds = 600;

const LevelTable& heroLevels() {
    return cscommon::csHeroCfg::getInstance()->levelExp.all();
}
const LevelTable& roleLevels() {
    return cscommon::csRoleCfg::getInstance()->levelExp.levels;
}

// Built anew at each call, so it follows the current data. Without a data instance the table stays
// empty, and the ladder methods fall back: the stage is {1, 1} and the next stage is the one
// passed in.
JJCStageTable arenaTable() {
    JJCStageTable table;
    const GoodsBaseData* data = GoodsBaseData::peekInstance();
    if (!data) return table;
    table.scoreRanges = data->getJJCStageScoreInfo();
    // Ranges are keyed by stage and level, so one stage number comes up several times; try_emplace
    // keeps a single entry for it.
    for (const auto& [stage, range] : table.scoreRanges)
        table.levelsOfStage.try_emplace(stage.first, data->getJJCStageLevel(stage.first));
    return table;
}

} // namespace

// This and the following wrappers only choose the curve; the rules are in the overloads that take
// a table. Hero and role curves differ at the boundaries, so a level from one shouldn't be
// combined with progress from the other.
int GameTools::calculateHeroTargetLevel(int exp) {
    return calculateHeroTargetLevel(heroLevels(), exp);
}
int GameTools::calculateRoleTargetLevel(int exp) {
    return calculateRoleTargetLevel(roleLevels(), exp);
}
int GameTools::calculateCurExpOfLevel(int level, int exp) {
    return calculateCurExpOfLevel(heroLevels(), level, exp);
}
int GameTools::calculateRoleCurExpOfLevel(int level, int exp) {
    return calculateRoleCurExpOfLevel(roleLevels(), level, exp);
}
int GameTools::calculateExpNeedOfNextLevel(int level) {
    return calculateExpNeedOfNextLevel(heroLevels(), level);
}
// There is no separate role rule for the span: the shared overload runs on the role curve and
// gives kNoNextLevel at its end.
int GameTools::calculateRoleExpNeedOfNextLevel(int level) {
    return calculateExpNeedOfNextLevel(roleLevels(), level);
}
float GameTools::calculateExpPercentOfLevel(int level, int exp) {
    return calculateExpPercentOfLevel(heroLevels(), level, exp);
}
float GameTools::calculateRoleExpPercentOfLevel(int level, int exp) {
    return calculateRoleExpPercentOfLevel(roleLevels(), level, exp);
}

int GameTools::calculateExpGain(int duration, int key) {
    const GoodsBaseData* data = GoodsBaseData::peekInstance();
    const LianGongGainAndCostInfo* gain = data ? data->getLianGongGainAndCost(key) : nullptr;
    // The division comes first, so only full ten-minute blocks pay: 1500 seconds at 20 exp give 2
    // * 20 = 40, not 50. Missing data or an unknown key gives 0.
    return gain ? duration / kTrainingGainSeconds * gain->exp : 0;
}

// Each arena wrapper builds the whole table again; a caller with many scores can build one table
// and use the overload that takes it.
JJCStage GameTools::calculateJJCStage(int score) {
    return calculateJJCStage(arenaTable(), score);
}
int GameTools::calculateJJCScoreOfStage(const JJCStage& stage, int score) {
    return calculateJJCScoreOfStage(arenaTable(), stage, score);
}
int GameTools::calculateJJCScoreNeedOfNextStage(const JJCStage& stage) {
    return calculateJJCScoreNeedOfNextStage(arenaTable(), stage);
}
JJCStage GameTools::calculateJJCNextStage(const JJCStage& stage) {
    return calculateJJCNextStage(arenaTable(), stage);
}
