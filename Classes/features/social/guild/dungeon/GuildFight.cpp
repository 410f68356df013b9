/*
 * Builds a guild fight from a stage's scene and the server's boss records, and handles what the
 * server sends while it runs. startBattle copies the scene, lets applyBosses write the shared
 * blood and attacks into it, adds the player's heroes and creates the card battle from the result.
 * The battle's outcome callback goes to sendEnd, which opens the result layer once the server has
 * answered. The hooks set by install bring boss blood to whichever battle is on screen.
 * GuildCopyManager holds the grade, flags and boss numbers these paths share.
 */
#include "features/social/guild/dungeon/GuildFight.h"

#include <algorithm>

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleDefs.h"
#include "battle/flow/Battle.h"
#include "battle/hud/HudParts.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleContent.h"
#include "core/DataChangeNotification.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "data/capture/PveCaptureManager.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/dungeon/GuildBalanceLayer.h"
#include "features/social/guild/dungeon/GuildDamageUIInBattle.h"
#include "ui/WaitingFor.h"

namespace guildfight {
namespace {
constexpr float kStartTokens = 2.0f;
constexpr int kDuelBloodKind = 512; // a change of blood that no blow made

void openBalance() {
    if (eng::Ptr<GuildBalanceLayer> balance = GuildBalanceLayer::create()) balance->open();
}

// Every end of a guild fight goes to the server; an unanswered end is sent again, a refused one still
// shows the result so that the player can leave.
void sendEnd() {
    GuildInteract::getInstance()->sendEndBattle();
    WaitingFor::show({.owner = CardBattle::getInstance(),
                      .success = DataChange::GuildCopyBattleEnded,
                      .onSuccess = openBalance,
                      .onFailure = openBalance,
                      .onTimeout = sendEnd});
}
} // namespace

void applyBosses(CardBattleSceneDef& scene, const std::vector<GuildBossInfo>& bosses, int& mainBoss) {
    auto& heroes = scene.heroes;
    // Every hero of the player's side has to go before startBattle calls replaceSelfHeroes, so
    // that its check for an empty team counts only what that call put in.
    heroes.erase(std::remove_if(heroes.begin(), heroes.end(),
                                [](const auto& hero) { return hero->team == cardbattle::kTeamSelf; }),
                 heroes.end());
    // Erasing returns the next element, so each branch moves the iterator itself.
    for (auto it = heroes.begin(); it != heroes.end();) {
        CardBattlePlayerDef& def = **it;
        // Taken before the record is looked up, so the main boss is known even when the server
        // sent no record for him. Without a key enemy the caller's value stays.
        if (def.isKey) mainBoss = def.position;
        const auto boss = std::find_if(bosses.begin(), bosses.end(),
                                       [&](const GuildBossInfo& b) { return b.sequence == def.position; });
        // An enemy the server has no record of keeps the figures of the scene.
        if (boss == bosses.end()) {
            ++it;
            continue;
        }
        // A felled ordinary boss is dropped, while the main boss stays in the scene even with no
        // blood left.
        if (!def.isKey && (boss->isdie || boss->curBlood <= 0)) {
            it = heroes.erase(it);
            continue;
        }
        auto& stats = def.hero.stats;
        // Blood keeps its current and maximum apart, so a boss at 300 of 1000 enters the fight
        // already hurt. The attacks start at their maximum.
        stats.xue.value = static_cast<float>(boss->curBlood);
        stats.xue.max = static_cast<float>(boss->maxBlood);
        stats.atn.value = stats.atn.max = static_cast<float>(boss->atn);
        stats.apn.value = stats.apn.max = static_cast<float>(boss->apn);
        ++it;
    }
}

bool startBattle(int grade) {
    CardBattleContent::ensureLoaded();
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    GuildCopyManager* copy = GuildCopyManager::getInstance();
    TollgateInfo* stage = copy->getTollgateInfoByGrade(grade);
    if (!stage) {
        eng::log::error("guild", "the dungeon has no stage of grade {}", grade);
        return false;
    }
    stage->resetCardSceneIndex();
    // Grades are multiples of kFirstGrade and missions count from 1, so 2 * kFirstGrade is mission
    // 2.
    const int mission = grade / GuildCopyManager::kFirstGrade;
    CardBattleSceneDef* current = stage->getCurCardScene();
    if (!current) return false;
    // The fight takes a copy: the stage keeps the scene as its file has it.
    CardBattleSceneDef scene(*current);
    int mainBoss = -1;
    applyBosses(scene, copy->getBossInfoByLv_all(grade), mainBoss);
    scene.startTokens = kStartTokens;
    // Has to follow applyBosses, which would otherwise remove these heroes again.
    scene.replaceSelfHeroes();
    if (scene.heroesOfTeam(cardbattle::kTeamSelf).empty()) {
        eng::log::warn("guild", "no hero of the card formation can fight");
        return false;
    }
    // The statistics, the current stage and the manager's fight fields are written only from here
    // on, after the checks for stage, scene and formation have passed.
    stats->cleanup();
    stats->setPveChapterType(PveChapterType::GuildCopy);
    TollgateManager::getInstance()->setCurTollgateIndex(GuildCopyManager::kChapter, mission);
    stats->setCurMissionIdx(GuildCopyManager::kChapter, mission);
    PveCaptureManager::getInstance()->setIsBattleWin(false);
    PveCaptureManager::getInstance()->clearTriggerCapTip();
    copy->curGrade = grade;
    copy->mainBossId = mainBoss;
    copy->isGuildFight = true;
    copy->isInDuel = false;
    copy->clearDamageInfoInBattle();
    eng::Ptr<CardBattle> battle =
        CardBattle::createWithDef(scene, stage, [](const CardBattleOutcome&) { sendEnd(); });
    if (!battle) {
        // No battle came of it, so the flag must not go on marking a guild fight. After a real
        // fight GuildBalanceLayer::init clears it.
        copy->isGuildFight = false;
        return false;
    }
    // Leaving the battle ends the fight as its time running out would.
    battle->setOnLeave(
        [] { DataChangeNotification::getInstance()->notification(DataChange::GuildCopyTimeOver); });
    eng::Director::get().replaceScene(battle);
    return true;
}

namespace {
// The duel against a boss takes the boss's blood from the server as the card battle does: only lower.
// Nothing happens while no controller runs the duel, or while the server has named no blood for the boss
// in the duel.
void applyToDuel(const std::map<int, int>& blood) {
    UserControlerManager* users = battleUsers();
    if (!users || !users->getCur() || users->getCur()->isLifecycleEnd()) return;
    const auto pending = blood.find(GuildCopyManager::getInstance()->duelBossSequence);
    if (pending == blood.end()) return;
    cscommon::RoundMgr* round = users->getRoundMgr();
    if (!round) return;
    const auto team = round->heroes().find(TeamCapturable);
    if (team == round->heroes().end()) return;
    for (const auto& agent : team->second) {
        // With 500 blood here and 420 from the server, the boss drops to 420 and a change of -80
        // is reported. A server figure of 600 is passed over, so a late report cannot give back
        // blood already taken.
        if (agent->blood <= pending->second) continue;
        const int before = agent->blood;
        agent->blood = pending->second;
        round->onHeroHpChanged(agent->uid, agent->blood - before, 0, false, kDuelBloodKind);
    }
}

bool inRealTimeDuel(bool inDuel) {
    Battle* duel = Battle::getInstance();
    // The flag alone is not enough: the duel must also exist and be the running scene. Otherwise
    // the blood goes to the card battle.
    return inDuel && duel && eng::Director::get().getRunningScene() == duel;
}
} // namespace

void install() {
    GuildCopyManager::applyBlood = [](const std::map<int, int>& blood, bool inDuel) {
        if (inRealTimeDuel(inDuel))
            applyToDuel(blood);
        else
            cardguild::applyServerBlood(blood);
    };
    // The HUD gets a factory, so each call makes a new panel.
    battleHudParts().makeGuildDamage = []() -> eng::Ptr<eng::Node> {
        return GuildDamageUIInBattle::create();
    };
}

} // namespace guildfight
