#pragma once

// A card battle without a screen for the tests: rule files from memory, heroes made in code, and a stage
// that plays every show at once, so a whole battle runs inside one test.
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardShowPacer.h"
#include "cardbattle/control/CardTimeBarModel.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cardtest {

// Rule files held in memory, served by name.
class MemoryContent {
public:
    MemoryContent();
    ~MemoryContent();
    void put(const std::string& name, const std::string& text) { _files[name] = text; }

private:
    std::map<std::string, std::string> _files;
};

struct HeroSpec {
    int team = 1001;
    int position = 1;
    std::string heroId = "hero";
    float attack = 300;
    float defence = 100;
    float blood = 1000;
    float speed = 100;
    float crit = 0;
    float parry = 0;
    float dodge = 0;
    int units = 1;
    int attackType = 1;
    int star = 1;
};

// Plays every show at once: attacks land and end, skill shows apply and reach each target, round begin and
// end effects pass, revivals come back.
class InstantStage : public CardShowStage {
public:
    CardShowPacer* pacer = nullptr;
    void playNormalAttack(const CardAttackInfo& record) override;
    bool playSkillShow(const CardSkillDamageInfo& info) override;
};

// One battle: its teams, round controller, time bar and shows.
class World {
public:
    World();
    ~World();

    void add(const HeroSpec& wanted);
    void addDef(std::unique_ptr<CardBattlePlayerDef> def) { scene.heroes.push_back(std::move(def)); }
    bool build(bool autoFight = true);
    _CARD_BATTLE_HERO_INFO* hero(int team, int position) const;
    // Runs ticks and frames until the battle ends or the tick budget runs out; answers the end kind or 0.
    int run(int maxTicks = 200000);

    CardBattleSceneDef scene;
    InstantStage stage;
    std::unique_ptr<CardShowPacer> pacer;
    std::unique_ptr<CardTimeBarModel> timeBar;
    int endKind = 0;
    int rounds = 0;

private:
    void relay();
};

std::unique_ptr<CardBattlePlayerDef> makeDef(const HeroSpec& wanted);
// Ends every per-battle singleton, so each test starts from nothing.
void resetBattle();

} // namespace cardtest
