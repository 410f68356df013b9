#pragma once
// The static body of a scene item, with its picture, armature and effect. Barriers and crashes stop a
// hero; props are sensors, passed through; shooters stand but do not collide.
//
// One class carries the four kinds of field item (BarrierRigidBody, PropRigidBody, CrashRigidBody,
// ShooterRigidBody): the kind decides the little that differs, in initWithPlist. A shooter's arrow
// (updateArrowPosition, onArrowShoot, onArrowAttack, attackHero) does nothing in the battle; it only holds
// its throwing armature and its angle.

#include "battle/elements/BattleElement.h"
#include "battle/elements/RigidBody.h"
#include "battle/items/ItemBodyData.h"

namespace eng {
class Armature;
class Sprite;
} // namespace eng

class ItemRigidBody : public RigidBody {
public:
    // By the data's kind; null when its shape file, picture or armature cannot be made.
    static eng::Ptr<ItemRigidBody> create(ItemBodyData* data, const eng::Vec2& pos, float angle);

    virtual bool initWithPlist(ItemBodyData* data, const std::string& plist, const std::string& shape,
                               const eng::Vec2& pos, ItemType type, float angle);
    bool isCollided() const override { return _type == ItemType::Barrier || _type == ItemType::Crash; }
    void update(float) override {}

protected:
    ItemType _type = ItemType::Barrier;
    eng::Sprite* _sprite = nullptr;
    eng::Armature* _armature = nullptr;
    eng::Armature* _effect = nullptr;
    // The shooter's throwing armature and the angle it was placed at (its aim, not the body's).
    eng::Armature* _throwing = nullptr;
    float _angle = 0;
};

// One scene item of the battle.
class Item : public BattleElement {
public:
    static eng::Ptr<Item> create() { return eng::make<Item>(); }
    ~Item() override;
};
