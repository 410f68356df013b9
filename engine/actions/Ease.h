#pragma once
// Easing: reshapes the time of an inner action. Every curve starts at 0 and ends exactly at 1, so an
// eased move still lands on its target. Wraps any finite action, a Parallel or Sequence included.
#include "engine/actions/Action.h"

namespace eng {

enum class EaseKind {
    In,    // t^rate
    Out,   // t^(1/rate)
    InOut, // t^rate on both halves
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,  // pulls back a little before starting
    BackOut, // overshoots a little before settling
    BackInOut,
    BounceOut,
    ElasticOut,
};

// The eased fraction of t in [0, 1]; `rate` is used by In, Out and InOut.
float easeValue(EaseKind kind, float t, float rate = 2.0f);

class Ease : public IntervalAction {
public:
    static Ptr<Ease> create(EaseKind kind, Ptr<FiniteTimeAction> inner, float rate = 2.0f);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Ease(EaseKind k, Ptr<FiniteTimeAction> inner, float rate);
    EaseKind _kind;
    Ptr<FiniteTimeAction> _inner;
    float _rate;
};

inline Ptr<Ease> easeIn(Ptr<FiniteTimeAction> a, float rate) {
    return Ease::create(EaseKind::In, std::move(a), rate);
}
inline Ptr<Ease> easeOut(Ptr<FiniteTimeAction> a, float rate) {
    return Ease::create(EaseKind::Out, std::move(a), rate);
}
inline Ptr<Ease> easeInOut(Ptr<FiniteTimeAction> a, float rate) {
    return Ease::create(EaseKind::InOut, std::move(a), rate);
}
inline Ptr<Ease> easeBackIn(Ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::BackIn, std::move(a));
}
inline Ptr<Ease> easeBackOut(Ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::BackOut, std::move(a));
}
inline Ptr<Ease> easeExponentialIn(Ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::ExponentialIn, std::move(a));
}
inline Ptr<Ease> easeExponentialOut(Ptr<FiniteTimeAction> a) {
    return Ease::create(EaseKind::ExponentialOut, std::move(a));
}

} // namespace eng
