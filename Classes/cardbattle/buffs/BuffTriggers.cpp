/*
 * Answers battle hooks with sub-buffs, general tokens or stack counts. A hook filters on the
 * damage sign, the hit's flags and a roll, then acts through a few shared helpers. Who counts as
 * caster depends on the helper: grantSubs(owner, ...) names the owner, while onHandleSubs names
 * the hero the buff came from. Tokens go out through notifyTokens, which posts no trigger event,
 * or through handleGeneralTokens, which does. Stack counts are derived from lost blood and set as
 * absolute values, so repeated hits do not add up.
 */
#include "cardbattle/buffs/BuffTriggers.h"

#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <algorithm>

using namespace cardbattle;

namespace {

// Uses the same kGrantBase offset as CardBuff::handleGeneralTokens, but the caller has to post the
// trigger event. The payload is a local, so its address holds only during the call.
void notifyTokens(int n) {
    int payload = n + CardTokenPool::kGrantBase;
    CardBattleNotification::getInstance()->notification(CardBattleNotificationType::GeneralToken, 0,
                                                        &payload);
}

// A hero waiting to revive counts as killed too.
bool isKill(const _CARD_BATTLE_HERO_INFO* target) {
    return target && (target->dead || target->reviving);
}

// Gives 0 for full blood and 1 for none: 300 left of 1200 is 0.75. A base of zero or less counts
// as all lost, which also avoids the division.
float lostShare(const _CARD_BATTLE_HERO_INFO* hero) {
    const float base = hero->getAttribute(kAttrBlood, false);
    if (base <= 0) return 1.0f;
    return 1.0f - std::clamp(hero->hp() / base, 0.0f, 1.0f);
}

// Sets the stacks of the caster's buff of that id from the owner's lost blood, or grants it first.
void stackFromLostBlood(CardBuff& buff, const char* stackedId, bool onDeath) {
    if (!buff.buffDef || buff.buffDef->effects.empty() || !buff.from) return;
    const float step = buff.buffDef->effects.begin()->second.value / 100.0f;
    if (step <= 0) return;
    // With a first effect of 25 the step is 0.25, so 0.75 lost gives 3 stacks and a death, counted
    // as a full loss, gives 4.
    const int n = static_cast<int>((onDeath ? 1.0f : lostShare(buff.owner)) / step);
    // The stacked buff is looked up on the caster, not on the owner whose blood is measured.
    if (CardBuff* held = buff.from->findBuff(stackedId)) {
        // An unchanged count returns false, so attributes are recalculated only after a real
        // change. A count of 0 is also written to a held buff.
        if (held->addBuffStackTimes(n, true)) buff.from->checkAttributeChange();
        return;
    }
    if (n < 1) return;
    for (const auto& [index, sub] : buff.buffDef->subBuffs) {
        if (!CardBuff::roll(sub->probability)) continue;
        // Built step by step instead of through grant(), because stackTimes has to be set before
        // attach() hands the buff over.
        auto created = CardBuff::createBuff(sub.get());
        if (!created) continue;
        created->stackType = sub->stackType;
        created->priority = sub->priority;
        created->setFrom(buff.owner);
        created->stackTimes = n;
        CardBuff::attach(std::move(created), buff.from);
        buff.from->checkAttributeChange();
    }
}

// Every sub-buff whose roll succeeds goes to every hero the buff's own target chooses.
void spreadByOwnTarget(CardBuff& buff) {
    // Reads buffDef unchecked, so callers test hasSubs() first.
    auto* manager = Card_BattleUserManager::getInstance();
    for (const auto& [index, sub] : buff.buffDef->subBuffs) {
        if (!CardBuff::roll(sub->probability)) continue;
        // Heroes are chosen anew for each sub-buff, so an earlier grant can influence a later
        // choice.
        for (const auto& [uid, position] : buff.chosenHeroes())
            if (auto* hero = manager->getHeroInfo(uid)) CardBuff::grant(sub.get(), buff.owner, hero);
        buff.onHandleTriggerBuff({});
    }
}

} // namespace

bool CardBuffBFanJiYinJi::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    if (damage > 0 && info.isAttack) grantSubs(owner, target);
    return true;
}

bool CardBuffBFengXian::onDie() {
    if (!effectAt(0)) return true;
    notifyTokens(effectValue(0));
    onHandleTriggerBuff({});
    return true;
}

bool CardBuffBFengYu::onDamaged_End(Hero*, Hero*, int damage, CardDamageDisposeInfo info) {
    // Zero damage passes, so a critical hit that was fully absorbed still triggers.
    if (damage >= 0 && info.isAttack && info.isCrit && onHandleSubs(owner->uid)) onHandleTriggerBuff({});
    return true;
}

bool CardBuffBHuan::onDamaged_End(Hero*, Hero*, int damage, CardDamageDisposeInfo info) {
    // Effect 0 is the chance and effect 1 the number of tokens. The roll stands last, so a random
    // draw is spent only when the other conditions hold.
    if (damage <= 0 || !info.isAttack || !effectAt(0) || !effectAt(1) || !roll(effectValue(0))) return true;
    notifyTokens(effectValue(1));
    onHandleTriggerBuff({});
    return true;
}

bool CardBuffBJianJia::onDamaged_End(Hero*, Hero*, int, CardDamageDisposeInfo) {
    // No damage test: the count is set again after healing as well, and can then go down.
    stackFromLostBlood(*this, "cbuff_jianJia", false);
    return true;
}

bool CardBuffBZhiYuan::onDamaged_End(Hero*, Hero*, int, CardDamageDisposeInfo) {
    stackFromLostBlood(*this, "cbuff_zhiYuan", false);
    return true;
}

bool CardBuffBZhiYuan::onDie() {
    stackFromLostBlood(*this, "cbuff_zhiYuan", true);
    return true;
}

bool CardBuffBJianShou::onRoundEnd() {
    // This override does not call CardBuff::onRoundEnd, so lifeCycle is not counted down here.
    if (hasSubs()) spreadByOwnTarget(*this);
    return true;
}

bool CardBuffBPo::onDamaged_End(Hero*, Hero*, int damage, CardDamageDisposeInfo info) {
    if (damage >= 0 && info.isAttack && hasSubs()) spreadByOwnTarget(*this);
    return true;
}

bool CardBuffBQiDing::onSkillBegin(int& cost) {
    if (!effectAt(0)) return true;
    // cost is the caller's variable; a failed roll leaves the price as it was.
    if (roll(effectValue(0))) cost = 0;
    onHandleTriggerBuff({});
    return true;
}

bool CardBuffBShuJinHuoLuo::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    // Positive damage is turned away, so this answers only healing or zero results of that one
    // skill.
    if (damage > 0 || !info.isAttack || info.attackType != kAttackSkill || info.skillId != "cjn_huoMai")
        return true;
    grantSubs(owner, target);
    onHandleTriggerBuff({});
    return true;
}

bool CardBuffBXinMo::onRoundEnd() {
    if (onHandleSubs(owner->uid)) onHandleTriggerBuff({});
    return true;
}

bool CardBuffBYunXuan::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    if (damage > 0 && info.isAttack && target && !target->dead) grantSubs(owner, target);
    return true;
}

bool CardBuffDianJiang::onRoundBegin() {
    // Here damageBonus is the chance and times the number of tokens, the reverse of how the
    // healing buffs read these two fields.
    if (owner->teamId != kTeamSelf || !other() || !roll(other()->damageBonus)) return true;
    // handleGeneralTokens posts the trigger event itself.
    if (other()->times >= 0) handleGeneralTokens(other()->times);
    return true;
}

bool CardBuffDingJun::onSkillBegin(int& cost) {
    if (!other() || !roll(other()->damageBonus)) return true;
    cost = 0;
    onHandleTriggerBuff({});
    return true;
}

bool CardBuffFengYin::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo) {
    // There is no isAttack test, so damage dealt by buffs counts too.
    if (damage >= 1 && target && onHandleSubs(target->uid)) onHandleTriggerBuff({});
    return true;
}

bool CardBuffFuChouNuHuo::onOtherHeroDied_Begin(int) {
    // Reacts to a death on either team, unlike CardBuffZhanZhiShang, which checks the team first.
    onHandleSubs(owner->uid);
    return true;
}

bool CardBuffFuHuoXiangYi::onDamaged_End(Hero*, Hero*, int damage, CardDamageDisposeInfo) {
    if (damage < 1 || owner->teamId != kTeamSelf || !other() || !roll(other()->damageBonus)) return true;
    if (other()->times < 0) return true;
    handleGeneralTokens(other()->times);
    onHandleTriggerBuff({});
    return true;
}

bool CardBuffJianJia::onDamaged_End(Hero*, Hero*, int, CardDamageDisposeInfo) {
    if (!other() || other()->damageBonus == 0) return true;
    // Half the blood lost with damageBonus 5 gives 0.5 * 100 / 5 = 10 stacks. The zero check above
    // protects this division.
    addBuffStackTimes(static_cast<int>(lostShare(owner) * 100 / other()->damageBonus), true);
    return true;
}

bool CardBuffJuQi::onDamage_Begin(Hero*, Hero*, int& damage, CardDamageDisposeInfo& info) {
    if (damage >= 1 && info.isAttack && onHandleSubs(owner->uid)) onHandleTriggerBuff({});
    return true;
}

bool CardBuffKuangQi::onDamaged_End(Hero*, Hero*, int damage, CardDamageDisposeInfo info) {
    // Answers only hits flagged isHandleBuff, with damageBonus as the chance; the round end has
    // its own chance in roundBonus.
    if (damage >= 1 && info.isHandleBuff && other() && roll(other()->damageBonus)) onHandleSubs(owner->uid);
    return true;
}

bool CardBuffKuangQi::onRoundEnd() {
    if (other() && roll(other()->roundBonus)) onHandleSubs(owner->uid);
    return true;
}

bool CardBuffRongYao_ZB::onDamage_End(Hero*, Hero* target, int, CardDamageDisposeInfo) {
    if (!target || sameTeam(target, owner) || !isKill(target) || !other() || other()->damageBonus < 0)
        return true;
    // The amount is damageBonus itself, without a roll; zero is accepted and negative values were
    // rejected above.
    handleGeneralTokens(other()->damageBonus);
    return true;
}

bool CardBuffShaChangDianBing::onRoundBegin() {
    if (owner->teamId != kTeamSelf) return true;
    CardBuff::onRoundBegin();
    if (!effectAt(0) || !roll(effectValue(0)) || !effectAt(1)) return true;
    notifyTokens(effectValue(1));
    onHandleTriggerBuff({});
    return true;
}

bool CardBuffXianXueZhiNu::onDamaged_End(Hero*, Hero*, int damage, CardDamageDisposeInfo) {
    if (damage < 1 || !other() || other()->times == 0) return true;
    // times is the percentage of blood per stack: half lost with times 10 gives 5.
    addBuffStackTimes(static_cast<int>(lostShare(owner) / other()->times * 100), true);
    return true;
}

bool CardBuffYuanQi::onDamaged_Begin(Hero*, Hero*, int& damage, CardDamageDisposeInfo& info) {
    if (info.isAttack && damage >= 1) onHandleSubs(owner->uid);
    return true;
}

bool CardBuffZBeiShui::onDamaged_End(Hero* attacker, Hero*, int damage, CardDamageDisposeInfo info) {
    if (!info.isAttack || damage < 1 || !hasSubs() || !attacker) return true;
    for (const auto& [index, sub] : buffDef->subBuffs) {
        if (!roll(sub->probability)) continue;
        auto created = createBuff(sub.get());
        if (!created) continue;
        created->stackType = sub->stackType;
        created->priority = sub->priority;
        created->setFrom(from);
        // Has to be set before attach(): CardBuff::onRoundEnd then uses up the flag instead of a
        // round of lifeCycle, unless a round begin clears it first.
        created->isSkipRoundEnd = true;
        attach(std::move(created), attacker);
    }
    return true;
}

bool CardBuffZBingFeng::onDamage_End(Hero*, Hero* target, int damage, CardDamageDisposeInfo info) {
    if (info.isAttack && damage > 0 && target) onHandleSubs(target->uid);
    return true;
}

bool CardBuffZDianBing::onRoundBegin() {
    if (owner->teamId != kTeamSelf) return true;
    CardBuff::onRoundBegin();
    if (effectAt(0) && roll(effectValue(0)) && effectAt(1)) handleGeneralTokens(effectValue(1));
    return true;
}

bool CardBuffZKuangZhan::onDamage_End(Hero*, Hero* target, int, CardDamageDisposeInfo) {
    if (!target || sameTeam(target, owner) || !isKill(target) || !owner->getPlayer()) return true;
    // Walks a copy of the hero map, so changes to the original during the grants cannot upset the
    // loop.
    for (const auto& [position, mate] : std::map<int, Hero*>(owner->getPlayer()->heroes))
        if (!mate->dead) onHandleSubs(mate->uid);
    return true;
}

bool CardBuffZShouHu::onDamaged_Begin(Hero*, Hero*, int&, CardDamageDisposeInfo& info) {
    if (info.isAttack && info.isCrit) onHandleSubs(owner->uid);
    return true;
}

bool CardBuffZhanZhiShang::onOtherHeroDied_Begin(int uid) {
    auto* dead = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    // sameTeam returns false for a hero that was not found, so no separate null check is needed.
    if (!sameTeam(dead, owner)) return true;
    onHandleSubs(owner->uid);
    onHandleTriggerBuff({});
    return true;
}
