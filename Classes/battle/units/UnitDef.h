#pragma once
// Field units of a PvE scene (bomb bird, rolling stone, escort cart, turret, bomberman, collision man): the
// definitions read from a scene's "unit" elements. Every spawned unit works on its own clone, so each has
// its own blood.
//
//   <unit type="TURRET" round="0"><configures><configure x="600" y="900" blood="300" interval="3"
//         radius="400"><subShells type="1" angle="20"><shell type="0" speed="300" gong="10" num="3"/>
//   </subShells></configure></configures></unit>

#include "battle/elements/BodyData.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

enum UnitType : int {
    UNIT_NONE = 0,
    BOMBBIRD = 1,
    ROLLSTONE = 2,
    ESCORT = 3,
    TURRET = 4,
    BOMBERMAN = 5,
    COLLISIONMAN = 6,
};

class UnitDef : public BodyData {
public:
    // A blood at or below this is the end of a unit's life.
    static constexpr float kDeadBlood = 0.000001f;

    // The kind named by `name` without regard to ASCII case; UNIT_NONE for any other name.
    static UnitType getType(std::string_view name);
    // A new definition of the element's kind; null without "type", for an unknown kind, or when the kind's
    // reader rejects it.
    static std::shared_ptr<UnitDef> buildWithXmlElem(const tinyxml2::XMLElement& elem);

    bool init() override { return true; }
    bool isLifecycleEnd() const override;
    // A definition of the same kind with every field copied.
    virtual eng::Ptr<UnitDef> clone() const = 0;
    // The base attributes, each only when present; false only for a missing element.
    bool initBaseWithXMLElem(const tinyxml2::XMLElement* elem);

    UnitType type = UNIT_NONE;
    int round = 0;         // whole rounds before the unit enters; below 1 at the start
    float lifecycle = 0;   // the bomb bird's countdown, in rounds
    int slideTimes = 1;    // kept with the definition
    int slideBlood = 10;   // blood a successful swipe takes
    int slideInterval = 1; // seconds during which the unit takes a swipe
    int anger = 0;         // anger of the player's hero for a swipe or a kill
    float blood = 0;
    float maxBlood = 0;
    float x = 0; // field points
    float y = 0;

protected:
    void copyBaseTo(UnitDef& other) const;
};

// The shared_ptr form that scene definitions keep: it holds the definition through its reference count.
std::shared_ptr<UnitDef> shareUnitDef(eng::Ptr<UnitDef> def);

class BombBirdDef : public UnitDef {
public:
    static eng::Ptr<BombBirdDef> createWithXmlElem(const tinyxml2::XMLElement& elem);
    bool initWithXmlElem(const tinyxml2::XMLElement& elem);
    eng::Ptr<UnitDef> clone() const override;

    float range = 0;     // radius of the danger circle, points
    float hurtRatio = 0; // signed share of the hero's maximum blood added by the explosion
};

class RollStoneDef : public UnitDef {
public:
    static eng::Ptr<RollStoneDef> createWithXmlElem(const tinyxml2::XMLElement& elem);
    virtual bool initWithXmlElem(const tinyxml2::XMLElement& elem);
    eng::Ptr<UnitDef> clone() const override;

    float power = 10;
    float hurtRatio = 0;
    int speed = 0; // the roll lasts 120 / speed seconds; a definition without a positive speed is rejected
};

class EscortDef : public UnitDef {
public:
    static eng::Ptr<EscortDef> createWithXMLElem(const tinyxml2::XMLElement& elem);
    bool initWithXMLElem(const tinyxml2::XMLElement& elem);
    eng::Ptr<UnitDef> clone() const override;

    float speed = 0;
    float density = 0;
    std::string image;     // the cart's picture and shape name
    std::string pathImage; // the waypoint marker's picture name
    std::vector<eng::Vec2> path;
};

struct SubShellInfo {
    float radius = 120;       // kept
    float dangerRadius = 120; // the explosion's radius
    float speed = 0;          // points per second along the straight line
    float gong = 0;           // percent of a hero's maximum blood
    int anger = 0;            // for swiping the shell away
    int type = 0;             // kept
};

struct TurretShellInfo {
    static constexpr int kSequence = 0;
    float interval = 0; // kept
    float angle = 0;    // a fan's spread, degrees
    int type = kSequence;
    std::vector<SubShellInfo> shells;
};

// The tap game's numbers; kept with the definition, nothing in the battle plays it.
struct UnitHeiHaInfo {
    int min = 0;
    int max = 0;
    int gong = 0;
    int interval = 0;
};

class TurretUnitDef : public UnitDef {
public:
    static eng::Ptr<TurretUnitDef> createWithXMLElem(const tinyxml2::XMLElement& elem);
    bool initWithXMLElem(const tinyxml2::XMLElement& elem);
    bool initShellInfoWithXMLElem(const tinyxml2::XMLElement& elem);
    bool initHeiHaInfoWithXMLElem(const tinyxml2::XMLElement& elem);
    eng::Ptr<UnitDef> clone() const override;
    // A turret without a volley, or with an interval below one second, stands and never fires.
    bool canFire() const { return shellInfo && !shellInfo->shells.empty() && interval >= 1; }

    float interval = 0; // seconds between volleys, used whole
    float radius = 0;   // the farthest a shell lands from the turret
    float lifecycle = -1;
    std::unique_ptr<TurretShellInfo> shellInfo;
    std::unique_ptr<UnitHeiHaInfo> heiHa;
};

class BombermanDef : public UnitDef {
public:
    static eng::Ptr<BombermanDef> createWithXMLElem(const tinyxml2::XMLElement& elem);
    bool initWithXMLElem(const tinyxml2::XMLElement& elem);
    eng::Ptr<UnitDef> clone() const override;

    float power = 0;
    int dangerRadius = 0;
    int gong = 0;
    int speed = 0; // points per second; a definition without a positive speed is rejected
    int time = 0;
    int delayTime = 0;
};

class CollisionManDef : public UnitDef {
public:
    static eng::Ptr<CollisionManDef> createWithXMLElem(const tinyxml2::XMLElement& elem);
    bool initWithXMLElem(const tinyxml2::XMLElement& elem);
    eng::Ptr<UnitDef> clone() const override;

    int speed = 0; // points per second; a definition without a positive speed is rejected
    int power = 0;
    int gong = 0;
    int dizzinessTime = 0; // whole seconds of daze
};
