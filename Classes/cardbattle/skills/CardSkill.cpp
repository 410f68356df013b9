/*
 * Carries one use of a hero's skill from the battle event to the damage, buffs and follow-up
 * skills it causes. CardSkillManager listens on the battle bus; an apply event makes it build a
 * skill object through CardSkill::create, fill in user, targets and counters, and call onUse. The
 * base onUse deals the damage and posts the attack record first, then onSub reads that record to
 * draw buffs or sub-skills. attackInfo is the state these steps share, and subclasses override
 * single steps.
 */
#include "cardbattle/skills/CardSkill.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <cmath>
#include <cscommon/battle/Random.h>

using namespace cardbattle;

std::map<int, int> CardSkill::_damageMap;

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
} // namespace

bool CardSkill::init(const std::string& skillId) {
    skillDef = Card_SkillDefManager::getInstance()->getCardSkillDef(skillId);
    return skillDef != nullptr;
}

bool CardSkill::onUse() {
    handleDamageInfo();
    onSub();
    return true;
}

void CardSkill::handleDamageInfo() {
    if (skillDef->damage) {
        calculateDamage();
        postAttack();
    } else {
        handleNoticeDamage();
    }
}

void CardSkill::postAttack() {
    int uid = from ? from->uid : -1;
    bus()->notificationEvent(CardBattleEventType::AttackInfo, &uid, nullptr, &attackInfo);
}

// Posts a record of its own, so attackInfo stays as it was.
void CardSkill::handleNoticeDamage() {
    CardAttackInfo notice;
    notice.attacker = from;
    notice.kind = kAttackSkill;
    notice.skillIndex = skillIndex;
    notice.skillId = skillDef ? skillDef->id : std::string();
    int uid = from ? from->uid : -1;
    bus()->notificationEvent(CardBattleEventType::AttackInfo, &uid, nullptr, &notice);
}

CardAttackInfo CardSkill::formula(float factor) const {
    return Card_HeroControlMgr::getInstance()->calculateDamageByParm(from, targetInfo, targetType, factor,
                                                                     true);
}

void CardSkill::nameRecord() {
    attackInfo.skillId = skillDef->id;
    attackInfo.skillIndex = skillIndex;
}

void CardSkill::applyAll() {
    for (auto& [uid, hit] : attackInfo.hits) {
        CardDamageDisposeInfo info = CardDamageDisposeInfo::skill(skillDef->id);
        Card_DamageDispose::getInstance()->DisposeDamageOnlyOneHero(hit, info);
    }
    // Naming comes last because formula replaces the whole record, id and number included.
    nameRecord();
}

void CardSkill::standardDamage(float factor) {
    attackInfo = formula(factor);
    applyAll();
}

// The formula's entries are rewritten by value type: with a value of 50, an entry of 40 becomes 50
// for absolute, 60 for relative and 20 for percent. Only percent has a floor of 1. For any other
// type the record stays without hits, yet handleDamageInfo still posts it.
void CardSkill::calculateDamage() {
    const Card_DamageDef& damage = *skillDef->damage;
    if (damage.valueType != kValuePercent && damage.valueType != kValueAbsolute &&
        damage.valueType != kValueRelative) {
        attackInfo = CardAttackInfo{};
        attackInfo.attacker = from;
        attackInfo.kind = kAttackSkill;
        nameRecord();
        return;
    }
    formulaDamage();
    const int v = damage.value;
    for (auto& [uid, hit] : attackInfo.hits) {
        for (auto& entry : hit.damages) {
            switch (damage.valueType) {
            case kValueAbsolute:
                entry.damage = v;
                break;
            case kValueRelative:
                entry.damage = static_cast<int>(entry.damage * (v / 100.0f + 1.0f));
                break;
            default:
                entry.damage = std::max(1, static_cast<int>(entry.damage * v / 100.0f));
                break;
            }
        }
    }
    applyAll();
}

// Zero passes, so a hit that dealt nothing can still give buffs. Each buff has its own draw, and
// the answer is true even when no draw succeeds.
bool CardSkill::onHandleSubs(int uid, float amount) {
    if (amount < 0) return false;
    auto* target = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    for (const auto& [index, sub] : skillDef->subBuffs)
        if (CardBuff::roll(sub->probability)) giveBuff(sub.get(), target);
    return true;
}

// The hero of the uid, not from, uses the sub-skill, at no token cost. Unlike in onHandleSubs, an
// amount of 0 is refused.
bool CardSkill::onHandleSubSkill(int uid, float amount, int repetition) {
    if (amount <= 0) return false;
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    if (!hero) return false;
    bool fired = false;
    for (const auto& [subId, probability] : skillDef->subSkills) {
        if (!CardBuff::roll(probability)) continue;
        hero->onSkill(subId, 0, repetition);
        fired = true;
    }
    return fired;
}

// Buffs win over sub-skills: a definition holding both starts no sub-skill here. Draws are made
// per damage entry, so a target hit twice gets two rounds. Without hits, each target gets one
// round with 1 as the amount. The loops walk copies, so a handler that changes the record can't
// disturb them.
bool CardSkill::onSub() {
    if (CardBattleGuide::inFirstGuidedBattle()) return false;
    if (!skillDef->subBuffs.empty()) {
        if (attackInfo.hits.empty()) {
            for (const auto& [uid, target] : CardTargetMap(targetInfo))
                onHandleSubs(uid, 1.0f);
            return true;
        }
        for (const auto& [uid, hit] : CardAttackInfo(attackInfo).hits)
            for (const auto& entry : hit.damages)
                onHandleSubs(uid, static_cast<float>(entry.damage));
        return true;
    }
    if (!skillDef->subSkills.empty()) {
        for (const auto& [uid, hit] : CardAttackInfo(attackInfo).hits)
            for (const auto& entry : hit.damages)
                onHandleSubSkill(uid, static_cast<float>(entry.damage), 0);
        return true;
    }
    return false;
}

CardBuff* CardSkill::giveBuff(const Card_BuffDef* def, Hero* to) const {
    return CardBuff::grant(def, from, to);
}

// handleSkillDamage ignores this kind, so nothing is dealt until an apply event follows. The
// counter moves on with each use, which keeps the skill numbers apart.
void CardSkill::postNewUse(const std::string& skillId, const CardTargetMap& targets, int repetition) const {
    CardSkillDamageInfo info;
    info.kind = CardSkillDamageInfo::kBuildShow;
    info.skillIndex = _CARD_BATTLE_HERO_INFO::_skillIndex++;
    info.uid = from ? from->uid : -1;
    info.skillId = skillId;
    info.timeCnt = repetition;
    info.targets = targets;
    int uid = info.uid;
    bus()->notificationEvent(CardBattleEventType::Skill, &uid, nullptr, &info);
}

CardTargetMap CardSkill::targetsOfOthers() const {
    CardTargetMap out;
    if (!from) return out;
    for (const auto& [index, other] : skillDef->others)
        for (const auto& [uid, position] : Card_SkillDefManager::getInstance()->getTargetHerosByType(
                 other.type, other.aim, {from->uid, from->position}))
            out.try_emplace(uid, position, 1);
    return out;
}

std::unique_ptr<CardSkill> CardSkill::createWithUniversal(const std::string& skillId) {
    return make<CardSkill>(skillId);
}

std::unique_ptr<CardSkillManager> CardSkillManager::create() {
    auto manager = std::make_unique<CardSkillManager>();
    if (!manager->init()) return nullptr;
    return manager;
}

// The lambda holds this, so the registration must end before the object does; the destructor sees
// to that.
bool CardSkillManager::init() {
    return bus()->registeEvent(CardBattleEventType::Skill, this, [this](void*, void*, void* info) {
        if (info) handleSkillDamage(*static_cast<CardSkillDamageInfo*>(info));
    });
}

void CardSkillManager::unregiste() {
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

CardSkillManager::~CardSkillManager() {
    unregiste();
}

void CardSkillManager::handleSkillDamage(const CardSkillDamageInfo& info) {
    if (info.kind != CardSkillDamageInfo::kApply) return;
    auto skill = CardSkill::create(info.skillId);
    if (!skill) return;
    skill->skillIndex = info.skillIndex;
    skill->timeCnt = info.timeCnt;
    skill->setTargetInfo(info.targets);
    skill->setFrom(Card_BattleUserManager::getInstance()->getHeroInfo(info.uid));
    skill->setTargetType(skill->skillDef->target.type);
    // Skill classes use from without a test, so a use whose hero isn't found ends before onUse.
    if (!skill->from) return;
    CardBuffHookScope scope;
    skill->onUse();
}

// Answers false when the pair is already recorded: {3, 7} gives true the first time and false the
// next, until clearSkill_luanWu. _counter only supplies fresh keys; the search goes by value.
bool CardSkillManager::setSkill_luanWu(std::pair<int, int> pair) {
    for (const auto& [key, recorded] : _luanWu)
        if (recorded == pair) return false;
    _luanWu[_counter++] = pair;
    return true;
}
