/*
 * Heals and damage both travel as signed damage amounts through Card_DamageDispose, a negative
 * amount giving blood back. The plain heals supply just a number, and one shared routine applies
 * it target by target and records it in attackInfo before postAttack runs. The two drains first
 * deal their damage, then read the hits gathered in attackInfo to work out the share for their
 * relay buffs. The sacrifice helps its team first and charges its user last.
 */
#include "cardbattle/skills/SkillHealing.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/skills/SkillChains.h"

#include <algorithm>
#include <cmath>

using namespace cardbattle;

namespace {
// Added to the user's current blood so that the sacrifice's charge exceeds it. It is taken off
// again when cbuff_bYingYong softens the charge.
constexpr int kSacrificeMargin = 10;
} // namespace

bool CardHealSkill::onUse() {
    // Worked out once, before any blood changes, so every target gets the same amount even when
    // the user is among them.
    const float heal = healAmount();
    attackInfo = CardAttackInfo{};
    attackInfo.attacker = from;
    attackInfo.kind = recordKind();
    nameRecord();
    auto* manager = Card_BattleUserManager::getInstance();
    for (const auto& [uid, target] : targetInfo) {
        auto* hero = manager->getHeroInfo(uid);
        if (!hero || hero->dead) continue;
        // Negated because positive amounts cost blood; the fraction is dropped, so a heal of 12.7
        // becomes -12.
        const int amount = static_cast<int>(std::trunc(-heal));
        BeAttackedHeroInfo hit{from, hero, {{amount, false, false, false}}};
        // Copied ahead of the blood change, so that classes with recordBeforeChange record the
        // amount as it was calculated.
        BeAttackedHeroInfo before = hit;
        CardDamageDisposeInfo info = CardDamageDisposeInfo::skill(id());
        Card_DamageDispose::getInstance()->ChangedHeroHp(hit, info);
        attackInfo.hits[uid] = recordBeforeChange() ? before : hit;
    }
    postAttack();
    return true;
}

float CardHuoMai::healAmount() const {
    return std::max(from->getAttribute(kAttrFaGong), from->getAttribute(kAttrWuFang)) *
           skillDef->damageValue() / 100.0f;
}

float CardJiJiu::healAmount() const {
    return skillDef->damageValue() * from->getAttribute(kAttrFaGong) / 100.0f;
}

// The second attribute is a fallback for a user whose first is zero or below, not a maximum as in
// CardHuoMai: values of 1 and 400 still heal from the 1.
float CardJingQi::healAmount() const {
    const float magic = from->getAttribute(kAttrFaGong);
    return (magic > 0 ? magic : from->getAttribute(kAttrWuFang)) * skillDef->damageValue() / 100.0f;
}

// Scales with the user's maximum blood, not the target's: 2000 at a damage value of 15 heals
// everyone for 300.
float CardQingNangShu::healAmount() const {
    return skillDef->damageValue() * from->maxHp() / 100.0f;
}

// Call it after the skill's damage is done, because it sums attackInfo.hits. The share is not
// divided among the heroes: with an effect value of 30, hits of 400 and 250 make 650, and each
// chosen living hero's relay gets 195.
void drainToRelays(CardSkill& skill, bool truncateShare, const CardDamageDisposeInfo& relaySettings) {
    const Card_effectDef* first =
        skill.skillDef->effects.empty() ? nullptr : &skill.skillDef->effects.begin()->second;
    const Card_BuffDef* sub = skill.skillDef->firstSubBuff();
    // Without an effect that names its heroes, or without a relay, there is nobody to hand the share to.
    if (!first || !first->target || !sub) return;
    const auto chosen = Card_SkillDefManager::getInstance()->getTargetHerosByType(
        first->target->type, first->target->aim, {skill.from->uid, skill.from->position});
    long long total = 0;
    for (const auto& [uid, hit] : skill.attackInfo.hits)
        for (const auto& entry : hit.damages)
            total += entry.damage;
    float share = first->value * static_cast<float>(total) / 100.0f;
    if (truncateShare) share = std::trunc(share);
    auto* manager = Card_BattleUserManager::getInstance();
    for (const auto& [uid, position] : chosen) {
        auto* hero = manager->getHeroInfo(uid);
        if (!hero || hero->dead) continue;
        if (CardBuff* relay = skill.giveBuff(sub, hero))
            CardBuff::relay(relay, static_cast<int>(std::trunc(share)), relaySettings);
    }
}

bool CardLuoShenFu::onUse() {
    handleDamageInfo();
    drainToRelays(*this, false, CardDamageDisposeInfo::buffDamage(false));
    return true;
}

bool CardShengMingXiQu::onUse() {
    handleDamageInfo();
    if (skillDef->effects.empty() || skillDef->subBuffs.empty()) return true;
    drainToRelays(*this, true, CardDamageDisposeInfo::hooksOnly());
    return true;
}

// Acts on the first target alone, and only if that hero is dead; otherwise the skill still reports
// success.
bool CardXSFuHuo::onUse() {
    if (targetInfo.empty()) return true;
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(targetInfo.begin()->first);
    if (!hero || !hero->dead) return true;
    hero->revive(hero->maxHp() * v() / 100.0f);
    return true;
}

bool CardXiSheng::onHandleSubSkill(int uid, float, int repetition) {
    return drawSubSkillsAlways(*this, uid, repetition);
}

bool CardXiSheng::onUse() {
    const auto dead = Card_SkillDefManager::getInstance()->getTargetHerosByType(kTargetFriends, kAimRandomDie,
                                                                                {from->uid, from->position});
    // A fallen friend other than the user gets the sub-skills and sub-buffs. Without one, the
    // sub-buffs go to all teammates except the user.
    if (!dead.empty() && dead.begin()->first != from->uid) {
        const int ally = dead.begin()->first;
        onHandleSubSkill(ally, 1.0f, 0);
        onHandleSubs(ally, 1.0f);
    } else if (auto* team = from->getPlayer()) {
        for (const auto& [position, mate] : std::map<int, _CARD_BATTLE_HERO_INFO*>(team->heroes))
            if (mate != from) onHandleSubs(mate->uid, 1.0f);
    }
    // With 500 blood the charge is 510, more than the user has. If the brave buff is held and its
    // first effect is 1, the charge drops by 11 to 499, which leaves 1.
    int amount = static_cast<int>(from->hp() + kSacrificeMargin);
    if (CardBuff* brave = from->findBuff("cbuff_bYingYong");
        brave && brave->buffDef && !brave->buffDef->effects.empty())
        amount -= brave->buffDef->effects.begin()->second.value + kSacrificeMargin;
    attackInfo = CardAttackInfo{};
    attackInfo.attacker = from;
    attackInfo.kind = kAttackSkill;
    nameRecord();
    BeAttackedHeroInfo hit{from, from, {{amount, false, false, false}}};
    CardDamageDisposeInfo info;
    info.isAttack = false;
    info.attackType = kAttackByBuff;
    Card_DamageDispose::getInstance()->ChangedHeroHp(hit, info);
    attackInfo.hits[from->uid] = hit;
    postAttack();
    return true;
}
