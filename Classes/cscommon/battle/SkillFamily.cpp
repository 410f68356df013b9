/*
 * Implements the skills that do more than count down. Each one overrides the hooks it needs: onUse
 * for an immediate effect, the attack hooks for hits, and the round, death or buff hooks for later
 * reactions. Blood changes made through changeBlood and bonus changes made through raiseBonus are
 * reported to the round manager, and further buffs are mostly given by handOnSubBuffs. Hooks check
 * for an owner or opponent first and do nothing without one.
 */
#include "cscommon/battle/SkillFamily.h"

#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/Random.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/battle/SkillDefManager.h"
#include "cscommon/formula/FormulaBinTree.h"

#include <algorithm>
#include <vector>

namespace cscommon {
namespace {

constexpr int kSkillSource = 1; // the blood change came from a skill
constexpr std::string_view kChuDian = "buff_chuDian";
constexpr std::string_view kChuanYun = "jn_chuanYun";
// Keeps a bonus that was raised by exactly the configured amount from rounding back below it.
constexpr float kBonusNudge = 0.00001f;

bool isBodyHit(FixtureCategory kind) {
    return kind == FixtureHead || kind == FixtureBody || kind == FixtureHorse;
}

// A positive loss takes blood and a negative one gives it. The report has the opposite sign, so a
// loss of 26 is announced as -26, after the blood has been set.
void changeBlood(HeroAgent& agent, int loss, int kind) {
    agent.setBloodCur(agent.blood - loss);
    if (agent.roundMgr) agent.roundMgr->onHeroHpChanged(agent.uid, -loss, kSkillSource, false, kind);
}

int byPart(FixtureCategory kind, int head, int body, int mount) {
    switch (kind) {
    case FixtureHead:
        return head;
    case FixtureBody:
        return body;
    case FixtureHorse:
        return mount;
    default:
        return 0;
    }
}

void raiseBonus(HeroAgent& owner, float by) {
    HeroAgent::Attribute& bonus = owner.attribute(AttrBonus);
    // The floor is applied to the sum: 1.1 lowered by 0.3 ends at 1, not 0.8. Only the current
    // value moves; the base stays.
    bonus.current = std::max(1.f, bonus.current + by);
    if (owner.roundMgr) owner.roundMgr->onHeroAttribChanged(owner.uid, AttrBonus);
}

} // namespace

bool SkillStrike::onAttackTo(HeroAgent* target, AttackStepType step, float, FixtureCategory kind) {
    // An attack passes through several steps; acting on AttackLand alone keeps the damage to one
    // time per hit.
    if (!_owner || !_owner->isMyRound() || !target || step != AttackLand || !isBodyHit(kind)) return true;
    changeBlood(*target, skillDamage(_owner->current(AttrOffence)), kind);
    handOnSubBuffs(target);
    return true;
}

bool WuShuangLuanWu::onRoundEnd() {
    if (!_owner) return true;
    // Searched anew at each round end, so the victim can change as agents move.
    HeroAgent* enemy = nearestEnemyOf(*_owner);
    if (!enemy) return true;
    changeBlood(*enemy, skillDamage(_owner->current(AttrOffence)), FixtureNone);
    handOnSubBuffs(enemy);
    countDown();
    return true;
}

bool QuSan::onUse() {
    if (HeroAgent* enemy = _owner ? nearestEnemyOf(*_owner) : nullptr) enemy->removeHelpfulBuffs();
    return true;
}

bool QingXin::onUse() {
    if (_owner) _owner->removeHarmfulBuffs();
    return true;
}

bool MiaoShouHuiChun::onUse() {
    if (!_owner) return true;
    const DamageDef* d = _def ? _def->damage.get() : nullptr;
    // The share counts as a loss. Value -20, delta -5 and level 2 make -30 percent; with a base
    // blood of 400 the change is -120, so the owner gains 120. A record that is no percentage
    // gives 0, which is still reported.
    int change = 0;
    if (d && d->valueType == ValuePercent)
        change = truncateResult(static_cast<float>(d->value + d->delta * _level) *
                                _owner->attribute(AttrBlood).base / 100);
    changeBlood(*_owner, change, FixtureNone);
    return true;
}

bool ShanDian::onAttackFrom(HeroAgent* attacker, AttackStepType step, float, FixtureCategory kind) {
    if (!attacker || !attacker->isMyRound() || step != AttackLand || !isBodyHit(kind)) return true;
    // A copy, because handing buffs to the attacker can alter his list during the loop.
    const std::vector<std::shared_ptr<Buff>> carried = attacker->buffs();
    for (const std::shared_ptr<Buff>& b : carried)
        if (b->id() == kChuDian) handOnSubBuffs(attacker);
    return true;
}

bool ErCiXingDong::onRoundEnd() {
    if (_owner && _owner->isMyRound()) handOnSubBuffs(_owner);
    return true;
}

bool BuMie::onDie() {
    if (_spent || !_owner || !_def) return true;
    // Spent before the blood is set: without an "immortal" buff, blood 0 is a second death, which stands.
    _spent = true;
    _lifecycle = 0;
    removeSelf();
    for (const auto& [position, sub] : _def->subs) {
        if (!sub || RANDOM(0, 100) > sub->probability) continue;
        // Attached before the blood is set to 0, so that an "immortal" buff is already in place.
        // If no draw succeeds, the death stands and the skill is spent all the same.
        std::shared_ptr<Buff> buff = buildBuff(sub.get());
        if (!buff || !buff->attach(_owner)) continue;
        buff->setSource(_owner);
        _owner->setBloodCur(0);
        if (_owner->roundMgr) _owner->roundMgr->onHeroHpChanged(_owner->uid, 0, 0, false, FixtureNone);
    }
    return true;
}

bool PoFeng::onBuff(Buff* arriving) {
    // A skill is attached as a buff too, which is why a skill id can arrive here.
    if (arriving && arriving->id() == kChuanYun) handOnSubBuffs(_owner);
    return true;
}

bool TieBuShan::onRoundBegin() {
    if (_owner && _owner->isMyRound()) countDown();
    return true;
}

bool HuiBiGuLi::init(const std::string& id, int level) {
    // The common part comes first, as it fails without a definition. The numbers below are copied,
    // so a later load does not alter this object.
    if (!Skill::init(id, level)) return false;
    const SkillDefManager& m = *SkillDefManager::getInstance();
    attackHead = m.attackHead;
    attackBody = m.attackBody;
    attackMount = m.attackMount;
    attackedHead = m.attackedHead;
    attackedBody = m.attackedBody;
    attackedMount = m.attackedMount;
    max = m.max;
    return true;
}

bool HuiBiGuLi::onAttackTo(HeroAgent* target, AttackStepType step, float, FixtureCategory kind) {
    if (!_owner || !_owner->isMyRound() || !target || step != AttackLand) return true;
    // An attackHead of 5 raises the bonus by 0.05 plus the nudge.
    raiseBonus(*_owner,
               static_cast<float>(byPart(kind, attackHead, attackBody, attackMount)) / 100 + kBonusNudge);
    return true;
}

bool HuiBiGuLi::onAttackFrom(HeroAgent* attacker, AttackStepType step, float, FixtureCategory kind) {
    // Unlike onAttackTo this does not ask whose round it is, as the owner is normally hit in
    // someone else's.
    if (!_owner || !attacker || step != AttackLand) return true;
    raiseBonus(*_owner, static_cast<float>(byPart(kind, attackedHead, attackedBody, attackedMount)) / 100);
    return true;
}

bool ZhiFeiJi::init(const std::string& id, int level) {
    if (!Skill::init(id, level)) return false;
    // Has to follow Skill::init, which writes the defined lifecycle into the same field.
    _lifecycle = 0;
    return true;
}

} // namespace cscommon
