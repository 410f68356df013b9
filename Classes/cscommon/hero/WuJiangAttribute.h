#pragma once
// A hero's attribute record: 19 combat thresholds and 8 physics thresholds, each (value, max, min), added and
// subtracted with clamping as the battle needs.

#include "cscommon/goods/EquimentEffect.h"

#include <array>

namespace cscommon {

template <typename T> struct Threshold {
    T value{};
    T max{};
    T min{};

    // Parts add separately, then the value is clamped into the summed range (max first).
    Threshold operator+(const Threshold& b) const {
        return clamped({value + b.value, max + b.max, min + b.min});
    }
    Threshold operator-(const Threshold& b) const {
        return clamped({value - b.value, max - b.max, min - b.min});
    }
    bool operator==(const Threshold&) const = default;

private:
    static Threshold clamped(Threshold t) {
        if (t.value > t.max)
            t.value = t.max;
        else if (t.value < t.min)
            t.value = t.min;
        return t;
    }
};

using FThreshold = Threshold<float>;

struct HeroDataAttribute {
    static constexpr int Count = 19;
    FThreshold gong, fang, minjie, xue, attackDamageBonus, skillDamageBonus, anger, angerIncreaseSpeed,
        angerIncreaseDeltaOffender, angerIncreaseDeltaDefender, angerIncreaseDeltaEnergy, atn, apn, addef,
        apdef, speed, parry, dodge, bodynum;

    FThreshold& at(int i) { return this->*members()[i]; }
    const FThreshold& at(int i) const { return this->*members()[i]; }
    static const std::array<FThreshold HeroDataAttribute::*, Count>& members();
    HeroDataAttribute operator+(const HeroDataAttribute& b) const;
    bool operator==(const HeroDataAttribute&) const = default;
};

struct HeroRigidAttribute {
    static constexpr int Count = 8;
    FThreshold power, li, powerGain, steering, restitution, density, angularDamping, linearDamping;

    FThreshold& at(int i) { return this->*members()[i]; }
    const FThreshold& at(int i) const { return this->*members()[i]; }
    static const std::array<FThreshold HeroRigidAttribute::*, Count>& members();
    HeroRigidAttribute operator+(const HeroRigidAttribute& b) const;
    bool operator==(const HeroRigidAttribute&) const = default;
};

// T0-T18 the data part, T19-T26 the rigid part.
struct WuJiangAttribute {
    static constexpr int Count = HeroDataAttribute::Count + HeroRigidAttribute::Count;
    HeroDataAttribute data;
    HeroRigidAttribute rigid;

    virtual ~WuJiangAttribute() = default;
    WuJiangAttribute() = default;
    WuJiangAttribute(const WuJiangAttribute&) = default;
    WuJiangAttribute& operator=(const WuJiangAttribute&) = default;

    FThreshold& at(int i) {
        return i < HeroDataAttribute::Count ? data.at(i) : rigid.at(i - HeroDataAttribute::Count);
    }
    const FThreshold& at(int i) const {
        return i < HeroDataAttribute::Count ? data.at(i) : rigid.at(i - HeroDataAttribute::Count);
    }

    virtual WuJiangAttribute operator+(const WuJiangAttribute& b) const;
    virtual WuJiangAttribute operator+(const HeroDataAttribute& d) const;
    virtual WuJiangAttribute operator-(const HeroDataAttribute& d) const;
    virtual WuJiangAttribute operator+(const HeroRigidAttribute& r) const;
    // Plain, unclamped addition of the effect to all three parts of its thresholds.
    virtual WuJiangAttribute operator+(const EquimentEffect& e) const;
    virtual WuJiangAttribute operator-(const EquimentEffect& e) const;
    bool operator==(const WuJiangAttribute& o) const { return data == o.data && rigid == o.rigid; }
};

// A zero record plus the data record plus the rigid record.
WuJiangAttribute operator+(const HeroDataAttribute& d, const HeroRigidAttribute& r);

} // namespace cscommon
