/*
 * Turns the state of a running card battle into a stage record with a single scene of two opposing
 * fighters, and starts a real-time battle from it. A duel pairs two heroes of the card battle,
 * while a capture fight pairs one of the player's heroes with a hero made from the tables. Both
 * take card heroes through the same conversion, which carries their current blood, attack and
 * defence over. The finished record is handed to the entry step, which keeps it in static storage
 * for as long as the battle may read it.
 */
#include "cardbattle/duel/CardDuelDefs.h"

#include "battle/core/BattleSceneDef.h"
#include "battle/flow/Battle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cscommon/battle/Random.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "features/pve/PveDataInteract.h"
#include "ui/transition/TransitionLayer.h"

#include <algorithm>

using namespace cardbattle;

namespace {

constexpr const char* kTutorialCaptureHero = "zhangChunHua";
constexpr const char* kWeakCaptureHeroes[] = {"chunYuQiong", "guanHai"};
constexpr float kFallBelowZero = -1.0f; // a duel hero may fall to -1: dead in the card battle too
constexpr int kFirstShape = 1;

// Picks the attack that fighterOf hands over: types 1, 2 and 6 fight with atn, the others with
// apn.
bool isPhysical(int unitsType) {
    return unitsType == 1 || unitsType == 2 || unitsType == 6;
}

cscommon::FThreshold threshold(const CardStat& s) {
    return {s.value, s.max, s.min};
}

// The hero record a fighter starts from: the player's own hero, or a hero of the tables at its level.
WuJiangInfo heroRecordOf(const CardBattlePlayerDef& def) {
    // A hero of the player's team that is not found among the owned ones falls through to the
    // tables, just as an enemy does.
    if (def.team == kTeamSelf)
        if (const WuJiangInfo* own = wuJiangManager().getWuJiangById(std::string_view(def.hero.heroId))) {
            // The shape is corrected on a copy, so the player's stored hero stays as it is.
            WuJiangInfo copy = *own;
            // A record that names no shape fights in the hero's first one.
            if (copy.shape < kFirstShape) copy.shape = kFirstShape;
            return copy;
        }
    // A hero of the tables is named with the digit of its figure, as the field's stages name their
    // enemies: it fights in its first shape. (The card scenes' digit is the star, and no hero has a
    // figure for every star.)
    BattlePlayerDef made;
    made.initWithHeroInfo(def.hero.heroId + std::to_string(kFirstShape), def.hero.level, TeamCapturable,
                          false);
    return made.hero;
}

// Fills in what duels and capture fights have in common; the players are left for the caller to
// add.
void baseScene(BattleSceneDef& out, const CardBattleSceneDef& scene, int round) {
    out.winType = 0;
    out.round = round;
    out.sequence = 1;
    out.background.initWithBgName(scene.background);
    for (const CardSceneItem& item : scene.items)
        out.items.push_back({item.id, item.x, item.y, item.rotate});
    out.units = scene.units;
}

// Takes the scene by value so that callers can move it in; it becomes the record's one entry,
// which enter reads as scenes.front().
std::unique_ptr<TollgateInfo> stageWith(BattleSceneDef scene, int enemyLevel) {
    auto stage = TollgateInfo::create();
    stage->enemyLv = enemyLevel;
    stage->scenes.push_back(std::make_shared<BattleSceneDef>(std::move(scene)));
    return stage;
}

std::unique_ptr<TollgateInfo>& keptStage() {
    // The battle reads its stage record while it runs; the record lives until the next duel replaces it.
    static std::unique_ptr<TollgateInfo> stage;
    return stage;
}

} // namespace

// The limits are scaled before the clamp, so the value is held against the new ones: 100 of 120
// with a factor of 0.1 becomes 10 of 12.
void CardDuelDefs::scale(cscommon::FThreshold& t, float factor) {
    t.value *= factor;
    t.max *= factor;
    t.min *= factor;
    if (t.value > t.max)
        t.value = t.max;
    else if (t.value < t.min)
        t.value = t.min;
}

// A count of 0 gives 0.1, 3 gives 0.4 and 8 gives 0.9; from 9 on, and for a negative count, the
// factor is 1.
float CardDuelDefs::easyStartFactor(int count) {
    return count >= 0 && count <= kEasyDuels ? static_cast<float>(count + 1) / 10.0f : 1.0f;
}

// The definition supplies name, team and hero record, then the runtime hero's figures overwrite
// the record's, so damage taken in the card battle carries into the fight. The place on the field
// is left for the callers to set.
BattlePlayerDef CardDuelDefs::fighterOf(const CardBattlePlayerDef& def, const _CARD_BATTLE_HERO_INFO& hero,
                                        float xueMin) {
    BattlePlayerDef out;
    out.sequence = def.index;
    out.angle = 0;
    out.team = static_cast<BattleTeamBelong>(def.team);
    out.name = def.name;
    out.hero = heroRecordOf(def);
    // The player's fighter carries the user's id and others the negated index, so an enemy with
    // index 3 becomes -3.
    out.elementId = def.team == kTeamSelf ? userInfo().id : -def.index;
    auto& d = out.hero.attribute.data;
    d.xue = {hero.hp(), hero.maxHp(), xueMin};
    d.minjie = {0, 0, 0};
    d.gong = threshold(isPhysical(hero.unitsType) ? hero.stats.atn : hero.stats.apn);
    // Two card defences become one, and the higher counts: addef 40 and apdef 55 give a fang of 55
    // out of 55.
    const float defence = std::max(hero.stats.addef.value, hero.stats.apdef.value);
    d.fang = {defence, defence, 0};
    return out;
}

std::unique_ptr<TollgateInfo> CardDuelDefs::buildDuel(const CardBattleSceneDef& scene, int enemyLevel,
                                                      const _CARD_BATTLE_HERO_INFO& first,
                                                      const _CARD_BATTLE_HERO_INFO& second, Owner owner,
                                                      bool guildCopy) {
    BattleSceneDef def;
    baseScene(def, scene, scene.round);
    auto* stats = PveBattleStatistics::getInstance();
    for (const auto& card : scene.heroes) {
        const _CARD_BATTLE_HERO_INFO* hero = nullptr;
        // A hero belongs to a definition only when both position and team agree. Definitions that
        // match neither hero are skipped, and the players follow the order of scene.heroes,
        // whichever hero was passed first.
        for (const _CARD_BATTLE_HERO_INFO* h : {&first, &second})
            if (h->position == card->position && h->teamId == card->team) hero = h;
        if (!hero) continue;
        const float xueMin = owner == Owner::Challenge ? kFallBelowZero : card->hero.stats.xue.min;
        BattlePlayerDef fighter = fighterOf(*card, *hero, xueMin);
        // Blood is noted in whole numbers with the fraction cut off, so 350.7 is kept as 350. The
        // easy start below weakens attack and defence but leaves blood alone.
        const std::pair<int, int> blood{static_cast<int>(hero->hp()), static_cast<int>(hero->maxHp())};
        if (card->team == kTeamSelf) {
            fighter.x = scene.playerPosition.x;
            fighter.y = scene.playerPosition.y;
            stats->setSelfBloodInfo({hero->uid, blood});
        } else {
            fighter.x = scene.enemyPosition.x;
            fighter.y = scene.enemyPosition.y;
            // This is a reference into the user's data, so the increment below lasts beyond this
            // duel. The factor has to be taken first: a count of 3 fights at 0.4, and then 4 is
            // stored before the count is sent.
            int& count = userInfo().cardPkTime;
            if (count <= kEasyDuels && !guildCopy) {
                auto& d = fighter.hero.attribute.data;
                const float factor = easyStartFactor(count);
                scale(d.fang, factor);
                scale(d.gong, factor);
                scale(d.minjie, factor);
                ++count;
                PveDataInteract::getInstance()->sendCardPkTimes();
            }
            stats->setEnemyBloodInfo({hero->uid, blood});
        }
        def.players.push_back(std::move(fighter));
    }
    if (def.players.empty()) return nullptr;
    return stageWith(std::move(def), enemyLevel);
}

std::unique_ptr<TollgateInfo> CardDuelDefs::buildCapture(const CardBattleSceneDef& scene, int enemyLevel,
                                                         const _CARD_BATTLE_HERO_INFO& self,
                                                         const std::string& captureHeroId, int captureLevel,
                                                         int captureStar) {
    BattleSceneDef def;
    baseScene(def, scene, -1);
    for (const auto& card : scene.heroes) {
        // Here the hero is found by id within the player's team, not by position, and the search
        // ends at the first match. Without a match no fight is built.
        if (card->team != kTeamSelf || card->hero.heroId != self.heroId) continue;
        def.players.push_back(
            setBattlePlayerDefInfo_self(*card, self, scene.playerPosition.x, scene.playerPosition.y));
        break;
    }
    if (def.players.empty() || captureHeroId.empty()) return nullptr;
    def.players.push_back(setBattlePlayerDefInfo_enemy(scene.enemyPosition.x, scene.enemyPosition.y,
                                                       captureHeroId, captureLevel, captureStar));
    return stageWith(std::move(def), enemyLevel);
}

BattlePlayerDef CardDuelDefs::setBattlePlayerDefInfo_self(const CardBattlePlayerDef& def,
                                                          const _CARD_BATTLE_HERO_INFO& hero, float x,
                                                          float y) {
    BattlePlayerDef fighter = fighterOf(def, hero, def.hero.stats.xue.min);
    fighter.x = x;
    fighter.y = y;
    return fighter;
}

BattlePlayerDef CardDuelDefs::setBattlePlayerDefInfo_enemy(float x, float y, const std::string& captureHeroId,
                                                           int captureLevel, int captureStar) {
    BattlePlayerDef enemy;
    enemy.team = TeamCapturable;
    initCapHeroInfo(enemy, captureHeroId, captureLevel, captureStar);
    // Set after the record has been filled from the tables, so these values stand whatever that
    // call wrote.
    enemy.sequence = 1;
    enemy.elementId = -1;
    enemy.angle = 0;
    enemy.x = x;
    enemy.y = y;
    return enemy;
}

// Star and level are raised to at least 1 before the lookup, and the star becomes the last digit
// of the name: guanHai with star 0 is looked up as guanHai1.
void CardDuelDefs::initCapHeroInfo(BattlePlayerDef& out, const std::string& captureHeroId, int captureLevel,
                                   int captureStar) {
    // The capture hero fights as a computer-led hero of the tables at its level and star.
    out.initWithHeroInfo(captureHeroId + std::to_string(std::max(1, captureStar)), std::max(1, captureLevel),
                         TeamCapturable, false);
    auto& d = out.hero.attribute.data;
    d.minjie = {0, 0, 0};
    d.xue.min = kFallBelowZero;
    if (std::find(std::begin(kWeakCaptureHeroes), std::end(kWeakCaptureHeroes), captureHeroId) !=
        std::end(kWeakCaptureHeroes)) {
        // Value and max shrink together, so the hero keeps its proportion of blood: 500 of 500
        // becomes 100 of 100. The minimum is not scaled, which leaves the floor of -1 intact.
        d.xue.value *= kCaptureWeak;
        d.xue.max *= kCaptureWeak;
        d.gong.value *= kCaptureWeak;
        d.gong.max *= kCaptureWeak;
        d.fang.value *= kCaptureWeak;
        d.fang.max *= kCaptureWeak;
    }
}

_CARD_BATTLE_HERO_INFO* CardDuelDefs::getSelfHeroInfo_Cap(bool tutorialCaptureStage) {
    auto* manager = Card_BattleUserManager::getInstance();
    auto* team = manager->selfTeam();
    if (!team) return nullptr;
    std::vector<_CARD_BATTLE_HERO_INFO*> living;
    for (const auto& [position, hero] : team->heroes)
        if (hero && !hero->dead) living.push_back(hero);
    // Ordering by uid makes the hero behind a given draw depend on the uids, not on the positions
    // in the team.
    std::sort(living.begin(), living.end(), [](auto* a, auto* b) { return a->uid < b->uid; });
    if (living.empty()) return nullptr;
    if (tutorialCaptureStage)
        for (auto* hero : living)
            if (hero->heroId == kTutorialCaptureHero) return hero;
    // The draw counts from 1 and the vector from 0: with three living heroes, a draw of 3 takes
    // index 2. The check for an empty list above has to come first, since there would be nothing
    // to index.
    return living[static_cast<size_t>(cscommon::RANDOM(1, static_cast<int>(living.size())) - 1)];
}

bool CardDuelDefs::enter(std::unique_ptr<TollgateInfo> stage, float transitionSeconds) {
    if (!stage || stage->scenes.empty()) return false;
    // The stage record of the last duel may still be read by a battle that is ending.
    std::unique_ptr<TollgateInfo> previous = std::move(keptStage());
    // The battle is built from the kept record because it receives a reference and a raw pointer
    // into it, which must outlive this call. The old record is released when this function
    // returns, after the new scene has been pushed.
    keptStage() = std::move(stage);
    eng::Ptr<Battle> battle =
        Battle::createWithDef(*keptStage()->scenes.front(), BattleType::Pve, keptStage().get());
    if (!battle) {
        eng::log::warn("cardbattle", "the duel's battle could not be built; the card battle goes on");
        return false;
    }
    eng::Ptr<TransitionSelf> transition = TransitionSelf::create(transitionSeconds, battle);
    if (!transition) return false;
    eng::Director::get().pushScene(transition);
    return true;
}
