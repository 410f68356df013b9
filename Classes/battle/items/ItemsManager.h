#pragma once
// The scene items of a battle (uids 5001 + n): built from the scene's placed objects with the item table,
// put on the field and handed to their controllers. The safe zone and the guard items are looked up here.

#include <string>
#include <vector>

#include "battle/core/BattleSceneDef.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/items/ItemRigidBody.h"

class ItemsManager : public ElementsResourceManager {
public:
    // Null when the scene places no items, or one of them cannot be built.
    static eng::Ptr<ItemsManager> createWithSceneDef(const BattleSceneDef& def);
    // The item manager of the running battle, or null.
    static ItemsManager* current();
    ~ItemsManager() override;

    bool initWithSceneDef(const BattleSceneDef& def) override;
    // Stops at the first item that cannot be built; those built before stay.
    bool initItems(const std::vector<BattleObjectDef>& objects);
    void addToControlManager() override;
    bool addToControlManager(int uid) override;
    void removeFromControlManager(int uid) override;
    void erase(int uid) override;
    void cleanup() override;

    std::vector<ItemRigidBody*> getItemsRigid() const;
    // The body of the first item whose id is exactly this one; null when none.
    ItemRigidBody* getRigidById(const std::string& id) const;
};
