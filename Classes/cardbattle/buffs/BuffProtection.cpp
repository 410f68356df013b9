/*
 * Weakens or diverts a hit before it lands by rewriting the damage reference in the _Begin hooks.
 * Some buffs react to hits on their owner (onDamaged_Begin), others to hits on a team-mate
 * (onOtherHeroDamaged_Begin). Damage that is moved elsewhere is dealt as a new hit through
 * fixedHit or onHandleTriggerBuffDamage, and the original is then lowered or set to zero so that
 * it is not paid twice. Because a new hit may run hooks again, the order of state changes around
 * it matters.
 */
#include "cardbattle/buffs/BuffProtection.h"

#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

using namespace cardbattle;

namespace {
// Skill aims that hit more than one hero; the rescue answers single-target hits only.
bool hitsSeveral(CardTargetAim aim) {
    return aim == kAimAll || aim == kAimFront || aim == kAimBack || aim == kAimAllDie;
}

// A hit that cover has taken over: it is not covered again, so two covering heroes never pass it back and
// forth without end.
struct CoverGuard {
    // Returns a reference to one flag shared by all covering buffs, so callers read and write it
    // through the same call.
    static bool& active() {
        static bool value = false;
        return value;
    }
};
} // namespace

// A null on either side counts as not the same team, so lookup results can be passed in unchecked.
bool sameTeam(const _CARD_BATTLE_HERO_INFO* a, const _CARD_BATTLE_HERO_INFO* b) {
    return a && b && a->teamId == b->teamId;
}

CardTargetMap oneTarget(const _CARD_BATTLE_HERO_INFO* hero) {
    return hero ? CardTargetMap{{hero->uid, {hero->position, 1}}} : CardTargetMap{};
}

// Runs before the buff is attached, so the shield is sized once: first effect 5 and a caster
// maximum of 3000 give 150. Later changes to that maximum do not resize it.
void CardShieldBuff::setFrom(Hero* hero) {
    from = hero;
    if (hero && buffDef && !buffDef->effects.empty())
        shieldLeft = static_cast<int>(buffDef->effects.begin()->second.value * hero->maxHp() / 100.0f);
}

bool CardShieldBuff::onDamaged_Begin(Hero* attacker, Hero*, int& damage, CardDamageDisposeInfo&) {
    if (damage <= 0 || shieldLeft <= 0) return true;
    const int whole = damage;
    if (shieldLeft < damage) {
        const int over = damage - shieldLeft;
        // Lowered before the overflow is dealt, so if that hit reaches this hook again it finds no
        // shield left and passes. Shield 100 against 150 leaves -50 and deals 50.
        shieldLeft -= damage;
        fixedHit(attacker, owner, over, CardDamageDisposeInfo::hooksOnly());
    } else {
        shieldLeft -= damage;
    }
    // The event carries the whole hit, including any part that went through.
    postTrigger(oneTarget(owner), {{0, {owner->uid, whole}}});
    if (shieldLeft < 1) removeSelf();
    damage = 0;
    return true;
}

bool CardBuffShengMingGongXiang::onDamaged_Begin(Hero* attacker, Hero*, int& damage, CardDamageDisposeInfo&) {
    if (damage <= 0 || !attacker || sameTeam(attacker, owner)) return true;
    const auto chosen = chosenHeroes();
    // Sharing among nobody leaves the hit as it is.
    if (chosen.empty()) return true;
    // Whole-number division: 100 among 3 gives 33 each.
    const int share = damage / static_cast<int>(chosen.size());
    CardTargetMap targets;
    CardBuffDamages damages;
    auto* manager = Card_BattleUserManager::getInstance();
    int n = 0;
    for (const auto& [uid, position] : chosen) {
        targets[uid] = {position, 1};
        // The owner is named as attacker, so a team-mate with the same buff turns the share away
        // at the sameTeam check instead of sharing it again.
        fixedHit(owner, manager->getHeroInfo(uid), share, CardDamageDisposeInfo::hooksOnly());
        damages[n++] = {uid, share};
    }
    // The owner pays a share only if it is among the chosen heroes.
    damage = 0;
    postTrigger(targets, damages);
    return true;
}

bool CardBuffYuanHu::onOtherHeroDamaged_Begin(Hero* attacker, Hero* target, int& damage,
                                              CardDamageDisposeInfo& info) {
    if (!info.isAttack || damage < 1 || !sameTeam(target, owner) || CoverGuard::active()) return true;
    const auto weakest = Card_SkillDefManager::getInstance()->getTargetHerosByType(
        kTargetFriends, kAimBloodCurLowest, {target->uid, target->position});
    if (weakest.empty()) return true;
    auto* lowest = Card_BattleUserManager::getInstance()->getHeroInfo(weakest.begin()->first);
    // Covers only a target that has the lowest blood itself; a tie still counts.
    if (!lowest || target->hp() > lowest->hp()) return true;
    CardDamageDisposeInfo settings = CardDamageDisposeInfo::buffDamage(true);
    // Marks the diverted hit as an attack, so it would pass the isAttack test above again; the
    // guard flag stops that.
    settings.isAttack = true;
    CardBuffDamages entries;
    CoverGuard::active() = true;
    onHandleTriggerBuffDamage({{owner->position, owner}}, attacker, owner, settings, damage, entries);
    CoverGuard::active() = false;
    onHandleTriggerBuff(entries);
    damage = 0;
    return true;
}

bool CardBuffZJiuYuan::onOtherHeroDamaged_Begin(Hero* attacker, Hero* target, int& damage,
                                                CardDamageDisposeInfo& info) {
    if (!info.isAttack || damage < 1 || !sameTeam(target, owner)) return true;
    // A normal attack counts as single-target; a skill counts only if its definition is found and
    // its aim is not a group aim.
    bool single = info.attackType == kAttackNormal;
    if (info.attackType == kAttackSkill && !info.skillId.empty()) {
        const Card_skillDef* def = Card_SkillDefManager::getInstance()->getCardSkillDef(info.skillId);
        single = def && !hitsSeveral(def->target.aim);
    }
    if (!single) return true;
    if (buffDef->effects.size() != 3 || !effectAt(0) || !effectAt(1) || !effectAt(2)) return true;
    // Effect 0 is a switch here: below 1 nothing happens.
    if (effectValue(0) < 1) return true;
    // The cut comes first and the share is taken from what remains: 200 with effects 25 and 50
    // becomes 150, of which the rescuer is sent 75 and the target keeps 75.
    damage = static_cast<int>(damage * (1.0f - effectValue(1) / 100.0f));
    const int share = damage * effectValue(2) / 100;
    damage -= share;
    CardBuffDamages entries;
    onHandleTriggerBuffDamage({{owner->position, owner}}, attacker, owner,
                              CardDamageDisposeInfo::buffDamage(true), share, entries);
    onHandleTriggerBuff(entries);
    return true;
}

bool CardBuffBShenXian::onDamaged_Begin(Hero*, Hero*, int& damage, CardDamageDisposeInfo&) {
    if (damage < 0 || !effectAt(0) || !effectAt(1) || !roll(effectValue(0))) return true;
    // Effect 0 is the chance and effect 1 the cut: 200 with a cut of 25 becomes 150.
    damage = static_cast<int>(damage - damage * effectValue(1) / 100.0f);
    onHandleTriggerBuff({});
    return true;
}

bool CardBuffJianRen_ZB::onDamaged_Begin(Hero*, Hero*, int& damage, CardDamageDisposeInfo& info) {
    // Only hits flagged isHandleBuff are softened: 100 with damageBonus 30 becomes 70.
    if (damage < 1 || !info.isHandleBuff || !other()) return true;
    damage = static_cast<int>(damage * (100 - other()->damageBonus) / 100.0f);
    return true;
}
