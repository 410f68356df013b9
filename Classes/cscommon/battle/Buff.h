#pragma once
// A timed state on a hero agent: it changes attributes through its definition's effects and reacts to the
// owner's rounds, attacks and death. Skills in use are buffs too. The owner's list holds buffs by shared
// ownership, so that a hook pass over a copy of a list never reaches a freed buff.

#include "cscommon/battle/AgentTypes.h"
#include "cscommon/battle/BuffDef.h"

#include <map>
#include <memory>
#include <string>

namespace cscommon {

class HeroAgent;

class Buff : public std::enable_shared_from_this<Buff> {
public:
    enum AttackStepType : int {
        AttackBegin = 0,
        AttackLand = 1,
        AttackEnd = 2
    };

    virtual ~Buff() = default;

    // The buff class of a definition's id (compared exactly); null for any other id and for null.
    static std::shared_ptr<Buff> buildBuff(const BuffDef* def);

    // Null: false; else takes the definition's id and lifecycle. The definition is not owned.
    virtual bool init(const BuffDef* def);
    virtual bool onBuff(Buff* arriving);
    virtual bool onOverlap();
    virtual bool onRoundBegin() = 0;
    virtual bool onAttackTo(HeroAgent* target, AttackStepType step, float damage, FixtureCategory kind) = 0;
    virtual bool onAttackFrom(HeroAgent* attacker, AttackStepType step, float damage,
                              FixtureCategory kind) = 0;
    // The lifecycle countdown (countDown) at the owner's round end.
    virtual bool onRoundEnd();
    virtual bool onDie();
    virtual void removeSelf() { _removed = true; }
    virtual std::map<int, std::shared_ptr<EffectDef>> getEffects() const;

    // Moves the buff to `agent` (out of an earlier owner's list). False when the agent already owns it, or
    // when it merged into a buff of the same id there (the caller then drops it).
    bool attach(HeroAgent* agent);

    const std::string& id() const { return _id; }
    int lifecycle() const { return _lifecycle; }
    const BuffDef* definition() const { return _def; }
    HeroAgent* owner() const { return _owner; }
    // The giver is followed by uid, since its agent may leave the battle before the buff ends: null once it
    // has gone. Its offence is remembered for rules that need it then.
    HeroAgent* source() const;
    void setSource(const HeroAgent* source);
    int sourceUid() const { return _sourceUid; }
    float sourceOffence() const;
    bool removed() const { return _removed; }

protected:
    std::string _id;
    int _lifecycle = 0;
    const BuffDef* _def = nullptr;
    HeroAgent* _owner = nullptr;
    bool _removed = false;

    // -1 never ends; otherwise one less, and below 1 the buff removes itself.
    void countDown();

private:
    int _sourceUid = -1;
    mutable float _sourceOffence = 0;
    friend class HeroAgent;
};

} // namespace cscommon
