#pragma once
// The field units of one battle: the spawner, which decides when each unit of the scene enters the field
// (at the start, or after its number of whole rounds in the PvE flows), and the registry, which gives a
// spawned unit its uid, its blood bar, its place on the field and its controller.

#include "battle/core/BattleGeometry.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/units/UnitDef.h"
#include "battle/units/UnitRigid.h"
#include "engine/scene/Node.h"

#include <vector>

class BattleSceneDef;

// A field unit on the field: a clone of its definition and its body.
class Unit : public BattleElement {
public:
    static eng::Ptr<Unit> create() { return eng::make<Unit>(); }
};

// Spawns one definition's unit: at once for round 0 (or below), else at the PvE flow's round step of that
// number.
class BattleUnitBuilder : public eng::Node, public Interval {
public:
    static eng::Ptr<BattleUnitBuilder> buildWithUnitDef(const UnitDef& def);
    BattleUnitBuilder() : Interval(-1) {}

    bool initWithUnitDef(const UnitDef& def);
    void update(float dt) override;
    void step(double dt) override;
    bool isDone() const;
    void startAction() {}
    void stopAction() {}

private:
    void spawn(int index);
    const UnitDef* _def = nullptr; // owned by the scene definition, which outlives the battle
    std::vector<float> _times;
    bool _done = false;
};

class UnitsBuilderManager {
public:
    static UnitsBuilderManager* createWithBattleDef(const BattleSceneDef& def);
    static UnitsBuilderManager* getInstance(); // null outside a battle
    static void destroy();

    // False when the scene lists no unit.
    bool initWithBattleDef(const BattleSceneDef& def);
    // One completed round of the PvE flow.
    void step(float dt);
    // Every frame while running.
    void update(float dt);
    void startAction();
    void stopAction();
    bool isRunning() const { return _running; }
    std::size_t size() const { return _builders.size(); }

private:
    template <class F> void walk(F f);
    bool _running = false;
    std::vector<eng::Ptr<BattleUnitBuilder>> _builders;
};

class UnitsManager : public ElementsResourceManager {
public:
    static eng::Ptr<UnitsManager> createWithSceneDef(const BattleSceneDef& def);
    ~UnitsManager() override;

    bool initWithSceneDef(const BattleSceneDef& def) override;
    bool initUnits(const std::vector<std::shared_ptr<UnitDef>>&) { return true; }
    // A unit enters the field: uid, blood bar, element, field, controller. False when the element or its
    // bar cannot be made.
    bool addUnit(const UnitDef& def, UnitRigid* body);

    void addToControlManager() override {}
    bool addToControlManager(int uid) override;
    void removeFromControlManager(int uid) override;
    void erase(int uid) override;
    void cleanup() override;
};

namespace unitparts {
// Installs the units' readers and factories into the battle: the scene's "unit" reader, the units' resource
// manager and controller group, and the spawner's start and stop. Called once at start-up.
void install();
// One completed round of a PvE battle: the spawner and the units (the bomb bird counts down). The unit
// control manager calls it when the PvE turn manager's round counter moves on; PvP battles have no rounds
// for units.
void stepRound(float rounds);
} // namespace unitparts
