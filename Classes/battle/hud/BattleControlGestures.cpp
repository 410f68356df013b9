// The HUD's field gestures: one finger aims, two fingers drag or pinch the field while the camera holds
// still, a spectator drags the field with one finger, and lifting every finger springs the field back to
// its normal size.
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleGeometry.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/HudParts.h"
#include "battle/hud/field/BattleGround.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "engine/actions/Interval.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace {
// A missing PvP statistics object counts as not watching.
bool watching() {
    auto* pvp = PvpBattleStatistics::getInstance();
    return pvp && pvp->battleMode == PvpBattleStatistics::kModeRankedWatch;
}

void setTwoFinger(bool on) {
    if (UserControlerManager* manager = battleUsers()) manager->setIsTwoFingerMove(on);
}
} // namespace

// The gesture mark set here is what lets later moves and the final lift reach the aiming control;
// a two-finger move clears it.
void BattleControlLayer::onPendulumBegan(const eng::Vec2& p) {
    _gesture = GestureAim;
    if (_aim) _aim->onPendulumTouchPosBegan(p);
}

void BattleControlLayer::onPendulumMoved(const eng::Vec2& p) {
    if (_aim) _aim->onPendulumTouchPosMoved(p);
}

void BattleControlLayer::onPendulumEnded(const eng::Vec2& p) {
    if (_aim) _aim->onPendulumTouchPosEnded(p);
}

void BattleControlLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* t : touches) {
        const eng::Vec2 p = convertToNodeSpace(t->getLocation());
        _starts.emplace_back(t->id, p);
        _current[t->id] = p;
        _lastSingle = p;
    }
    // Taken again with each touch event that lands, so a drag is reckoned from where the field
    // stood when the second finger came down.
    if (eng::Node* field = ground()) _groundAtTouchStart = field->getPosition();
    touchDelayCheck();
}

// The first finger starts an aim at once, and a second only records both starts; a third changes
// nothing here.
void BattleControlLayer::touchDelayCheck() {
    if (_starts.size() == 1) {
        onPendulumBegan(_starts.front().second);
    } else if (_starts.size() == 2) {
        _twoStart[0] = _starts[0].second;
        _twoStart[1] = _starts[1].second;
    }
}

void BattleControlLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (_starts.empty() || touches.empty()) return;
    for (eng::Touch* t : touches)
        if (_current.count(t->id)) _current[t->id] = convertToNodeSpace(t->getLocation());
    // The spectator's field moves by the step since the last event, not from the start point, so a
    // finger turning back at a clamped edge moves the field at once.
    if (watching() && _starts.size() == 1 && touches.size() == 1) {
        _curSingle = convertToNodeSpace(touches.front()->getLocation());
        if (eng::Node* field = ground()) {
            const eng::Vec2 moved = field->getPosition() + (_curSingle - _lastSingle);
            field->setPosition(BattleGround::clampPosition(
                moved, field->getContentSize(), eng::Director::get().getWinSize(), field->getScale()));
        }
        _lastSingle = _curSingle;
        return;
    }
    if (_gesture == GestureAim && _starts.size() == 1 && touches.size() == 1) {
        onPendulumMoved(convertToNodeSpace(touches.front()->getLocation()));
        return;
    }
    // With the mark gone, lifting the fingers no longer ends an aim, and the finger left over
    // after a two-finger move cannot resume one.
    _gesture = GestureNone;
    if (_starts.size() == 2 && _starts.front().second.distance(_starts.back().second) >= kMinPinchSpan) {
        // Scaling is tried first, and dragging only when the spread stayed inside the pinch dead
        // zone, so one move does not do both.
        onScaleBackgroundMoved();
        if (_gesture != GesturePinch) onDragBackgroundMoved();
        setTwoFinger(true);
    }
}

// Projects the present span onto the starting line and scales from 1, not from the field's present
// scale. Fingers that began 200 apart and are now 300 apart on the same line give 1 + 0.75 * 100 /
// 200 = 1.375 before clamping.
void BattleControlLayer::onScaleBackgroundMoved() {
    const eng::Vec2 s = _starts.back().second - _starts.front().second;
    const eng::Vec2 c = _current[_starts.back().first] - _current[_starts.front().first];
    const float length = s.length();
    if (length == 0) return;
    const float projected = std::fabs(c.dot(s)) / length;
    if (std::fabs(projected - length) < kPinchDeadZone) return;
    // The field never shrinks below the screen, nor grows without end.
    if (eng::Node* field = ground())
        field->setScale(fieldview::clampScale(1 + kPinchGain * (projected - length) / length,
                                              field->getContentSize(), eng::Director::get().getWinSize()));
    _gesture = GesturePinch;
}

// Follows the midpoint of the two fingers. The dead zone is taken off the travel, so the field
// does not jump as it is passed: 100 of travel moves it 0, and 250 moves it 250 * (1 - 100 / 250)
// = 150 before clamping.
void BattleControlLayer::onDragBackgroundMoved() {
    const eng::Vec2 m0 = (_starts.front().second + _starts.back().second) * 0.5f;
    const eng::Vec2 m1 = (_current[_starts.front().first] + _current[_starts.back().first]) * 0.5f;
    const eng::Vec2 d = m1 - m0;
    const float travel = d.length();
    if (travel < kDragDeadZone) return;
    if (eng::Node* field = ground())
        field->setPosition(BattleGround::clampPosition(_groundAtTouchStart + d * (1 - kDragDeadZone / travel),
                                                       field->getContentSize(),
                                                       eng::Director::get().getWinSize(), field->getScale()));
    _gesture = GestureDrag;
}

void BattleControlLayer::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    if (_starts.empty()) return;
    // Tested before the erasing below, because the count must still include the finger being
    // lifted.
    if (_gesture == GestureAim && _starts.size() == 1 && touches.size() == 1)
        onPendulumEnded(convertToNodeSpace(touches.front()->getLocation()));
    for (eng::Touch* t : touches) {
        std::erase_if(_starts, [t](const auto& s) { return s.first == t->id; });
        _current.erase(t->id);
    }
    // The last lift ends the gesture; until then the two-finger flag holds. The spring back acts
    // on the scale and leaves the position alone.
    if (_starts.empty()) {
        _current.clear();
        if (eng::Node* field = ground()) field->runAction(eng::ScaleTo::create(kSpringBackSeconds, 1.0f));
        _gesture = GestureNone;
        setTwoFinger(false);
    }
}
