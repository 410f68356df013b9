#pragma once
// What a decision tree sees of the field: its own hero, one target hero, the scene items, and the few
// things it may do (show and apply a launch, show a simulated aim, report a ranked-room AI launch).
// The battle's controllers implement these; the trees themselves hold no nodes and no bodies.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

// One launch as a tree chooses it: force in field points along the move, the point behind the hero
// where the push starts, the power scale k (0 to 1) and the spin factor (radians).
struct AiLaunch {
    int uid = 0;
    float k = 1.0f;
    eng::Vec2 force;
    eng::Vec2 start;
    float spin = 0.0f;
};

// The rigid attributes that make a launch strong.
struct AiPower {
    float powerGain = 0.0f;
    float power = 0.0f;
    float li = 0.0f;
};

// A scene item as an obstacle or a goal.
struct AiObstacle {
    eng::Vec2 position;
    eng::Size size;
    bool collided = true; // barriers and crashes stop a hero; props and shooters do not
    std::string id;
};

// One hero as a tree sees it.
class AiActor {
public:
    virtual ~AiActor() = default;
    virtual int uid() const = 0;
    virtual eng::Vec2 position() const = 0;
    // The content size of the hero's body node.
    virtual eng::Size size() const = 0;
    // The two ends of the weapon, in field points (two zero points without a body).
    virtual std::pair<eng::Vec2, eng::Vec2> weaponEnds() const = 0;
    // Whether its last attack reached a head, body or horse; asking clears it.
    virtual bool takeAttackHit() = 0;
    virtual AiPower power() const = 0;
    virtual float blood() const = 0;
    virtual float maxBlood() const = 0;
};

// The field around the trees, and the ways a launch reaches the battle.
class AiField {
public:
    virtual ~AiField() = default;
    virtual std::vector<AiObstacle> obstacles() const = 0;
    // The first scene item whose id is exactly this one.
    virtual std::optional<AiObstacle> itemById(const std::string& id) const = 0;
    virtual eng::Size groundSize() const = 0;
    virtual int battleType() const = 0;
    // Ranked rooms: this client only watches.
    virtual bool isWatching() const = 0;
    // The default presentation: the power indicator shows the aim, then the launch is applied.
    virtual void presentLaunch(const AiLaunch& launch) = 0;
    // Impulse and spin on the hero's body; the hero counts as actively pushed.
    virtual void applyLaunch(const AiLaunch& launch) = 0;
    virtual void simulatePush(eng::Vec2 start) = 0;
    virtual void endSimulate() = 0;
    // Ranked rooms: every hero still in play is computer-driven, automatic or dead.
    virtual bool isAllAI() const = 0;
    // Ranked rooms: the AI launch goes to the server, which relays it to every client.
    virtual void sendRankedAiPush(int delaySeconds, eng::Vec2 start, eng::Vec2 force) = 0;
};
