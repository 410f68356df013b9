/*
 * Builds the static body of an item and hangs its visuals on it as child nodes. create takes the
 * shape names from the item's id, and initWithPlist makes the body, then picture, armature and
 * effect, and last sets up the fixtures by kind. A named picture, armature or effect that cannot
 * be made fails the whole item, while a throwing armature that cannot be made is left out.
 */
#include "battle/items/ItemRigidBody.h"

#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kShapeSuffix = ".plist";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kArmatureSuffix = ".csb";

eng::Ptr<eng::Armature> makeArmature(const std::string& name) {
    // The file is registered first, because create is given just the bare name to look up.
    eng::ArmatureDataManager::get().addArmatureFileInfo(name + kArmatureSuffix);
    eng::Ptr<eng::Armature> armature = eng::Armature::create(name);
    if (!armature) eng::log::warn("battle", "item armature {} cannot be made", name);
    return armature;
}
} // namespace

eng::Ptr<ItemRigidBody> ItemRigidBody::create(ItemBodyData* data, const eng::Vec2& pos, float angle) {
    if (!data) return nullptr;
    eng::Ptr<ItemRigidBody> body(new (std::nothrow) ItemRigidBody());
    // An item with id "rock" loads the shape "rock" from "rock.plist". The id is used in the
    // table's spelling, not lower-cased.
    if (!body || !body->initWithPlist(data, data->id + kShapeSuffix, data->id, pos, data->type, angle))
        return nullptr;
    return body;
}

bool ItemRigidBody::initWithPlist(ItemBodyData* data, const std::string& plist, const std::string& shape,
                                  const eng::Vec2& pos, ItemType type, float angle) {
    _type = type;
    // Items stand as placed: the angle turns a shooter's aim, never the body.
    if (!RigidBody::initWithPlist(plist, shape, pos, 0, b2_staticBody)) return false;
    if (!data->sprite.empty()) {
        eng::Ptr<eng::Sprite> sprite = eng::Sprite::create(data->sprite + kPictureSuffix);
        if (!sprite) return false;
        setContentSize(sprite->getContentSize());
        sprite->setPosition({0, 0});
        // The member is a plain pointer; the child list is what keeps the sprite alive, so
        // removing the child leaves the member dangling.
        _sprite = sprite.get();
        addChild(sprite);
    }
    if (!data->armature.empty()) {
        eng::Ptr<eng::Armature> armature = makeArmature(data->armature);
        if (!armature) return false;
        armature->setAnchorPoint({0.5f, 0.5f});
        armature->setPosition({0, 0});
        // The picture decides the node's size when there is one; the armature does so only for an
        // item without a picture.
        if (data->sprite.empty()) setContentSize(armature->getContentSize());
        armature->getAnimation()->playWithIndex(0);
        _armature = armature.get();
        addChild(armature);
    }
    if (!data->effect.empty()) {
        eng::Ptr<eng::Armature> effect = makeArmature(data->effect);
        if (!effect) return false;
        effect->setAnchorPoint({0.5f, 0.5f});
        effect->setPosition({0, 0});
        effect->getAnimation()->playWithIndex(0);
        _effect = effect.get();
        addChild(effect);
    }
    setCascadeOpacityEnabled(true);
    const bool sensor = type == ItemType::Prop; // props are passed through
    if (_body)
        for (b2Fixture* fixture = _body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // A shape can consist of several fixtures, so the whole list is walked. Props and
            // shooters get 0 here, as their rows are never read for "resi".
            fixture->SetRestitution(data->resi);
            fixture->SetSensor(sensor);
        }
    if (type == ItemType::Shooter && !data->throwing.empty()) {
        eng::Ptr<eng::Armature> throwing = makeArmature(data->throwing);
        if (throwing) {
            throwing->setAnchorPoint({0.5f, 0.5f});
            throwing->setPosition({data->throwingX, data->throwingY});
            throwing->getAnimation()->playWithIndex(0);
            throwing->setVisible(false);
            _throwing = throwing.get();
            addChild(throwing);
        }
    }
    _angle = angle;
    return true;
}

// ItemsManager::erase has already detached both when it drops an item, so the two calls must also
// work with nothing attached.
Item::~Item() {
    detachBodyData();
    detachRigidBody();
}
