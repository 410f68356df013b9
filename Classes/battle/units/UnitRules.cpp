/*
 * Computes aiming, shell flight, swipe measures, knock-back and changes of hero blood for the
 * field units. The geometry functions keep no state and work on the values passed in, with
 * degenerate input such as zero distance or an empty list answered by a fixed result. percentHurt
 * and ratioHurt are the exceptions: they write the new blood to the hero's agent and then report
 * the change to the round rules.
 */
#include "battle/units/UnitRules.h"

#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/Random.h"
#include "cscommon/battle/RoundMgr.h"

#include <algorithm>
#include <cmath>

namespace unitrules {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.14159265f;
constexpr float kPointsPerMetre = 32.0f;
constexpr float kEscortMargin = 30.0f;
constexpr int kNoKind = 0xffff;

eng::Vec2 rotateAbout(eng::Vec2 p, eng::Vec2 centre, float degrees) {
    return centre + (p - centre).rotated(degrees * kRadiansPerDegree);
}

} // namespace

// With a radius of 400 and the hero 500 away, the offset is scaled by 400 / 500 = 0.8 and ends on
// the circle. The g > 0 test guards the division.
eng::Vec2 turretAimPoint(eng::Vec2 turret, eng::Vec2 hero, float heroWidth, float radius,
                         float dangerRadius) {
    const float g = (hero - turret).length();
    if ((g > heroWidth / 2 + radius + dangerRadius || g > radius) && g > 0)
        return turret + (hero - turret) * (radius / g);
    return hero;
}

std::vector<eng::Vec2> getSubShellOfSpawnPos(int count, float angle, eng::Vec2 muzzle, eng::Vec2 aim) {
    std::vector<eng::Vec2> points;
    if (count <= 0) return points;
    // An even count puts the extra shell on the negative side: for 4, h is 2, giving -2 turns, the
    // aim and +1; for 3 the fan is symmetric.
    const int h = count / 2;
    for (int i = 1; i <= h; ++i)
        points.push_back(rotateAbout(aim, muzzle, -static_cast<float>(i) * angle));
    points.push_back(aim);
    for (int i = 1; i <= count - h - 1; ++i)
        points.push_back(rotateAbout(aim, muzzle, static_cast<float>(i) * angle));
    return points;
}

ShellPath shellPath(eng::Vec2 start, eng::Vec2 end) {
    const eng::Vec2 v = end - start;
    const eng::Vec2 w = start - end;
    // The angle is measured from the vertical and folded into a quarter turn to either side, so
    // that the turns below bend the path upwards for shots to the left and to the right. A flight
    // of (100, 0) gives a = 90 degrees and the controls (0, 80) and (100, 60); a vertical one
    // gives a = 0 and stays straight.
    float a = std::atan2(v.x, v.y);
    if (a >= kPi / 2) a = kPi - a;
    if (a <= -kPi / 2) a = -kPi - a;
    return {v.rotated(a) * 0.8f, v + w.rotated(-a) * 0.6f, v};
}

eng::Vec2 shellShadow(eng::Vec2 shell, eng::Vec2 muzzle, eng::Vec2 landing) {
    const eng::Vec2 d = landing - muzzle;
    const float dd = d.dot(d);
    // Muzzle and landing coincide, so there is no line to project on.
    if (dd <= 0) return shell;
    return d * (shell.dot(d) / dd);
}

Segment longestStep(const std::vector<eng::Vec2>& points) {
    Segment best;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float l = points[i - 1].distance(points[i]);
        // The strict comparison keeps the earliest of equally long steps.
        if (l > best.length) best = {l, points[i - 1], points[i]};
    }
    return best;
}

float swipeThreshold(eng::Size size) {
    // The shorter side decides: 210 x 300 needs a step of 210 / 3.5 x 0.1 = 6.
    return std::min(size.width, size.height) / kTouchAreaScale * 0.1f;
}

float strokeRotation(const Segment& s) {
    const eng::Vec2 d = s.to - s.from;
    // atan2 measures counter-clockwise, so y is negated to get a clockwise angle: a step of (10,
    // 10) gives -45.
    return std::atan2(-d.y, d.x) * kDegreesPerRadian;
}

eng::Vec2 knockBackImpulse(eng::Vec2 unit, eng::Vec2 hero, float unitWidth, float heroWidth, float power,
                           float powerGain) {
    const float d = (hero - unit).length();
    // Written as a negation so that a NaN distance is refused as well.
    if (!(d > 0) || !std::isfinite(d)) return {0, 0};
    const float magnitude =
        (heroWidth * 0.5f + unitWidth * 0.5f) / d * power * (1 / kPointsPerMetre) * powerGain;
    const eng::Vec2 push = (hero - unit) * (magnitude / d);
    return std::isfinite(push.x) && std::isfinite(push.y) ? push : eng::Vec2{0, 0};
}

// Of a maximum of 1000, a gong of 10 takes 100 and reports -100. Both conversions to int cut
// towards zero.
bool percentHurt(cscommon::RoundMgr& rules, int uid, float maxBlood, float gong) {
    cscommon::HeroAgent* agent = rules.getHero(uid);
    if (!agent) return false;
    const float damage = static_cast<float>(static_cast<double>(maxBlood) * gong / 100);
    agent->setBloodCur(static_cast<int>(static_cast<float>(agent->blood) - damage));
    rules.onHeroHpChanged(uid, static_cast<int>(-damage), 0, false, kNoKind);
    return true;
}

bool ratioHurt(cscommon::RoundMgr& rules, int uid, float maxBlood, float ratio) {
    cscommon::HeroAgent* agent = rules.getHero(uid);
    if (!agent) return false;
    const float delta = static_cast<float>(static_cast<double>(ratio) * maxBlood);
    agent->setBloodCur(static_cast<int>(static_cast<float>(agent->blood) + delta));
    rules.onHeroHpChanged(uid, static_cast<int>(delta), 0, false, kNoKind);
    return true;
}

bool escortInside(eng::Vec2 pos, eng::Size field, eng::Size cart) {
    const float mx = cart.width / 2 + kEscortMargin;
    const float my = cart.height / 2 + kEscortMargin;
    return pos.x >= mx && pos.x <= field.width - mx && pos.y >= my && pos.y <= field.height - my;
}

eng::Vec2 pointTowardsNearest(const eng::Vec2* hero, const std::vector<eng::Vec2>& enemies) {
    if (!hero || enemies.empty()) return {0, 0};
    const eng::Vec2* nearest = &enemies.front();
    for (const eng::Vec2& e : enemies)
        if (e.distance(*hero) < nearest->distance(*hero)) nearest = &e;
    const float l = nearest->distance(*hero);
    // The hero stands on the enemy; returning here avoids dividing by zero.
    if (!(l > 0)) return *hero;
    const float r = cscommon::RANDOM(0.f, l) / l;
    return *hero + (*nearest - *hero) * r;
}

} // namespace unitrules
