/*
 * Turns a unit definition into its body on the field and supplies the parts that the kinds share.
 * buildWithDef picks the concrete class from the definition's type, and that class can then call
 * buildTouchArea and buildSwipeMarks for its swipe parts. The unitfx functions load armatures and
 * play them once or in a loop; a missing one comes back as null, which the helpers here tolerate
 * or report as a failed build.
 */
#include "battle/units/UnitRigid.h"

#include "battle/core/BattleParts.h"
#include "battle/units/UnitBodies.h"
#include "battle/units/UnitRules.h"
#include "engine/anim/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <algorithm>

namespace unitfx {

eng::Ptr<eng::Armature> armature(const std::string& name) {
    eng::ArmatureDataManager::get().addArmatureFileInfo(name + ".csb");
    eng::Ptr<eng::Armature> a = eng::Armature::create(name);
    if (!a) eng::log::warn("battle", "unit effect {} is missing", name);
    return a;
}

void playFirst(eng::Armature* a, int loop) {
    if (a && a->getAnimation()) a->getAnimation()->playWithIndex(0, -1, loop);
}

// LoopComplete counts as an end too, so an armature started with a looping play is also removed
// after its first pass.
void removeWhenDone(eng::Armature* a) {
    if (!a || !a->getAnimation()) return;
    a->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* self, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
                self->removeFromParent();
        });
}

void playOnce(eng::Node* parent, const std::string& name, eng::Vec2 pos, int z, float scale) {
    if (!parent) return;
    eng::Ptr<eng::Armature> a = armature(name);
    if (!a) return;
    a->setPosition(pos);
    a->setScale(scale);
    parent->addChild(a, z);
    // The end callback is set before the play starts, so no end event can come before it.
    removeWhenDone(a.get());
    playFirst(a.get(), 0);
}

eng::Node* ground() {
    BattleGroundView* view = BattleGroundView::current();
    return view ? view->groundNode() : nullptr;
}

} // namespace unitfx

eng::Ptr<UnitRigid> UnitRigid::buildWithDef(const UnitDef& def, int) {
    // The casts below are unchecked: type must match the definition's real class, or foreign
    // memory is read as its fields.
    switch (def.type) {
    case BOMBBIRD: {
        const auto& d = static_cast<const BombBirdDef&>(def);
        return BombBird::create(d.range, d.hurtRatio, d.lifecycle);
    }
    case ROLLSTONE: {
        const auto& d = static_cast<const RollStoneDef&>(def);
        return RollStone::create(d.power, d.hurtRatio, static_cast<float>(d.speed));
    }
    case ESCORT:
        return EscortRigid::create(static_cast<const EscortDef&>(def));
    case TURRET:
        return TurretRigid::create(static_cast<const TurretUnitDef&>(def));
    case BOMBERMAN:
        return BomberManRigid::create(static_cast<const BombermanDef&>(def));
    case COLLISIONMAN:
        return CollisionMan::create(static_cast<const CollisionManDef&>(def));
    default:
        return nullptr;
    }
}

bool UnitRigid::init() {
    return eng::Node::init();
}

// Units without a physics body skip the rigid body's update and run as plain nodes.
void UnitRigid::update(float dt) {
    if (_body)
        DynamicRigidBody::update(dt);
    else
        eng::Node::update(dt);
}

void UnitRigid::centreInTouchArea(eng::Node* node) {
    if (!node || !_touchArea) return;
    const eng::Size s = _touchArea->getContentSize();
    node->setPosition({s.width / 2, s.height / 2});
    node->setScale(unitrules::kInsideTouchArea);
}

bool UnitRigid::buildTouchArea(const std::string& picture, std::initializer_list<eng::Armature*> animations) {
    eng::Ptr<eng::ImageView> area = eng::ImageView::create(picture);
    if (!area) return false;
    // The picture is a clear speck: the area is made as large as the unit's largest animation, so that a
    // swipe anywhere across the unit reaches it.
    eng::Size size;
    // An animation 350 wide asks for an area of 350 x 0.2857 = 100, which the area's scale of 3.5
    // shows as 350 again. A null animation fails the build before anything is attached to the
    // unit.
    for (eng::Armature* a : animations) {
        if (!a) return false;
        size.width = std::max(size.width, a->getContentSize().width * unitrules::kInsideTouchArea);
        size.height = std::max(size.height, a->getContentSize().height * unitrules::kInsideTouchArea);
    }
    area->ignoreContentAdaptWithSize(false);
    area->setContentSize(size);
    area->setScale(unitrules::kTouchAreaScale);
    addChild(area);
    // A plain pointer is enough, since the child link made by addChild keeps the area alive.
    _touchArea = area.get();
    for (eng::Armature* a : animations) {
        _touchArea->addChild(eng::Ptr<eng::Node>(a));
        centreInTouchArea(a);
    }
    return true;
}

bool UnitRigid::buildSwipeMarks(float slideScaleX) {
    eng::Ptr<eng::Armature> sym = unitfx::armature("tx_keGongJiShiShanGuang");
    eng::Ptr<eng::Sprite> slide = eng::Sprite::create("shellSlide.png");
    // Both parts are checked before either is attached, so a failure leaves no half-built marks.
    if (!sym || !slide) return false;
    sym->setVisible(false);
    unitfx::playFirst(sym.get());
    addChild(sym, kOverlayZ);
    _touchSym = sym.get();
    slide->setVisible(false);
    slide->setScale(slideScaleX, 1);
    addChild(slide, kOverlayZ);
    _slideSp = slide.get();
    return true;
}
