/*
 * Drives an escorted cart along its waypoints and reports the outcome to the battle flow.
 * controlBegan starts it, update steers it and moves to the next waypoint on arrival, and
 * onAttacked watches its blood. Each ending sets _success or _failure first and then calls
 * finishEscortMission, which reads those flags.
 */
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/flow/BattleControl.h"
#include "battle/units/UnitControls.h"
#include "engine/scene/Sprite.h"

#include <cmath>

void EscortControl::controlBegan() {
    EscortRigid* c = cart();
    // A second start is ignored, as is one before the definition and cart exist.
    if (_controlling || !getUnitDef() || !c) return;
    _controlling = true;
    if (b2Body* b = c->getBody()) b->SetAwake(true);
    c->switchToMove();
    // A cart without waypoints has nowhere to go and wins at once.
    if (!gotoNextPos()) {
        _success = true;
        finishEscortMission();
    }
}

bool EscortControl::gotoNextPos() {
    EscortRigid* c = cart();
    if (!c || c->waypoints.empty()) return false;
    _target = c->waypoints.front();
    // Waypoints are used up as they are taken, so an empty queue means the route is done.
    c->waypoints.pop_front();
    gotoTargetPos(_target);
    return true;
}

void EscortControl::gotoTargetPos(eng::Vec2 target) {
    EscortRigid* c = cart();
    b2Body* b = c ? c->getBody() : nullptr;
    if (!b) return;
    const eng::Vec2 d = target - c->getPosition();
    const float theta = std::atan2(d.y, d.x);
    const float speed = c->speed * kSpeedScale;
    // Only the direction comes from the distance: an offset of (3, 4) at speed 10 gives (6, 8),
    // near or far.
    const b2Vec2 v(speed * std::cos(theta), speed * std::sin(theta));
    if (v.x != 0 || v.y != 0) b->SetAwake(true);
    b->SetLinearVelocity(v);
}

void EscortControl::update(float dt) {
    Controller::update(dt);
    EscortRigid* c = cart();
    if (!_controlling || !c) return;
    const eng::Vec2 pos = c->getPosition();
    // Arrival is a square of kReach on each axis, not an exact match, because a moving body can
    // step over a point between frames.
    if (std::fabs(pos.x - _target.x) <= kReach && std::fabs(pos.y - _target.y) <= kReach) {
        if (!c->markers.empty()) {
            c->markers.front()->setVisible(false);
            c->markers.pop_front();
        }
        if (!gotoNextPos()) {
            _success = true;
            finishEscortMission();
            return;
        }
    } else {
        // Aimed afresh on each update, so a cart knocked off its line heads for the waypoint
        // again.
        gotoTargetPos(_target);
    }
    // A cart pushed off the playable part of the field counts as delivered.
    eng::Node* field = unitfx::ground();
    if (field && !unitrules::escortInside(pos, field->getContentSize(), c->getContentSize())) {
        _success = true;
        finishEscortMission();
    }
}

void EscortControl::onAttacked(const AttackTargets& sources) {
    if (!_controlling) return;
    UserControlerManager* users = battleUsers();
    for (const auto& [uid, kinds] : sources) {
        // Only attackers of the capturable team count; hits from other teams are passed over.
        if (ElementsUidMaker::teamOfUid(uid) != TeamCapturable || !users) continue;
        Controller* enemy = users->getUserControler(uid);
        if (!enemy) continue;
        onAttackedBy(*enemy);
        UnitDef* def = getUnitDef();
        // Checked after each attacker, so the remaining ones are skipped once the cart is dead.
        if (def && def->blood <= UnitDef::kDeadBlood) {
            _failure = true;
            finishEscortMission();
            break;
        }
    }
}

void EscortControl::finishEscortMission() {
    if (_finished) return;
    // Set before anything else, so a later call cannot report a second result.
    _finished = true;
    if (EscortRigid* c = cart()) {
        if (b2Body* b = c->getBody()) b->SetLinearVelocity(b2Vec2(0, 0));
        c->switchToStop();
    }
    controlEnd();
    BattleControl* flow = BattleControl::getCurrent();
    if (!flow) return;
    // Failure is tested first and wins if both flags are set.
    if (_failure)
        flow->onBattleEnd(BattleEndType::Lose);
    else if (_success)
        flow->onBattleEnd(BattleEndType::Win);
}
