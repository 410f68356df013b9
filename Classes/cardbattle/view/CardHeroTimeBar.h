#pragma once

#include "cardbattle/control/CardTimeBarModel.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"

#include <map>
#include <memory>

class CardBattleSceneDef;

// The action bar across the top of the battle: every hero's icon runs along it to the end, where its
// round begins. It ticks its model every 0.02 s while the battle runs.
class CardHeroTimeBar : public eng::Layer {
public:
    explicit CardHeroTimeBar(const CardBattleSceneDef& def);
    ~CardHeroTimeBar() override;
    bool init() override;

    CardTimeBarModel& model() { return *_model; }
    void startAction();
    // Hides the bar and stops its ticks.
    void stopAction();
    // Shows the bar with every icon back at its start.
    void initTimeBarInfo();
    void update(float dt) override;
    // The guild dungeon's signals: either ends the fight (end kind 4) while the battle shows.
    void onHandleTimeOver_GuildCopy();
    void onHanleBossDie_GuildCopy();

    static constexpr float kBarY = 1200;
    static constexpr float kBarLeft = 60;
    static constexpr float kBarScale = 600.0f / CardTimeBarModel::kLength;

private:
    bool isBattleShown() const;

    const CardBattleSceneDef& _def;
    std::unique_ptr<CardTimeBarModel> _model;
    std::map<int, eng::Node*> _icons;
    float _carry = 0;
};
