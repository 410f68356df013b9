/*
 * Strikes back in two stages: a hook computes the counter when the hero is hit or the marked enemy
 * uses a skill, and a carrier buff hung on that enemy keeps it until the round end. The carrier's
 * triggerName names the buff that hung it, which decides how the counter is fired and whether it
 * survives its striker's death. Several hooks also ask counterPending first, so that one striker
 * does not pile up counters of the same origin on one enemy.
 */
#include "cardbattle/buffs/BuffCounters.h"

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

using namespace cardbattle;

namespace {

constexpr const char* kCarrierId = "cbuff_fanJiShangHai";
constexpr const char* kCounterSkill = "cjn_fanJiShangHai";
constexpr const char* kFromBaoFu = "cbuff_baoFu";
constexpr const char* kFromWuWei = "cbuff_wuWei";
constexpr const char* kFromMark = "cbuff_fanJiYinJi";
constexpr const char* kSelfStance = "cbuff_beiMing";

void actionOver() {
    CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::ActionOver);
}

// The factor is a fraction, so callers divide their percent by 100: a damage value of 80 arrives
// as 0.8. The kind is overwritten afterwards to mark the result as struck by a buff.
CardAttackInfo computedCounter(_CARD_BATTLE_HERO_INFO* striker, _CARD_BATTLE_HERO_INFO* victim,
                               float factor) {
    CardAttackInfo counter = Card_HeroControlMgr::getInstance()->calculateDamageByParm(
        striker, oneTarget(victim), kTargetEnemy, factor, false);
    counter.kind = kAttackByBuff;
    return counter;
}

// Skips the damage calculation: the victim gets one hit of exactly this amount, with its three
// flags off.
CardAttackInfo fixedCounter(_CARD_BATTLE_HERO_INFO* striker, _CARD_BATTLE_HERO_INFO* victim, int amount) {
    CardAttackInfo counter;
    counter.attacker = striker;
    counter.kind = kAttackByBuff;
    counter.hits[victim->uid] = BeAttackedHeroInfo{striker, victim, {{amount, false, false, false}}};
    return counter;
}

} // namespace

// Carrier id, striker and origin must all match, so two different strikers can each have a counter
// waiting on the same attacker. A null attacker counts as having none.
bool counterPending(const _CARD_BATTLE_HERO_INFO* attacker, const _CARD_BATTLE_HERO_INFO* striker,
                    const std::string& origin) {
    if (!attacker) return false;
    for (CardBuff* buff : attacker->heldBuffs())
        if (buff->buffId == kCarrierId && buff->from == striker && buff->triggerName == origin) return true;
    return false;
}

// Each sub-buff rolls for itself, so one call may hang several carriers or none. Without settings
// the carrier keeps the disposeInfo it was created with.
void hangCounter(const CardBuff& origin, _CARD_BATTLE_HERO_INFO* attacker, const CardAttackInfo& counter,
                 const CardDamageDisposeInfo* settings) {
    for (const auto& [index, sub] : origin.buffDef->subBuffs) {
        CardBuff* carrier = CardBuff::rollGrant(sub.get(), origin.owner, attacker);
        if (!carrier) continue;
        carrier->triggerAttackInfo = counter;
        if (settings) carrier->disposeInfo = *settings;
        carrier->triggerName = origin.buffDef->id;
    }
}

bool CardBuffFanJiShangHai::onRoundEnd() {
    // A dead striker loses its waiting counter, except for kFromBaoFu, whose counter is provoked
    // by a blow that takes the striker's last blood.
    if (from && from->dead && triggerName != kFromBaoFu) {
        removeSelf();
        actionOver();
        return true;
    }
    // Other origins fire through a skill, which takes a single number: the last damage of the last
    // hit that has any. With no damage at all it is 0.
    if (triggerName != kFromBaoFu && triggerName != kFromWuWei) {
        int last = 0;
        for (const auto& [uid, hit] : triggerAttackInfo.hits)
            if (!hit.damages.empty()) last = hit.damages.back().damage;
        removeSelf();
        // ActionOver is posted here only when no skill starts; once onSkill is called, this method
        // posts nothing more.
        if (!from || !Card_SkillDefManager::getInstance()->getCardSkillDef(kCounterSkill)) {
            actionOver();
            return true;
        }
        from->onSkill(kCounterSkill, 0, {{owner->uid, owner->position}}, 0, last);
        return true;
    }
    CardBuffDamages damages;
    int key = 0;
    // Each hit is applied through a copy, and the amounts shown are read from that copy after
    // ChangedHeroHp has handled it. The key keeps counting across the hits so that no entry
    // overwrites another.
    for (auto& [uid, hit] : triggerAttackInfo.hits) {
        CardDamageDisposeInfo settings = CardDamageDisposeInfo::buffDamage(true);
        BeAttackedHeroInfo applied = hit;
        Card_DamageDispose::getInstance()->ChangedHeroHp(applied, settings);
        for (const auto& entry : applied.damages)
            damages[key++] = {uid, entry.damage};
    }
    postTrigger(oneTarget(owner), damages);
    removeSelf();
    actionOver();
    return true;
}

// Effect 0 is the chance and effect 1 the strength in percent, so 150 gives a factor of 1.5. The
// pending check comes before the rolls, so a waiting counter blocks a new one whatever the luck.
bool CardBuffBBeiMing::onDamaged_End(Hero* attacker, Hero*, int damage, CardDamageDisposeInfo info) {
    if (damage < 0 || !info.isAttack || !attacker) return true;
    if (counterPending(attacker, owner, buffDef->id)) return true;
    if (!effectAt(0) || !effectAt(1) || !roll(effectValue(0))) return true;
    const CardAttackInfo counter = computedCounter(owner, attacker, effectValue(1) / 100.0f);
    if (!hasSubs()) return true;
    for (const auto& [index, sub] : buffDef->subBuffs) {
        if (!roll(sub->probability)) continue;
        // The stance goes to the owner itself and holds no counter; the other sub-buffs go to the
        // attacker as carriers.
        if (sub->id == kSelfStance) {
            grant(sub.get(), owner, owner);
            continue;
        }
        if (CardBuff* carrier = grant(sub.get(), owner, attacker)) {
            carrier->triggerAttackInfo = counter;
            carrier->triggerName = buffDef->id;
        }
    }
    onHandleTriggerBuff({});
    return true;
}

// The chance is the value of the first effect in the map, whatever its index, while the strength
// comes from the damage record.
bool CardBuffBFanGong::onDamaged_End(Hero* attacker, Hero*, int damage, CardDamageDisposeInfo info) {
    if (damage < 0 || !info.isAttack || !attacker) return true;
    if (counterPending(attacker, owner, buffDef->id)) return true;
    if (buffDef->effects.empty() || !roll(buffDef->effects.begin()->second.value)) return true;
    if (!hasDamage()) return true;
    const CardAttackInfo counter = computedCounter(owner, attacker, damageValue() / 100.0f);
    if (!hasSubs()) return true;
    const CardDamageDisposeInfo settings = CardDamageDisposeInfo::buffDamage(true);
    hangCounter(*this, attacker, counter, &settings);
    onHandleTriggerBuff({});
    return true;
}

// Runs before the blood is taken, so it works out for itself whether the hit is lethal, and
// returns if any blood would be left. Only the excess is sent back: with 100 blood, a hit of 160
// and a damageBonus of 50, the counter is (160 - 100) * 50 / 100 = 30.
bool CardBuffBaoFu::onDamaged_Begin(Hero* attacker, Hero*, int& damage, CardDamageDisposeInfo& info) {
    if (!info.isAttack || damage <= 0 || !attacker) return true;
    const float blood = owner->getAttribute(kAttrBlood, true);
    if (blood - damage > 0) return true;
    if (!other() || !roll(other()->times)) return true;
    if (counterPending(attacker, owner, buffDef->id)) return true;
    const int amount = static_cast<int>((damage - blood) * other()->damageBonus / 100.0f);
    const CardAttackInfo counter = fixedCounter(owner, attacker, amount);
    if (!hasSubs()) return true;
    const CardDamageDisposeInfo settings = CardDamageDisposeInfo::buffDamage(true);
    hangCounter(*this, attacker, counter, &settings);
    onHandleTriggerBuff({});
    return true;
}

// The roles are turned round here: the holder of the mark is the victim and the hero who placed it
// strikes. The flag is set before the other checks, so a skill that hangs nothing still uses up
// the round's chance.
bool CardBuffFanJiYinJi::onSkillBegin(int&) {
    if (isUsedThisRound) return true;
    isUsedThisRound = true;
    if (!hasDamage() || !from) return true;
    const CardAttackInfo counter = computedCounter(from, owner, damageValue() / 100.0f);
    for (const auto& [index, sub] : buffDef->subBuffs) {
        CardBuff* carrier = rollGrant(sub.get(), from, owner);
        if (!carrier) continue;
        carrier->triggerAttackInfo = counter;
        carrier->disposeInfo = CardDamageDisposeInfo::buffDamage(true);
        carrier->triggerName = kFromMark;
    }
    return true;
}

// Clearing the flag arms the mark again for the next round.
bool CardBuffFanJiYinJi::onRoundEnd() {
    isUsedThisRound = false;
    return CardBuff::onRoundEnd();
}

// The first effect must have no attribute, and its value is the chance to block. The counter
// copies the full damage, so it has to be built before the damage is set to 0: a hit of 80 becomes
// 0 and a counter of 80 waits. Once the chance succeeds and there are sub-buffs, the hit is
// blocked even if no carrier's roll succeeds.
bool CardBuffWuWei::onDamaged_Begin(Hero* attacker, Hero*, int& damage, CardDamageDisposeInfo& info) {
    if (damage < 1 || !info.isAttack || !attacker) return true;
    const Card_effectDef* chance = buffDef->effects.empty() ? nullptr : &buffDef->effects.begin()->second;
    if (!chance || chance->attrId != kAttrNone || !roll(chance->value)) return true;
    const CardAttackInfo counter = fixedCounter(owner, attacker, damage);
    if (!hasSubs()) return true;
    for (const auto& [index, sub] : buffDef->subBuffs) {
        CardBuff* carrier = rollGrant(sub.get(), owner, attacker);
        if (!carrier) continue;
        carrier->triggerAttackInfo = counter;
        carrier->triggerName = buffId;
    }
    postTrigger(oneTarget(attacker), {});
    damage = 0;
    return true;
}

// The roll is made here with the sub-buff's own probability, so grant is used instead of
// rollGrant. The counter is calculated anew for each sub-buff that succeeds.
bool CardBuffZPoJi::onDamaged_End(Hero* attacker, Hero*, int damage, CardDamageDisposeInfo info) {
    if (damage < 0 || !info.isAttack || !attacker) return true;
    if (counterPending(attacker, owner, buffId) || !hasSubs()) return true;
    for (const auto& [index, sub] : buffDef->subBuffs) {
        if (!roll(sub->probability)) continue;
        if (!hasDamage()) return true; // without a damage record the new carrier is discarded
        const CardAttackInfo counter = computedCounter(owner, attacker, damageValue() / 100.0f);
        CardBuff* carrier = grant(sub.get(), owner, attacker);
        if (!carrier) continue;
        carrier->triggerAttackInfo = counter;
        carrier->disposeInfo = CardDamageDisposeInfo::buffDamage(true);
        carrier->triggerName = buffId;
    }
    return true;
}
