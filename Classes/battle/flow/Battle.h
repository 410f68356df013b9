#pragma once
// The engine scene on which one real-time battle runs, built in one call from a battle definition, a
// battle type and (for PvE) the stage:
//
//   auto battle = Battle::createWithDef(def, BattleType::Pve, stage);
//   if (battle) eng::Director::get().replaceScene(battle);   // null: it could not be built; stay
//
// It creates, in a fixed order, the physics world, the field and HUD layers, the sound effects, the
// element and controller managers and the flow, and tears them down again, once per battle: at the first of
// destroy(), the next createWithDef or the scene's own destruction. The scene object itself goes by its
// reference count, so an engine that still holds it is never left with a dangling scene.

#include "battle/core/BattleDefs.h"
#include "engine/scene/Scene.h"

#include <memory>

class BattleSceneDef;
class BattleControl;
class TollgateInfo;

class Battle : public eng::Scene {
public:
    static constexpr const char* kSceneName = "battleScene";
    static constexpr float kStartWait = 0.5f;
    static constexpr int kEffectsZ = 12;
    static constexpr int kHudZ = 11;

    // Null when the battle cannot be built: the failure is logged and everything built is torn down.
    static eng::Ptr<Battle> createWithDef(BattleSceneDef& def, BattleType type, TollgateInfo* stage);
    static Battle* getInstance();
    // Ends the running battle's parts; the scene goes when the engine lets it go.
    static void destroy();

    Battle();
    ~Battle() override;

    bool initWithDef(BattleSceneDef& def, BattleType type, TollgateInfo* stage);
    bool initBattleControl(BattleSceneDef& def, BattleType type, TollgateInfo* stage);
    bool reset(BattleSceneDef&, BattleType) { return true; }

    BattleType getBattleType() const { return _type; }
    BattleControl* getBattleControl() const { return _flow.get(); }
    TollgateInfo* getTollgate() const { return _stage; }
    bool isTornDown() const { return _tornDown; }

private:
    void tearDown();
    bool isWatchMode() const;

    BattleType _type = BattleType::Pve;
    TollgateInfo* _stage = nullptr;
    std::unique_ptr<BattleControl> _flow;
    bool _tornDown = true;
};
