/*
 * Runs a hero's state during battle: attributes, held buffs, skill casts, round and damage hooks,
 * death and revival. Buffs don't alter attributes in place; checkAttributeChange recomputes the
 * current values from the base values and the buffs still held. Hook methods walk a snapshot of
 * the buffs inside a CardBuffHookScope, which keeps ended buffs in memory until the outermost
 * scope closes. Results leave as events on the shared notification bus, such as Skill, BuffShow
 * and DieBegin. Blood stands apart: it lives in stats.xue and the recomputation doesn't touch it.
 */
#include "cardbattle/runtime/CardHeroInfo.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/skills/CardSkill.h"

#include <algorithm>

using namespace cardbattle;

// Shared by all heroes, so an index identifies one cast across the battle; it is also the key of
// CardSkill::_damageMap.
int _CARD_BATTLE_HERO_INFO::_skillIndex = 0;

namespace {

// Gives the stat that mirrors an attribute, or null for ids kept in _attributes alone. Blood also
// yields null, since its callers treat it separately.
CardStat* statOf(CardHeroStats& s, CardAttributeId id) {
    switch (id) {
    case kAttrWuGong:
        return &s.atn;
    case kAttrFaGong:
        return &s.apn;
    case kAttrWuFang:
        return &s.addef;
    case kAttrFaFang:
        return &s.apdef;
    case kAttrSpeed:
        return &s.speed;
    case kAttrAgile:
        return &s.minjie;
    case kAttrParry:
        return &s.parry;
    case kAttrDodge:
        return &s.dodge;
    case kAttrRigidity:
        return &s.bodynum;
    default:
        return nullptr;
    }
}

bool validId(int id) {
    return id >= 1 && id <= kAttrSpare;
}

CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}

} // namespace

// Scopes nest when a hook sets off another hook. Closing an inner one takes the depth from 2 to 1
// and does nothing; going from 1 to 0 recomputes every hero, because a hook may have changed buffs
// on others.
CardBuffHookScope::~CardBuffHookScope() {
    if (--depth() > 0) return;
    if (auto* manager = Card_BattleUserManager::existing())
        for (auto* hero : manager->allHeroes())
            hero->checkAttributeChange();
}

_CARD_BATTLE_HERO_INFO::_CARD_BATTLE_HERO_INFO() = default;
// Destroying the owned buffs needs the complete CardBuff type, which CardBuff.h provides here.
_CARD_BATTLE_HERO_INFO::~_CARD_BATTLE_HERO_INFO() = default;

// Blood is read from stats rather than from the array, so direct writes to stats.xue show up at
// once. An invalid id reads as 0.
float _CARD_BATTLE_HERO_INFO::getAttribute(CardAttributeId id, bool current) const {
    if (!validId(id)) return 0;
    if (id == kAttrBlood) return current ? stats.xue.value : stats.xue.max;
    return current ? _attributes[id].current : _attributes[id].base;
}

// Raises the mirrored stats to their maximum but keeps current blood, so a wounded hero starts
// wounded.
void _CARD_BATTLE_HERO_INFO::initHeroBaseData() {
    for (int id = 1; id < kAttrCount; ++id) {
        float value = 0;
        if (CardStat* stat = statOf(stats, static_cast<CardAttributeId>(id))) {
            stat->value = stat->max;
            value = stat->max;
        }
        _attributes[id] = {value, value};
    }
    _attributes[kAttrBlood] = {stats.xue.max, stats.xue.value};
    // These start at 1 instead of the loop's 0 because a percent effect scales the running value:
    // 20 percent turns 1.0 into 1.2 but would leave 0 at 0.
    _attributes[kAttrSkillBonus] = _attributes[kAttrAttackBonus] =
        _attributes[kAttrDamageBonus] = {1.0f, 1.0f};
    _attributes[kAttrAttackDamageTimes] = {1.0f, 1.0f};
}

// Writes the current value, and with setBase also the base that later recomputations start from.
void _CARD_BATTLE_HERO_INFO::setAttribute(CardAttributeId id, float value, bool setBase) {
    if (!validId(id)) return;
    if (id == kAttrBlood) {
        const float before = stats.xue.value;
        if (setBase) stats.xue.max = value;
        // Blood is capped above but not below: a hit of 50 on 30 blood leaves -20.
        stats.xue.value = std::min(value, stats.xue.max);
        cardguild::onBloodChanged(*this, before, stats.xue.value);
        _attributes[id].current = stats.xue.value;
        if (setBase) _attributes[id].base = stats.xue.max;
        // The dead flag is set before the event goes out, so further blood loss can't announce the
        // death or lower aliveCount a second time.
        if (stats.xue.value <= 0 && !dead) {
            dead = true;
            if (_team) _team->aliveCount = std::max(0, _team->aliveCount - 1);
            bus()->notificationEvent(CardBattleEventType::DieBegin, nullptr, &uid, nullptr);
        }
        return;
    }
    if (CardStat* stat = statOf(stats, id)) {
        // Sent only on a real difference, so a recomputation that ends at the same speed stays
        // silent. The payload carries the new speed while stat->value still holds the old one.
        if (id == kAttrSpeed && value != stat->value) {
            float speed = value;
            bus()->notificationEvent(CardBattleEventType::SpeedChanged, nullptr, &uid, &speed);
        }
        stat->value = value;
        if (setBase) stat->max = value;
    }
    _attributes[id].current = value;
    if (setBase) _attributes[id].base = value;
}

// Takes ended buffs out of _buffs but parks them in _ended while a scope is active, because
// running hook loops still hold plain pointers to them.
void _CARD_BATTLE_HERO_INFO::releaseEnded() {
    for (auto it = _buffs.begin(); it != _buffs.end();) {
        if (it->second->isEnd) {
            _ended.push_back(std::move(it->second));
            it = _buffs.erase(it);
        } else {
            ++it;
        }
    }
    if (!CardBuffHookScope::active()) _ended.clear();
}

// Starts from the base each time, so repeated calls don't pile up. Base 100 with +20 and then 10
// percent gives 132 on each run; in the reverse order it gives 130, so the order of the buffs
// matters.
void _CARD_BATTLE_HERO_INFO::checkAttributeChange() {
    float scratch[kAttrCount];
    for (int id = 0; id < kAttrCount; ++id)
        scratch[id] = _attributes[id].base;
    // Must precede the loop, as removeBuff merely marks a buff and its effects would otherwise
    // still count.
    releaseEnded();
    for (auto& [key, buff] : _buffs) {
        // Such a buff works on the whole scratch array itself, and its effect list is skipped.
        if (buff->buffDef && buff->buffDef->overloop && buff->stackType != kStackBuff) {
            buff->onOverLoop(scratch);
            continue;
        }
        for (const auto& [index, effect] : buff->getEffects()) {
            const int id = effect.attrId;
            if (!validId(id)) continue;
            // Agile effects are given in hundredths: 25 enters as 0.25.
            const float v = id == kAttrAgile ? effect.value / 100.0f : static_cast<float>(effect.value);
            switch (effect.valueType) {
            case kValueAbsolute:
                // A forbid value can only be raised here, so a buff that sets 0 doesn't cancel
                // another's 1.
                if ((id == kAttrForbidSkill || id == kAttrForbidAttack) && v <= scratch[id]) break;
                scratch[id] = v;
                break;
            case kValueRelative:
                scratch[id] += v;
                break;
            case kValuePercent:
                scratch[id] += scratch[id] * v / 100.0f;
                break;
            default:
                break;
            }
        }
    }
    // Blood is left out because its scratch value is the maximum, and writing that back would heal
    // the hero fully.
    for (int id = 1; id < kAttrCount; ++id)
        if (id != kAttrBlood) setAttribute(static_cast<CardAttributeId>(id), scratch[id], false);
}

// Returns a snapshot, so hooks may add or remove buffs during a loop. A buff can end after the
// snapshot was taken, which is why loops test isEnd again.
std::vector<CardBuff*> _CARD_BATTLE_HERO_INFO::heldBuffs() const {
    std::vector<CardBuff*> out;
    for (const auto& [key, buff] : _buffs)
        if (!buff->isEnd) out.push_back(buff.get());
    return out;
}

CardBuff* _CARD_BATTLE_HERO_INFO::findBuff(const std::string& id) const {
    for (const auto& [key, buff] : _buffs)
        if (!buff->isEnd && buff->buffId == id) return buff.get();
    return nullptr;
}

// Identifies the buff by priorityIndex, so addBuff must assign that index before it announces a
// newcomer.
void _CARD_BATTLE_HERO_INFO::postBuffEvent(int kind, CardBuff* buff, int fromUid, bool replay) {
    CardBuffDamageInfo info;
    info.kind = kind;
    info.buffKey = buff->priorityIndex;
    info.fromUid = fromUid;
    info.ownerUid = uid;
    info.buffId = buff->buffId;
    info.isReplay = replay;
    info.targets[uid] = {position, 1};
    bus()->notificationEvent(CardBattleEventType::BuffShow, nullptr, nullptr, &info);
}

// Takes ownership and returns the buff only if it joins as a new instance. Null means it was
// refused or merged into a held one, and the newcomer is then destroyed.
CardBuff* _CARD_BATTLE_HERO_INFO::addBuff(std::unique_ptr<CardBuff> buff) {
    if (!buff) return nullptr;
    if (reviving) return nullptr;
    checkAttributeChange();
    const bool overloop = buff->buffDef && buff->buffDef->overloop;
    bool discard = false;
    for (CardBuff* held : heldBuffs()) {
        if (held->buffId != buff->buffId) continue;
        // A held buff with this id blocks another of its kind, whatever the stack rule says.
        if (held->buffId == "cbuff_zuZhou") return nullptr;
        if (!overloop && buff->stackType == kStackReplace) {
            removeBuff(held);
            break;
        }
        // The held buff stays and takes over the newcomer's life cycle and source, so it keeps its
        // index and its stack. The event is flagged as a replay.
        if (!overloop && buff->stackType == kStackRefresh) {
            held->lifeCycle = buff->lifeCycle;
            held->setFrom(buff->from);
            held->isSkipRoundEnd = true;
            // A guild boss cannot be held down for good: the player's renewed hold lasts one round more.
            if (cardguild::running() && teamId != kTeamSelf && buff->from && buff->from->teamId != teamId)
                held->lifeCycle = 1;
            postBuffEvent(CardBuffDamageInfo::kGot, held, buff->from ? buff->from->uid : -1, true);
            discard = true;
            break;
        }
        if (buff->stackType == kStackTimes) {
            held->addBuffStackTimes(1, false);
            discard = true;
            break;
        }
        // Any other stack rule lets the newcomer join as another instance.
    }
    if (discard) {
        checkAttributeChange();
        return nullptr;
    }
    // The newcomer meets each held buff and may end itself, in which case it vanishes without an
    // event.
    for (CardBuff* held : heldBuffs()) {
        buff->onBuff(held);
        if (buff->isEnd) return nullptr;
    }
    auto* manager = Card_HeroControlMgr::getInstance()->getBuffManager();
    // The index is the key in _buffs, and removeBuff finds the buff by it, so it must not change
    // while the buff is held.
    buff->priorityIndex = manager ? manager->getPriorityIndex(buff->priority)
                                  : buff->priority * CardBuffManager::kIndicesPerClass + 1;
    CardBuff* joined = buff.get();
    _buffs[joined->priorityIndex] = std::move(buff);
    postBuffEvent(CardBuffDamageInfo::kGot, joined, joined->from ? joined->from->uid : -1, false);
    checkAttributeChange();
    return joined;
}

// Only marks the buff; it leaves _buffs at the next checkAttributeChange, and its effects last
// until then. A buff already ended or not held by this hero gives false, so a removal is announced
// once.
bool _CARD_BATTLE_HERO_INFO::removeBuff(CardBuff* buff, bool) {
    if (!buff || buff->isEnd) return false;
    auto it = _buffs.find(buff->priorityIndex);
    if (it == _buffs.end() || it->second.get() != buff) return false;
    buff->isEnd = true;
    postBuffEvent(CardBuffDamageInfo::kRemoved, buff, buff->from ? buff->from->uid : -1, false);
    return true;
}

// Returns 1 once the Skill event is sent, and 0 without a definition or with too few tokens, for
// example a cost of 5 against 4 tokens.
int _CARD_BATTLE_HERO_INFO::onSkill(const std::string& skillId, int tokenCost, int timeCnt) {
    auto* defs = Card_SkillDefManager::getInstance();
    const Card_skillDef* def = defs->getCardSkillDef(skillId);
    if (!def) return 0;
    int cost = tokenCost;
    if (def->skillType == kSkillActive) {
        // The scope closes with this block, so attributes are up to date before the tokens are
        // checked and the targets chosen.
        CardBuffHookScope scope;
        for (CardBuff* buff : heldBuffs())
            buff->onSkillBegin(cost);
    }
    auto* pool = Card_HeroControlMgr::getInstance()->getTokenPool();
    if (pool && pool->getGeneralToken() < cost) return 0;
    // The payload is a change, not a total: a cost of 3 sends -3.
    if (teamId == kTeamSelf && cost != 0) {
        int payload = -cost;
        bus()->notification(CardBattleNotificationType::GeneralToken, 0, &payload);
    }
    CardSkillDamageInfo info;
    for (const auto& [targetUid, targetPosition] :
         defs->getTargetHerosByType(def->target.type, def->target.aim, {uid, position}))
        info.targets[targetUid] = {targetPosition, std::max(1, def->target.times)};
    // Passive skills and these two ids skip the show and are applied directly.
    const bool applyAtOnce =
        skillId == "cjn_resetTimeBar" || skillId == "cjn_xsFuHuo" || def->skillType == kSkillPassive;
    info.kind = applyAtOnce ? CardSkillDamageInfo::kApply : CardSkillDamageInfo::kBuildShow;
    info.skillIndex = _skillIndex++;
    info.uid = uid;
    info.skillId = skillId;
    info.timeCnt = timeCnt;
    bus()->notificationEvent(CardBattleEventType::Skill, &uid, nullptr, &info);
    return 1;
}

// Casts on targets chosen by the caller, as uid to position. It makes no token check and starts
// with the show for any skill.
void _CARD_BATTLE_HERO_INFO::onSkill(const std::string& skillId, int tokenCost,
                                     const std::map<int, int>& targets, int timeCnt, int presetDamage) {
    const Card_skillDef* def = Card_SkillDefManager::getInstance()->getCardSkillDef(skillId);
    if (!def) return;
    int cost = tokenCost;
    if (def->skillType == kSkillActive) {
        CardBuffHookScope scope;
        for (CardBuff* buff : heldBuffs())
            buff->onSkillBegin(cost);
    }
    if (teamId == kTeamSelf && cost != 0) {
        int payload = -cost;
        bus()->notification(CardBattleNotificationType::GeneralToken, 0, &payload);
    }
    CardSkillDamageInfo info;
    for (const auto& [targetUid, targetPosition] : targets)
        info.targets[targetUid] = {targetPosition, std::max(1, def->target.times)};
    info.kind = CardSkillDamageInfo::kBuildShow;
    info.skillIndex = _skillIndex++;
    info.uid = uid;
    info.skillId = skillId;
    info.timeCnt = timeCnt;
    // Stored before the event, so the amount is in place when the cast is handled. 0 means no
    // preset.
    if (presetDamage != 0) CardSkill::_damageMap.try_emplace(info.skillIndex, presetDamage);
    bus()->notificationEvent(CardBattleEventType::Skill, &uid, nullptr, &info);
}

// The hero's own buffs act first; the teammates' buffs then hear of the round with the attributes
// already recomputed.
void _CARD_BATTLE_HERO_INFO::onRoundBegin() {
    CardBuffHookScope scope;
    checkAttributeChange();
    for (CardBuff* buff : heldBuffs())
        buff->onRoundBegin();
    checkAttributeChange();
    if (!_team) return;
    for (const auto& [slot, mate] : _team->heroes) {
        if (mate == this) continue;
        for (CardBuff* buff : mate->heldBuffs())
            buff->onOtherHeroRoundBegin(uid);
    }
}

void _CARD_BATTLE_HERO_INFO::onRoundEnd() {
    CardBuffHookScope scope;
    checkAttributeChange();
    // Counter carriers fire only when the round controller asks them, once the hero's action is over.
    for (CardBuff* buff : heldBuffs())
        if (!buff->isEnd && buff->buffId != "cbuff_fanJiShangHai") buff->onRoundEnd();
    checkAttributeChange();
}

// Damage and info are passed by reference, so each buff works on what the earlier ones left.
void _CARD_BATTLE_HERO_INFO::onDamage_Begin(_CARD_BATTLE_HERO_INFO* target, int& damage,
                                            CardDamageDisposeInfo& info) {
    CardBuffHookScope scope;
    checkAttributeChange();
    for (CardBuff* buff : heldBuffs())
        if (!buff->isEnd) buff->onDamage_Begin(this, target, damage, info);
    checkAttributeChange();
}

void _CARD_BATTLE_HERO_INFO::onDamaged_Begin(_CARD_BATTLE_HERO_INFO* attacker, int& damage,
                                             CardDamageDisposeInfo& info) {
    CardBuffHookScope scope;
    checkAttributeChange();
    for (CardBuff* buff : heldBuffs())
        if (!buff->isEnd) buff->onDamaged_Begin(attacker, this, damage, info);
    checkAttributeChange();
    if (!_team) return;
    // Teammates' buffs come after the target's own and can still change the same damage.
    for (const auto& [slot, mate] : _team->heroes) {
        if (mate == this) continue;
        for (CardBuff* buff : mate->heldBuffs())
            if (!buff->isEnd) buff->onOtherHeroDamaged_Begin(attacker, this, damage, info);
    }
}

// Gets copies, unlike the Begin hooks: the amount is settled, and changes to info don't reach the
// caller.
void _CARD_BATTLE_HERO_INFO::onDamage_End(_CARD_BATTLE_HERO_INFO* target, int damage,
                                          CardDamageDisposeInfo info) {
    CardBuffHookScope scope;
    checkAttributeChange();
    for (CardBuff* buff : heldBuffs())
        if (!buff->isEnd) buff->onDamage_End(this, target, damage, info);
    checkAttributeChange();
}

void _CARD_BATTLE_HERO_INFO::onDamaged_End(_CARD_BATTLE_HERO_INFO* attacker, int damage,
                                           CardDamageDisposeInfo info) {
    CardBuffHookScope scope;
    checkAttributeChange();
    for (CardBuff* buff : heldBuffs())
        if (!buff->isEnd) buff->onDamaged_End(attacker, this, damage, info);
    checkAttributeChange();
}

// Goes through the heroes of both sides, not just the team of the dead one.
void _CARD_BATTLE_HERO_INFO::onOtherHeroDied_Begin(int deadUid) {
    CardBuffHookScope scope;
    auto* manager = Card_BattleUserManager::getInstance();
    for (auto* hero : manager->allHeroes()) {
        if (hero->uid == deadUid) continue;
        for (CardBuff* buff : hero->heldBuffs())
            if (!buff->isEnd) buff->onOtherHeroDied_Begin(deadUid);
    }
}

// The inner block ends the scope before dead is tested, so a buff that revives the hero in onDie
// has cleared the flag by then and DieEnd isn't sent.
void _CARD_BATTLE_HERO_INFO::onDieBegin() {
    {
        CardBuffHookScope scope;
        checkAttributeChange();
        for (CardBuff* buff : heldBuffs())
            if (!buff->isEnd) buff->onDie();
        checkAttributeChange();
    }
    if (dead) bus()->notificationEvent(CardBattleEventType::DieEnd, nullptr, &uid, nullptr);
}

void _CARD_BATTLE_HERO_INFO::onDieEnd() {
    CardBuffHookScope scope;
    for (CardBuff* buff : heldBuffs())
        removeBuff(buff);
    // Of the buffs this hero placed on others, only those with this id end with its death.
    for (auto* hero : Card_BattleUserManager::getInstance()->allHeroes())
        for (CardBuff* buff : hero->heldBuffs())
            if (buff->buffId == "cbuff_chaoFeng" && buff->from == this) hero->removeBuff(buff);
}

// Blood is raised to at least 1, so revive(0) leaves 1. For a living hero this just sets the
// blood.
void _CARD_BATTLE_HERO_INFO::revive(float blood) {
    setAttribute(kAttrBlood, std::max(1.0f, blood), false);
    if (!dead) return;
    dead = false;
    if (_team) ++_team->aliveCount;
    // While this is set, addBuff refuses newcomers; it is still set when ReliveBegin goes out.
    reviving = true;
    bus()->notificationEvent(CardBattleEventType::ReliveBegin, nullptr, &uid, nullptr);
}
