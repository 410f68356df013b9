/*
 * Reacts to the hits and round changes of a buff's owner by ending the buff, starting a forced
 * attack or pushing an icon along the time bar. The pushes all go through moveOnTimeBar, which
 * posts an event instead of touching the bar. Every hook here returns true, whether or not it
 * acted.
 */
#include "cardbattle/buffs/BuffControl.h"

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/runtime/CardHeroInfo.h"

using namespace cardbattle;

namespace {
constexpr int kToEnd = 100;
constexpr int kToStart = 0;
} // namespace

// The event carries the addresses of two locals, so they are valid only until this function
// returns.
void moveOnTimeBar(int uid, int percent) {
    int who = uid, amount = percent;
    CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::ResetTimeBar, &who, nullptr,
                                                             &amount);
}

// Damage of 0 already wakes the sleeper, and so does damage that is no attack, even from a hero
// with the ignore-sleep attribute.
bool CardBuffShuiMian::onDamaged_End(Hero* attacker, Hero*, int damage, CardDamageDisposeInfo info) {
    if (damage < 0) return true;
    if (info.isAttack && attacker && attacker->getAttribute(kAttrAttackIgnoreSleep) > 0) return true;
    removeSelf();
    return true;
}

bool CardBuffXinMo::onDamage_End(Hero*, Hero*, int damage, CardDamageDisposeInfo info) {
    if (damage >= 0 && info.isAttack) removeSelf();
    return true;
}

bool CardBuffChaoFeng::onRoundBegin() {
    CardBuff::onRoundBegin();
    if (!from) return true;
    CardAttackInfo record;
    record.attacker = owner;
    record.kind = kAttackNormal;
    record.phase = kPhaseBuilt;
    Card_HeroControlMgr::getInstance()->attackBuilder().addHitHeroInfo(record, {from->position});
    // The record is built by hand here, so the attack is counted by hand too.
    owner->attackCount++;
    CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::AttackInfo, nullptr,
                                                             nullptr, &record);
    return true;
}

bool CardBuffZBaWang::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    if (!info.isAttack || damage <= 0 || !target || !effectAt(0) || !effectAt(1)) return true;
    if (roll(effectValue(0))) moveOnTimeBar(target->uid, effectValue(1));
    return true;
}

bool CardBuffZJifeng::onRoundEnd() {
    if (effectAt(0) && roll(effectValue(0))) moveOnTimeBar(owner->uid, kToEnd);
    return true;
}

// Effect 0 is the chance and effect 1 the percent; a failed roll shows no trigger.
bool CardBuffBShenSu::onRoundEnd() {
    if (!effectAt(0) || !effectAt(1) || !roll(effectValue(0))) return true;
    onHandleTriggerBuff({});
    moveOnTimeBar(owner->uid, effectValue(1));
    return true;
}

bool CardBuffResetTimeBar::onUse() {
    if (owner) moveOnTimeBar(owner->uid, kToStart);
    return true;
}
