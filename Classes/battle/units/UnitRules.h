#pragma once
// The geometry and the hurt rules that the field units share, apart from nodes so that they can be
// checked on their own. Positions are field points unless said otherwise.

#include "engine/base/Geometry.h"

#include <vector>

namespace cscommon {
class RoundMgr;
}

namespace unitrules {

// The scale that shows a unit's animations at natural size inside its touch area (scaled 3.5).
constexpr float kTouchAreaScale = 3.5f;
constexpr float kInsideTouchArea = 0.2857143f;

// Where a turret at `turret` aims at a hero at `hero`: the hero himself when he is within `radius`, otherwise
// the point on the circle of `radius` towards him.
eng::Vec2 turretAimPoint(eng::Vec2 turret, eng::Vec2 hero, float heroWidth, float radius, float dangerRadius);

// The landing points of a fan of `count` shells fired from `muzzle` at `aim`, `angle` degrees apart: first
// the aim turned by -1, -2 ... -count/2 angles about the muzzle, then the aim itself, then +1, +2 ... angles.
std::vector<eng::Vec2> getSubShellOfSpawnPos(int count, float angle, eng::Vec2 muzzle, eng::Vec2 aim);

// The curved flight of a shell from `start` to `end`: the two control points and the end, relative to the
// start, of a cubic Bezier that bows upwards.
struct ShellPath {
    eng::Vec2 control1;
    eng::Vec2 control2;
    eng::Vec2 end;
};
ShellPath shellPath(eng::Vec2 start, eng::Vec2 end);

// The shadow of a shell at `shell` on its flight line from `muzzle` to `landing` (all relative to the
// turret): its projection on the line's direction.
eng::Vec2 shellShadow(eng::Vec2 shell, eng::Vec2 muzzle, eng::Vec2 landing);

// The longest step between consecutive swipe samples; zero length with fewer than two samples. A swipe
// counts on one long step, not on its whole length.
struct Segment {
    float length = 0;
    eng::Vec2 from;
    eng::Vec2 to;
};
Segment longestStep(const std::vector<eng::Vec2>& points);
// How long that step must be on an animation of `size`.
float swipeThreshold(eng::Size size);
// The clockwise rotation in degrees that lays a stroke picture along the segment.
float strokeRotation(const Segment& s);

// The push that a unit at `unit` gives a hero at `hero`: strong when near, falling off with the distance,
// along the line from the unit to the hero. No push at distance 0, where there is no direction.
eng::Vec2 knockBackImpulse(eng::Vec2 unit, eng::Vec2 hero, float unitWidth, float heroWidth, float power,
                           float powerGain);

// The hero of `uid` loses `gong` percent of `maxBlood`; nothing when the rules have no agent for him.
// Reported as an attack's change of blood.
bool percentHurt(cscommon::RoundMgr& rules, int uid, float maxBlood, float gong);
// The hero's blood changes by `ratio` x `maxBlood`: a negative ratio hurts, a positive one heals.
bool ratioHurt(cscommon::RoundMgr& rules, int uid, float maxBlood, float ratio);

// Whether an escort cart of size `cart` at `pos` is still inside the playable part of a field of size
// `field` (30 points plus half the cart from each edge).
bool escortInside(eng::Vec2 pos, eng::Size field, eng::Size cart);

// A random point on the segment from the hero to the nearest of the enemies; (0, 0) without hero or enemy.
eng::Vec2 pointTowardsNearest(const eng::Vec2* hero, const std::vector<eng::Vec2>& enemies);

} // namespace unitrules
