/*
 * Maps a ClientAttributeId to one number inside a hero's fight or physics attributes, then reads
 * or writes it. Both controls first handle the ids with a meaning of their own in a switch, then
 * look the rest up in a static table that gives a threshold member and the part of it to touch.
 * Writes go through apply, which keeps a value within its limits, and reads go through read. A
 * false result means that the id is not served or the data or body behind it is absent. The launch
 * impulse bypasses the attributes and acts on the Box2D body directly.
 */
#include "battle/control/HeroControls.h"

#include "battle/core/BattleWorld.h"
#include "battle/elements/Hero.h"

#include <cmath>

namespace {

using H = cscommon::HeroDataAttribute;
using R = cscommon::HeroRigidAttribute;
using cscommon::FThreshold;

// Part of a threshold: 0 value, 1 minimum, 2 maximum, 3 add to the value.
enum Part {
    // These numbers double as offsets from a fight group's first id, so changing them would shift
    // what the ids mean.
    Value = 0,
    Min = 1,
    Max = 2,
    Add = 3
};

// Each key is the id of a group's value, and the three ids after it count as its minimum, maximum
// and add. Two first ids must therefore lie at least four apart.
const std::map<int, FThreshold H::*>& dataGroups() {
    static const std::map<int, FThreshold H::*> groups = {
        {AttrGong, &H::gong},
        {AttrFang, &H::fang},
        {AttrXue, &H::xue},
        {AttrMinjie, &H::minjie},
        {AttrAnger, &H::anger},
        {AttrParry, &H::parry},
        {AttrAttackDamageBonus, &H::attackDamageBonus},
        {AttrSkillDamageBonus, &H::skillDamageBonus},
        {AttrAngerIncreaseSpeed, &H::angerIncreaseSpeed},
        {AttrAngerDeltaOffender, &H::angerIncreaseDeltaOffender},
        {AttrAngerDeltaDefender, &H::angerIncreaseDeltaDefender},
        {AttrAngerDeltaEnergy, &H::angerIncreaseDeltaEnergy},
    };
    return groups;
}

// Turns an id into a member and a part: the id two above AttrGong yields gong and part 2, its
// maximum. On false the outputs are left untouched, so callers must test the result before using
// them.
bool findGroup(int id, FThreshold H::*& member, int& part) {
    for (const auto& [first, m] : dataGroups()) {
        if (id >= first && id < first + 4) {
            member = m;
            part = id - first;
            return true;
        }
    }
    return false;
}

// Only writes to the value are clamped. With a maximum of 100 and a value of 80, adding 30 gives
// 110, which is cut to 100. A new limit does not pull in a value already stored, so limits should
// be set before the value.
void apply(FThreshold& t, int part, float v) {
    switch (part) {
    case Min:
        t.min = v;
        return;
    case Max:
        t.max = v;
        return;
    default:
        t.value = part == Add ? t.value + v : v;
        if (t.value >= t.max)
            t.value = t.max;
        else if (t.value <= t.min)
            t.value = t.min;
    }
}

// Add would read as the plain value here; both getAttribute methods refuse that part before
// calling.
float read(const FThreshold& t, int part) {
    return part == Min ? t.min : part == Max ? t.max : t.value;
}

// Rigid ids: the member and its part; the li group has no add id, power's add is 63.
struct RigidSlot {
    FThreshold R::*member;
    int part;
};

// The table is built once, on the first call. An unknown id returns false and leaves the slot as
// it was.
bool rigidSlot(int id, RigidSlot& slot) {
    static const std::map<int, RigidSlot> slots = [] {
        std::map<int, RigidSlot> s;
        s[AttrPower] = {&R::power, Value};
        s[AttrPowerMin] = {&R::power, Min};
        s[AttrPowerMax] = {&R::power, Max};
        s[AttrPowerAdd] = {&R::power, Add};
        s[AttrLi] = {&R::li, Value};
        s[AttrLiMin] = {&R::li, Min};
        s[AttrLiMax] = {&R::li, Max};
        const std::pair<int, FThreshold R::*> groups[] = {{AttrDensity, &R::density},
                                                          {AttrRestitution, &R::restitution},
                                                          {AttrSteering, &R::steering},
                                                          {AttrAngularDamping, &R::angularDamping},
                                                          {AttrLinearDamping, &R::linearDamping}};
        // Only these five groups are assumed to hold value, minimum, maximum and add in
        // consecutive ids; power and li are entered id by id above.
        for (const auto& [first, member] : groups) {
            s[first] = {member, Value};
            s[first + 1] = {member, Min};
            s[first + 2] = {member, Max};
            s[first + 3] = {member, Add};
        }
        return s;
    }();
    auto it = slots.find(id);
    if (it == slots.end()) return false;
    slot = it->second;
    return true;
}

// Gives null both for a missing body and for one that is not a hero's, so callers need a single
// test.
HeroRigidBody* heroBody(RigidBody* body) {
    return dynamic_cast<HeroRigidBody*>(body);
}

} // namespace

// The hero flag and the two plain values need a HeroBodyData; the body flag and the fight
// thresholds work on whatever body data is attached.
bool HeroDataControl::setAttribute(ClientAttributeId id, const common::Value& value) {
    if (!_data) return false;
    auto* hero = dynamic_cast<HeroBodyData*>(_data);
    const float v = static_cast<float>(value.getReal(0));
    switch (id) {
    case AttrHeroFlag:
        if (!hero) return false;
        hero->heroFlag = value.getBool(false);
        return true;
    case AttrBodyFlag:
        _data->flag = value.getBool(false);
        return true;
    case AttrPlain55:
    case AttrPlain56:
        if (!hero) return false;
        (id == AttrPlain55 ? hero->value55 : hero->value56) = v;
        return true;
    default:
        break;
    }
    // One write goes to three thresholds, and each is clamped by its own limits: the same add of 5
    // can take full effect on one and be cut short on another.
    if (id >= AttrAngerDeltaAll && id < AttrAngerDeltaAll + 4) {
        const int part = id - AttrAngerDeltaAll;
        apply(_data->attribute.angerIncreaseDeltaOffender, part, v);
        apply(_data->attribute.angerIncreaseDeltaDefender, part, v);
        apply(_data->attribute.angerIncreaseDeltaEnergy, part, v);
        return true;
    }
    FThreshold H::*member = nullptr;
    int part = 0;
    if (!findGroup(id, member, part)) return false;
    apply(_data->attribute.*member, part, v);
    return true;
}

bool HeroDataControl::getAttribute(ClientAttributeId id, common::Value& value) const {
    if (!_data) return false;
    auto* hero = dynamic_cast<const HeroBodyData*>(_data);
    switch (id) {
    case AttrHeroFlag:
        if (!hero) return false;
        value = common::Value::ofBool(hero->heroFlag);
        return true;
    case AttrBodyFlag:
        value = common::Value::ofBool(_data->flag);
        return true;
    case AttrPlain55:
    case AttrPlain56:
        if (!hero) return false;
        value = common::Value::ofReal(id == AttrPlain55 ? hero->value55 : hero->value56);
        return true;
    default:
        break;
    }
    FThreshold H::*member = nullptr;
    int part = 0;
    // Add is an operation and not a stored number, so it cannot be read back; the output stays
    // unchanged.
    if (!findGroup(id, member, part) || part == Add) return false;
    value = common::Value::ofReal(read(_data->attribute.*member, part));
    return true;
}

bool HeroRigidControl::setAttribute(ClientAttributeId id, const common::Value& value) {
    HeroRigidBody* hero = heroBody(_body);
    if (!hero) return false;
    b2Body* body = hero->getBody();
    switch (id) {
    case AttrPowerGain:
        hero->rigidAttribute().powerGain.value = static_cast<float>(value.getReal(0));
        return true;
    case AttrVelocity: {
        // A missing or static body still answers true: the id is known, there is just nothing to
        // move.
        if (!body || body->GetType() == b2_staticBody) return true;
        const float v = static_cast<float>(value.getReal(0));
        // The one number goes to both axes, so 0 halts the body and anything else sends it along
        // the diagonal.
        body->SetLinearVelocity(b2Vec2(v, v));
        if (v != 0) body->SetAwake(true);
        return true;
    }
    case AttrCollideMask: {
        if (!body) return true;
        // Two masks are possible: 0x8000 stays as it is, and any other number, 0x0001 for example,
        // becomes 0xFFFF.
        const uint16_t mask = value.getInt(0) == 0x8000 ? 0x8000 : 0xFFFF;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter = f->GetFilterData();
            filter.maskBits = mask;
            // The filter is a copy, so it has to be handed back; SetFilterData also makes Box2D
            // filter the existing contacts again.
            f->SetFilterData(filter);
        }
        hero->wakeWithWhatItTouches(); // what the new mask lets it touch is looked at while both rest
        return true;
    }
    case AttrSensor:
        if (body)
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                f->SetSensor(value.getBool(true));
        return true;
    case AttrVisible:
        hero->setVisible(value.getBool(true));
        return true;
    default:
        break;
    }
    RigidSlot slot{};
    if (!rigidSlot(id, slot)) return false;
    apply(hero->rigidAttribute().*slot.member, slot.part, static_cast<float>(value.getReal(0)));
    return true;
}

bool HeroRigidControl::getAttribute(ClientAttributeId id, common::Value& value) const {
    HeroRigidBody* hero = heroBody(_body);
    if (!hero) return false;
    switch (id) {
    case AttrPowerGain:
        value = common::Value::ofReal(hero->rigidAttribute().powerGain.value);
        return true;
    // These two answer true but leave the output as the caller passed it in.
    case AttrVelocity:
    case AttrVisible:
        return true;
    case AttrCollideMask:
        value = common::Value::ofInt(0xFFFF);
        return true;
    case AttrSensor:
        value = common::Value::ofBool(false);
        return true;
    default:
        break;
    }
    RigidSlot slot{};
    if (!rigidSlot(id, slot) || slot.part == Add) return false;
    value = common::Value::ofReal(read(hero->rigidAttribute().*slot.member, slot.part));
    return true;
}

// Replaces values and limits in one go, without the clamping that single writes get.
void HeroRigidControl::setRigidAttribute(const cscommon::HeroRigidAttribute& attr) {
    if (HeroRigidBody* hero = heroBody(_body)) hero->rigidAttribute() = attr;
}

// Without a hero body the caller receives default attributes, which look no different from real
// ones.
cscommon::HeroRigidAttribute HeroRigidControl::getRigidAttribute() const {
    if (HeroRigidBody* hero = heroBody(_body)) return hero->rigidAttribute();
    return {};
}

void HeroRigidControl::push(PowerInfo* info) {
    if (!info || !_body || !_body->getBody()) return;
    b2Body* body = _body->getBody();
    if (body->GetType() != b2_dynamicBody) return;
    // A single NaN or infinity would enter the body's velocity and spread to its position, so the
    // whole push is dropped.
    if (!std::isfinite(info->force.x) || !std::isfinite(info->force.y) || !std::isfinite(info->pushPoint.x) ||
        !std::isfinite(info->pushPoint.y))
        return;
    body->SetAwake(true);
    // The force is taken as an impulse without scaling; only the push point is converted. An
    // impulse of 10 on a mass of 2 adds 5 to the speed, and a point off the centre of mass also
    // adds spin.
    body->ApplyLinearImpulse(b2Vec2(info->force.x, info->force.y),
                             Box2dUtils::convertToBox2d(info->pushPoint), true);
}
