#pragma once

#include "cardbattle/rules/CardRuleDefs.h"
#include "cardbattle/runtime/CardAttackInfo.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class _CARD_BATTLE_HERO_INFO;

// Damage entries a buff dealt or shows: key -> (uid, amount).
using CardBuffDamages = std::map<int, std::pair<int, int>>;

// A timed state on a hero card (a stun, a poison, a shield, a counter stance). The base gives every hook
// a default, implements stacking and counting down, and offers the services of buffs that deal damage
// themselves; one subclass per buff id with behaviour of its own.
class CardBuff {
public:
    using Hero = _CARD_BATTLE_HERO_INFO;

    virtual ~CardBuff() = default;

    std::string buffId;
    int lifeCycle = 1;
    int stackTimes = 1;
    const Card_BuffDef* buffDef = nullptr;
    Hero* owner = nullptr;
    Hero* from = nullptr;
    CardBuffStackType stackType = kStackRefresh;
    CardBuffPriority priority = 0;
    int priorityIndex = 1;
    CardAttackInfo attackInfo;
    bool isEnd = false;
    bool isSkipRoundEnd = false;
    bool isFirstStack = true;
    int value = 0;
    CardDamageDisposeInfo disposeInfo;
    CardAttackInfo triggerAttackInfo;
    std::string triggerName;

    virtual bool init(const Card_BuffDef* def);
    virtual bool onHandleSubs(int uid);
    virtual bool onUse() { return true; }
    virtual bool onRoundBegin();
    virtual bool onRoundEnd();
    virtual bool onOtherHeroRoundBegin(int uid) { return true; }
    virtual bool onSkillBegin(int& cost) { return true; }
    virtual bool onDamage_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) {
        return true;
    }
    virtual bool onDamaged_Begin(Hero* attacker, Hero* target, int& damage, CardDamageDisposeInfo& info) {
        return true;
    }
    virtual bool onDamage_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) {
        return true;
    }
    virtual bool onDamaged_End(Hero* attacker, Hero* target, int damage, CardDamageDisposeInfo info) {
        return true;
    }
    virtual bool onOtherHeroDamaged_Begin(Hero* attacker, Hero* target, int& damage,
                                          CardDamageDisposeInfo& info) {
        return true;
    }
    virtual bool onDie() { return true; }
    virtual bool onOtherHeroDied_Begin(int uid) { return true; }
    virtual CardBuffDamages getBuffDamageInfo(Hero* attacker, const CardTargetMap& targets,
                                              CardTargetType side, float factor, CardDamageDisposeInfo& info);
    virtual void onHandleTriggerBuffDamage(const std::map<int, Hero*>& heroes, Hero* attacker, Hero* skip,
                                           CardDamageDisposeInfo info, int amount, CardBuffDamages& out);
    virtual void onHandleTriggerBuff(const CardBuffDamages& damages);
    virtual void onBuff(CardBuff* held);
    virtual bool addBuffStackTimes(int n, bool absolute);
    virtual void onOverLoop(float* attributes);
    virtual std::map<int, Card_effectDef> getEffects() const;
    virtual void handleGeneralTokens(int n);
    virtual void setFrom(Hero* hero) { from = hero; }

    // The factory: the class of the definition's id, or the plain buff.
    static std::unique_ptr<CardBuff> createBuff(const Card_BuffDef* def);
    static std::unique_ptr<CardBuff> createWithUniversal(const Card_BuffDef* def);
    // Puts the buff on a hero by the hero's stacking rules; answers the buff when it joined. The buff is
    // destroyed when it was refused or merged into a held one.
    static CardBuff* attach(std::unique_ptr<CardBuff> buff, Hero* hero);

    // Shared steps of the family, written once.
    // Create a sub-buff from its definition, copy its stack rule and class, set its caster and attach it.
    static CardBuff* grant(const Card_BuffDef* def, Hero* fromHero, Hero* to);
    // The same after a roll of the definition's probability.
    static CardBuff* rollGrant(const Card_BuffDef* def, Hero* fromHero, Hero* to);
    // Hands an amount to a relay buff and lets it act.
    static void relay(CardBuff* sub, int amount, const CardDamageDisposeInfo& settings);
    // A roll of p percent.
    static bool roll(int percent);
    // One damage entry of a fixed amount applied without dodge or parry; answers the amount as applied.
    static int fixedHit(Hero* from, Hero* to, int amount, const CardDamageDisposeInfo& settings);
    // Grants every sub-buff (each rolled) to the hero from the caster; answers whether one attached.
    bool grantSubs(Hero* fromHero, Hero* to);
    // The heroes this buff's own target chooses for its owner, in uid order.
    std::map<int, int> chosenHeroes() const;
    // Posts the trigger display with explicit targets.
    void postTrigger(const CardTargetMap& targets, const CardBuffDamages& damages);
    void removeSelf();

protected:
    template <class T> static std::unique_ptr<CardBuff> make(const Card_BuffDef* def) {
        auto buff = std::make_unique<T>();
        if (!buff->init(def)) return nullptr;
        return buff;
    }
};

// Hands out the order numbers that fix in which order a hero's buffs are asked: class c counts from c x 1000.
class CardBuffManager {
public:
    static constexpr int kPriorityClasses = 10;
    static constexpr int kIndicesPerClass = 1000;

    static std::unique_ptr<CardBuffManager> create();
    void init();
    int getPriorityIndex(CardBuffPriority priorityClass);

private:
    int _counters[kPriorityClasses] = {};
};

// Marks that buff hooks are running, so that buffs ended meanwhile are freed only once none runs.
class CardBuffHookScope {
public:
    CardBuffHookScope() { ++depth(); }
    ~CardBuffHookScope(); // the outermost scope frees the buffs that ended meanwhile
    CardBuffHookScope(const CardBuffHookScope&) = delete;
    CardBuffHookScope& operator=(const CardBuffHookScope&) = delete;
    static bool active() { return depth() > 0; }

private:
    static int& depth() {
        static int value = 0;
        return value;
    }
};

// Every buff id the factory knows, in its comparison order.
std::vector<std::string> CardBuffFactoryIds();
