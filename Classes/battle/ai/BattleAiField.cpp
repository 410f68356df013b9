/*
 * Adapts the running battle to the small interfaces the decision trees work with. Reads go from a
 * tree through ControllerAiActor or BattleAiField to the live controllers, items and ground, and
 * fall back to zero or empty values when the controller, the item manager or the ground is absent.
 * A launch goes the other way: presentLaunch holds it back for a short delay, then applyLaunch
 * finds the hero by uid and pushes its body. ControllerTree ties one tree to the adapters it
 * refers to.
 */
#include "battle/ai/BattleAiField.h"

#include <box2d/box2d.h>

#include "battle/ai/BodyGeometry.h"
#include "battle/ai/DecisionManager.h"
#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/flow/Battle.h"
#include "battle/items/ItemsManager.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace {
// maxLengthPointPair compares this for equality with a fixture's category bits to pick out the
// weapon's shapes.
constexpr std::uint16_t kWeaponCategory = 16;
constexpr float kSpinShare = 0.75f;

// The HUD's aiming control, which shows a computer's aim as it would show a player's.
AimControlView* aimControl() {
    BattleHudView* hud = BattleHudView::current();
    return hud ? hud->aimControl() : nullptr;
}

} // namespace

int ControllerAiActor::uid() const {
    return _controller ? _controller->getHCtrl() : 0;
}

eng::Vec2 ControllerAiActor::position() const {
    return _controller ? _controller->getRigidCtrl()->getRigidPos() : eng::Vec2{};
}

eng::Size ControllerAiActor::size() const {
    RigidBody* body = _controller ? _controller->getRigidCtrl()->getRigid() : nullptr;
    return body ? body->getContentSize() : eng::Size{};
}

std::pair<eng::Vec2, eng::Vec2> ControllerAiActor::weaponEnds() const {
    RigidBody* body = _controller ? _controller->getRigidCtrl()->getRigid() : nullptr;
    return aigeometry::maxLengthPointPair(body ? body->getBody() : nullptr, kWeaponCategory);
}

bool ControllerAiActor::takeAttackHit() {
    if (!_controller || !_controller->isAttackHit()) return false;
    // Reading uses the hit up: a second call returns false until the controller reports another
    // one.
    _controller->clearAttackHit();
    return true;
}

// An attribute that cannot be read counts as 0. In DecisionTree::strength a missing power or
// powerGain therefore gives no push at all, while a missing li merely leaves its factor at 1.
float ControllerAiActor::rigid(int id) const {
    common::Value value;
    if (!_controller ||
        !_controller->getAttribute(ClientAttributeType::Rigid, static_cast<ClientAttributeId>(id), value))
        return 0;
    return static_cast<float>(value.getReal(0));
}

AiPower ControllerAiActor::power() const {
    return {.powerGain = rigid(AttrPowerGain), .power = rigid(AttrPower), .li = rigid(AttrLi)};
}

float ControllerAiActor::blood() const {
    common::Value value;
    if (!_controller || !_controller->getAttribute(ClientAttributeType::Data, AttrXue, value)) return 0;
    return static_cast<float>(value.getReal(0));
}

float ControllerAiActor::maxBlood() const {
    common::Value value;
    if (!_controller || !_controller->getAttribute(ClientAttributeType::Data, AttrXueMax, value)) return 0;
    return static_cast<float>(value.getReal(0));
}

BattleAiField::RankedPushSender& BattleAiField::rankedPushSender() {
    // One slot shared by every field. It is handed out by reference so that the handler can assign
    // to it, and while it is empty sendRankedAiPush does nothing.
    static RankedPushSender sender;
    return sender;
}

BattleAiField::~BattleAiField() {
    // The delayed launch captures this, so it has to be cancelled before the field goes, or it
    // would run on a destroyed object.
    eng::Director::get().getScheduler().unschedule(this, kLaunchKey);
}

std::vector<AiObstacle> BattleAiField::obstacles() const {
    std::vector<AiObstacle> out;
    ItemsManager* items = ItemsManager::current();
    if (!items) return out;
    for (const auto& [uid, element] : items->getElements()) {
        const auto* body = dynamic_cast<const ItemRigidBody*>(element->getRigidBody());
        const auto* data = dynamic_cast<const ItemBodyData*>(element->getBodyData());
        // Elements with another kind of body or data are no obstacles to the trees and are left
        // out.
        if (!body || !data) continue;
        out.push_back({.position = body->getPosition(),
                       .size = body->getContentSize(),
                       .collided = body->isCollided(),
                       .id = data->id});
    }
    return out;
}

std::optional<AiObstacle> BattleAiField::itemById(const std::string& id) const {
    // Builds the whole obstacle list anew for each lookup and returns a copy, so the result does
    // not follow the item if it moves later.
    for (const AiObstacle& item : obstacles())
        if (item.id == id) return item;
    return std::nullopt;
}

eng::Size BattleAiField::groundSize() const {
    BattleGroundView* ground = BattleGroundView::current();
    return ground && ground->groundNode() ? ground->groundNode()->getContentSize() : eng::Size{};
}

int BattleAiField::battleType() const {
    Battle* battle = Battle::getInstance();
    return battle ? static_cast<int>(battle->getBattleType()) : 0;
}

bool BattleAiField::isWatching() const {
    PvpBattleStatistics* pvp = PvpBattleStatistics::getInstance();
    return pvp && pvp->battleMode == PvpBattleStatistics::kModeRankedWatch;
}

void BattleAiField::presentLaunch(const AiLaunch& launch) {
    // The aim shows for a moment before the hero goes, so that the player sees it coming.
    eng::Director::get().getScheduler().scheduleOnce([this, launch](float) { applyLaunch(launch); }, this,
                                                     kIndicatorSeconds, kLaunchKey);
}

void BattleAiField::applyLaunch(const AiLaunch& launch) {
    ElementsControlerManager* controls = ElementsControlerManager::getInstance();
    // The hero is looked up by uid at this moment, not when the launch was chosen, because it may
    // have left the battle during the delay; then nothing is applied.
    Controller* controller = controls ? controls->getControler(launch.uid) : nullptr;
    RigidBody* rigid = controller ? controller->getRigidCtrl()->getRigid() : nullptr;
    b2Body* body = rigid ? rigid->getBody() : nullptr;
    if (!body) return;
    if (body->GetType() == b2_dynamicBody) {
        body->SetAwake(true);
        // The start point is converted from field points to metres, while the force is passed on
        // as it comes. An impulse whose line misses the centre of mass also turns the body.
        body->ApplyLinearImpulse(b2Vec2(launch.force.x, launch.force.y),
                                 b2Vec2(launch.start.x / kPointsPerMetre, launch.start.y / kPointsPerMetre),
                                 true);
        // Rotational inertia about the body's origin.
        const float inertia = body->GetInertia() + body->GetMass() * body->GetLocalCenter().LengthSquared();
        // A turning speed that decays at the damping rate adds up to a total angle of about speed
        // divided by damping. Multiplying by the damping cancels that, so spin acts as an angle,
        // of which kSpinShare is used. A body with no angular damping gets no spin from this line.
        body->ApplyAngularImpulse(inertia * body->GetAngularDamping() * launch.spin * kSpinShare, true);
    }
    // Set for a body that is not dynamic too, although it received no impulse.
    controller->updateActivePushedState(true);
}

void BattleAiField::simulatePush(eng::Vec2 start) {
    if (AimControlView* aim = aimControl()) aim->simulatePush(start);
}

void BattleAiField::endSimulate() {
    if (AimControlView* aim = aimControl()) aim->endSimulate();
}

bool BattleAiField::isAllAI() const {
    return battleParts().isAllAI && battleParts().isAllAI();
}

void BattleAiField::sendRankedAiPush(int delaySeconds, eng::Vec2 start, eng::Vec2 force) {
    if (rankedPushSender()) rankedPushSender()(delaySeconds, start, force);
}

// _self and _field are declared before _tree because the tree is built with references to them.
// For the same reason a ControllerTree must stay where it was constructed: a moved one would hold
// a tree that still refers to the old object.
ControllerTree::ControllerTree(Controller& self, int type)
    : _self(&self), _tree(DecisionManager::getInstance()->getDecision(_self, _field, type)) {}

void ControllerTree::move(Controller* target) {
    if (!_tree) return;
    // The same adapter is rebound for each target, so the pointer the tree keeps stays valid from
    // move to move.
    _target.bind(target);
    // Null is passed on as null, not as an adapter without a controller, so that the tree can tell
    // that there is no enemy.
    _tree->move(target ? &_target : nullptr);
}

void ControllerTree::cancelPending() {
    if (_tree) _tree->cancelPending();
}
