#pragma once
// The trees that differ from the default one in when they attack, where they go instead, and how the
// chosen launch reaches the body. Every variant attacks within 280 points and warns at 380.

#include <string>

#include "battle/ai/DecisionTree.h"

// Runs away from the target at an angle: a right angle when close, 45 degrees farther away.
class TaoPaoDecision : public DecisionTree {
public:
    TaoPaoDecision(AiActor& self, AiField& field);
    void move(AiActor* target) override;
};

// Attacks when close; from afar it heads for a guard item (the safe, else the guard trunk).
class ChaseDecisionTree : public DecisionTree {
public:
    ChaseDecisionTree(AiActor& self, AiField& field);
    void move(AiActor* target) override;
    // False when the field has neither guard item.
    bool searchUnit();
};

// Always attacks.
class DeathmatchDecisionTree : public DecisionTree {
public:
    DeathmatchDecisionTree(AiActor& self, AiField& field);
    void move(AiActor* target) override;
};

// Attacks when close; from afar it makes for the safe item, or defends when there is none.
class UnitPrioDecision : public DecisionTree {
public:
    UnitPrioDecision(AiActor& self, AiField& field);
    void move(AiActor* target) override;
    void moveToUnitPrio();
};

// The player's auto-fight: the same choices as the unit-priority tree.
class AutoFightAiDecisionTree : public UnitPrioDecision {
public:
    AutoFightAiDecisionTree(AiActor& self, AiField& field) : UnitPrioDecision(self, field) {}
};

// The virtual PvP opponent: shows its aim, then launches 1 to 3 s later.
class NetAiDecisionTree : public DecisionTree {
public:
    static constexpr const char* kPushDelayKey = "aiPushDelay";
    NetAiDecisionTree(AiActor& self, AiField& field);
    ~NetAiDecisionTree() override;
    void cancelPending() override;

protected:
    void aiMoveAndWeaponPoint(int uid, float k, eng::Vec2 force, eng::Vec2 start, float spin) override;
    // After the delay: the launch, and the simulated aim ends.
    void launchAfter(float seconds, const AiLaunch& launch);
};

// Ranked rooms: one client decides an AI launch and sends it; every client applies it when the server
// relays it (applyPush). Nothing is applied when it is decided.
class NetAllStateAiTree : public NetAiDecisionTree {
public:
    NetAllStateAiTree(AiActor& self, AiField& field) : NetAiDecisionTree(self, field) {}
    void applyPush(int uid, float k, eng::Vec2 force, eng::Vec2 start, int delaySeconds, float spin);

protected:
    void aiMoveAndWeaponPoint(int uid, float k, eng::Vec2 force, eng::Vec2 start, float spin) override;
};
