/*
 * Passes blood between the card battle and the guild dungeon in both directions. A boss's loss in
 * battle goes out through onBloodChanged, and blood from the server comes in through
 * applyServerBlood. Because that inward path changes blood too, ServerBloodScope raises a flag in
 * GuildCopyManager that keeps the loss from being sent back. A duel is framed by enterDuel and
 * then afterDuel or duelNotEntered.
 */
#include "cardbattle/control/CardGuildFight.h"

#include <cmath>

#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleGround.h"
#include "core/DataChangeNotification.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/dungeon/GuildDamageUIInBattle.h"

using namespace cardbattle;

namespace cardguild {
namespace {
// Asks exists() first, so that a look from an ordinary battle does not create the manager; null
// then makes the callers do nothing.
GuildCopyManager* dungeon() {
    return GuildCopyManager::exists() ? GuildCopyManager::getInstance() : nullptr;
}
} // namespace

bool running() {
    GuildCopyManager* copy = dungeon();
    return copy && copy->isGuildFight;
}

void onBloodChanged(const _CARD_BATTLE_HERO_INFO& hero, float before, float after) {
    GuildCopyManager* copy = dungeon();
    if (!copy || !copy->isGuildFight || copy->isApplyingServerBlood) return;
    if (hero.teamId == kTeamSelf) return;
    // A fall from 500 to 380.5 reports 119; a loss under one point and a heal report nothing.
    const int damage = static_cast<int>(std::trunc(before - after));
    if (damage <= 0) return;
    GuildInteract::getInstance()->sendDamageToBoss(hero.position, damage);
}

bool mainBossDead() {
    GuildCopyManager* copy = dungeon();
    Card_BattleUserManager* manager = Card_BattleUserManager::existing();
    if (!copy || !manager) return false;
    const _CARD_BATTLE_HERO_INFO* boss = manager->getHeroInfo(manager->enemyTeam(), copy->mainBossId);
    return boss && boss->dead;
}

void applyServerBlood(const std::map<int, int>& blood) {
    Card_BattleUserManager* manager = Card_BattleUserManager::existing();
    if (!manager || !manager->enemyTeam()) return;
    ServerBloodScope scope;
    for (const auto& [place, value] : blood) {
        _CARD_BATTLE_HERO_INFO* boss = manager->getHeroInfo(manager->enemyTeam(), place);
        if (!boss) break;
        const float now = boss->hp();
        if (now <= static_cast<float>(value)) continue; // blood only ever goes down
        // From 820.5 down to 700 the card shows 120, while its blood is set to exactly 700.
        CardBloodChange hit{static_cast<int>(std::trunc(now - static_cast<float>(value))), false, false,
                            false};
        CardBattleNotification::getInstance()->notification(CardBattleNotificationType::Blood, boss->uid,
                                                            &hit);
        boss->setAttribute(kAttrBlood, static_cast<float>(value), false);
    }
    if (CardBattle* battle = CardBattle::getInstance())
        if (CardBattleGround* ground = battle->getBattleGround()) ground->hideAllAims();
}

void syncBlood() {
    if (running()) GuildCopyManager::getInstance()->update();
}

void enterDuel(const _CARD_BATTLE_HERO_INFO& boss) {
    GuildCopyManager* copy = dungeon();
    if (!copy || !copy->isGuildFight) return;
    copy->duelBossSequence = boss.position;
    copy->isInDuel = true;
}

void duelNotEntered() {
    if (GuildCopyManager* copy = dungeon()) copy->isInDuel = false;
}

void afterDuel() {
    GuildCopyManager* copy = dungeon();
    if (!copy || !copy->isGuildFight) return;
    copy->isInDuel = false;
    // Time-over goes first; if both are pending, the boss's death stays noted. Each flag is
    // cleared before its notification, so a handler that looks at it does not find it still set.
    if (copy->isTimeOverPending) {
        copy->isTimeOverPending = false;
        DataChangeNotification::getInstance()->notification(DataChange::GuildCopyTimeOver);
    } else if (copy->isMainBossDiePending) {
        copy->isMainBossDiePending = false;
        DataChangeNotification::getInstance()->notification(DataChange::GuildCopyBossDied);
    }
}

ServerBloodScope::ServerBloodScope() {
    if (GuildCopyManager* copy = dungeon()) {
        // The former value is kept so that a scope inside another does not lower the flag while
        // the outer one still lives.
        _was = copy->isApplyingServerBlood;
        copy->isApplyingServerBlood = true;
    }
}

ServerBloodScope::~ServerBloodScope() {
    // Looked up again, since the manager may have gone while the scope lived.
    if (GuildCopyManager* copy = dungeon()) copy->isApplyingServerBlood = _was;
}

eng::Ptr<eng::Node> makeDamagePanel() {
    if (!running()) return nullptr;
    return GuildDamageUIInBattle::create();
}

} // namespace cardguild
