#pragma once
// Makes the decision tree of a hero by its AI type.

#include <memory>

#include "battle/ai/DecisionTree.h"

class DecisionManager {
public:
    static DecisionManager* getInstance();
    // Null for a type that names no tree.
    std::unique_ptr<DecisionTree> getDecision(AiActor& self, AiField& field, int type) const;
};
