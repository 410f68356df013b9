#pragma once

#include "cardbattle/runtime/CardAttackInfo.h"

#include <deque>
#include <map>
#include <memory>
#include <utility>

// What the pacer asks of the screen. A stage plays the animations and reports their moments back.
class CardShowStage {
public:
    virtual ~CardShowStage() = default;
    // Plays a normal attack; reports onHalfSecondPassed, onBlow (the hit lands) and onBlowDone.
    virtual void playNormalAttack(const CardAttackInfo& record) = 0;
    // Builds and starts a skill's show; false when it cannot be built. The show posts the apply event and
    // one arrival notice per target on the bus.
    virtual bool playSkillShow(const CardSkillDamageInfo& info) = 0;
    // An enemy's normal attack on one of the player's heroes ended: the duel challenge may be offered.
    virtual void onEnemyAttackEnded(int attackerUid, int targetUid) {}
    // The attacker card goes back to its place after the attack.
    virtual void onAttackShown(const CardAttackInfo& record) {}
};

// Paces every normal attack and every skill's blows, and tells the round controller when the round's
// action is over (event 5). It decides when the blow lands, when blood changes are shown on the cards,
// and when the round may go on; the stage draws.
//
// The pacer and its stage together are the card battle's show control (HeroShowCtrl): a normal attack's
// begin (onNormalAttackBegin) is the stage's playNormalAttack, its blow (onNormalAttackIng) onBlow, and the
// try of its end (onNormalAttackEnd) tryEndAttack; a skill's show is built on event 12 kind 0 by onSkill
// (onSkillBuild), each arrival notice of kind 1 marks its target (onNormalSkillArmOver), showSkillHit
// shows one queued target (onNormalSkill) and checkSkillOver ends the skill (checkNormalSkillShowOver).
class CardShowPacer {
public:
    static constexpr float kSecondsBetweenEntries = 0.3f;

    explicit CardShowPacer(CardShowStage* stage);
    ~CardShowPacer();
    CardShowPacer(const CardShowPacer&) = delete;
    CardShowPacer& operator=(const CardShowPacer&) = delete;

    void setStage(CardShowStage* stage) { _stage = stage; }
    void update(float dt); // one frame: waits run down, one queued hit is shown

    // Reports of the stage during a normal attack.
    void onHalfSecondPassed();
    void onBlow();
    void onBlowDone();

    void onAttack(CardAttackInfo* record);
    void onSkill(const CardSkillDamageInfo* info);
    void onRoundBegin() { _skills.clear(), _queue.clear(), _busy = false; }
    bool idle() const { return _skills.empty() && !_attackRunning; }

private:
    struct SkillAttackInfo {
        std::string skillId;
        int payload = -1;
        CardAttackInfo damage;
        bool damageArrived = false;
        std::map<int, std::pair<bool, bool>> reached; // uid -> (reached, shown)
        int expected = 0;
        CardTargetMap targets;
    };
    struct Wait {
        int skillIndex;
        int uid;
        float left;
    };

    void tryEndAttack();
    void showSkillHit(int skillIndex, int uid);
    void markShown(int skillIndex, int uid);
    void checkSkillOver(int skillIndex);
    void skillEndedAtOnce(const std::string& skillId);
    static bool isPassive(const std::string& skillId);
    static bool endsItsOwnAction(const std::string& skillId);

    CardShowStage* _stage;
    CardAttackInfo _stored;
    bool _attackRunning = false;
    bool _blowDone = false, _damageArrived = false, _halfSecond = false, _bloodShown = false;
    std::map<int, SkillAttackInfo> _skills;
    std::deque<std::pair<int, int>> _queue;
    std::vector<Wait> _waits;
    bool _busy = false;
};
