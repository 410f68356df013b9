#pragma once
// The rule-side twin of one hero of the real-time battle, shared with the game server: blood, the nineteen
// battle attributes, the buffs, the position and who hit it where. It applies the attack rules and reports
// every change through its round manager.
//
// Hooks may add and remove buffs while a list is being walked: every pass walks a copy, skips buffs taken out
// meanwhile (the copy keeps them alive until the pass ends) and gives no hook to buffs that arrive during it.

#include "cscommon/battle/AgentTypes.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cscommon {

class Buff;
class RoundMgr;

class HeroAgent {
public:
    struct Attribute {
        float base = 0;
        float current = 0;
        unsigned char flag = 0;
    };

    // Shared by all agents; the turn flow copies them from the formula manager when a battle is set up.
    static inline std::string _attackFormula;
    static inline float _headAttackRatio = 0;
    static inline float _horseAttackRatio = 0;
    static inline float _crashRatio = 0;
    static constexpr double kBodyRatio = 1.25;

    HeroAgent();
    virtual ~HeroAgent();
    HeroAgent(const HeroAgent&) = delete;
    HeroAgent& operator=(const HeroAgent&) = delete;

    void init();

    virtual bool onRoundBegin();
    // Builds the skill, attaches it as a buff and, when it was added, uses it. False for an id without
    // definition.
    virtual bool onSkill(const std::string& skillId, int level);
    virtual bool onAttackBegin();
    virtual bool onAttack();
    virtual int calcuDamage(HeroAgent* attacker, bool& crit);
    virtual bool onCollision() { return true; }
    virtual bool onCollisioned(int) { return true; }
    virtual bool onAttackEnd();
    virtual bool onRoundEnd();
    virtual bool onDie();
    virtual void setBeAttackPos(int attackerUid, std::vector<int> categories);

    // Blood; immortal keeps it at 0 without death, exactly 0 becomes -1, below 0 runs onDie.
    void setBloodCur(int value);
    bool isMyRound() const;
    void checkAttribChange();
    // True when `buff` itself was appended; false when null or merged into a buff of the same id.
    bool addBuff(std::shared_ptr<Buff> buff);
    bool removeBuff(Buff* buff);
    void removeHelpfulBuffs() { removeBuffsOfType(BuffTypeHelpful); }
    void removeHarmfulBuffs() { removeBuffsOfType(BuffTypeHarmful); }
    void removeAllBuffs();
    void checkBuffState();
    bool hasBuff(const Buff* buff) const;

    int uid = -1;
    int side = -1;
    int blood = 0;
    int bloodMax = 0;
    float x = 0;
    float y = 0;
    float angle = 0;
    float damageDealt = 0;
    float damageTaken = 0;
    int hitKind = FixtureNone;
    int roundsLeft = 1;
    RoundMgr* roundMgr = nullptr;

    Attribute& attribute(AttributeId id) { return _attributes[index(id)]; }
    const Attribute& attribute(AttributeId id) const { return _attributes[index(id)]; }
    float current(AttributeId id) const { return attribute(id).current; }
    const std::vector<std::shared_ptr<Buff>>& buffs() const { return _buffs; }
    const std::map<int, std::vector<int>>& attackedBy() const { return _attackedBy; }

private:
    static int index(AttributeId id) { return id >= 1 && id <= kAttributeCount ? id - 1 : 0; }
    void removeBuffsOfType(int type);
    void reportBuff(const std::string& id, bool added);
    void attackHooks(int step);

    std::vector<std::shared_ptr<Buff>> _buffs;
    std::array<Attribute, kAttributeCount> _attributes{};
    std::map<int, std::vector<int>> _attackedBy;
};

} // namespace cscommon
