/*
 * Ties engine nodes to Box2D bodies and converts between field points with clockwise degrees and
 * the physics metres and radians. The create functions build a node, its init makes the body
 * through createBody, which needs a standing BattleWorld and registers the node there, and
 * releaseBody undoes both. For a moving body, update copies the body's place to the node and runs
 * the stop test, and isStop turns that result into a record of the last two resting places.
 * prepareSweep and narrowestSolid read the fixtures to judge travel and width for a step.
 */
#include "battle/elements/RigidBody.h"

#include "battle/core/BattleWorld.h"
#include "battle/core/BodyShapeCache.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kActiveZ = 10;
} // namespace

eng::Ptr<RigidBody> RigidBody::create(const std::string& plist, const std::string& shape,
                                      const eng::Vec2& pos, float angle, b2BodyType type) {
    eng::Ptr<RigidBody> body(new RigidBody());
    if (!body->initWithPlist(plist, shape, pos, angle, type)) return nullptr;
    return body;
}

eng::Ptr<RigidBody> RigidBody::create(const eng::Vec2& pos, float angle, b2BodyType type) {
    eng::Ptr<RigidBody> body(new RigidBody());
    if (!body->initWithPos(pos, angle, type)) return nullptr;
    return body;
}

RigidBody::~RigidBody() {
    releaseBody();
}

// Clearing the pointer lets this run again without effect, as when the destructor follows an
// earlier release. With the world already gone only the pointer is dropped, because Box2D frees
// bodies together with their world.
void RigidBody::releaseBody() {
    if (!_body) return;
    if (BattleWorld* world = BattleWorld::getInstance()) {
        world->detach(this);
        world->getWorld()->DestroyBody(_body);
    }
    _body = nullptr;
}

bool RigidBody::createBody(b2BodyType type, bool allowSleep) {
    BattleWorld* world = BattleWorld::getInstance();
    if (!world) {
        eng::log::warn("battle", "a battle body was asked for without a battle world");
        return false;
    }
    // A repeated init ends the earlier body first, so the node never leaves a second one behind in
    // the world.
    releaseBody();
    b2BodyDef def;
    def.type = type;
    def.allowSleep = allowSleep;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.enabled = true;
    def.gravityScale = 1;
    _body = world->getWorld()->CreateBody(&def);
    world->attach(this);
    return true;
}

bool RigidBody::initWithPlist(const std::string& plist, const std::string& shape, const eng::Vec2& pos,
                              float angle, b2BodyType type) {
    if (!eng::FileUtils::getInstance()->isFileExist(plist)) {
        eng::log::warn("battle", "shape file {} is missing", plist);
        return false;
    }
    if (!init()) return false;
    if (!createBody(type, false)) return false;
    if (!BodyShapeCache::getInstance()->addShapesWithFile(plist)) {
        releaseBody();
        return false;
    }
    // The order matters: the wake query reads the boxes of the fixtures, so these must exist and
    // the body must stand at its final place before it runs.
    BodyShapeCache::getInstance()->addFixturesToBody(_body, shape);
    setBodyTransform(pos, angle);
    wakeWhatItTouches();
    return true;
}

bool RigidBody::initWithPos(const eng::Vec2& pos, float angle, b2BodyType type) {
    if (!init()) return false;
    if (!createBody(type, true)) return false;
    _body->SetTransform(Box2dUtils::convertToBox2d(pos), Box2dUtils::toPhysicsAngle(angle));
    return true;
}

void RigidBody::setBodyTransform(const eng::Vec2& pos, float degrees) {
    if (_body) placeBody(_body, Box2dUtils::convertToBox2d(pos), Box2dUtils::toPhysicsAngle(degrees));
    setPosition(pos);
}

void RigidBody::placeBody(b2Body* body, const b2Vec2& position, float angle) {
    if (!body) return;
    constexpr float kStill = 1e-5f; // metres or radians: the float noise of a round trip through points
    const b2Vec2 was = body->GetPosition();
    // Only a real move wakes the body, so setting the same place again and again lets it sleep. A
    // shift from x 2.0 to 2.000005 leaves it asleep, one to 2.001 wakes it. Angles are compared
    // unwrapped, so a full turn counts as a move.
    const bool moved = std::fabs(was.x - position.x) > kStill || std::fabs(was.y - position.y) > kStill ||
                       std::fabs(body->GetAngle() - angle) > kStill;
    body->SetTransform(position, angle);
    if (moved) body->SetAwake(true);
}

void RigidBody::wakeWhatItTouches() {
    BattleWorld* world = BattleWorld::getInstance();
    if (!_body || !world) return;
    // Returning true keeps the query going to the next fixture. The query works on bounding boxes,
    // so a body that is merely close may be woken as well.
    struct Waker : b2QueryCallback {
        b2Body* self = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = _body;
    // A chain shape has one box per child, hence a query for each child and not just for each
    // fixture.
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext())
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            world->getWorld()->QueryAABB(&waker, f->GetAABB(child));
}

void RigidBody::wakeWithWhatItTouches() {
    if (!_body) return;
    _body->SetAwake(true);
    wakeWhatItTouches();
}

void RigidBody::setActiveState(bool active) {
    setLocalZOrder(active ? kActiveZ : 0);
}

void RigidBody::setBullet(bool bullet) {
    _sweptWhenMoving = bullet;
    // Whether it is swept in a step is decided before that step.
    if (_body && !bullet && _body->IsBullet()) _body->SetBullet(false);
}

// The travel is an upper bound: it adds the linear path and the arc of the farthest point as if
// both pointed the same way. At 6 m/s and 2 rad/s with a reach of 0.5 m, that is (6 + 2 * 0.5) *
// kStep = 7 * kStep metres. A body at rest skips the fixture walk and is not fast.
bool RigidBody::prepareSweep(bool evenAtRest, float safeTravel) {
    if (!_body) return false;
    bool fast = false;
    const float speed = _body->GetLinearVelocity().Length(), turn = std::fabs(_body->GetAngularVelocity());
    if (speed > 0 || turn > 0) {
        // The farthest solid point from the centre of mass sweeps the longest arc when the body turns.
        const b2Vec2 centre = _body->GetLocalCenter();
        float reach = 0;
        for (const b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            if (f->GetType() == b2Shape::e_polygon) {
                const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < poly->m_count; ++i)
                    reach = std::max(reach, (poly->m_vertices[i] - centre).Length());
            } else if (f->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
                // A circle centred 0.3 m from the centre of mass with a radius of 0.2 m reaches
                // 0.5 m.
                reach = std::max(reach, (circle->m_p - centre).Length() + circle->m_radius);
            }
        }
        fast = (speed + turn * reach) * BattleWorld::kStep > safeTravel;
    }
    // A fast body that never asked for sweeping is still reported as fast, but its bullet flag
    // stays off.
    const bool sweep = _sweptWhenMoving && (fast || evenAtRest);
    if (_body->IsBullet() != sweep) _body->SetBullet(sweep);
    return fast;
}

float RigidBody::narrowestSolid() const {
    float narrowest = std::numeric_limits<float>::infinity();
    if (!_body) return narrowest;
    for (const b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        if (f->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            // A convex polygon is as wide as the least of its depths behind each of its sides.
            for (int i = 0; i < poly->m_count; ++i) {
                // The dot product tells how far vertex j lies behind side i, and the largest value
                // is the depth there. A box of 2 by 0.5 m gives 0.5 behind its long sides and 2
                // behind its short ones, so 0.5 is kept.
                float depth = 0;
                for (int j = 0; j < poly->m_count; ++j)
                    depth =
                        std::max(depth, b2Dot(poly->m_normals[i], poly->m_vertices[i] - poly->m_vertices[j]));
                narrowest = std::min(narrowest, depth);
            }
        } else if (f->GetType() == b2Shape::e_circle) {
            narrowest = std::min(narrowest, 2 * static_cast<const b2CircleShape*>(f->GetShape())->m_radius);
        }
    }
    return narrowest;
}

void RigidBody::setUserData(int uid) {
    if (_body) _body->GetUserData().pointer = static_cast<uintptr_t>(uid);
}

int RigidBody::getUid() const {
    return Box2dUtils::uidOf(_body);
}

eng::Ptr<DynamicRigidBody> DynamicRigidBody::create(const std::string& plist, const std::string& shape,
                                                    const eng::Vec2& pos, float angle) {
    // The base create would make a plain RigidBody, which has no stop test in its update.
    eng::Ptr<DynamicRigidBody> body(new DynamicRigidBody());
    if (!body->initWithPlist(plist, shape, pos, angle, b2_dynamicBody)) return nullptr;
    return body;
}

bool DynamicRigidBody::initWithPlist(const std::string& plist, const std::string& shape, const eng::Vec2& pos,
                                     float angle, b2BodyType type) {
    if (!RigidBody::initWithPlist(plist, shape, pos, angle, type)) return false;
    _body->SetSleepingAllowed(true);
    // Both records start at the starting place, so the moving distance is 0 until a later stop is
    // recorded.
    _prevStop = _lastStop = pos;
    return true;
}

void DynamicRigidBody::followAndTest(float stopSpeed, float moveSpeed) {
    if (!_body) return;
    setPosition(Box2dUtils::convertToGL(_body->GetPosition()));
    setRotation(Box2dUtils::toScreenAngle(_body->GetAngle()));
    const float w = std::fabs(_body->GetAngularVelocity());
    const b2Vec2 v = _body->GetLinearVelocity();
    const float vx = std::fabs(v.x), vy = std::fabs(v.y);
    // Two thresholds keep the state from flickering. With those of update, a stopped body pushed
    // to 0.5 stays stopped and one at 1.2 starts moving; slowing to 0.5 it still moves, until all
    // three values are under 0.09375. The axes are tested apart, so (0.9, 0.9) does not start it.
    if (_stopped) {
        if (w > moveSpeed || vx > moveSpeed || vy > moveSpeed) _stopped = false;
    }
    if (!_stopped && w < stopSpeed && vx < stopSpeed && vy < stopSpeed) {
        _stopped = true;
    }
    // Zeroing in every call keeps small pushes from adding up, and setting a zero velocity does
    // not wake a sleeping body.
    if (_stopped && _body->GetType() != b2_staticBody) {
        _body->SetLinearVelocity(b2Vec2(0, 0));
        _body->SetAngularVelocity(0);
    }
}

void DynamicRigidBody::update(float dt) {
    Node::update(dt);
    followAndTest(kStopSpeed, kMoveSpeed);
}

// Asking also records: the first call after a stop shifts the resting places, so getMovingDistance
// is up to date only after it. Stops at (100, 50) and then (160, 130) give 100. The flag is
// cleared only by a call made while the body moves, so callers must keep asking during the
// movement.
bool DynamicRigidBody::isStop() {
    if (!_stopped) {
        _stopReported = false;
        return false;
    }
    if (!_stopReported) {
        _stopReported = true;
        _prevStop = _lastStop;
        _lastStop = getPosition();
    }
    return true;
}
