#pragma once

#include "cardbattle/view/CardBattle.h"
#include "engine/scene/Scene.h"

// The end of a card battle: victory or defeat, what the player lost, and the way on.
class CardBattleResultLayer : public eng::Layer {
public:
    CardBattleResultLayer(const CardBattleOutcome& outcome, const CardBattleSceneDef& def);
    bool init() override;

    static constexpr float kPanelWidth = 600;
    static constexpr float kPanelHeight = 520;

private:
    CardBattleOutcome _outcome;
    int _ownHeroes = 0;
};
