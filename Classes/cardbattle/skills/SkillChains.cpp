/*
 * Implements skills that start further uses, of themselves or of others, after dealing their
 * damage. Where a class has its own calculateDamage, it scales the formula's entries and applies
 * them; onUse or onSub then reads the finished record to decide on a follow-up. In the repeating
 * skills timeCnt is raised before the follow-up starts and travels with it, because each use gets
 * a new skill object that knows nothing of the last one.
 */
#include "cardbattle/skills/SkillChains.h"

#include "cardbattle/skills/SkillDamage.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <algorithm>

using namespace cardbattle;

// Same draws as CardSkill::onHandleSubSkill without its test on the amount, so a hit of 0 also
// counts.
bool drawSubSkillsAlways(CardSkill& skill, int uid, int repetition) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    if (!hero) return false;
    bool fired = false;
    for (const auto& [subId, probability] : skill.skillDef->subSkills) {
        if (!CardBuff::roll(probability)) continue;
        hero->onSkill(subId, 0, repetition);
        fired = true;
    }
    return fired;
}

void CardBaoZou::calculateDamage() {
    // The first use runs at full formula strength; repeats take the others bonus as a percentage,
    // so 80 gives a factor of 0.8.
    const float factor = timeCnt >= 1 ? othersBonus() / 100.0f : 1.0f;
    standardDamage(factor);
}

bool CardBaoZou::onUse() {
    handleDamageInfo();
    if (skillDef->subSkills.empty()) return true;
    for (const auto& [uid, hit] : CardAttackInfo(attackInfo).hits) {
        // Blood is read after the hits were applied, so the chain goes on only against a target
        // still alive. The first step that fires ends the loop: one use starts at most one
        // follow-up.
        const float blood = hit.target ? hit.target->hp() : 0;
        for (const auto& entry : hit.damages)
            if (blood > 0 && chainStep(uid, static_cast<float>(entry.damage))) return true;
    }
    return true;
}

bool CardBaoZou::chainStep(int uid, float amount) {
    if (amount <= 0) return false;
    for (const auto& [subId, probability] : skillDef->subSkills) {
        if (!CardBuff::roll(probability)) continue;
        int repetition = 0;
        // Only a repeat of this same skill counts up; another skill starts at repetition 0.
        if (subId == id()) repetition = timeCnt = timeCnt + 1;
        auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
        if (!hero) return false;
        from->onSkill(subId, 0, {{uid, hero->position}}, repetition, 0);
        return true;
    }
    return false;
}

void CardKuangBaoShaLu::calculateDamage() {
    formulaDamage();
    for (auto& [uid, hit] : attackInfo.hits)
        for (auto& entry : hit.damages)
            entry.damage = std::max(1, static_cast<int>(entry.damage * v() / 100.0f));
    applyAll();
}

bool CardKuangBaoShaLu::onUse() {
    handleDamageInfo();
    // With times = 3, counts 0 and 1 go on and count 2 stops.
    if (skillDef->subSkills.empty() || timeCnt >= skillDef->times - 1) return true;
    ++timeCnt;
    const CardAttackInfo done = attackInfo;
    if (done.hits.empty()) {
        getTargetInfo();
        onSkill();
        return true;
    }
    for (const auto& [uid, hit] : done.hits) {
        const float blood = hit.target ? hit.target->hp() : 0;
        for (size_t n = 0; n < hit.damages.size(); ++n) {
            // Each damage entry starts one new use; if the target has less than 1 blood left, new
            // targets are chosen first.
            if (blood < 1) getTargetInfo();
            onSkill();
        }
    }
    return true;
}

void CardKuangBaoShaLu::getTargetInfo() {
    targetInfo = targetsOfOthers();
}

void CardKuangBaoShaLu::onSkill() {
    postNewUse(id(), targetInfo, timeCnt);
}

bool CardKuangXiao::onUse() {
    handleDamageInfo();
    if (!skillDef->subSkills.empty()) {
        getTargetInfo();
        onSkill();
    }
    return true;
}

// Picks the others in the main target's row, four positions to a row: a main target at position 5
// gives row 1 and the back aim. Meeting another row before the main target drops the whole answer.
void CardKuangXiao::getTargetInfo() {
    splashTargets.clear();
    if (targetInfo.empty()) return;
    const int main = targetInfo.begin()->first;
    const int row = targetInfo.begin()->second.first / 4;
    const CardTargetAim aim = targetInfo.begin()->second.first < 4 ? kAimFront : kAimBack;
    auto answer = Card_SkillDefManager::getInstance()->getTargetHerosByType(kTargetEnemy, aim,
                                                                            {from->uid, from->position});
    for (const auto& [uid, position] : std::map<int, int>(answer)) {
        if (uid == main) {
            answer.erase(uid);
            break;
        }
        if (position / 4 != row) {
            answer.clear();
            break;
        }
    }
    for (const auto& [uid, position] : answer)
        splashTargets[uid] = {position, 1};
}

void CardKuangXiao::onSkill() {
    if (splashTargets.empty() || attackInfo.hits.empty()) return;
    const auto& first = attackInfo.hits.begin()->second;
    if (first.damages.empty() || first.damages.front().damage <= 0) return;
    // postNewUse passes no damage along, so the amount has to be stored before the post for
    // CardKuangXiaoJianShe to find it.
    CardKuangXiaoJianShe::_damageJianShe = first.damages.front().damage;
    postNewUse(skillDef->subSkills.begin()->first, splashTargets, timeCnt);
}

void CardLuanWu::calculateDamage() {
    formulaDamage();
    int percent = v();
    if (!targetInfo.empty()) {
        auto* skills = Card_HeroControlMgr::getInstance()->getSkillManager();
        // A false answer means this user's strike on this target is already on record: with v() =
        // 100 and a bonus of 30, the repeat deals 70 percent.
        if (skills && !skills->setSkill_luanWu({from->uid, targetInfo.begin()->first}))
            percent -= othersBonus();
    }
    for (auto& [uid, hit] : attackInfo.hits)
        for (auto& entry : hit.damages)
            entry.damage = std::max(1, static_cast<int>(entry.damage * percent / 100.0f));
    applyAll();
}

bool CardLuanWu::onUse() {
    handleDamageInfo();
    if (!skillDef->subSkills.empty() && timeCnt < skillDef->times - 1) {
        ++timeCnt;
        // The user performs the sub-skill, not the target. The amount is raised to at least 1 so
        // that onHandleSubSkill doesn't refuse it.
        for (const auto& [uid, hit] : CardAttackInfo(attackInfo).hits)
            for (const auto& entry : hit.damages)
                onHandleSubSkill(from->uid, std::max(static_cast<float>(entry.damage), 1.0f), timeCnt);
        return true;
    }
    if (auto* skills = Card_HeroControlMgr::getInstance()->getSkillManager()) skills->clearSkill_luanWu();
    return true;
}

void CardZhuiJi::calculateDamage() {
    formulaDamage();
    const int k = timeCnt != 0 ? othersBonus() / 100 : v() / 100;
    for (auto& [uid, hit] : attackInfo.hits)
        for (auto& entry : hit.damages)
            entry.damage = std::max(1, entry.damage * k);
    applyAll();
}

bool CardZhuiJi::onUse() {
    handleDamageInfo();
    if (skillDef->subSkills.empty()) return true;
    // Raised only after the damage, so the opening use takes v() and the uses that follow take the
    // others bonus.
    ++timeCnt;
    for (const auto& [uid, hit] : CardAttackInfo(attackInfo).hits) {
        // Only a felled target sends the pursuit on.
        if (!hit.target || static_cast<int>(hit.target->hp()) >= 1) continue;
        for (size_t n = 0; n < hit.damages.size(); ++n) {
            getTargetInfo();
            onSkill();
        }
    }
    return true;
}

void CardZhuiJi::getTargetInfo() {
    targetInfo = targetsOfOthers();
}

void CardZhuiJi::onSkill() {
    // With nobody left to pursue no new use starts: a show without targets would have nothing to end.
    if (!targetInfo.empty()) postNewUse(id(), targetInfo, timeCnt);
}

bool CardSuiBoZhuLiu::onHandleSubSkill(int uid, float, int repetition) {
    return drawSubSkillsAlways(*this, uid, repetition);
}

bool CardJiTui::onSub() {
    // Only critical entries draw, and the struck hero itself uses the sub-skill.
    for (const auto& [uid, hit] : CardAttackInfo(attackInfo).hits)
        for (const auto& entry : hit.damages)
            if (entry.crit) onHandleSubSkill(uid, static_cast<float>(entry.damage), timeCnt);
    return true;
}
