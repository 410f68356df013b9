/*
 * Adds damage around a hit or at a round begin. The onDamage_Begin hooks receive the damage by
 * reference, so they can raise it before it lands, while the onDamage_End hooks only react to the
 * final number. Extra damage comes either from buffHit, which takes a factor of the striker's
 * strength, or from fixedHit, which takes a ready amount whose display entry is then posted
 * separately.
 */
#include "cardbattle/buffs/BuffDamage.h"

#include "cardbattle/runtime/CardHeroInfo.h"

#include <cmath>
#include <cscommon/battle/Random.h>

using namespace cardbattle;

namespace {
constexpr float kCritFactor = 1.5f;
constexpr size_t kZhuRiEffects = 4;
constexpr size_t kShareHitEffects = 2;
} // namespace

// Effect 0 is the chance and effect 1 the extra strike's strength in percent.
bool CardBuffBLianZhan::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    if (damage < 0 || !info.isAttack || !effectAt(0) || !effectAt(1) || !roll(effectValue(0))) return true;
    onHandleTriggerBuff(
        buffHit(owner, target, effectValue(1) / 100.0f, CardDamageDisposeInfo::buffDamage(false)));
    return true;
}

// Adding the damage back gives the target's blood before the hit, which is compared with the
// owner's present blood. A target that had more uses effects 0 and 1, and one that had the same or
// less uses effects 2 and 3. For example, a target left with 300 after a hit of 200 had 500, so an
// owner with 400 takes the first branch, and an effect 1 of 30 relays 60.
bool CardBuffBZhuRi::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    if (damage < 1 || !info.isAttack || buffDef->effects.size() != kZhuRiEffects || !target) return true;
    if (static_cast<int>(target->hp() + damage) > static_cast<int>(owner->hp())) {
        if (!effectAt(0) || !effectAt(1)) return true;
        for (const auto& [index, sub] : buffDef->subBuffs) {
            // The chance is rolled again for every sub-buff, so several may be granted by one hit.
            if (!roll(effectValue(0))) continue;
            onHandleTriggerBuff({});
            if (CardBuff* relayBuff = grant(sub.get(), from, owner))
                relay(relayBuff, static_cast<int>(effectValue(1) * damage / 100.0f),
                      CardDamageDisposeInfo::buffDamage(false));
        }
        return true;
    }
    if (!effectAt(2) || !effectAt(3) || !roll(effectValue(2))) return true;
    const int extra = static_cast<int>(effectValue(3) * damage / 100.0f);
    fixedHit(owner, target, extra, CardDamageDisposeInfo::buffDamage(true));
    postTrigger(oneTarget(target), {{0, {target->uid, extra}}});
    return true;
}

// Works only on hits that are already critical: 200 damage with an effect of 25 becomes 250.
bool CardBuffBFengZhiWu::onDamage_Begin(Hero*, Hero*, int& damage, CardDamageDisposeInfo& info) {
    if (damage < 0 || !info.isAttack || !info.isCrit || !effectAt(0)) return true;
    damage = static_cast<int>(damage + damage * effectValue(0) / 100.0f);
    onHandleSubs(owner->uid);
    onHandleTriggerBuff({});
    return true;
}

// The poison is removed even when it has no damage record or caster and so deals no hit.
bool CardBuffGuDu::onRoundBegin() {
    CardBuff::onRoundBegin();
    if (hasDamage() && from)
        onHandleTriggerBuff(
            buffHit(from, owner, damageValue() / 100.0f, CardDamageDisposeInfo::buffDamage(true)));
    removeSelf();
    return true;
}

bool CardBuffZhongShang::onRoundBegin() {
    CardBuff::onRoundBegin();
    if (hasDamage() && from)
        onHandleTriggerBuff(
            buffHit(from, owner, damageValue() / 100.0f, CardDamageDisposeInfo::buffDamage(true)));
    return true;
}

// Counts the holder's round begins and bursts on the one that equals the lifecycle: with 3, the
// first two pass quietly and the third strikes and removes the curse.
bool CardBuffZuZhou::onRoundBegin() {
    CardBuff::onRoundBegin();
    ++roundCount;
    if (roundCount != buffDef->lifecycle) return true;
    if (hasDamage() && from)
        onHandleTriggerBuff(
            buffHit(from, owner, damageValue() / 100.0f, CardDamageDisposeInfo::buffDamage(true)));
    removeSelf();
    return true;
}

bool CardBuffZuZhou::onDie() {
    auto* team = owner->getPlayer();
    if (!team) return true;
    // Loops over a copy of the team's map, so changes to the team caused by these hits cannot
    // upset the iteration.
    for (const auto& [position, mate] : std::map<int, Hero*>(team->heroes)) {
        if (mate == owner || mate->dead) continue;
        for (CardBuff* held : mate->heldBuffs()) {
            if (held->buffId != buffId) continue;
            // The cast relies on the id check above, since the same id means the same buff class.
            // The strength comes from the dead holder's curse, but each hit is struck by the
            // caster of the mate's own curse.
            auto* curse = static_cast<CardBuffZuZhou*>(held);
            if (hasDamage() && curse->from)
                curse->onHandleTriggerBuff(curse->buffHit(curse->from, mate, damageValue() / 100.0f,
                                                          CardDamageDisposeInfo::buffDamage(true)));
            mate->removeBuff(held, true);
        }
    }
    return true;
}

// Turns a normal attack critical when the target's blood share is at or below damageBonus. The
// share is cut to a whole percent, so 30.9 still passes a limit of 30. A hit that is already
// critical is not multiplied again; otherwise 100 becomes 150.
bool CardBuffJueQing::onDamage_Begin(Hero*, Hero* target, int& damage, CardDamageDisposeInfo& info) {
    if (info.attackType != kAttackNormal || !info.isHandleBuff || damage <= 0 || !other() || !target)
        return true;
    const float base = target->getAttribute(kAttrBlood, false);
    const int share = base > 0 ? static_cast<int>(target->hp() / base * 100) : 0;
    if (other()->damageBonus < share) return true;
    if (!info.isCrit) {
        info.isCrit = true;
        damage = static_cast<int>(damage * kCritFactor);
    }
    onHandleTriggerBuff({});
    return true;
}

// Strikes once per stack at full strength, so three stacks add three separate hits.
bool CardBuffKuangQi_Zi::onDamage_Begin(Hero*, Hero* target, int&, CardDamageDisposeInfo& info) {
    if (info.attackType != kAttackNormal || !info.isAttack) return true;
    for (int n = 0; n < stackTimes; ++n)
        onHandleTriggerBuff(buffHit(owner, target, 1.0f, CardDamageDisposeInfo::buffDamage(true)));
    return true;
}

// The bonus grows with the stacks: 2 stacks of 15 turn 200 damage into 200 * 130 / 100 = 260.
bool CardBuffJuQi_Zi::onDamage_Begin(Hero*, Hero*, int& damage, CardDamageDisposeInfo& info) {
    if (damage < 1 || !info.isHandleBuff || !other()) return true;
    damage = damage * (stackTimes * other()->damageBonus + 100) / 100;
    return true;
}

// Only a lethal hit goes on. The target's blood has not been taken yet, so the overflow is the
// damage minus that blood: 500 against 300 leaves 200 to pass on to the target's team.
bool CardBuffLongYa::onDamage_Begin(Hero*, Hero* target, int& damage, CardDamageDisposeInfo& info) {
    if (!info.isAttack || !target || target->hp() - damage > 0) return true;
    auto* team = target->getPlayer();
    if (!team) return true;
    CardDamageDisposeInfo settings = CardDamageDisposeInfo::buffDamage(true);
    settings.isTrigger = true;
    CardBuffDamages entries;
    onHandleTriggerBuffDamage(team->heroes, owner, target, settings, static_cast<int>(damage - target->hp()),
                              entries);
    onHandleTriggerBuff(entries);
    return true;
}

bool CardBuffTieQi_ZB::onDamage_Begin(Hero*, Hero* target, int& damage, CardDamageDisposeInfo& info) {
    if (damage <= 0 || !info.isAttack || !other() || !roll(other()->times)) return true;
    // For this buff damageBonus and roundBonus are the lower and upper bounds of the strike's
    // percent, and times is its chance.
    const int percent = cscommon::RANDOM(other()->damageBonus, other()->roundBonus);
    onHandleTriggerBuff(buffHit(owner, target, percent / 100.0f, CardDamageDisposeInfo::buffDamage(true)));
    return true;
}

bool CardBuffZPoJianZhen::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    if (damage <= 0 || !info.isAttack || !info.isCrit || !effectAt(0) || !effectAt(1) || !effectAt(2) ||
        !target)
        return true;
    if (!roll(effectValue(0))) return true;
    // Effects 1 and 2 bound a share of the target's maximum blood, not of the damage: 5 percent of
    // 2000 adds 100.
    const float percent =
        cscommon::RANDOM(static_cast<float>(effectValue(1)), static_cast<float>(effectValue(2)));
    const int extra = static_cast<int>(target->maxHp() * percent / 100.0f);
    fixedHit(owner, target, extra, CardDamageDisposeInfo::buffDamage(true));
    postTrigger(oneTarget(target), {{0, {target->uid, extra}}});
    return true;
}

bool CardBloodShareHit::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    if (damage <= 0 || !info.isAttack || !target || !buffDef || buffDef->effects.size() != kShareHitEffects)
        return true;
    const Card_effectDef* threshold = buffDef->effect(0);
    const Card_effectDef* bonus = buffDef->effect(1);
    if (!threshold || !bonus || target->maxHp() <= 0) return true;
    // The damage is added back because the threshold concerns the blood before the hit. Both
    // wanted versions compare strictly, so a share exactly on the threshold gets no bonus.
    const float before = static_cast<int>(target->hp() + damage) / target->maxHp() * 100.0f;
    if (!wanted(before, threshold->value)) return true;
    float extra = static_cast<float>(bonus->value * damage) / 100.0f;
    // Keeps a small hit from rounding down to nothing: 10 percent of 5 is 0.5, which is raised to
    // 1.
    if (extra < 1) extra = 1;
    const int amount = static_cast<int>(extra);
    fixedHit(owner, target, amount, CardDamageDisposeInfo::buffDamage(true));
    postTrigger(oneTarget(target), {{0, {target->uid, amount}}});
    return true;
}
