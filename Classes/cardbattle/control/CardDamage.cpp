/*
 * Builds a normal attack in two stages and then turns damage into blood. CardHeroAttackMgr first
 * makes a record that names only the attacker and the targets; the damage entries are rolled later
 * by addDamage, when the blow is handled. Card_DamageDispose takes such entries through dodge,
 * parry and the heroes' damage hooks and writes the resulting blood, where negative damage is a
 * heal. The formula helpers at the top also serve the skill damage of Card_HeroControlMgr.
 */
#include "cardbattle/control/CardDamage.h"

#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <algorithm>
#include <cmath>
#include <cscommon/battle/Random.h>

using namespace cardbattle;

namespace CardDamageFormula {

bool isPhysical(int unitsType) {
    return unitsType == 1 || unitsType == 2 || unitsType == 6;
}
bool knownUnits(int unitsType) {
    return unitsType >= 1 && unitsType <= 7;
}

int attackValue(const _CARD_BATTLE_HERO_INFO* attacker) {
    if (!knownUnits(attacker->unitsType)) return 1;
    return static_cast<int>(isPhysical(attacker->unitsType) ? attacker->stats.atn.value
                                                            : attacker->stats.apn.value);
}

float defenceValue(const _CARD_BATTLE_HERO_INFO* attacker, const _CARD_BATTLE_HERO_INFO* target) {
    return isPhysical(attacker->unitsType) ? target->stats.addef.value : target->stats.apdef.value;
}

bool getAgile(float& factor, const _CARD_BATTLE_HERO_INFO* attacker) {
    const bool crit = cscommon::RANDOM(0.0f, 100.0f) <= attacker->getAttribute(kAttrAgile, true);
    factor = crit ? 1.5f : 1.0f;
    return crit;
}

float spread(bool fixedDuringGuide) {
    const float r = cscommon::RANDOM(9.0f, 11.0f) / 10.0f;
    return fixedDuringGuide && CardBattleGuide::inFirstGuidedBattle() ? 1.0f : r;
}

} // namespace CardDamageFormula

bool CardHeroAttackMgr::setCurAttackhero(_CARD_BATTLE_HERO_INFO* hero) {
    _hero = hero;
    return hero != nullptr;
}

CardAttackInfo CardHeroAttackMgr::getHeroAttack() {
    CardAttackInfo record;
    AddAttackInfo(record);
    return record;
}

bool CardHeroAttackMgr::AddAttackInfo(CardAttackInfo& record) {
    if (!_hero) return false;
    record.kind = kAttackNormal;
    record.skillId.clear();
    getHitHeros(record);
    return true;
}

// In automatic mode the positions are chosen afresh and replace those given by setCurAttackPos;
// otherwise the given ones are used as they are.
void CardHeroAttackMgr::getHitHeros(CardAttackInfo& record) {
    record.hits.clear();
    record.attacker = _hero;
    if (_auto) _positions = getAttackPostion(record);
    if (_positions.empty()) {
        int uid = _hero->uid;
        // Counted before ActionOver goes out, because the round's end adds an attack of its own
        // when the count has not moved since the round began.
        _hero->attackCount++;
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::ActionOver, &uid);
        return;
    }
    addHitHeroInfo(record, _positions);
    _hero->attackCount++;
}

// Answers at most one slot: the attacker's own column in slots 1 to 3, then the rest of those,
// then the same for 4 to 6. An attacker at 5 has column 2 and tries 2, 1, 2, 3, 5, 4, 5, 6; the
// repeated slots change nothing, as a slot that failed once fails again.
std::vector<int> CardHeroAttackMgr::getAttackPostion(const CardAttackInfo& record) const {
    auto* manager = Card_BattleUserManager::getInstance();
    auto* opposite = manager->teamOf(record.attacker, true);
    if (!opposite || !record.attacker) return {};
    const int p = record.attacker->position;
    const int column = p <= 3 ? p : p - 3;
    auto livingAt = [opposite](int slot) {
        auto it = opposite->heroes.find(slot);
        return it != opposite->heroes.end() && !it->second->dead;
    };
    for (int slot : {column, 1, 2, 3, column + 3, 4, 5, 6})
        if (livingAt(slot)) return {slot};
    return {};
}

// Empty slots are skipped but dead heroes are not; those are sorted out when the blow is handled.
// The hits carry no damage entries yet.
void CardHeroAttackMgr::addHitHeroInfo(CardAttackInfo& record, const std::vector<int>& positions) const {
    auto* manager = Card_BattleUserManager::getInstance();
    auto* opposite = manager->teamOf(record.attacker ? record.attacker : _hero, true);
    if (!opposite) return;
    for (int slot : positions) {
        auto it = opposite->heroes.find(slot);
        if (it == opposite->heroes.end()) continue;
        BeAttackedHeroInfo hit;
        hit.attacker = record.attacker;
        hit.target = it->second;
        record.hits[it->second->uid] = hit;
    }
}

void CardHeroAttackMgr::addDamage(CardAttackInfo& record, _CARD_BATTLE_HERO_INFO* target) {
    using namespace CardDamageFormula;
    _CARD_BATTLE_HERO_INFO* attacker = record.attacker;
    BeAttackedHeroInfo hit;
    hit.attacker = attacker;
    hit.target = target;
    const int entries = static_cast<int>(target->getAttribute(kAttrAttackDamageTimes, true));
    // Each entry rolls its own critical hit and spread. With attack 100, defence 67, a critical
    // hit and a spread of 1.1 it is 33 * 1.5 * 1.1 = 54.45, cut to 54; a defence of 130 gives a
    // negative base and so the floor of 1.
    for (int n = 0; n < entries; ++n) {
        const int attack = attackValue(attacker);
        float critFactor = 1.0f;
        const bool crit = getAgile(critFactor, attacker);
        const float r = cscommon::RANDOM(9.0f, 11.0f) / 10.0f;
        int damage = 1;
        if (knownUnits(attacker->unitsType)) {
            const float base = std::trunc(attack - defenceValue(attacker, target));
            damage = static_cast<int>(base * critFactor * r);
            if (damage <= 0) damage = 1;
        }
        hit.damages.push_back({damage, crit, false, false});
    }
    record.hits[target->uid] = hit;
}

Card_DamageDispose* Card_DamageDispose::getInstance() {
    static Card_DamageDispose shared;
    return &shared;
}

void Card_DamageDispose::DisposeDamage() {
    for (auto& [uid, hit] : record.hits) {
        CardDamageDisposeInfo info;
        info.isAttack = true;
        info.attackType = record.kind;
        DisposeDamageOnlyOneHero(hit, info);
    }
}

// Only the first entry can be dodged; further entries of the same hit still land. A dodge
// attribute of 25 succeeds on draws 1 to 25.
bool Card_DamageDispose::isdodge(BeAttackedHeroInfo& hit) {
    if (hit.damages.empty()) return false;
    if (cscommon::RANDOM(1, 100) > hit.target->getAttribute(kAttrDodge, true)) return false;
    hit.damages.front().damage = 0;
    hit.damages.front().dodge = true;
    return true;
}

bool Card_DamageDispose::isParry(BeAttackedHeroInfo& hit) {
    if (hit.damages.empty()) return false;
    auto& first = hit.damages.front();
    if (first.dodge) {
        first.parry = false;
        return false;
    }
    if (cscommon::RANDOM(1, 100) > hit.target->getAttribute(kAttrParry, true)) return false;
    // The draw is the share that still gets through: 200 with a draw of 45 leaves 90. Whole-number
    // division can bring a small hit to 0, as 1 * 70 / 100 does.
    first.damage = first.damage * cscommon::RANDOM(30, 70) / 100;
    first.parry = true;
    return true;
}

bool Card_DamageDispose::DisposeDamageOnlyOneHero(BeAttackedHeroInfo& hit, CardDamageDisposeInfo& info) {
    if (!hit.target) return false;
    // Dodge comes first because isParry reads its flag: a dodged entry cannot be parried too.
    isdodge(hit);
    isParry(hit);
    return ChangedHeroHp(hit, info);
}

bool Card_DamageDispose::ChangedHeroHp(BeAttackedHeroInfo& hit, CardDamageDisposeInfo& info) {
    _CARD_BATTLE_HERO_INFO* target = hit.target;
    _CARD_BATTLE_HERO_INFO* attacker = hit.attacker;
    if (!target) return false;
    for (auto& entry : hit.damages) {
        info.isCrit = entry.crit;
        info.isDodge = entry.dodge;
        // A reviving hero neither loses nor gains blood here; the entry becomes 0 and only the
        // attacker's end hook hears of it.
        if (target->reviving) {
            entry.damage = 0;
            if (attacker && !attacker->dead) attacker->onDamage_End(target, 0, info);
            continue;
        }
        int damage = entry.damage;
        if (info.isHandleBuff) {
            if (attacker && !attacker->dead) attacker->onDamage_Begin(target, damage, info);
            if (!target->dead) target->onDamaged_Begin(attacker, damage, info);
        }
        // Read after the begin hooks, so blood they moved is counted.
        float blood = target->hp();
        if (damage < 0) {
            // A heal counts only what the blood can still take.
            damage = -static_cast<int>(std::min<float>(-damage, std::max(0.0f, target->maxHp() - blood)));
            blood -= damage;
        } else if (damage > blood) {
            // An overkill reports only the blood that was there: 300 against 120 becomes 120.
            // Later entries on a hero at 0 shrink to 0 the same way.
            damage = static_cast<int>(blood);
            blood = 0;
        } else {
            blood -= damage;
        }
        entry.crit = info.isCrit;
        entry.dodge = info.isDodge;
        entry.damage = damage;
        target->setAttribute(kAttrBlood, blood, false);
        if (!target->dead) target->onDamaged_End(attacker, damage, info);
        if (attacker && !attacker->dead) attacker->onDamage_End(target, damage, info);
    }
    return true;
}
