/*
 * Hands out and strips buffs on the skill's targets, the user or the user's team, and the skills
 * differ mainly in how often they draw against a sub-buff's probability. Loops that change buffs
 * walk a copy of the target or team map, so a change to the original during the loop cannot
 * disturb them. Most end in handleNoticeDamage, whether or not a buff was given.
 */
#include "cardbattle/skills/SkillSupport.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/runtime/CardHeroInfo.h"

using namespace cardbattle;

namespace {
_CARD_BATTLE_HERO_INFO* livingHero(int uid) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    return hero && !hero->dead ? hero : nullptr;
}
} // namespace

// Attributes are recalculated once, after the last debuff is gone.
void removeDebuffs(_CARD_BATTLE_HERO_INFO* hero) {
    for (CardBuff* buff : hero->heldBuffs())
        if (buff->buffDef && buff->buffDef->type == kBuffTypeDebuff) hero->removeBuff(buff, true);
    hero->checkAttributeChange();
}

// Without a sub-buff to give, the debuffs stay too.
bool CardBaTi::onUse() {
    if (const Card_BuffDef* stance = skillDef->firstSubBuff()) {
        for (const auto& [uid, target] : CardTargetMap(targetInfo))
            if (auto* hero = livingHero(uid)) {
                // Cleansing comes first so that it cannot strip the stance given next.
                removeDebuffs(hero);
                giveBuff(stance, hero);
            }
    }
    handleNoticeDamage();
    return true;
}

bool CardOneDrawForAll::onUse() {
    // The draw stands before the loop, so all living targets get the buff or none does.
    if (const Card_BuffDef* sub = skillDef->firstSubBuff(); sub && CardBuff::roll(sub->probability))
        for (const auto& [uid, target] : CardTargetMap(targetInfo))
            if (auto* hero = livingHero(uid)) giveBuff(sub, hero);
    handleNoticeDamage();
    return true;
}

// Each living target has its own draw, so one use may reach some targets and miss others.
bool CardLaiDaWoA::onUse() {
    if (const Card_BuffDef* sub = skillDef->firstSubBuff())
        for (const auto& [uid, target] : CardTargetMap(targetInfo))
            if (auto* hero = livingHero(uid); hero && CardBuff::roll(sub->probability)) giveBuff(sub, hero);
    handleNoticeDamage();
    return true;
}

bool CardQingXin::onUse() {
    for (const auto& [uid, target] : CardTargetMap(targetInfo))
        if (auto* hero = livingHero(uid)) removeDebuffs(hero);
    handleNoticeDamage();
    return true;
}

// Draws separately for every pair of sub-buff and teammate, the user included: two sub-buffs on a
// team of three make six draws.
bool CardRenChiCheng::onSub() {
    if (skillDef->subBuffs.empty() || !from->getPlayer()) return false;
    for (const auto& [index, sub] : skillDef->subBuffs)
        for (const auto& [position, mate] : std::map<int, _CARD_BATTLE_HERO_INFO*>(from->getPlayer()->heroes))
            if (CardBuff::roll(sub->probability)) giveBuff(sub.get(), mate);
    return true;
}

bool CardShouHuYinJi::onSub() {
    if (!targetInfo.empty()) {
        auto* first = Card_BattleUserManager::getInstance()->getHeroInfo(targetInfo.begin()->first);
        for (const auto& [index, sub] : skillDef->subBuffs)
            if (CardBuff::roll(sub->probability)) giveBuff(sub.get(), first);
    }
    handleNoticeDamage();
    return true;
}

// Ignores the uid, since the buffs go to the user. A negative amount, which is a heal, draws
// nothing, while zero still draws.
bool CardNuHuo::onHandleSubs(int, float amount) {
    if (amount < 0) return false;
    for (const auto& [index, sub] : skillDef->subBuffs)
        if (CardBuff::roll(sub->probability)) giveBuff(sub.get(), from);
    return true;
}

bool CardMengYan::onUse() {
    from->setAttribute(kAttrAttackIgnoreSleep, 1, true);
    return true;
}
