/*
 * Bends linear progress along a curve and hands the result to a wrapped action. IntervalAction's
 * step supplies the plain fraction, easeValue reshapes it, and the inner action is driven through
 * update alone, so its own timer plays no part.
 */
#include "engine/actions/Ease.h"

#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kBackOvershoot = 1.70158f;

// Four parabola pieces that meet at 1, with low points rising from 0 to 0.75, 0.9375 and 0.984375.
// At t = 0.5 the second piece gives about 0.766.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float easeValue(EaseKind kind, float t, float rate) {
    // Pins both ends, since some formulas miss them: ExponentialIn would give about 0.001 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Written as a negation so that NaN falls back to 1 as well; a zero rate would divide by zero
    // in Out.
    if (!(rate > 0)) rate = 1;
    switch (kind) {
    case EaseKind::In:
        return std::pow(t, rate);
    case EaseKind::Out:
        return std::pow(t, 1 / rate);
    case EaseKind::InOut:
        // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        t *= 2;
        return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
    case EaseKind::ExponentialIn:
        return std::pow(2.0f, 10 * (t - 1));
    case EaseKind::ExponentialOut:
        return 1 - std::pow(2.0f, -10 * t);
    case EaseKind::ExponentialInOut:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1))
                        : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    case EaseKind::SineIn:
        return 1 - std::cos(t * kPi / 2);
    case EaseKind::SineOut:
        return std::sin(t * kPi / 2);
    case EaseKind::SineInOut:
        return -0.5f * (std::cos(kPi * t) - 1);
    case EaseKind::BackIn:
        // Dips below 0 on the way: about -0.088 at t = 0.5.
        return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case EaseKind::BackOut:
        t -= 1;
        return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
    case EaseKind::BackInOut: {
        const float s = kBackOvershoot * 1.525f;
        t *= 2;
        if (t < 1) return 0.5f * t * t * ((s + 1) * t - s);
        t -= 2;
        return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case EaseKind::BounceOut:
        return bounceOut(t);
    case EaseKind::ElasticOut: {
        const float period = 0.3f;
        return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
    }
    }
    return t;
}

// The base is initialized before the members, so the duration is read before inner is moved away.
Ease::Ease(EaseKind k, Ptr<FiniteTimeAction> inner, float rate)
    : IntervalAction(inner->getDuration()), _kind(k), _inner(std::move(inner)), _rate(rate) {}

Ptr<Ease> Ease::create(EaseKind kind, Ptr<FiniteTimeAction> inner, float rate) {
    if (!inner) return nullptr;
    return Ptr<Ease>(new Ease(kind, std::move(inner), rate));
}
Ptr<Action> Ease::clone() const {
    Ptr<Action> c = _inner->clone();
    return create(_kind, Ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.get())), _rate);
}
void Ease::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _inner->startWithTarget(target);
}
void Ease::update(float t) {
    // Back and elastic curves pass values outside 0 to 1, which the inner update must accept.
    _inner->update(easeValue(_kind, t, _rate));
}
void Ease::stop() {
    _inner->stop();
    IntervalAction::stop();
}

} // namespace eng
