#pragma once
// The numbers behind the two launch controls, apart from their nodes: the cone of pointer directions that
// hit the hero, how a drag turns into a rotation and a power, how a blow charges, and the launch angle.
// Rotations are node rotations: clockwise degrees from straight up. Points are battlefield pixels.

#include "engine/base/Geometry.h"

#include <optional>

namespace aim {

constexpr float kDegPerRad = 57.29578f;
constexpr float kRadPerDeg = 0.017453292f;
constexpr float kPowerPerCharge = 0.8f; // the power is the stored charge times this
constexpr float kMinScale = 0.05f;      // the weakest push a control ever posts
constexpr float kMaxScale = 1.0f;
constexpr float kTiltGain = 0.6499999761581421f;
constexpr float kStartCharge = 0.2f; // a successful blow starts the power at 0.16
constexpr float kFullCharge = 1.25f; // charge at power 1

// The pointer's allowed rotations: from the aim base every direction in [min, max] meets the hero's body.
struct AngleRange {
    eng::Vec2 base; // where the pointer stands
    float minAngle = 0;
    float maxAngle = 0;
    float centre = 0;
    float width() const { return maxAngle - minAngle; }
};

// The cone from an aim base to a hero of the given width. The base is `pos` when it lies farther than half
// the width from the hero, otherwise `fallback` (the turn's first start point). A base inside the body gives
// the widest cone, a half-angle of 90 degrees, rather than the arcsine of more than 1.
std::optional<AngleRange> angleRange(eng::Vec2 pos, eng::Vec2 fallback, eng::Vec2 hero, float heroWidth);

// Clockwise degrees from straight up to the vector.
float rotationOf(eng::Vec2 v);
// Signed angle from `v` to `ref`, degrees, anticlockwise positive: how far `v` lies clockwise of `ref`.
float signedAngleDeg(eng::Vec2 v, eng::Vec2 ref);

float clampRotation(const AngleRange& range, float r);

// Blow mode: the tilt's mean x (already times 10) steers the pointer around the cone's middle.
float tiltRotation(const AngleRange& range, float meanTiltX, bool baseAboveHero);
// Touch mode: the pointer swings by itself; t is the accumulated swing time.
float swingRotation(const AngleRange& range, float t);

// One step of the blow charge. Returns the power to show; `charge` is updated.
float chargeStep(float& charge, float dt);

// Pendulum drag: `v` is the drag, `away` = aim base - hero (pulling that way aims at the hero).
float pullLength(eng::Vec2 v, eng::Vec2 away);
float pullScale(eng::Vec2 v, eng::Vec2 away, int minDistance, int calcDelta);
float pullRotation(const AngleRange& range, eng::Vec2 v, eng::Vec2 away);

// Drag control: the drag length sets the scale, its direction the rotation (0 without a direction).
float dragScale(eng::Vec2 v, int minDistance, int calcDelta);
// A rotation turned into the launch angle in degrees, anticlockwise from the x axis.
float launchAngle(float rotation);
// The pendulum's launch angle from the pointer rotation, degrees.
float pendulumLaunchAngle(float rotation, bool heroLeftOfBase);
// The push of a given power along an angle in degrees.
eng::Vec2 pushForce(float power, float angleDeg);

// The scale clamped as the controls show it, and the charge it stands for.
float clampScale(float scale);

// The pendulum's power arrow height and the drag arrow's size at a scale.
float pendulumArrowHeight(float baseHeight, float scale);
eng::Size dragArrowSize(eng::Size base, float scale);

// The power cloud's level for a push, 1..10; 0 when there is none to play.
int cloudLevel(float power);

// Where a touch anchors the drag: the touched point inside the hero's circle, otherwise the point of the
// circle nearest to it.
eng::Vec2 contactPoint(eng::Vec2 touch, eng::Vec2 centre, float radius);

// The first point where the ray from `from` along the rotation meets the circle, if it does.
std::optional<eng::Vec2> rayHitsCircle(eng::Vec2 from, float rotation, eng::Vec2 centre, float radius);

} // namespace aim
