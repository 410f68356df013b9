/*
 * Holds what buffs have in common: the values taken from the definition, the countdown at round
 * end, the link to the giver and the move between owners. Most hooks here just return true, for
 * subclasses to override.
 */
#include "cscommon/battle/Buff.h"

#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"

namespace cscommon {

bool Buff::init(const BuffDef* def) {
    if (!def) return false;
    _def = def;
    _id = def->id;
    _lifecycle = def->lifecycle;
    return true;
}

bool Buff::onBuff(Buff*) {
    return true;
}

bool Buff::onOverlap() {
    return true;
}

void Buff::countDown() {
    if (_lifecycle == -1) return;
    // A lifecycle of 2 drops to 1 at the first round end and to 0 at the second, which removes the
    // buff.
    if (_lifecycle > 0) --_lifecycle;
    if (_lifecycle < 1) removeSelf();
}

bool Buff::onRoundEnd() {
    countDown();
    return true;
}

HeroAgent* Buff::source() const {
    if (_sourceUid == -1 || !_owner || !_owner->roundMgr) return nullptr;
    return _owner->roundMgr->getHero(_sourceUid);
}

void Buff::setSource(const HeroAgent* source) {
    _sourceUid = source ? source->uid : -1;
    _sourceOffence = source ? source->current(AttrOffence) : 0;
}

float Buff::sourceOffence() const {
    // Refreshed while the giver can be found; afterwards the last value read stays in use.
    if (const HeroAgent* s = source()) _sourceOffence = s->current(AttrOffence);
    return _sourceOffence;
}

bool Buff::onDie() {
    return true;
}

std::map<int, std::shared_ptr<EffectDef>> Buff::getEffects() const {
    return _def ? _def->effects : std::map<int, std::shared_ptr<EffectDef>>{};
}

bool Buff::attach(HeroAgent* agent) {
    if (!agent || agent == _owner) return false;
    std::shared_ptr<Buff> self = shared_from_this(); // keeps the buff alive between the two lists
    if (_owner) _owner->removeBuff(this);
    _owner = agent;
    return agent->addBuff(self);
}

} // namespace cscommon
