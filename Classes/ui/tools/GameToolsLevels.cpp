// Level curves and the arena ladder, over tables given by the caller.
#include "ui/GameTools.h"

namespace {

// Stands in for a stage the table doesn't list. With a start of 99999, lower scores show no
// progress, and the span to the next stage comes out as 900000.
constexpr std::pair<int, int> kUnknownRange = {99999, 999999};

std::pair<int, int> rangeOf(const JJCStageTable& table, const JJCStage& stage) {
    const auto it = table.scoreRanges.find(stage);
    return it == table.scoreRanges.end() ? kUnknownRange : it->second;
}

} // namespace

// The early break relies on the table giving its starts in rising order. A start belongs to its
// own level: with starts 0, 100 and 300 for levels 1 to 3, exp 100 gives level 2 and 99 gives
// level 1. An empty table gives 1.
int GameTools::calculateHeroTargetLevel(const LevelTable& table, int exp) {
    int result = 1;
    for (const auto& [level, start] : table) {
        if (exp < start) break;
        result = level;
    }
    return result;
}

// Unlike the hero curve, a start still belongs to the level below it. With starts 0, 100 and 300,
// exp 100 gives level 1 and 101 gives level 2. Exp 0 matches no interval and keeps the initial 1;
// exp past the last start keeps the last level.
int GameTools::calculateRoleTargetLevel(const LevelTable& table, int exp) {
    int prev = 0;
    int result = 1;
    for (const auto& [level, start] : table) {
        if (prev < exp && exp <= start) return level - 1;
        if (exp > start) result = level;
        prev = start;
    }
    return result;
}

int GameTools::calculateCurExpOfLevel(const LevelTable& table, int level, int exp) {
    const auto it = table.find(level);
    if (it == table.end()) return 0;
    return exp > it->second ? exp - it->second : 0;
}

// No clamp here: exp below the level's start gives a negative number, where the hero variant gives
// 0.
int GameTools::calculateRoleCurExpOfLevel(const LevelTable& table, int level, int exp) {
    const auto it = table.find(level);
    return it == table.end() ? 0 : exp - it->second;
}

int GameTools::calculateExpNeedOfNextLevel(const LevelTable& table, int level) {
    const auto cur = table.find(level);
    const auto next = table.find(level + 1);
    if (cur == table.end() || next == table.end()) return kNoNextLevel;
    return next->second - cur->second;
}

float GameTools::calculateExpPercentOfLevel(const LevelTable& table, int level, int exp) {
    const auto cur = table.find(level);
    if (cur == table.end()) return 0.0f;
    const auto next = table.find(level + 1);
    // The last level shows as full; equal starts take the same way out, which avoids a division by
    // zero.
    if (next == table.end() || next->second == cur->second) return 1.0f;
    return static_cast<float>(exp - cur->second) / static_cast<float>(next->second - cur->second);
}

float GameTools::calculateRoleExpPercentOfLevel(const LevelTable& table, int level, int exp) {
    const auto cur = table.find(level);
    const auto next = table.find(level + 1);
    // A level that isn't in the table counts as full here, while the hero variant shows it as
    // empty.
    if (cur == table.end() || next == table.end() || next->second == cur->second) return 1.0f;
    return static_cast<float>(exp - cur->second) / static_cast<float>(next->second - cur->second);
}

// Both ends of a range are inclusive and the first match wins. A score outside all ranges, or an
// empty table, gives {1, 1}.
JJCStage GameTools::calculateJJCStage(const JJCStageTable& table, int score) {
    for (const auto& [stage, range] : table.scoreRanges)
        if (range.first <= score && score <= range.second) return stage;
    return {1, 1};
}

int GameTools::calculateJJCScoreOfStage(const JJCStageTable& table, const JJCStage& stage, int score) {
    const int min = rangeOf(table, stage).first;
    return score >= min ? score - min : 0;
}

int GameTools::calculateJJCScoreNeedOfNextStage(const JJCStageTable& table, const JJCStage& stage) {
    const auto range = rangeOf(table, stage);
    return range.second - range.first;
}

// Inside a stage the level steps up; past its last level the next stage begins at level 1.
JJCStage GameTools::calculateJJCNextStage(const JJCStageTable& table, const JJCStage& stage) {
    // Without this, an empty ladder would have 0 levels for the stage and the call would step on
    // to a new stage.
    if (table.scoreRanges.empty()) return stage;
    const auto count = table.levelsOfStage.find(stage.first);
    const int levels = count == table.levelsOfStage.end() ? 0 : count->second;
    if (stage.second < levels) return {stage.first, stage.second + 1};
    return {stage.first + 1, 1};
}
