/*
 * Turns skill results into notifications for the token pool and the time bar, and into buffs or
 * blood changes for the duel results. Payloads are passed as pointers to local variables, so they
 * are valid only while the notifying call runs. The duel skills take their strength from
 * CardDuelState::buffStackTimes, whose sign decides in CardDTXue between losing and gaining blood.
 */
#include "cardbattle/skills/SkillTokens.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardDuelState.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <cmath>

using namespace cardbattle;

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
constexpr int kToStart = 0;
constexpr int kToEnd = 100;

_CARD_BATTLE_HERO_INFO* livingHero(int uid) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    return hero && !hero->dead ? hero : nullptr;
}
} // namespace

// The count is sent on top of kGrantBase in a single int, so a listener must subtract the base to
// get n back.
void grantTokens(int n) {
    int payload = n + CardTokenPool::kGrantBase;
    bus()->notification(CardBattleNotificationType::GeneralToken, 0, &payload);
}

bool CardResetTimeBar::onUse() {
    for (const auto& [uid, target] : targetInfo) {
        int who = uid, percent = kToStart;
        bus()->notificationEvent(CardBattleEventType::ResetTimeBar, &who, nullptr, &percent);
    }
    return true;
}

// Grants nothing for a user of the other team or when the definition has no first "other" entry.
bool CardShaChang::onUse() {
    if (from->teamId == kTeamSelf && skillDef->firstOther()) grantTokens(othersBonus());
    return true;
}

bool CardShaChangDianBing::onUse() {
    if (!skillDef->effects.empty()) grantTokens(skillDef->effects.begin()->second.value);
    if (const Card_BuffDef* sub = skillDef->firstSubBuff())
        for (size_t n = 0; n < targetInfo.size(); ++n)
            if (CardBuff::roll(sub->probability))
                for (const auto& [uid, target] : CardTargetMap(targetInfo))
                    if (auto* hero = livingHero(uid)) giveBuff(sub, hero);
    handleNoticeDamage();
    return true;
}

bool CardYuYinRaoLiang::onUse() {
    // Dead targets are skipped here, unlike in CardResetTimeBar, which sends the event for every
    // target.
    for (const auto& [uid, target] : CardTargetMap(targetInfo))
        if (livingHero(uid)) {
            int who = uid, percent = kToEnd;
            bus()->notificationEvent(CardBattleEventType::ResetTimeBar, &who, nullptr, &percent);
        }
    handleNoticeDamage();
    return true;
}

bool CardDTBonus::onUse() {
    const int d = CardDuelState::buffStackTimes();
    for (const auto& [uid, target] : CardTargetMap(targetInfo)) {
        auto* hero = livingHero(uid);
        if (!hero) continue;
        // A buff already held under the bonus id gains d stacks; the sub-buffs below are drawn for
        // either way. Text and recalculation follow only if the stacks were accepted.
        if (CardBuff* held = hero->findBuff(bonusBuffId()); held && held->addBuffStackTimes(d, false)) {
            CardDuelState::playDuelText(uid, id(), d);
            hero->checkAttributeChange();
        }
        for (const auto& [index, sub] : skillDef->subBuffs) {
            if (!CardBuff::roll(sub->probability)) continue;
            auto buff = CardBuff::createBuff(sub.get());
            if (!buff) continue;
            // The buff has to be fully set up before attach, because ownership moves there and the
            // local pointer is empty afterwards.
            buff->stackType = sub->stackType;
            buff->priority = sub->priority;
            buff->setFrom(from);
            buff->stackTimes = d;
            CardBuff::attach(std::move(buff), hero);
            hero->checkAttributeChange();
            CardDuelState::playDuelText(uid, id(), d);
        }
    }
    return true;
}

bool CardDTXue::onUse() {
    const int d = CardDuelState::buffStackTimes();
    auto* manager = Card_BattleUserManager::getInstance();
    // A negative count means a loss; zero goes on to the relay branch with a heal of 0.
    if (d < 0) {
        // The loss falls on heroes chosen anew from the skill's own target rule, not on
        // targetInfo.
        const auto chosen = Card_SkillDefManager::getInstance()->getTargetHerosByType(
            skillDef->target.type, skillDef->target.aim, {from->uid, from->position});
        CardBuffDamageInfo event;
        event.kind = CardBuffDamageInfo::kTriggered;
        event.fromUid = event.ownerUid = from->uid;
        int n = 0;
        for (const auto& [uid, position] : chosen) {
            // Entered even if the hero is not found, whereas n counts only heroes actually hit,
            // which keeps the damage indexes without gaps.
            event.targets[uid] = {position, 1};
            auto* hero = manager->getHeroInfo(uid);
            if (!hero) continue;
            // With d negative the minus sign makes the loss positive: maximum blood 2000 and d of
            // -5 give 100.
            const int loss = static_cast<int>(std::trunc(-hero->maxHp() * d / 100.0f));
            event.damages[n++] = {uid,
                                  CardBuff::fixedHit(from, hero, loss, CardDamageDisposeInfo::hooksOnly())};
        }
        // Sent once after the loop, so that one event carries all the hits.
        bus()->notificationEvent(CardBattleEventType::BuffShow, nullptr, nullptr, &event);
        return true;
    }
    for (const auto& [index, sub] : skillDef->subBuffs) {
        // One draw per sub-buff decides for all targets together.
        if (!CardBuff::roll(sub->probability)) continue;
        for (const auto& [uid, target] : CardTargetMap(targetInfo)) {
            auto* hero = manager->getHeroInfo(uid);
            CardBuff* relay = hero ? giveBuff(sub.get(), hero) : nullptr;
            if (!relay) continue;
            // The relay deals positive amounts, so the bonus blood travels negated and heals.
            const int heal = -static_cast<int>(std::trunc(hero->maxHp() * d / 100.0f));
            // For maximum blood 2000 and d of 5, the relay is handed -100.
            CardBuff::relay(relay, heal, CardDamageDisposeInfo::buffDamage(true));
            CardDuelState::playDuelText(uid, id(), d);
        }
    }
    return true;
}
