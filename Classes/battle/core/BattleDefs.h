#pragma once
// The small records and numbers that every part of the real-time battle passes around: the battle's kind,
// the teams encoded in element uids, one launch, one resting place, one hit, and the fixture categories of
// battle bodies.

#include "cscommon/battle/AgentTypes.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <utility>

// The kind of a real-time battle; it picks the flow, the turn manager and the HUD. Values from 3 on are
// all ranked rooms; a spectator enters with 3 and the PvP statistics' battle mode 4.
enum class BattleType : int {
    Pve = 0,
    LivePvp = 1,
    VirtualPvp = 2,
    RankedRoom = 3,
};

// The kind that marks a watcher's ranked-room battle. This client builds every ranked-room battle, watched or
// fought, as RankedRoom and tells a watcher by the PvP statistics' mode word (kModeRankedWatch); the HUD and
// the turn managers still take this kind, and any past RankedRoom, as a watched room, so that a battle made
// with the watcher's kind gets the watcher's chat, waiting layer and turn manager.
constexpr BattleType kBattleTypeRankedWatch = static_cast<BattleType>(4);

// A side of the battle, and the base of the uids issued to its elements (team code plus a counter).
enum BattleTeamBelong : int {
    TeamSelf = 1001,       // the player's own hero: always uid 1001
    TeamFriend = 2001,     // friends
    TeamEnemy = 3001,      // enemies of a PvP battle
    TeamCapturable = 4001, // the enemies of a PvE scene
    TeamItem = 5001,       // scene items
    TeamUnit = 6001,       // field units
    TeamNone = 7001,
};

// Fixture category bits of battle bodies beyond the hit zones that the shared rules name (head 1, body 2,
// horse 4, weapon 16 in cscommon::FixtureCategory).
constexpr int kFixtureOutline = 512; // the solid hull; the only category that collides
constexpr int kFixtureRange = 4096;  // a hero's range circle: a sensor that takes part in no contact
constexpr int kFixtureHitMax = 8;    // categories below this are hits on a hero (head, body, horse)

// Screen points per physics metre.
constexpr float kPointsPerMetre = 32.0f;

// One launch: where the push acts (field points) and its force (before the hero's attributes scale it).
struct PowerInfo {
    eng::Vec2 pushPoint;
    eng::Vec2 force;
};

// One hero's resting place: its element id (as the server and the definitions know it), its angle in
// degrees and its position in field points.
struct HeroPosInfo {
    int elementId = 0;
    float angle = 0;
    float x = 0;
    float y = 0;
};

// What comes with a collision or an attack: the hit kind is 512 for a collision of outlines and the hit
// category (1, 2, 4 or 16) for an attack.
struct AttackInfo {
    bool flag = false;
    int hitKind = 0;
};

// An ordered pair of element uids: first the element that acts (mover or attacker), then the other.
struct EventCache {
    int first = 0;
    int second = 0;
    auto operator<=>(const EventCache&) const = default;
};

// What battle event 6 (an element died) carries. The element's team and element id are taken before its
// uid is forgotten, so that every listener sees them whatever the order in which listeners run.
struct ElemDieInfo {
    int uid = 0;
    float x = 0; // last position, field points
    float y = 0;
    std::function<void()> onDone;
    int team = TeamNone;
    int elementId = 0;
};

// Uids travel through the battle's event bus as opaque arguments.
inline void* uidArg(int uid) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(uid));
}
inline int argUid(const void* arg) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(arg));
}
