/*
 * Settles turns, blows and buffs for one hero. An attack needs its calls in order: setBeAttackPos
 * notes who touched what, onAttackBegin clears the sums, onAttack adds up the damage, and
 * onAttackEnd takes the total from the blood at once. Adding or removing a buff makes
 * checkAttribChange compute the attributes afresh from their base values. Buffs whose removed()
 * has turned true stay in the list until checkBuffState takes them out after the hooks.
 */
#include "cscommon/battle/HeroAgent.h"

#include "cscommon/Log.h"
#include "cscommon/battle/Buff.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/battle/Skill.h"
#include "cscommon/formula/FormulaBinTree.h"
#include "cscommon/formula/FormulaText.h"

#include <algorithm>

namespace cscommon {
namespace {

// Entry i belongs to the attribute with id i + 1 and fills both its base and its current value.
constexpr std::array<float, kAttributeCount> kInitial = {0, 0, 0, 0, 10, 1, 0, 1, 0, 65535,
                                                         0, 1, 1, 1, 1,  0, 0, 0, 0};

// Runs `hook` on each buff of a copy of `owner`'s list that is still in that list when its turn comes.
template <class Hook> void eachBuff(HeroAgent& owner, Hook hook) {
    const std::vector<std::shared_ptr<Buff>> pass = owner.buffs();
    for (const std::shared_ptr<Buff>& b : pass)
        if (owner.hasBuff(b.get())) hook(*b);
}

int hitKindOf(const std::vector<int>& categories) {
    // The order decides when several parts were touched: horse and head together count as head. A
    // list with none of the three, an empty one too, gives FixtureWeapon, which onAttack treats as
    // no blow.
    for (int k : {FixtureHead, FixtureBody, FixtureHorse})
        if (std::find(categories.begin(), categories.end(), k) != categories.end()) return k;
    return FixtureWeapon;
}

} // namespace

HeroAgent::HeroAgent() {
    init();
}

HeroAgent::~HeroAgent() = default;

// Leaves blood, position, buffs and the list of attackers as they are; only the fields named here
// start over.
void HeroAgent::init() {
    uid = -1;
    side = -1;
    roundsLeft = 1;
    roundMgr = nullptr;
    damageDealt = 0;
    damageTaken = 0;
    for (int i = 0; i < kAttributeCount; ++i)
        _attributes[i] = {kInitial[i], kInitial[i], 0};
}

bool HeroAgent::hasBuff(const Buff* buff) const {
    return std::any_of(_buffs.begin(), _buffs.end(), [&](const auto& b) { return b.get() == buff; });
}

bool HeroAgent::isMyRound() const {
    return roundMgr && roundMgr->curHero() && roundMgr->curHero()->uid == uid;
}

void HeroAgent::reportBuff(const std::string& id, bool added) {
    if (roundMgr) roundMgr->onHeroBuffChanged(uid, id, added);
}

bool HeroAgent::onRoundBegin() {
    _attackedBy.clear();
    eachBuff(*this, [](Buff& b) { b.onRoundBegin(); });
    checkBuffState();
    return true;
}

// True also when attach returned false and onUse was therefore skipped.
bool HeroAgent::onSkill(const std::string& skillId, int level) {
    std::shared_ptr<Skill> skill = Skill::create(skillId, level);
    if (!skill) return false;
    if (skill->attach(this)) skill->onUse();
    return true;
}

bool HeroAgent::onRoundEnd() {
    _attackedBy.clear();
    // The countdown touches only the current value, not the base. It comes before the hooks, so a
    // recomputation set off by an expiring buff sets roundsLeft anew from the base and the
    // remaining effects.
    if (roundsLeft != 0) {
        --roundsLeft;
        attribute(AttrRound).current = static_cast<float>(roundsLeft);
    }
    eachBuff(*this, [](Buff& b) { b.onRoundEnd(); });
    checkBuffState();
    return true;
}

bool HeroAgent::onDie() {
    eachBuff(*this, [](Buff& b) { b.onDie(); });
    checkBuffState();
    return true;
}

// A second call for the same attacker replaces his earlier list. Entries last until this hero's
// next round begin or end.
void HeroAgent::setBeAttackPos(int attackerUid, std::vector<int> categories) {
    _attackedBy[attackerUid] = std::move(categories);
}

void HeroAgent::setBloodCur(int value) {
    if (current(AttrImmortal) != 0) {
        blood = 0;
        return;
    }
    // bloodMax must be set first, since it caps every value: at its default of 0 no hero could
    // hold blood. A hero with 30 blood who loses 30 lands on 0, is moved to -1 and dies.
    blood = std::min(value, bloodMax);
    if (blood == 0) blood = -1;
    if (blood < 0) onDie();
}

// Effects apply in the order of the buff list, then by index, and that order matters: base 100
// with +20 relative and then 50 percent gives 180, the other way round 170. An absolute effect
// discards whatever earlier ones produced.
void HeroAgent::checkAttribChange() {
    std::array<float, kAttributeCount> work{};
    for (int i = 0; i < kAttributeCount; ++i)
        work[i] = _attributes[i].base;
    for (const std::shared_ptr<Buff>& b : _buffs) {
        for (const auto& [idx, effect] : b->getEffects()) {
            // Other ids would index outside the work array.
            if (!effect || effect->attrId < 1 || effect->attrId > kAttributeCount) continue;
            float& w = work[effect->attrId - 1];
            const float v = static_cast<float>(effect->value);
            switch (effect->valueType) {
            case ValuePercent:
                w = w + w * v / 100;
                break;
            case ValueAbsolute:
                w = v;
                break;
            case ValueRelative:
                w = w + v;
                break;
            default:
                break;
            }
        }
    }
    for (int i = 0; i < kAttributeCount; ++i) {
        Attribute& a = _attributes[i];
        const float old = a.current;
        a.current = work[i];
        if (i + 1 == AttrRound) roundsLeft = truncateResult(a.current);
        // An attribute that stays off its base is reported at every recomputation, changed or not;
        // one that has returned to its base is reported once.
        if (!(a.current == a.base && a.current == old) && roundMgr)
            roundMgr->onHeroAttribChanged(uid, static_cast<AttributeId>(i + 1));
    }
}

bool HeroAgent::addBuff(std::shared_ptr<Buff> buff) {
    if (!buff) return false;
    auto same =
        std::find_if(_buffs.begin(), _buffs.end(), [&](const auto& b) { return b->id() == buff->id(); });
    if (same != _buffs.end()) {
        const bool overlap = (*same)->definition() && (*same)->definition()->overlap;
        if (!overlap) {
            // Without overlap the newcomer replaces the old buff: the old one is taken out and
            // reported, then the code below appends the new one.
            removeBuff(same->get());
        } else {
            // With overlap the old buff stays and the incoming object is dropped. The copy of the
            // pointer keeps it alive should a hook take it out of the list.
            std::shared_ptr<Buff> old = *same;
            old->onOverlap();
            eachBuff(*this, [&](Buff& b) { b.onBuff(old.get()); });
            checkAttribChange();
            reportBuff(old->id(), true);
            return false;
        }
    }
    buff->_owner = this;
    // Runs before the append, so the newcomer gets no onBuff for its own arrival.
    eachBuff(*this, [&](Buff& b) { b.onBuff(buff.get()); });
    _buffs.push_back(buff);
    checkAttribChange();
    reportBuff(buff->id(), true);
    return true;
}

bool HeroAgent::removeBuff(Buff* buff) {
    auto it = std::find_if(_buffs.begin(), _buffs.end(), [&](const auto& b) { return b.get() == buff; });
    if (it == _buffs.end()) return false;
    const std::shared_ptr<Buff> keep = *it; // alive until reported
    // Erased before the recomputation, so that its effects no longer count.
    _buffs.erase(it);
    checkAttribChange();
    reportBuff(keep->id(), false);
    return true;
}

void HeroAgent::removeBuffsOfType(int type) {
    const auto before = _buffs.size();
    std::erase_if(_buffs,
                  [&](const auto& b) { return b->definition() && b->definition()->buffType == type; });
    if (_buffs.size() != before) checkAttribChange();
}

void HeroAgent::removeAllBuffs() {
    _buffs.clear();
    checkAttribChange();
}

// After an erase i stays put, because the next buff has moved into that slot.
void HeroAgent::checkBuffState() {
    for (std::size_t i = 0; i < _buffs.size();) {
        if (!_buffs[i]->removed()) {
            ++i;
            continue;
        }
        const std::shared_ptr<Buff> gone = _buffs[i];
        reportBuff(gone->id(), false);
        _buffs.erase(_buffs.begin() + static_cast<std::ptrdiff_t>(i));
        checkAttribChange();
    }
}

// Begin and end steps carry no blow, so the hooks get damage 0 and no fixture. Attackers the round
// manager no longer finds are skipped.
void HeroAgent::attackHooks(int step) {
    const auto kind = FixtureNone;
    for (const auto& [attackerUid, categories] : std::map<int, std::vector<int>>(_attackedBy)) {
        HeroAgent* attacker = roundMgr ? roundMgr->getHero(attackerUid) : nullptr;
        if (!attacker) continue;
        const auto s = static_cast<Buff::AttackStepType>(step);
        eachBuff(*attacker, [&](Buff& b) { b.onAttackTo(this, s, 0, kind); });
        eachBuff(*this, [&](Buff& b) { b.onAttackFrom(attacker, s, 0, kind); });
    }
}

// Every hero's onAttackBegin has to run before any onAttack: a defender's onAttack adds to its
// attacker's damageDealt, which a later begin would wipe.
bool HeroAgent::onAttackBegin() {
    damageDealt = 0;
    damageTaken = 0;
    hitKind = FixtureNone;
    attackHooks(Buff::AttackBegin);
    checkBuffState();
    return true;
}

bool HeroAgent::onAttack() {
    checkBuffState();
    for (const auto& [attackerUid, categories] : std::map<int, std::vector<int>>(_attackedBy)) {
        HeroAgent* attacker = roundMgr ? roundMgr->getHero(attackerUid) : nullptr;
        if (!attacker) continue;
        const int k = hitKindOf(categories);
        if (k == FixtureWeapon) continue; // only weapons touched: no blow
        bool crit = false;
        int damage = calcuDamage(attacker, crit);
        // The part hit scales the damage, and fractions are cut: 10 on the body becomes 12, not
        // 12.5.
        if (k == FixtureHead)
            damage = truncateResult(static_cast<float>(damage) * _headAttackRatio);
        else if (k == FixtureBody)
            damage = static_cast<int>(static_cast<double>(damage) * kBodyRatio);
        else
            damage = truncateResult(static_cast<float>(damage) * _horseAttackRatio);
        const auto kind = static_cast<FixtureCategory>(k);
        const auto f = static_cast<float>(damage);
        // The hooks' return values are ignored and the damage is passed by value, so no hook
        // alters this blow's amount.
        eachBuff(*attacker, [&](Buff& b) { b.onAttackTo(this, Buff::AttackLand, f, kind); });
        eachBuff(*this, [&](Buff& b) { b.onAttackFrom(attacker, Buff::AttackLand, f, kind); });
        damageTaken += f;
        attacker->damageDealt += f;
        // Only a hit by the hero whose turn it is sets the kind; blows from others still add
        // damage.
        if (roundMgr && roundMgr->curHero() == attacker) hitKind = k;
    }
    return true;
}

bool HeroAgent::onAttackEnd() {
    attackHooks(Buff::AttackEnd);
    // The hitKind test lets a blow of 0 damage through, so it is reported too. The AttackEnd hooks
    // have already run, so they still see the blood from before the loss.
    if (damageTaken != 0 || hitKind != FixtureNone) {
        const int taken = truncateResult(damageTaken);
        setBloodCur(blood - taken);
        if (roundMgr) roundMgr->onHeroHpChanged(uid, -taken, 0, false, FixtureNone);
    }
    checkBuffState();
    return true;
}

int HeroAgent::calcuDamage(HeroAgent* a, bool& crit) {
    crit = false;
    if (!a) return 0;
    std::string text = _attackFormula;
    if (text.empty()) return 0;
    const std::pair<const char*, AttributeId> names[] = {{"gong", AttrOffence},
                                                         {"fang", AttrDefence},
                                                         {"min", AttrCrit},
                                                         {"xue", AttrBlood},
                                                         {"bonus", AttrBonus}};
    // Names ending in "a" take the attacker's values, those ending in "b" this hero's:
    // "gonga-fangb" with offence 120 and defence 50 comes to 70.
    for (const auto& [name, id] : names)
        replace_all(text, std::string(name) + "a", a->current(id));
    for (const auto& [name, id] : names)
        replace_all(text, std::string(name) + "b", current(id));
    cacule_all_interval_val(text);
    crit = cacule_all_random_chance_val(text);
    if (text.empty()) return 0;
    const int damage = truncateResult(evaluateFormula(text));
    // A blow does at least 1 before the part's ratio: offence 40 against defence 50 in that
    // formula gives -10, hence 1. An empty formula gives 0 instead.
    if (damage <= 0) {
        // The server's own line, word for word (written here in UTF-8), so that both logs read alike.
        logf("攻击伤害为负数， 可能是攻击 小于 防御了 攻击={:f}， 防御={:f}", a->current(AttrOffence),
             current(AttrDefence));
        return 1;
    }
    return damage;
}

} // namespace cscommon
