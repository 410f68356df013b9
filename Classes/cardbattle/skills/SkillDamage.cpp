/*
 * Computes and applies the damage of skills whose strength depends on the fight: the target's
 * blood share, a difference in speed, the place in a chain, or an amount set beforehand. The usual
 * path takes the formula's entries, scales them by a percentage, applies them and names the
 * record; CardTunShi rolls its own entries instead. Two amounts reach a skill object through
 * statics: _damageMap for the counter-attack and _damageJianShe for the splash. Those two classes
 * post the record themselves, because their onUse doesn't go through handleDamageInfo.
 */
#include "cardbattle/skills/SkillDamage.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <algorithm>
#include <cmath>
#include <cscommon/battle/Random.h>

using namespace cardbattle;

namespace {

constexpr float kHealthyShare = 0.7f;
constexpr float kWeakShare = 0.3f;
// CardTuCi adds the first and subtracts the second; CardYaoShuZhenPan does the reverse.
constexpr int kHealthyBonus = 50;
constexpr int kWeakMalus = 40;
constexpr int kExecuteBonus = 200;
constexpr float kTunShiFirstDefence = 0.7f;
constexpr float kCritFactor = 1.5f;

// A null hero, or one without maximum blood, counts as 0 and so lands in the weak range of the
// callers.
float bloodShare(const _CARD_BATTLE_HERO_INFO* hero) {
    return hero && hero->maxHp() > 0 ? hero->hp() / hero->maxHp() : 0.0f;
}

// Truncates, then lifts to 1: at 50 percent, 33 becomes 16 and 1 stays 1.
void scaleHit(BeAttackedHeroInfo& hit, int percent) {
    for (auto& entry : hit.damages)
        entry.damage = std::max(1, static_cast<int>(entry.damage * percent / 100.0f));
}

void applyHit(BeAttackedHeroInfo& hit, const std::string& id) {
    CardDamageDisposeInfo info = CardDamageDisposeInfo::skill(id);
    Card_DamageDispose::getInstance()->DisposeDamageOnlyOneHero(hit, info);
}

} // namespace

int CardKuangXiaoJianShe::_damageJianShe = 0;

bool CardTianXiangZhan::onUse() {
    handleDamageInfo();
    if (!skillDef->subSkills.empty() && timeCnt < skillDef->times - 1) {
        ++timeCnt;
        // The amount of 1 is there to pass the test in onHandleSubSkill; the sub-skills are drawn
        // once per use, however many entries were dealt.
        onHandleSubSkill(from->uid, 1.0f, timeCnt);
    }
    return true;
}

void CardTianXiangZhan::calculateDamage() {
    int percent = v();
    // The last use of the chain takes the bonus: with times = 3 that is timeCnt 2, and 80 plus 40
    // gives a factor of 1.2.
    if (timeCnt + 1 == skillDef->times) percent += othersBonus();
    standardDamage(percent / 100.0f);
}

// The bonus must be set before handleDamageInfo, which reads it through calculateDamage. One
// faster target raises the damage against all, while sub-buffs reach only slower ones. Speeds are
// cut to whole numbers, so 10.9 and 10.2 count as equal and bring neither.
bool CardTouXi::onUse() {
    auto* manager = Card_BattleUserManager::getInstance();
    const int own = static_cast<int>(from->getAttribute(kAttrSpeed, true));
    for (const auto& [uid, target] : targetInfo)
        if (auto* hero = manager->getHeroInfo(uid);
            hero && static_cast<int>(hero->getAttribute(kAttrSpeed)) > own)
            speedBonus = othersBonus();
    handleDamageInfo();
    for (const auto& [uid, hit] : CardAttackInfo(attackInfo).hits) {
        auto* hero = manager->getHeroInfo(uid);
        if (!hero || static_cast<int>(hero->getAttribute(kAttrSpeed)) >= own) continue;
        for (const auto& entry : hit.damages)
            onHandleSubs(uid, static_cast<float>(entry.damage));
    }
    return true;
}

void CardTouXi::calculateDamage() {
    standardDamage((speedBonus + 100) / 100.0f);
}

bool CardTuCi::onUse() {
    handleDamageInfo();
    return true;
}

// The share is read before the hit is applied, so blood lost to that hit doesn't count. At v() =
// 100, a target with 70 percent blood or more takes 150 percent and one with 30 or less takes 60.
// Hits are applied inside the loop, so only the naming is left; applyAll would deal them twice.
void CardTuCi::calculateDamage() {
    formulaDamage();
    for (auto& [uid, hit] : attackInfo.hits) {
        const float share = bloodShare(hit.target);
        const int percent = share >= kHealthyShare ? v() + kHealthyBonus
                            : share <= kWeakShare  ? v() - kWeakMalus
                                                   : v();
        scaleHit(hit, percent);
        applyHit(hit, id());
    }
    nameRecord();
}

bool CardYaoShuZhenPan::onUse() {
    handleDamageInfo();
    return true;
}

void CardYaoShuZhenPan::calculateDamage() {
    formulaDamage();
    int percent = v();
    for (auto& [uid, hit] : attackInfo.hits) {
        const float share = bloodShare(hit.target);
        if (share >= kHealthyShare)
            percent -= kHealthyBonus;
        else if (share <= kWeakShare)
            percent += kWeakMalus;
        scaleHit(hit, percent);
        applyHit(hit, id());
    }
    nameRecord();
}

// Targets are found by position, not by uid. The first entry meets 70 percent of the defence:
// attack 100 against 50 gives 65, later entries 50. A critical 65 becomes 97 at r = 1.
void CardTunShi::calculateDamage() {
    using namespace CardDamageFormula;
    attackInfo = CardAttackInfo{};
    attackInfo.attacker = from;
    attackInfo.kind = kAttackSkill;
    auto* team = Card_BattleUserManager::getInstance()->teamOf(from, targetType != kTargetFriends);
    bool firstHitKills = false;
    if (team) {
        for (const auto& [uid, info] : targetInfo) {
            auto it = team->heroes.find(info.first);
            if (it == team->heroes.end() || it->second->dead) continue;
            _CARD_BATTLE_HERO_INFO* target = it->second;
            BeAttackedHeroInfo hit{from, target, {}};
            for (int n = 0; n < info.second; ++n) {
                const bool crit = cscommon::RANDOM(1, 100) <= from->getAttribute(kAttrAgile, true);
                const float r = cscommon::RANDOM(9.0f, 11.0f) / 10.0f;
                const float defence = defenceValue(from, target) * (n == 0 ? kTunShiFirstDefence : 1.0f);
                float damage = 1;
                if (knownUnits(from->unitsType))
                    damage =
                        std::trunc(std::trunc(attackValue(from) - defence) * (crit ? kCritFactor : 1.0f) * r);
                const int entry = std::max(1, static_cast<int>(damage));
                if (n == 0 && entry >= target->hp()) firstHitKills = true;
                hit.damages.push_back({entry, crit, false, false});
            }
            attackInfo.hits[target->uid] = hit;
        }
    }
    // One first entry that covers its target's blood turns the later entries of every target
    // critical. Those already critical are skipped so the factor isn't taken twice; 41 becomes 61.
    if (firstHitKills)
        for (auto& [uid, hit] : attackInfo.hits)
            for (size_t n = 1; n < hit.damages.size(); ++n)
                if (!hit.damages[n].crit) {
                    hit.damages[n].crit = true;
                    hit.damages[n].damage = static_cast<int>(hit.damages[n].damage * kCritFactor);
                }
    applyAll();
}

void CardYaoShuJianSu::calculateDamage() {
    standardDamage(v() / 100.0f);
}

void CardZhiSi::calculateDamage() {
    formulaDamage();
    int percent = v();
    for (auto& [uid, hit] : attackInfo.hits) {
        if (bloodShare(hit.target) <= kWeakShare) percent = kExecuteBonus;
        scaleHit(hit, percent);
        applyHit(hit, id());
    }
    nameRecord();
}

bool CardZhiSi::onUse() {
    handleDamageInfo();
    if (skillDef->subBuffs.empty()) return true;
    for (const auto& [uid, hit] : CardAttackInfo(attackInfo).hits)
        if (hit.target && static_cast<int>(hit.target->hp()) < 1) onHandleBuff();
    return true;
}

// The user, not the fallen target, receives these buffs.
void CardZhiSi::onHandleBuff() {
    for (const auto& [index, sub] : skillDef->subBuffs)
        for (size_t n = 0; n < targetInfo.size(); ++n)
            if (CardBuff::roll(sub->probability)) giveBuff(sub.get(), from);
}

bool CardFanJiShanghai::onUse() {
    // The preset is filed under the skill number, so the apply event must carry the number it was
    // stored with.
    auto preset = _damageMap.find(skillIndex);
    if (preset == _damageMap.end() || targetInfo.empty()) {
        // The show of this use ends the counter's round once this notice reaches it.
        handleNoticeDamage();
        return true;
    }
    attackInfo = CardAttackInfo{};
    attackInfo.attacker = from;
    attackInfo.kind = kAttackSkill;
    attackInfo.skillIndex = skillIndex;
    attackInfo.skillId = id();
    auto* target = Card_BattleUserManager::getInstance()->getHeroInfo(targetInfo.begin()->first);
    if (target) {
        BeAttackedHeroInfo hit{from, target, {{preset->second, false, false, false}}};
        CardDamageDisposeInfo info = CardDamageDisposeInfo::buffDamage(true);
        Card_DamageDispose::getInstance()->DisposeDamageOnlyOneHero(hit, info);
        attackInfo.hits[target->uid] = hit;
    }
    // Erased only after its value is used; each preset serves one use.
    _damageMap.erase(preset);
    postAttack();
    return true;
}

bool CardKuangXiaoJianShe::onUse() {
    attackInfo = CardAttackInfo{};
    attackInfo.attacker = from;
    attackInfo.kind = kAttackSkill;
    nameRecord();
    if (!skillDef->damage) {
        handleNoticeDamage();
        return true;
    }
    // Scaled once for all targets: 120 at 50 percent gives 60 each. The result is written back, so
    // CardKuangXiao has to store a new amount before each splash.
    _damageJianShe = static_cast<int>(static_cast<float>(v() * _damageJianShe) / 100.0f);
    auto* manager = Card_BattleUserManager::getInstance();
    for (const auto& [uid, target] : targetInfo) {
        auto* hero = manager->getHeroInfo(uid);
        if (!hero) continue;
        BeAttackedHeroInfo hit{from, hero, {{_damageJianShe, false, false, false}}};
        CardDamageDisposeInfo info = CardDamageDisposeInfo::skill(id());
        info.isAttack = false;
        Card_DamageDispose::getInstance()->DisposeDamageOnlyOneHero(hit, info);
        attackInfo.hits[uid] = hit;
    }
    postAttack();
    return true;
}
