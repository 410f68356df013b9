#pragma once
// The rules' view of one real-time battle, shared with the game server: the hero agents by team, whose round
// it is, the dispatch of round, attack and collision events, and four callbacks that report every change of
// an agent's attributes, blood, buffs and skill use.
//
// A round: setCurHero(uid), onRoundBegin, any number of attacks (setAttackPosList, then onAttack), then
// onRoundEnd. Only the current hero gets round begin and end, so buffs count their owner's own rounds.

#include "cscommon/battle/AgentTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cscommon {

class HeroAgent;

class RoundMgr {
public:
    using AttackPositions =
        std::map<std::pair<int, int>, std::vector<int>>; // (attacker, victim) -> categories
    using AttribChanged = std::function<void(int uid, AttributeId id)>;
    using SkillUsed = std::function<void(int uid, const std::string& skillId)>;
    // change < 0 for damage; source 0 attack, 1 skill, 2 buff; kind a FixtureCategory or FixtureNone.
    using HpChanged = std::function<void(int uid, int change, int source, bool flag, int kind)>;
    using BuffChanged = std::function<void(int uid, bool added, const std::string& buffId)>;

    RoundMgr();
    virtual ~RoundMgr();
    RoundMgr(const RoundMgr&) = delete;
    RoundMgr& operator=(const RoundMgr&) = delete;

    // Null when the team already holds that uid (uids are compared within a team only).
    HeroAgent* addHero(int team, int uid);
    // The first agent of that uid, teams in ascending key order; the current hero becomes null with it.
    void delHero(int uid);
    HeroAgent* getHero(int uid) const;
    HeroAgent* setCurHero(int uid);
    HeroAgent* curHero() const { return _current; }

    virtual bool onRoundBegin();
    // The current hero's skill; a skill of any other hero is ignored.
    virtual bool onSkill(int uid, const std::string& skillId, int level);
    // False when no attack positions were set since the last round end.
    virtual bool onAttack();
    virtual bool onCollision(int uid);
    virtual bool onCollisioned(int value, int uid);
    virtual bool onRoundEnd();

    void setAttackPosList(const AttackPositions& positions);
    static float getDistance(std::pair<float, float> a, std::pair<float, float> b);

    void registerHeroAttribChanged(AttribChanged f) { _attrib = std::move(f); }
    void registerHeroSkillUsed(SkillUsed f) { _skill = std::move(f); }
    void registerHeroHpChanged(HpChanged f) { _hp = std::move(f); }
    void registerHeroBuffChanged(BuffChanged f) { _buff = std::move(f); }

    void onHeroAttribChanged(int uid, AttributeId id) const;
    void onHeroSkillUsed(int uid, const std::string& skillId) const;
    void onHeroHpChanged(int uid, int change, int source, bool flag, int kind) const;
    void onHeroBuffChanged(int uid, const std::string& buffId, bool added) const;

    const std::map<int, std::vector<std::unique_ptr<HeroAgent>>>& heroes() const { return _heroes; }

private:
    template <class F> void eachAgentOf(int uid, F f);
    template <class F> void eachAgent(F f);

    std::map<int, std::vector<std::unique_ptr<HeroAgent>>> _heroes;
    HeroAgent* _current = nullptr;
    AttribChanged _attrib;
    SkillUsed _skill;
    HpChanged _hp;
    BuffChanged _buff;
    AttackPositions _attackPositions;
};

} // namespace cscommon
