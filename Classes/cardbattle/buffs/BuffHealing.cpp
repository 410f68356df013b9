/*
 * Turns moments of the battle into amounts of blood and hands them on. A typical hook checks the
 * hit or the round, works out an amount as a percentage of base blood, attack or damage, and calls
 * grantRelays or grantRelaysToChosen. Those grant the sub-buffs and call CardBuff::relay, which
 * stores the amount in the new buff and runs its onUse. For the general relay that is
 * CardBuffTongYongHuiXue::onUse, which deals the stored value to its chosen heroes. The two onDie
 * hooks skip the relays and revive the owner directly.
 */
#include "cardbattle/buffs/BuffHealing.h"

#include "cardbattle/runtime/CardHeroInfo.h"

#include <algorithm>

using namespace cardbattle;

namespace {
float baseBlood(const _CARD_BATTLE_HERO_INFO* hero) {
    return hero->getAttribute(kAttrBlood, false);
}
} // namespace

// Relies on relay() having filled value and disposeInfo beforehand.
bool CardBuffTongYongHuiXue::onUse() {
    const auto chosen = chosenHeroes();
    CardTargetMap targets;
    CardBuffDamages damages;
    auto* manager = Card_BattleUserManager::getInstance();
    int n = 0;
    for (const auto& [uid, position] : chosen) {
        // Recorded before the lookup, so a chosen hero that is not found still appears among the
        // targets but has no damage entry.
        targets[uid] = {position, buffDef->target.times};
        auto* hero = manager->getHeroInfo(uid);
        if (!hero) continue;
        // Reports the figure fixedHit reads back after the blood change, which need not equal
        // value.
        damages[n++] = {uid, fixedHit(from, hero, value, disposeInfo)};
    }
    postTrigger(targets, damages);
    return true;
}

void CardRelayGrant::grantRelays(float amount, Hero* receiver, Hero* caster, bool rolled, bool show,
                                 const CardDamageDisposeInfo& settings) {
    if (!buffDef || !receiver) return;
    for (const auto& [index, sub] : buffDef->subBuffs) {
        // With rolled false the probability is ignored and each sub-buff is granted.
        if (rolled && !roll(sub->probability)) continue;
        // Sent before the grant, so the trigger shows even when the grant yields nothing, as with
        // a dead receiver.
        if (show) onHandleTriggerBuff({});
        if (CardBuff* relayBuff = grant(sub.get(), caster, receiver))
            relay(relayBuff, static_cast<int>(amount), settings);
    }
}

void CardRelayGrant::grantRelaysToChosen(float amount, const CardDamageDisposeInfo& settings) {
    const auto chosen = chosenHeroes();
    auto* manager = Card_BattleUserManager::getInstance();
    for (const auto& [index, sub] : buffDef->subBuffs) {
        // One roll decides for the whole group: a sub-buff goes to all chosen heroes or to none of
        // them.
        if (!roll(sub->probability)) continue;
        for (const auto& [uid, position] : chosen)
            if (CardBuff* relayBuff = grant(sub.get(), from, manager->getHeroInfo(uid)))
                relay(relayBuff, static_cast<int>(amount), settings);
    }
}

bool CardBuffMie::onDamaged_Begin(Hero*, Hero*, int& damage, CardDamageDisposeInfo& info) {
    if (!info.isAttack || damage <= 0 || !other()) return true;
    // Damage 250 with damageBonus 30 relays 75. The damage reference is left alone, so the hit
    // itself is unchanged.
    grantRelays(static_cast<float>(damage * other()->damageBonus / 100), owner, owner, true, true,
                CardDamageDisposeInfo::buffDamage(false));
    return true;
}

bool CardBuffShengHua::onDamaged_End(Hero*, Hero*, int damage, CardDamageDisposeInfo info) {
    // Here times is the chance in percent and damageBonus the share of base blood: base 2000 with
    // -5 gives -100, which the general relay applies as healing.
    if (!info.isAttack || damage <= 0 || !other() || !roll(other()->times)) return true;
    grantRelays(other()->damageBonus * baseBlood(owner) / 100.0f, owner, owner, true, true,
                CardDamageDisposeInfo::buffDamage(false));
    return true;
}

bool CardBuffXianXueZhiCi::onDamage_Begin(Hero*, Hero* target, int& damage, CardDamageDisposeInfo& info) {
    // Foresees the kill from the blood the target has now: 80 blood against 80 damage passes, 81
    // blood does not.
    if (!info.isAttack || damage < 1 || !target || target->hp() - damage > 0 || !other() ||
        !roll(other()->times))
        return true;
    grantRelays(other()->damageBonus * baseBlood(owner) / 100.0f, owner, owner, true, true,
                CardDamageDisposeInfo::hooksOnly());
    return true;
}

bool CardBuffShengMingFuSu::onOtherHeroRoundBegin(int uid) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    // sameTeam also rejects a hero that was not found, so the grant below has a receiver.
    if (!other() || !sameTeam(hero, owner) || !roll(other()->times)) return true;
    grantRelays(other()->damageBonus * baseBlood(owner) / 100.0f, hero, from, true, false,
                CardDamageDisposeInfo::buffDamage(false));
    return true;
}

bool CardBuffShuJinHuoLuo::onRoundBegin() {
    // The base call clears isSkipRoundEnd, so it has to stay in overrides of this hook.
    CardBuff::onRoundBegin();
    if (!buffDef->effect(0) || !from) return true;
    const float attack = std::max(from->getAttribute(kAttrWuGong), from->getAttribute(kAttrFaGong));
    grantRelays(attack * buffDef->effect(0)->value / 100.0f, owner, from, true, true,
                CardDamageDisposeInfo::hooksOnly());
    return true;
}

bool CardBuffNingShen::onRoundBegin() {
    CardBuff::onRoundBegin();
    if (!buffDef->damage) return true;
    const float magic = owner->getAttribute(kAttrFaGong);
    // Falls back to kAttrWuFang when the first attribute is zero or less: 0 and 300 with a
    // damageValue of 50 give 150.
    const float base = magic > 0 ? magic : owner->getAttribute(kAttrWuFang);
    grantRelaysToChosen(base * buffDef->damageValue() / 100.0f, CardDamageDisposeInfo::buffDamage(true));
    return true;
}

bool CardBuffTiaoZhuHanYu::onRoundBegin() {
    CardBuff::onRoundBegin();
    if (!buffDef->damage || !from) return true;
    grantRelaysToChosen(buffDef->damageValue() * from->maxHp() / 100.0f,
                        CardDamageDisposeInfo::buffDamage(true));
    return true;
}

bool CardBuffZXiXueZhiYi::onDamage_End(Hero*, Hero*, int damage, CardDamageDisposeInfo) {
    if (damage < 0 || !buffDef->effect(0)) return true;
    // Cut to a whole number, so small hits may yield nothing: 30 damage at 3 percent is 0.9,
    // becomes 0 and stops at the next check.
    const int amount = damage * buffDef->effect(0)->value / 100;
    if (amount <= 0) return true;
    grantRelays(static_cast<float>(amount), owner, owner, false, false,
                CardDamageDisposeInfo::buffDamage(true));
    return true;
}

bool CardBuffChunNiHuHua::onRoundBegin() {
    CardBuff::onRoundBegin();
    if (!buffDef->damage || !from) return true;
    grantRelaysToChosen(static_cast<float>(static_cast<int>(buffDef->damageValue() * from->maxHp() / 100.0f)),
                        CardDamageDisposeInfo::buffDamage(false));
    return true;
}

bool CardBuffBuQi::onDamaged_End(Hero*, Hero*, int damage, CardDamageDisposeInfo info) {
    if (!info.isAttack || damage < 1 || !info.isCrit || !other()) return true;
    grantRelays(other()->damageBonus * baseBlood(owner) / 100.0f, owner, owner, true, true,
                CardDamageDisposeInfo::buffDamage(false));
    return true;
}

bool CardBuffMiaoShou_ZB::onDamage_Begin(Hero*, Hero*, int& damage, CardDamageDisposeInfo&) {
    // Negative damage is healing; only that is enlarged, so -200 with damageBonus 25 becomes -250.
    if (damage >= 0 || !other()) return true;
    damage = static_cast<int>(damage * (1.0f + other()->damageBonus / 100.0f));
    return true;
}

bool CardBuffShouHu::onDie() {
    if (!hasDamage()) return true;
    // Base blood 2000 with a damageValue of 30 revives with 600. The buff is then removed, so it
    // serves one death.
    owner->revive(baseBlood(owner) * damageValue() / 100.0f);
    removeSelf();
    return true;
}

bool CardBuffYuanQi_Zi::onDie() {
    // Below the required stacks the death stands and the buff keeps its count.
    if (!other() || stackTimes < other()->times) return true;
    const float blood = other()->damageBonus * baseBlood(owner) / 100.0f;
    owner->revive(blood);
    onHandleTriggerBuff({{owner->position, {owner->uid, static_cast<int>(blood)}}});
    removeSelf();
    return true;
}
