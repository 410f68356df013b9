/*
 * Owns the agents of a battle, grouped by team, and passes events on to them. Skill, collision and
 * round events go by uid, so agents of different teams that share a uid react together, while an
 * attack goes to the whole field. Changes come back through the onHero methods, which hand them to
 * the registered callback or drop them when none is set. An attack needs setAttackPosList first,
 * and onRoundEnd clears those positions again.
 */
#include "cscommon/battle/RoundMgr.h"

#include "cscommon/battle/HeroAgent.h"

#include <cmath>

namespace cscommon {

RoundMgr::RoundMgr() = default;

RoundMgr::~RoundMgr() {
    // Agents report to this manager while their buffs go; detach them first.
    for (auto& [team, agents] : _heroes)
        for (auto& a : agents)
            a->roundMgr = nullptr;
    _heroes.clear();
}

// The pointers are gathered before the first call because f may add heroes, which would invalidate
// the iterators of a direct loop. f must not delete a hero still waiting in the list.
template <class F> void RoundMgr::eachAgentOf(int uid, F f) {
    std::vector<HeroAgent*> found;
    for (auto& [team, agents] : _heroes)
        for (auto& a : agents)
            if (a->uid == uid) found.push_back(a.get());
    for (HeroAgent* a : found)
        f(*a);
}

template <class F> void RoundMgr::eachAgent(F f) {
    std::vector<HeroAgent*> all;
    for (auto& [team, agents] : _heroes)
        for (auto& a : agents)
            all.push_back(a.get());
    for (HeroAgent* a : all)
        f(*a);
}

HeroAgent* RoundMgr::addHero(int team, int uid) {
    // Creates the entry of a new team. It cannot stay empty, since a team without agents has no
    // duplicate to refuse.
    std::vector<std::unique_ptr<HeroAgent>>& agents = _heroes[team];
    for (const auto& a : agents)
        if (a->uid == uid) return nullptr;
    auto agent = std::make_unique<HeroAgent>();
    agent->uid = uid;
    agent->side = team;
    agent->roundMgr = this;
    agents.push_back(std::move(agent));
    return agents.back().get();
}

void RoundMgr::delHero(int uid) {
    for (auto it = _heroes.begin(); it != _heroes.end(); ++it) {
        auto& agents = it->second;
        for (auto a = agents.begin(); a != agents.end(); ++a) {
            if ((*a)->uid != uid) continue;
            if (_current == a->get()) _current = nullptr;
            // Moved out first, so the agent dies on return, when the map no longer lists it.
            std::unique_ptr<HeroAgent> gone = std::move(*a);
            agents.erase(a);
            if (agents.empty()) _heroes.erase(it);
            return;
        }
    }
}

HeroAgent* RoundMgr::getHero(int uid) const {
    for (const auto& [team, agents] : _heroes)
        for (const auto& a : agents)
            if (a->uid == uid) return a.get();
    return nullptr;
}

// An unknown uid leaves no current hero; round begin and end then reach nobody.
HeroAgent* RoundMgr::setCurHero(int uid) {
    _current = getHero(uid);
    return _current;
}

bool RoundMgr::onRoundBegin() {
    if (_current) eachAgentOf(_current->uid, [](HeroAgent& a) { a.onRoundBegin(); });
    return true;
}

bool RoundMgr::onSkill(int uid, const std::string& skillId, int level) {
    if (!_current || _current->uid != uid) return true;
    eachAgentOf(uid, [&](HeroAgent& a) {
        a.onSkill(skillId, level);
        onHeroSkillUsed(uid, skillId);
    });
    return true;
}

// Three passes, so the whole field has finished onAttackBegin before the first onAttack, and
// onAttack before the first onAttackEnd. The positions stay set for further attacks of the round.
bool RoundMgr::onAttack() {
    if (_attackPositions.empty()) return false;
    eachAgent([](HeroAgent& a) { a.onAttackBegin(); });
    eachAgent([](HeroAgent& a) { a.onAttack(); });
    eachAgent([](HeroAgent& a) { a.onAttackEnd(); });
    return true;
}

bool RoundMgr::onCollision(int uid) {
    eachAgentOf(uid, [](HeroAgent& a) { a.onCollision(); });
    return true;
}

bool RoundMgr::onCollisioned(int value, int uid) {
    eachAgentOf(uid, [value](HeroAgent& a) { a.onCollisioned(value); });
    return true;
}

bool RoundMgr::onRoundEnd() {
    if (_current) eachAgentOf(_current->uid, [](HeroAgent& a) { a.onRoundEnd(); });
    _attackPositions.clear();
    return true;
}

void RoundMgr::setAttackPosList(const AttackPositions& positions) {
    // The new list replaces the old one. Passing the manager's own map only announces it again.
    if (&positions != &_attackPositions) _attackPositions = positions;
    for (const auto& [pair, categories] : _attackPositions)
        if (HeroAgent* victim = getHero(pair.second)) victim->setBeAttackPos(pair.first, categories);
}

float RoundMgr::getDistance(std::pair<float, float> a, std::pair<float, float> b) {
    const float dx = a.first - b.first;
    const float dy = a.second - b.second;
    return std::sqrt(dx * dx + dy * dy);
}

void RoundMgr::onHeroAttribChanged(int uid, AttributeId id) const {
    if (_attrib) _attrib(uid, id);
}

void RoundMgr::onHeroSkillUsed(int uid, const std::string& skillId) const {
    if (_skill) _skill(uid, skillId);
}

void RoundMgr::onHeroHpChanged(int uid, int change, int source, bool flag, int kind) const {
    if (_hp) _hp(uid, change, source, flag, kind);
}

void RoundMgr::onHeroBuffChanged(int uid, const std::string& buffId, bool added) const {
    // The callback takes the flag before the id, the reverse of this method's order.
    if (_buff) _buff(uid, added, buffId);
}

} // namespace cscommon
