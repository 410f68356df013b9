/*
 * Does the arithmetic on attribute records, using lists of member pointers so that one loop covers
 * every threshold of a part. Sums and differences of records and parts use Threshold's operators,
 * which clamp the value afterwards, while equipment effects shift the thresholds without clamping.
 * The operators leave their operands alone and return a new record.
 */
#include "cscommon/hero/WuJiangAttribute.h"

namespace cscommon {

// The order here defines the index used by at(), so at(3) is xue. A new field needs an entry and a
// higher Count: with Count raised alone, the last entry would be a null member pointer.
const std::array<FThreshold HeroDataAttribute::*, HeroDataAttribute::Count>& HeroDataAttribute::members() {
    using D = HeroDataAttribute;
    static const std::array<FThreshold D::*, Count> list = {&D::gong,
                                                            &D::fang,
                                                            &D::minjie,
                                                            &D::xue,
                                                            &D::attackDamageBonus,
                                                            &D::skillDamageBonus,
                                                            &D::anger,
                                                            &D::angerIncreaseSpeed,
                                                            &D::angerIncreaseDeltaOffender,
                                                            &D::angerIncreaseDeltaDefender,
                                                            &D::angerIncreaseDeltaEnergy,
                                                            &D::atn,
                                                            &D::apn,
                                                            &D::addef,
                                                            &D::apdef,
                                                            &D::speed,
                                                            &D::parry,
                                                            &D::dodge,
                                                            &D::bodynum};
    return list;
}

// WuJiangAttribute::at() reaches these after the 19 data entries, so its index 22 is steering,
// entry 3 here.
const std::array<FThreshold HeroRigidAttribute::*, HeroRigidAttribute::Count>& HeroRigidAttribute::members() {
    using R = HeroRigidAttribute;
    static const std::array<FThreshold R::*, Count> list = {
        &R::power,       &R::li,      &R::powerGain,      &R::steering,
        &R::restitution, &R::density, &R::angularDamping, &R::linearDamping};
    return list;
}

HeroDataAttribute HeroDataAttribute::operator+(const HeroDataAttribute& b) const {
    HeroDataAttribute sum;
    for (int i = 0; i < Count; ++i)
        sum.at(i) = at(i) + b.at(i);
    return sum;
}

HeroRigidAttribute HeroRigidAttribute::operator+(const HeroRigidAttribute& b) const {
    HeroRigidAttribute sum;
    for (int i = 0; i < Count; ++i)
        sum.at(i) = at(i) + b.at(i);
    return sum;
}

WuJiangAttribute WuJiangAttribute::operator+(const WuJiangAttribute& b) const {
    WuJiangAttribute sum;
    sum.data = data + b.data;
    sum.rigid = rigid + b.rigid;
    return sum;
}

WuJiangAttribute WuJiangAttribute::operator+(const HeroDataAttribute& d) const {
    // Starting from a copy keeps the rigid part unchanged.
    WuJiangAttribute sum = *this;
    sum.data = data + d;
    return sum;
}

WuJiangAttribute WuJiangAttribute::operator-(const HeroDataAttribute& d) const {
    WuJiangAttribute diff = *this;
    for (int i = 0; i < HeroDataAttribute::Count; ++i)
        diff.data.at(i) = data.at(i) - d.at(i);
    return diff;
}

WuJiangAttribute WuJiangAttribute::operator+(const HeroRigidAttribute& r) const {
    WuJiangAttribute sum = *this;
    sum.rigid = rigid + r;
    return sum;
}

namespace {

// Moving all three fields by the same amount keeps the value's place in its range: 10 added to
// (80, 100, 0) gives (90, 110, 10).
void addToAll(FThreshold& t, float v) {
    t.value += v;
    t.max += v;
    t.min += v;
}

// The effect's first nine values and the thresholds they feed, in order.
WuJiangAttribute withEffect(WuJiangAttribute a, const EquimentEffect& e, float sign) {
    addToAll(a.data.gong, sign * e.gong);
    addToAll(a.data.fang, sign * e.fang);
    addToAll(a.data.minjie, sign * e.minjie);
    addToAll(a.data.xue, sign * e.xue);
    // From here the names on the two sides no longer match: zhuan feeds parry, li feeds power, and
    // liPercent feeds the rigid li.
    addToAll(a.data.parry, sign * e.zhuan);
    addToAll(a.rigid.power, sign * e.li);
    addToAll(a.rigid.li, sign * e.liPercent);
    addToAll(a.rigid.steering, sign * e.zhuanPercent);
    addToAll(a.rigid.restitution, sign * e.tanXing);
    return a;
}

} // namespace

WuJiangAttribute WuJiangAttribute::operator+(const EquimentEffect& e) const {
    return withEffect(*this, e, 1.f);
}
WuJiangAttribute WuJiangAttribute::operator-(const EquimentEffect& e) const {
    // The same pairs with the sign turned, so removing an effect undoes adding it, apart from
    // float rounding.
    return withEffect(*this, e, -1.f);
}

WuJiangAttribute operator+(const HeroDataAttribute& d, const HeroRigidAttribute& r) {
    // Adding to a zero record still clamps, so a threshold with value 5 whose max was left at 0
    // comes out as 0.
    return (WuJiangAttribute{} + d) + r;
}

} // namespace cscommon
