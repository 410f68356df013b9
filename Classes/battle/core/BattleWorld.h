#pragma once
// The battle's physics: a top-down Box2D world without gravity, stepped once per drawn frame by a fixed
// 1/36 s, and the contact listener that turns what Box2D reports into collisions and attacks for the
// controller manager. Bodies carry their element's uid as user data (0 for none).
//
// Rigid bodies can outlive the world (nodes go by their reference count): the world destroys every body
// still registered with it, and nulls their handles, before it goes itself.

#include "battle/core/BattleDefs.h"
#include "battle/core/CoveredPairs.h"

#include <box2d/box2d.h>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RigidBody;

namespace Box2dUtils {
inline b2Vec2 convertToBox2d(float x, float y) {
    return {x / kPointsPerMetre, y / kPointsPerMetre};
}
inline b2Vec2 convertToBox2d(const eng::Vec2& p) {
    return convertToBox2d(p.x, p.y);
}
inline eng::Vec2 convertToGL(float x, float y) {
    return {x * kPointsPerMetre, y * kPointsPerMetre};
}
inline eng::Vec2 convertToGL(const b2Vec2& v) {
    return convertToGL(v.x, v.y);
}
// Screen angles are clockwise degrees; physics angles anticlockwise radians.
inline float toPhysicsAngle(float degrees) {
    return -degrees * b2_pi / 180.0f;
}
inline float toScreenAngle(float radians) {
    return -radians * 180.0f / b2_pi;
}
inline int uidOf(b2Body* body) {
    return body ? static_cast<int>(body->GetUserData().pointer) : 0;
}
} // namespace Box2dUtils

// Collects Box2D's contacts and, after each step, reports collisions and (when the turn manager asks for
// it) attacks.
class RigidContactListener : public b2ContactListener {
public:
    struct Contact {
        b2Fixture* a = nullptr;
        b2Fixture* b = nullptr;
        bool operator==(const Contact&) const = default;
    };
    using AttackMap = std::map<EventCache, std::set<int>>;

    static std::unique_ptr<RigidContactListener> create();
    RigidContactListener();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // After every physics step.
    void update(float dt, b2World& world);

    // The current contacts, in the order they began.
    std::vector<Contact> contacts() const;
    // The attack pass alone, over the world's touching contacts (exposed for the battle's tests).
    AttackMap collectAttacks(b2World& world) const;

private:
    struct ContactHash {
        size_t operator()(const Contact& c) const;
    };
    struct PairHash {
        size_t operator()(const EventCache& e) const;
    };
    // A contact in begin order; an ended one stays as an empty place until the list is closed up.
    struct Entry {
        Contact contact;
        bool live = true;
    };

    void collisionPass();
    void clearContacts();
    void closeUp();

    // Contacts are found by their fixtures, not by a search of the list: a crowded field has hundreds.
    std::vector<Entry> _contacts;
    std::unordered_multimap<Contact, size_t, ContactHash> _where;
    size_t _ended = 0;
    std::vector<Contact> _pass; // the pass walks a copy (reports can end contacts), kept between frames
    std::unordered_set<EventCache, PairHash> _collisionCache;
    std::unordered_map<int, bool> _moving; // within a pass: whether an element moves, as last asked
};

class BattleWorld {
public:
    static constexpr float kStep = 1.0f / 36.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 2;
    // A body that travels less than this share of the narrowest solid's width in a step is caught by the
    // discrete solver: two of them meeting head on overlap by at most half of it, and their contact
    // still pushes them apart the way they came. Faster, it is swept.
    static constexpr float kSafeShare = 0.25f;

    static BattleWorld* create();
    static BattleWorld* getInstance(); // null outside a battle
    static void destroy();

    BattleWorld();
    ~BattleWorld();
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    // One physics frame: the fixed step, the listener's passes, clearing of forces. `dt` is not used.
    void update(float dt);
    void setContactListener(std::unique_ptr<RigidContactListener> listener);
    void removeContactListener();
    RigidContactListener* getContactListener() const { return _listener.get(); }
    b2World* getWorld() { return _world.get(); }

    // Rigid bodies register the body they own so that the world can end it first.
    void attach(RigidBody* owner);
    void detach(RigidBody* owner);
    // Bodies that need continuous collision are swept only in the steps where they are fast, and the
    // continuous pass runs only in those steps; with this set, in every step, resting or not (to compare
    // the two).
    void setSweepAtRest(bool on) { _sweepAtRest = on; }

private:
    CoveredPairsFilter _filter; // before the world, which keeps a pointer to it
    std::unique_ptr<b2World> _world;
    std::unique_ptr<RigidContactListener> _listener;
    std::set<RigidBody*> _owners;
    bool _sweepAtRest = false;
};
