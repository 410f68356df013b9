/*
 * Holds the behaviour common to all buffs: creation from a definition, attachment to a hero,
 * stacks, lifetime in rounds, fixed hits and the events that show them. A grant creates the buff,
 * copies the stacking data, sets the caster and then attaches it, and attach() gives ownership to
 * the hero. Sub-buffs travel the same road, optionally behind a roll, and a relay is then fed an
 * amount and used at once. Display events all leave as BuffShow on the notification bus.
 * CardBuffManager separately hands out the order indices.
 */
#include "cardbattle/buffs/CardBuff.h"

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <cscommon/battle/Random.h>

using namespace cardbattle;

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
constexpr int kLifeEndsBelow = -10; // a lifecycle of -10 or less never ends by counting
// Stack counts may be negative, but addBuffStackTimes holds them at this limit.
constexpr int kStackFloor = -100;
} // namespace

// Keeps a pointer to the definition, which therefore has to outlive the buff. lifeCycle is copied
// because each buff counts down its own.
bool CardBuff::init(const Card_BuffDef* def) {
    if (!def) return false;
    buffDef = def;
    buffId = def->id;
    lifeCycle = def->lifecycle;
    return true;
}

// With a draw from 1 to 100, zero or less fails and 100 or more succeeds.
bool CardBuff::roll(int percent) {
    return cscommon::RANDOM(1, 100) <= percent;
}

// Takes ownership: on a null or dead hero the buff is destroyed and null comes back. Otherwise use
// the returned pointer, which is what addBuff settled on.
CardBuff* CardBuff::attach(std::unique_ptr<CardBuff> buff, Hero* hero) {
    if (!buff || !hero || hero->dead) return nullptr;
    buff->owner = hero;
    // Read before the move below, which leaves buff empty.
    const Card_BuffDef* def = buff->buffDef;
    CardBuff* joined = hero->addBuff(std::move(buff));
    if (joined && def && def->overloop && def->stackType == kStackTimes) {
        const int previous = joined->stackTimes;
        // addBuffStackTimes ignores an absolute count equal to the current one. Stepping to -1
        // first makes it apply the cap and post the stack event for the count already held.
        joined->stackTimes = -1;
        joined->addBuffStackTimes(previous, true);
    }
    return joined;
}

CardBuff* CardBuff::grant(const Card_BuffDef* def, Hero* fromHero, Hero* to) {
    if (!def || !to) return nullptr;
    auto buff = createBuff(def);
    if (!buff) return nullptr;
    buff->stackType = def->stackType;
    buff->priority = def->priority;
    // Comes before attach() because overrides prepare state here; CardShieldBuff sizes its shield
    // in setFrom.
    buff->setFrom(fromHero);
    return attach(std::move(buff), to);
}

CardBuff* CardBuff::rollGrant(const Card_BuffDef* def, Hero* fromHero, Hero* to) {
    if (!def || !roll(def->probability)) return nullptr;
    return grant(def, fromHero, to);
}

void CardBuff::relay(CardBuff* sub, int amount, const CardDamageDisposeInfo& settings) {
    if (!sub) return;
    // Value and settings must be in place before onUse, which reads them.
    sub->value = amount;
    sub->disposeInfo = settings;
    sub->onUse();
}

int CardBuff::fixedHit(Hero* fromHero, Hero* to, int amount, const CardDamageDisposeInfo& settings) {
    if (!to) return 0;
    BeAttackedHeroInfo hit;
    hit.attacker = fromHero;
    hit.target = to;
    hit.damages.push_back({amount, false, false, false});
    // Works on a copy, so the caller's settings stay as they were.
    CardDamageDisposeInfo info = settings;
    Card_DamageDispose::getInstance()->ChangedHeroHp(hit, info);
    return hit.damages.front().damage;
}

bool CardBuff::grantSubs(Hero* fromHero, Hero* to) {
    if (!buffDef || !to) return false;
    bool any = false;
    // Each sub-buff gets its own roll, and the loop goes on after a success; the result only tells
    // whether at least one was attached.
    for (const auto& [index, sub] : buffDef->subBuffs)
        if (rollGrant(sub.get(), fromHero, to)) any = true;
    return any;
}

// Names the original caster, not the owner, as the source of the sub-buffs.
bool CardBuff::onHandleSubs(int uid) {
    if (!buffDef || buffDef->subBuffs.empty()) return false;
    return grantSubs(from, Card_BattleUserManager::getInstance()->getHeroInfo(uid));
}

std::map<int, int> CardBuff::chosenHeroes() const {
    if (!buffDef || !owner) return {};
    return Card_SkillDefManager::getInstance()->getTargetHerosByType(
        buffDef->target.type, buffDef->target.aim, {owner->uid, owner->position});
}

bool CardBuff::onRoundBegin() {
    isSkipRoundEnd = false;
    return true;
}

// A lifeCycle of 2 drops to 1 at the first round end and is removed at the second. 0 and -1 to -9
// go at the first one, while -10 stays. A set skip flag uses up one round end without counting.
bool CardBuff::onRoundEnd() {
    if (isSkipRoundEnd) {
        isSkipRoundEnd = false;
        return true;
    }
    if (lifeCycle > 0) --lifeCycle;
    if (lifeCycle <= 0 && lifeCycle > kLifeEndsBelow) removeSelf();
    return true;
}

void CardBuff::removeSelf() {
    if (owner) owner->removeBuff(this, true);
}

CardBuffDamages CardBuff::getBuffDamageInfo(Hero* attacker, const CardTargetMap& targets, CardTargetType side,
                                            float factor, CardDamageDisposeInfo& info) {
    CardBuffDamages out;
    CardAttackInfo record =
        Card_HeroControlMgr::getInstance()->calculateDamageByParm(attacker, targets, side, factor, false);
    int key = 0;
    for (auto& [uid, hit] : record.hits) {
        Card_DamageDispose::getInstance()->DisposeDamageOnlyOneHero(hit, info);
        for (const auto& entry : hit.damages)
            out[key++] = {uid, entry.damage};
    }
    // Stored after the loop, so the record includes whatever the dispose step left in the hits.
    attackInfo = record;
    return out;
}

void CardBuff::onHandleTriggerBuffDamage(const std::map<int, Hero*>& heroes, Hero* attacker, Hero* skip,
                                         CardDamageDisposeInfo info, int amount, CardBuffDamages& out) {
    for (const auto& [key, hero] : heroes) {
        if (!hero || hero->dead) continue;
        // For triggered damage the skip hero is left out.
        if (info.isTrigger && hero == skip) continue;
        fixedHit(attacker, hero, amount, info);
        // Keyed by position, and holds the amount asked for, not the result of fixedHit.
        out[hero->position] = {hero->uid, amount};
    }
}

void CardBuff::postTrigger(const CardTargetMap& targets, const CardBuffDamages& damages) {
    CardBuffDamageInfo event;
    event.kind = CardBuffDamageInfo::kTriggered;
    event.buffKey = priorityIndex;
    // -1 stands for a missing caster or owner.
    event.fromUid = from ? from->uid : -1;
    event.ownerUid = owner ? owner->uid : -1;
    event.buffId = buffId;
    event.targets = targets;
    event.damages = damages;
    bus()->notificationEvent(CardBattleEventType::BuffShow, nullptr, nullptr, &event);
}

// Rebuilds the target map from the damages, counting entries per hero, so two hits on one uid give
// a count of 2. An empty argument still posts an event, which just shows that the buff fired.
void CardBuff::onHandleTriggerBuff(const CardBuffDamages& damages) {
    CardTargetMap targets;
    auto* manager = Card_BattleUserManager::getInstance();
    for (const auto& [key, entry] : damages) {
        auto& target = targets[entry.first];
        if (auto* hero = manager->getHeroInfo(entry.first)) target.first = hero->position;
        ++target.second;
    }
    postTrigger(targets, damages);
}

void CardBuff::onBuff(CardBuff* held) {
    // Only marks the debuff as ended; nothing is removed here.
    if (held && held->buffId == "cbuff_baTi" && buffDef && buffDef->type == kBuffTypeDebuff) isEnd = true;
}

// Adds n, or sets the count to n when absolute. With a cap of 5, a count of 4 plus 3 ends at 5; a
// further increase returns false, while a decrease is still accepted. A cap of 0 means no upper
// limit. True means the count was written and an event posted.
bool CardBuff::addBuffStackTimes(int n, bool absolute) {
    const int max = buffDef ? buffDef->overlooptimes : 0;
    int next = 0;
    if (!absolute) {
        if (max >= 1 && n > 0 && stackTimes >= max) return false;
        next = stackTimes + n;
    } else {
        if (n == stackTimes) return false;
        next = n;
    }
    if (max > 0 && next > max) next = max;
    if (next < kStackFloor) next = kStackFloor;
    const int old = stackTimes;
    stackTimes = next;
    CardBuffDamageInfo event;
    event.kind = CardBuffDamageInfo::kStackChanged;
    event.buffKey = priorityIndex;
    event.fromUid = from ? from->uid : -1;
    event.ownerUid = owner ? owner->uid : -1;
    event.buffId = buffId;
    event.stackTimes = next;
    // Set only when the count grew and this was not the first stack event of the buff.
    event.isReplay = old < next && !isFirstStack;
    if (owner) event.targets[owner->uid] = {owner->position, 1};
    isFirstStack = false;
    bus()->notificationEvent(CardBattleEventType::BuffShow, nullptr, nullptr, &event);
    return true;
}

// Changes the attribute array in place, in effect order, so a later percentage builds on earlier
// results. For an attribute of 200 with 2 stacks of value 10: absolute gives 20, relative 220,
// percent 240.
void CardBuff::onOverLoop(float* attributes) {
    if (!buffDef) return;
    for (const auto& [index, effect] : buffDef->effects) {
        const int id = effect.attrId;
        // Keeps the index inside the array; ids of zero or less are skipped.
        if (id <= 0 || id >= kAttrCount) continue;
        const float sv = static_cast<float>(stackTimes) * effect.value;
        switch (effect.valueType) {
        case kValueAbsolute:
            attributes[id] = sv;
            break;
        case kValueRelative:
            attributes[id] += sv;
            break;
        case kValuePercent:
            attributes[id] += attributes[id] * sv / 100.0f;
            break;
        default:
            break;
        }
    }
}

std::map<int, Card_effectDef> CardBuff::getEffects() const {
    return buffDef ? buffDef->effects : std::map<int, Card_effectDef>{};
}

void CardBuff::handleGeneralTokens(int n) {
    int payload = n + CardTokenPool::kGrantBase;
    bus()->notification(CardBattleNotificationType::GeneralToken, 0, &payload);
    onHandleTriggerBuff({});
}

std::unique_ptr<CardBuff> CardBuff::createWithUniversal(const Card_BuffDef* def) {
    auto buff = std::make_unique<CardBuff>();
    if (!buff->init(def)) return nullptr;
    return buff;
}

std::unique_ptr<CardBuffManager> CardBuffManager::create() {
    auto manager = std::make_unique<CardBuffManager>();
    manager->init();
    return manager;
}

void CardBuffManager::init() {
    // Gives each class its own block of numbers, so indices of different classes stay apart as
    // long as no class uses more than kIndicesPerClass.
    for (int c = 0; c < kPriorityClasses; ++c)
        _counters[c] = c * kIndicesPerClass;
}

int CardBuffManager::getPriorityIndex(CardBuffPriority priorityClass) {
    // An unknown class is counted as class 0. The counter rises before it is returned, so the
    // first index of class 2 is 2 * kIndicesPerClass + 1.
    if (priorityClass < 0 || priorityClass >= kPriorityClasses) priorityClass = 0;
    return ++_counters[priorityClass];
}
