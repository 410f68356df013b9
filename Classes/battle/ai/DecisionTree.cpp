/*
 * Chooses a computer hero's launch from positions, weapon direction and obstacles. move takes the
 * target and picks an attack or a defence; both aim along the line to the target, place the push
 * start behind the hero, turn the launch round obstacles and end in aiMoveAndWeaponPoint, which
 * gives it to the field. Angles are in radians and positions in field points. The direction and
 * the start point belong together: whatever turns one around the hero has to turn the other.
 */
#include "battle/ai/DecisionTree.h"

#include <algorithm>
#include <cmath>

#include "cscommon/battle/Random.h"

namespace {
constexpr float kStartBehind = 225.0f;
constexpr float kSpinLimit = DecisionTree::kPi / 10.0f;
constexpr float kDefendTurn = 0.31415927f;
constexpr float kDefendNear = 50.0f;
constexpr float kDefendMinScale = 0.3f;
constexpr float kBypassStep = 0.08726646f; // 5 degrees
constexpr float kLookAtLimit = 0.5235988f; // 30 degrees
constexpr float kLowBlood = 0.1f;
constexpr double kStrengthScale = 0.03125;
constexpr float kEdgeMargin = 180.0f;
constexpr float kEdgeStart = 300.0f;
constexpr float kEdgePush = 1000.0f;
} // namespace

DecisionTree::DecisionTree(AiActor& self, AiField& field) : _self(self), _field(field) {}

float DecisionTree::strength(float k) const {
    const AiPower p = _self.power();
    // Grows in proportion to k, and li adds to a base factor of 1. With powerGain 10, power 32, li
    // 1 and k 0.5 the result is 10 * 32 * 2 * 0.5 / 32 = 10.
    return static_cast<float>(static_cast<double>(p.powerGain) * p.power * (p.li + 1.0) * k * kStrengthScale);
}

eng::Vec2 DecisionTree::weaponDirection(const AiActor& body) {
    const auto [a, b] = body.weaponEnds();
    // Points from the hero's position to the middle of its weapon; the order of the two ends does
    // not matter.
    return (a + b) * 0.5f - body.position();
}

eng::Vec2 DecisionTree::rotateAround(eng::Vec2 point, eng::Vec2 pivot, float radians) {
    return pivot + (point - pivot).rotated(radians);
}

float DecisionTree::getDistance() const {
    return _target ? _self.position().distance(_target->position()) : 0.0f;
}

bool DecisionTree::isHpLarger() const {
    if (!_target || _target->maxBlood() <= 0) return false;
    // Looks at the target's blood alone: true at a tenth of its maximum or less, so 50 of 500
    // counts and 51 does not.
    return _target->blood() / _target->maxBlood() <= kLowBlood;
}

bool DecisionTree::isWeaponLookAt(const AiActor& body, eng::Vec2 other) {
    return std::fabs(getWeaponPoint(body, other)) < kLookAtLimit;
}

bool DecisionTree::isWeaponLookAt() const {
    return _target && isWeaponLookAt(_self, _target->position());
}

float DecisionTree::getWeaponPoint(const AiActor& body, eng::Vec2 other) {
    return (other - body.position()).signedAngle(weaponDirection(body));
}

// Treats hero and item as circles of half their widths and asks whether the hero's centre, moving
// along dir, would come closer than the two radii together. Items behind the hero, or whose gap to
// it exceeds _attackDistance, do not block.
bool DecisionTree::isBattleObjectOnMovePath(eng::Vec2 dir, const AiObstacle* item) const {
    if (!item || !item->collided) return false;
    const eng::Vec2 own = _self.position();
    const eng::Vec2 toItem = item->position - own;
    if (dir.dot(toItem) < 0) return false;
    const float radius = _self.size().width / 2 + item->size.width / 2;
    const float distance = toItem.length();
    if (distance - radius > _attackDistance) return false;
    if (distance < radius) return true;
    // The ray along dir meets the circle of that radius round the item in two points.
    const eng::Vec2 n = dir.normalized();
    if (n.lengthSquared() == 0) return false;
    const float along = toItem.dot(n);
    // Equals the squared radius minus the squared sideways distance of the item from the ray. With
    // radius 50 and a move along x, an item at (300, 40) gives 2500 - 1600 = 900 and blocks; at
    // (300, 60) it gives -1100 and the way is free. Just touching gives 0 and is free as well.
    const float discriminant = along * along - (toItem.lengthSquared() - radius * radius);
    return discriminant > 0;
}

float DecisionTree::getAngleOffset(eng::Vec2 dir, const AiObstacle& item, bool positive) const {
    const eng::Vec2 toItem = item.position - _self.position();
    const float radius = _self.size().width / 2 + item.size.width / 2;
    const float distance = toItem.length();
    // When the circles overlap there is no tangent, and asin would get a value above 1, so a
    // quarter turn is used.
    if (distance <= radius) return positive ? kPi / 2 : -kPi / 2;
    const float g = std::asin(radius / distance);
    const float x = toItem.signedAngle(dir);
    if (std::fabs(x) >= g) return 0.0f;
    // g is half the angle the item covers and x is how far dir is off its centre. For g 0.3 and x
    // 0.1 the turn is 0.2 one way or -0.4 the other; each brings dir to an edge of the item.
    return positive ? g - x : -(g + x);
}

// Sweeps once to each side until no item blocks and takes the smaller turn. Both sweeps use one
// snapshot of the items, and each step clears the first blocking item in list order, which need
// not be the nearest.
void DecisionTree::bypassBattleObjects(eng::Vec2& dir, eng::Vec2& start) const {
    const std::vector<AiObstacle> items = _field.obstacles();
    auto firstOnPath = [&](eng::Vec2 d) -> const AiObstacle* {
        for (const AiObstacle& item : items)
            if (isBattleObjectOnMovePath(d, &item)) return &item;
        return nullptr;
    };
    std::optional<float> turnLeft, turnRight;
    {
        float a = 0;
        eng::Vec2 d = dir;
        while (a < kPi) {
            const AiObstacle* item = firstOnPath(d);
            if (!item) {
                // No turn needed means the straight way is free; the value stays unset, and with
                // both unset the launch is left as it was.
                if (a > kFlatEpsilon) turnLeft = a > kPi ? a - 2 * kPi : a;
                break;
            }
            const float o = getAngleOffset(d, *item, true);
            d = d.rotated(o).rotated(kBypassStep);
            // The fixed step is added even when the offset is 0, so each pass advances by at least
            // 5 degrees and the sweep ends after about 36 passes at most.
            a += o + kBypassStep;
        }
    }
    {
        float a = 0;
        eng::Vec2 d = dir;
        while (a > -kPi) {
            const AiObstacle* item = firstOnPath(d);
            if (!item) {
                if (a < -kFlatEpsilon) turnRight = a < -kPi ? a + 2 * kPi : a;
                break;
            }
            const float o = getAngleOffset(d, *item, false);
            d = d.rotated(o).rotated(-kBypassStep);
            a += o - kBypassStep;
        }
    }
    std::optional<float> turn = turnLeft;
    // The strict comparison gives a tie to the positive turn.
    if (turnRight && (!turn || std::fabs(*turnRight) < std::fabs(*turn))) turn = turnRight;
    // With no free direction on either side the hero goes straight ahead.
    if (!turn || std::fabs(*turn) > kPi) return;
    start = rotateAround(start, _self.position(), *turn);
    dir = dir.rotated(*turn);
}

void DecisionTree::convertIfSide(eng::Vec2& dir, eng::Vec2& start) const {
    const eng::Size ground = _field.groundSize();
    const eng::Vec2 own = _self.position();
    const bool nearSide = own.x < kEdgeMargin || ground.width - own.x < kEdgeMargin;
    const bool nearEnd = own.y < kEdgeMargin || ground.height - own.y < kEdgeMargin;
    // Near one edge the launch is replaced by one parallel to it, towards the farther end. On a
    // ground of 1000 by 2000, a hero at (100, 500) gets direction (0, 1000) and start (100, 200).
    if (nearSide && !nearEnd) {
        if (own.y < ground.height - own.y) {
            dir = {0, kEdgePush};
            start = {own.x, own.y - kEdgeStart};
        } else {
            dir = {0, -kEdgePush};
            start = {own.x, own.y + kEdgeStart};
        }
    } else if (nearEnd && !nearSide) {
        if (own.x < ground.width - own.x) {
            dir = {kEdgePush, 0};
            start = {own.x - kEdgeStart, own.y};
        } else {
            dir = {-kEdgePush, 0};
            start = {own.x + kEdgeStart, own.y};
        }
    } else if (nearSide && nearEnd) {
        // In a corner there is no single edge to follow, so the launch is turned right round.
        dir = -dir;
        start = rotateAround(start, own, kPi);
    }
}

bool DecisionTree::takeTarget(AiActor* target) {
    // A refused target leaves the earlier one in place.
    if (!target || target == &_self) return false;
    _target = target;
    return true;
}

void DecisionTree::move(AiActor* target) {
    if (target) {
        if (!takeTarget(target)) return;
        if (isWarringDistance()) {
            // Asking clears the hit, so one successful attack leads to one defensive move and then
            // back to attacking. It is asked just within warring distance; a hit made before stays
            // pending until then.
            if (_self.takeAttackHit())
                moveDefend();
            else
                moveAttack();
        } else {
            moveDefend();
        }
    } else if (_field.battleType() == kRankedRoomBattle) {
        moveAttack_nilEnemy();
    }
}

void DecisionTree::moveAttack() {
    if (!_target) return;
    const eng::Vec2 own = _self.position();
    eng::Vec2 dir = _target->position() - own;
    eng::Vec2 start = own - dir.normalized() * kStartBehind;
    // Measured before the detour, so the weapon is turned towards the target even when the hero
    // has to go round something.
    float f = dir.signedAngle(weaponDirection(_self));
    bypassBattleObjects(dir, start);
    const float distance = getDistance();
    // Full power beyond the attack distance, and less in proportion within it: at half that
    // distance k is 0.5.
    const float k = distance > _attackDistance ? 1.0f : distance / _attackDistance;
    // Taken after bypassBattleObjects, which may have turned dir; read earlier, the force would
    // ignore the detour.
    const float theta = dir.angle();
    const eng::Vec2 force = eng::Vec2{std::cos(theta), std::sin(theta)} * strength(k);
    f = std::clamp(f, -kSpinLimit, kSpinLimit);
    aiMoveAndWeaponPoint(_self.uid(), k, force, start, -f);
}

void DecisionTree::moveDefend() {
    if (!_target) return;
    const eng::Vec2 own = _self.position();
    eng::Vec2 dir = _target->position() - own;
    eng::Vec2 start = own - dir.normalized() * kStartBehind;
    const float a = dir.signedAngle(weaponDirection(_self)) / 2;
    // Half the weapon's offset plus 18 degrees on the same side. An offset of 0.4 gives a 0.2 and
    // l about 0.514. An offset of 0 falls to the negative side, so l is never 0 and m has a
    // definite sign.
    const float l = a > kFlatEpsilon ? a + kDefendTurn : a - kDefendTurn;
    const float m = l < 0 ? -kDefendTurn : kDefendTurn;
    const float radius = _self.size().width / 2 + _target->size().width / 2;
    const float distance = getDistance();
    float k = 1.0f;
    // Only the middle range lowers the power, never below 0.3; close to the target and beyond the
    // attack distance k stays 1.
    if (distance > radius + kDefendNear && distance <= _attackDistance)
        k = std::max(distance / _attackDistance, kDefendMinScale);
    const float theta = dir.angle();
    eng::Vec2 force = eng::Vec2{std::cos(theta), std::sin(theta)} * strength(k);
    start = rotateAround(start, own, m);
    force = force.rotated(m);
    bypassBattleObjects(dir, start);
    aiMoveAndWeaponPoint(_self.uid(), k, force, start, -l);
}

void DecisionTree::moveNotSure() {
    if (isHpLarger())
        moveDefend();
    else
        moveAttack();
}

void DecisionTree::moveAttack_nilEnemy() {
    const int quarter = cscommon::RANDOM(1, 4);
    const float r = cscommon::RANDOM(50.0f, 500.0f);
    // Both parts have the same size and dir is normalized below, so r drops out: the hero goes
    // along one of the four diagonals.
    eng::Vec2 dir{r, r};
    if (quarter == 2) dir = {-r, r};
    if (quarter == 3) dir = {-r, -r};
    if (quarter == 4) dir = {r, -r};
    const eng::Vec2 own = _self.position();
    const eng::Vec2 start = own - dir.normalized() * kStartBehind;
    const float k = cscommon::RANDOM(0.4f, 1.0f);
    const float spin = cscommon::RANDOM(0.0f, 180.0f);
    aiMoveAndWeaponPoint(_self.uid(), k, dir.normalized() * strength(k), start, -spin);
}

void DecisionTree::fleeFrom(eng::Vec2 point, eng::Size size) {
    constexpr float kFleeScale = 0.9f;
    constexpr float kFleeBehind = 300.0f;
    const eng::Vec2 own = _self.position();
    eng::Vec2 dir = point - own;
    const float c = dir.signedAngle(weaponDirection(_self));
    const float radius = _self.size().width / 2 + size.width / 2;
    // Close to the point the launch goes at a right angle to the line towards it, farther off at
    // 45 degrees.
    const float turn = dir.length() <= radius + kDefendNear ? kPi / 2 : kPi / 4;
    const float s = c > kFlatEpsilon ? c + turn : c - turn;
    eng::Vec2 start = own - dir.normalized() * kFleeBehind;
    // Runs before the force is formed, so that force and start both begin from the detour and are
    // then turned by the same angle.
    bypassBattleObjects(dir, start);
    eng::Vec2 force = dir.normalized() * strength(kFleeScale);
    start = rotateAround(start, own, turn);
    force = force.rotated(turn);
    aiMoveAndWeaponPoint(_self.uid(), kFleeScale, force, start, kPi / 2 - s);
}

void DecisionTree::aiMoveAndWeaponPoint(int uid, float k, eng::Vec2 force, eng::Vec2 start, float spin) {
    _field.presentLaunch({.uid = uid, .k = k, .force = force, .start = start, .spin = spin});
}
