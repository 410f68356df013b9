/*
 * Feeds a duel's outcome back into the card battle by the same means as other damage and skills:
 * lost blood goes through ChangedHeroHp, and a bonus or penalty is an ordinary skill use. The
 * stack count travels beside the skill, in CardDuelState::buffStackTimes, so it has to be written
 * before onSkill. resume then reads what Card_HeroControlMgr noted when the duel began.
 */
#include "cardbattle/control/CardDuelReturn.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardDuelState.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <cscommon/battle/Random.h>

using namespace cardbattle;

namespace {

constexpr const char* kBonusSkills[] = {"cjn_dt_gong", "cjn_dt_fang", "cjn_dt_bao", "cjn_dt_xue"};
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}

// Calls ChangedHeroHp directly, so a settled change is not dodged or parried; a negative change is
// a heal.
void carry(_CARD_BATTLE_HERO_INFO* hero, _CARD_BATTLE_HERO_INFO* other, int change) {
    if (!hero) return;
    BeAttackedHeroInfo hit{other, hero, {{change, false, false, false}}};
    CardDamageDisposeInfo info;
    {
        CardBuffHookScope scope;
        Card_DamageDispose::getInstance()->ChangedHeroHp(hit, info);
    }
    CardBloodChange shown{change, false, false, false};
    bus()->notification(CardBattleNotificationType::Blood, hero->uid, &shown);
}

} // namespace

void CardDuelReturn::applyBlood(const CardDuelResult& result) {
    auto* manager = Card_BattleUserManager::getInstance();
    auto* self = manager->getHeroInfo(result.selfUid);
    auto* enemy = manager->getHeroInfo(result.enemyUid);
    carry(self, enemy, result.selfBloodChange);
    // A guild boss's blows were reported from the duel already.
    cardguild::ServerBloodScope reported;
    carry(enemy, self, result.enemyBloodChange);
}

// A roll outside 1 to 4 takes the first result; 0 and 7 both give index 0.
const char* CardDuelReturn::resultSkill(int roll) {
    return kBonusSkills[(roll >= 1 && roll <= 4 ? roll : 1) - 1];
}

CardDuelReturn::Bonus CardDuelReturn::grantBonus(const CardDuelResult& result) {
    // A duel that was left looks up uid -1, finds nobody and so earns the empty bonus.
    const int winner = result.winTip == 1 ? result.selfUid : result.winTip == -1 ? result.enemyUid : -1;
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(winner);
    if (!hero) return {};
    Bonus bonus;
    bonus.stacks = cscommon::RANDOM(kBonusLow, kBonusHigh);
    CardDuelState::buffStackTimes() = bonus.stacks;
    bonus.roll = cscommon::RANDOM(1, 4);
    bonus.ownHero = result.winTip == 1;
    hero->onSkill(resultSkill(bonus.roll), 0, 0);
    return bonus;
}

void CardDuelReturn::resume() {
    auto* control = Card_HeroControlMgr::getInstance();
    if (control->inDuel) {
        // Cleared before the event, which ends the round and may lead on to a hero whose turn
        // starts another duel.
        control->inDuel = false;
        bus()->notificationEvent(CardBattleEventType::ActionOver);
        return;
    }
    // Here the duel was no action of the acting hero: it broke in at a noted point, and only that
    // point is picked up again.
    switch (control->duelReturnPoint) {
    case Card_HeroControlMgr::kDuelAtRoundEnd:
        bus()->notificationEvent(CardBattleEventType::RoundEndToTimeBar);
        break;
    case Card_HeroControlMgr::kDuelAtControlBegin:
    case Card_HeroControlMgr::kDuelAccepted:
        control->setInputLocked(false);
        break;
    default:
        break;
    }
    control->duelReturnPoint = Card_HeroControlMgr::kDuelReturnNone;
}

CardDuelReturn::Penalty CardDuelReturn::penalise(int targetUid) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(targetUid);
    if (!hero) return {};
    Penalty penalty;
    penalty.stacks = cscommon::RANDOM(kFailLow, kFailHigh);
    CardDuelState::buffStackTimes() = penalty.stacks;
    penalty.roll = cscommon::RANDOM(1, 4);
    hero->onSkill(resultSkill(penalty.roll), 0, 0);
    return penalty;
}
