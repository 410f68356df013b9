/*
 * Maps an AI type number to a newly made decision tree, which the caller owns.
 */
#include "battle/ai/DecisionManager.h"

#include "battle/ai/DecisionVariants.h"

DecisionManager* DecisionManager::getInstance() {
    static DecisionManager instance; // holds no state
    return &instance;
}

// The tree keeps references to self and field, so both must outlive it.
std::unique_ptr<DecisionTree> DecisionManager::getDecision(AiActor& self, AiField& field, int type) const {
    // There is no default label: a number outside these cases falls through to the null at the
    // end, which ControllerTree::valid reports and AiController answers with the default tree.
    switch (static_cast<DecisionType>(type)) {
    case DecisionType::TaoPao:
        return std::make_unique<TaoPaoDecision>(self, field);
    case DecisionType::Default:
        return std::make_unique<DecisionTree>(self, field);
    case DecisionType::Chase:
        return std::make_unique<ChaseDecisionTree>(self, field);
    case DecisionType::Deathmatch:
        return std::make_unique<DeathmatchDecisionTree>(self, field);
    case DecisionType::UnitPrio:
        return std::make_unique<UnitPrioDecision>(self, field);
    case DecisionType::NetAi:
        return std::make_unique<NetAiDecisionTree>(self, field);
    case DecisionType::AutoFight:
        return std::make_unique<AutoFightAiDecisionTree>(self, field);
    case DecisionType::NetAllState:
        return std::make_unique<NetAllStateAiTree>(self, field);
    }
    return nullptr;
}
