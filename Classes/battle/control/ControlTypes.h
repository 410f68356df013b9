#pragma once
// The attribute store's vocabulary: which side of a controller an attribute lives on, the attribute ids,
// and the variant value that carries them.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

enum class ClientAttributeType : int {
    None = 0,
    Data = 1,
    Rigid = 2,
};

// Ids 1-56 are the data side, 57-90 the rigid side, others none. Groups of four are a
// threshold's value, minimum, maximum and an add-to-value id.
enum ClientAttributeId : int {
    AttrHeroFlag = 1,
    AttrGong = 2,
    AttrGongMin = 3,
    AttrGongMax = 4,
    AttrGongAdd = 5,
    AttrFang = 6,
    AttrFangMin = 7,
    AttrFangMax = 8,
    AttrFangAdd = 9,
    AttrXue = 10,
    AttrXueMin = 11,
    AttrXueMax = 12,
    AttrXueAdd = 13,
    AttrMinjie = 14,
    AttrMinjieMin = 15,
    AttrMinjieMax = 16,
    AttrMinjieAdd = 17,
    AttrBodyFlag = 18,
    AttrAnger = 19,
    AttrAngerMin = 20,
    AttrAngerMax = 21,
    AttrAngerAdd = 22,
    AttrParry = 23,
    AttrAttackDamageBonus = 27,
    AttrSkillDamageBonus = 31,
    AttrAngerIncreaseSpeed = 35,
    AttrAngerDeltaAll = 39,
    AttrAngerDeltaOffender = 43,
    AttrAngerDeltaDefender = 47,
    AttrAngerDeltaEnergy = 51,
    AttrPlain55 = 55,
    AttrPlain56 = 56,
    AttrPower = 57,
    AttrPowerMin = 58,
    AttrPowerMax = 59,
    AttrLi = 60,
    AttrLiMin = 61,
    AttrLiMax = 62,
    AttrPowerAdd = 63,
    AttrDensity = 64,
    AttrRestitution = 68,
    AttrSteering = 72,
    AttrAngularDamping = 76,
    AttrLinearDamping = 80,
    AttrVelocity = 84,
    AttrPowerGain = 85,
    AttrCollideMask = 86,
    AttrSensor = 87,
    AttrVisible = 89,
    AttrKill = 91, // a command: sets xue to 0
};

ClientAttributeType attributeSideOf(int id);

namespace common {

// A number, flag or text with its kind: 1 int32, 2 uint32, 3 int64, 4 uint64, 5 double, 7 bool.
class Value {
public:
    enum Kind : int {
        None = 0,
        Int32 = 1,
        UInt32 = 2,
        Int64 = 3,
        UInt64 = 4,
        Real = 5,
        Bool = 7,
        Text = 8
    };

    Value() = default;
    static Value ofInt(int v) { return Value(Int32, static_cast<int64_t>(v)); }
    static Value ofReal(double v) {
        Value out;
        out._kind = Real;
        out._real = v;
        return out;
    }
    static Value ofBool(bool v) {
        Value out;
        out._kind = Bool;
        out._int = v ? 1 : 0;
        return out;
    }
    static Value ofText(std::string t) {
        Value out;
        out._kind = Text;
        out._text = std::move(t);
        return out;
    }

    Kind kind() const { return _kind; }
    double getReal(double fallback) const;
    int getInt(int fallback) const;
    bool getBool(bool fallback) const;
    const std::string& getText() const { return _text; }

private:
    Value(Kind k, int64_t v) : _kind(k), _int(v) {}
    Kind _kind = None;
    int64_t _int = 0;
    double _real = 0;
    std::string _text;
};

} // namespace common

// What one attack touched: by element uid, the fixture categories of the other side.
using AttackTargets = std::map<int, std::set<int>>;
