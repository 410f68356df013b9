#include "FieldBattle.h"

#include "battle/control/UserController.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "cscommon/battle/Random.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "desktop/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace bench {
namespace {

constexpr int kChapter = 14, kMission = 1; // the real-time campaign's first stage
constexpr int kFewUnits = 8, kManyUnits = 48;
constexpr double kGrowthBudget = 7, kCallsBudget = 40;
constexpr int kWarmUpFrames = 40;
constexpr const char* kUnitHeroes[] = {"guanYu1", "zhangFei1", "caoCao1", "liuBei1", "zhaoYun1"};
// The added heroes stand on a grid over the field, a hero's width apart, so that they start apart.
constexpr int kColumns = 8;
constexpr float kLeft = 120, kBottom = 260, kStepX = 120, kStepY = 170;

struct BattleCost {
    std::vector<double> update; // ms of the main thread's processor time, a frame
    int drawCalls = 0;
    bool fought = false;
};

BattleCost fight(desktop::Runtime& runtime, int extra, int frames) {
    BattleCost cost;
    cscommon::seedRandom(2000u);
    MyUserDefault::getInstance()->setBoolForkey(UserController::kAutoFightKey, true);
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(kChapter, kMission);
    if (!stage) return cost;
    stage->resetSceneIndex();
    BattleSceneDef* scene = stage->getCurScene();
    if (!scene) return cost;
    // A copy, so that the stage's own definition stays as it is; the battle reads it while it lasts (the
    // previous battle has gone before the next copy is taken).
    static BattleSceneDef def;
    def = *scene;
    def.startDialogue.clear();
    def.endDialogue.clear();
    for (BattlePlayerDef& player : def.players) {
        if (player.team != TeamSelf) continue;
        BattlePlayerDef hero;
        hero.initWithHeroInfo("zhaoYun1", 12, TeamCapturable, false);
        player.hero = hero.hero;
        player.name = "Zhao Yun";
    }
    for (int i = 0; i < extra; ++i) {
        BattlePlayerDef unit;
        unit.initWithHeroInfo(kUnitHeroes[size_t(i) % std::size(kUnitHeroes)], 10, TeamCapturable, false);
        unit.x = kLeft + kStepX * float(i % kColumns);
        unit.y = kBottom + kStepY * float(i / kColumns);
        unit.name = "Unit " + std::to_string(i + 1);
        def.players.push_back(unit);
    }
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
    PveBattleStatistics::getInstance()->setCurMissionIdx(kChapter, kMission);
    eng::Ptr<Battle> battle = Battle::createWithDef(def, BattleType::Pve, stage);
    if (!battle) return cost;
    eng::Director::get().replaceScene(battle);
    battle.reset();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        runtime.step(1);
        runtime.drawFrame();
    }
    // KV_BENCH_SHOTS names a folder for a picture of each battle halfway through.
    const char* shots = std::getenv("KV_BENCH_SHOTS");
    for (int i = 0; i < frames; ++i) {
        const int64_t start = threadCpuMicros();
        runtime.step(1);
        cost.update.push_back(double(threadCpuMicros() - start) / 1000);
        cost.drawCalls = std::max(cost.drawCalls, runtime.drawFrame().drawCalls);
        if (shots && *shots && i == frames / 2)
            runtime.screenshot(std::string(shots) + "/field-" + std::to_string(extra) + ".png");
    }
    cost.fought = Battle::getInstance() != nullptr;
    eng::Director::get().replaceScene(eng::Scene::create());
    runtime.step(3);
    return cost;
}

} // namespace

std::vector<Figure> fieldBattleGrowth(desktop::Runtime& runtime, int frames) {
    const std::string growthName = "field battle update, 48 more units against 8 more";
    const std::string callsName = "draw calls, field battle with 48 more units";
    const BattleCost few = fight(runtime, kFewUnits, frames);
    const BattleCost many = fight(runtime, kManyUnits, frames);
    if (!few.fought || !many.fought) {
        Figure growth{growthName, 0, kGrowthBudget, "x"}, calls{callsName, 0, kCallsBudget, "calls"};
        growth.measured = calls.measured = false;
        growth.note = calls.note = "the battle could not be built";
        return {growth, calls};
    }
    // The mean: a turn's launch and its collisions come in bursts, and they are what grows.
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v)
            sum += x;
        return v.empty() ? 0 : sum / double(v.size());
    };
    const double fewMs = mean(few.update), manyMs = mean(many.update);
    char note[160];
    std::snprintf(note, sizeof note, "mean %.2f ms against %.2f ms, p99 %.2f ms against %.2f ms", manyMs,
                  fewMs, percentile(many.update, 0.99), percentile(few.update, 0.99));
    Figure growth{growthName, manyMs / std::max(fewMs, 1e-3), kGrowthBudget, "x", false, note};
    Figure calls{callsName,    double(many.drawCalls),
                 kCallsBudget, "calls",
                 false,        std::to_string(few.drawCalls) + " with 8 more units"};
    return {growth, calls};
}

} // namespace bench
