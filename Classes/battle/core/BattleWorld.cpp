#include "battle/core/BattleWorld.h"

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BodyShapeCache.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/RigidBody.h"

#include <algorithm>

namespace {
std::unique_ptr<BattleWorld>& instance() {
    static std::unique_ptr<BattleWorld> world;
    return world;
}
// Passed to the listener's update; the passes do not depend on it.
constexpr float kListenerDt = 0.033f;

int categoryOf(const b2Fixture* f) {
    return f->GetFilterData().categoryBits;
}
} // namespace

std::unique_ptr<RigidContactListener> RigidContactListener::create() {
    return std::make_unique<RigidContactListener>();
}

RigidContactListener::RigidContactListener() {
    _contacts.reserve(100);
}

void RigidContactListener::BeginContact(b2Contact* contact) {
    _contacts.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void RigidContactListener::EndContact(b2Contact* contact) {
    const Contact c{contact->GetFixtureA(), contact->GetFixtureB()};
    auto it = std::find(_contacts.begin(), _contacts.end(), c);
    if (it != _contacts.end()) _contacts.erase(it);
}

void RigidContactListener::collisionPass() {
    auto* manager = ElementsControlerManager::getInstance();
    if (!manager) return;
    // Reports can end elements (and their fixtures); walk a copy.
    const std::vector<Contact> contacts = _contacts;
    for (const Contact& c : contacts) {
        const int a = Box2dUtils::uidOf(c.a->GetBody());
        const int b = Box2dUtils::uidOf(c.b->GetBody());
        if (a == 0 || b == 0) continue;
        const bool aMoves = !manager->isElemStopMove(a);
        const bool bMoves = !manager->isElemStopMove(b);
        if (categoryOf(c.a) == kFixtureOutline && categoryOf(c.b) == kFixtureOutline) {
            AttackInfo info{false, kFixtureOutline};
            if (aMoves)
                manager->collision(a, b, &info);
            else if (bMoves)
                manager->collision(b, a, &info);
        }
        if (aMoves && std::find(_collisionCache.begin(), _collisionCache.end(), EventCache{a, b}) ==
                          _collisionCache.end()) {
            manager->collision(a, b, nullptr);
            _collisionCache.push_back({a, b});
        }
        if (bMoves && std::find(_collisionCache.begin(), _collisionCache.end(), EventCache{b, a}) ==
                          _collisionCache.end()) {
            manager->collision(b, a, nullptr);
            _collisionCache.push_back({b, a});
        }
    }
}

RigidContactListener::AttackMap RigidContactListener::collectAttacks(b2World& world) const {
    AttackMap attacks;
    auto* manager = ElementsControlerManager::getInstance();
    auto* uids = ElementsUidMaker::getInstance();
    if (!manager || !uids) return attacks;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        const int a = Box2dUtils::uidOf(fa->GetBody());
        const int b = Box2dUtils::uidOf(fb->GetBody());
        if (a == 0 || b == 0) continue;
        if (!uids->isUser(a) && !uids->isUser(b)) continue;
        Controller* ca = manager->getControler(a);
        Controller* cb = manager->getControler(b);
        if (!ca || !cb) continue;
        const bool bothHeroes = uids->isUser(a) && uids->isUser(b);
        const bool noneMoved = !ca->isHasMoved() && !cb->isHasMoved();
        if (bothHeroes && noneMoved) continue;
        if (categoryOf(fa) == cscommon::FixtureWeapon) attacks[{a, b}].insert(categoryOf(fb));
        if (categoryOf(fb) == cscommon::FixtureWeapon) attacks[{b, a}].insert(categoryOf(fa));
    }
    return attacks;
}

void RigidContactListener::update(float, b2World& world) {
    if (!_contacts.empty()) collisionPass();
    auto* manager = ElementsControlerManager::getInstance();
    UserControlerManager* users = manager ? manager->getUserControlManager() : nullptr;
    if (!users || !users->isAttackDetectActivated()) return;
    const AttackMap attacks = collectAttacks(world);
    // Keep the managers alive through the dispatch: a hit can end the battle.
    eng::Ptr<UserControlerManager> keep(users);
    manager->handleAttack(attacks);
    _contacts.clear();
    _collisionCache.clear();
    if (Controller* cur = users->getCur(); cur && cur->isActivePushed()) users->onSwitch();
    users->activateAttackDetect(false);
    users->resetUsersState();
}

BattleWorld* BattleWorld::create() {
    instance() = std::make_unique<BattleWorld>();
    return instance().get();
}

BattleWorld* BattleWorld::getInstance() {
    return instance().get();
}

void BattleWorld::destroy() {
    auto old = std::move(instance());
    old.reset();
}

BattleWorld::BattleWorld() : _world(std::make_unique<b2World>(b2Vec2(0, 0))) {
    _world->SetAllowSleeping(false);
    _world->SetContinuousPhysics(true);
}

BattleWorld::~BattleWorld() {
    BodyShapeCache::getInstance()->reset();
    // Destroying a body reports EndContact to the listener: unset it first, then end every body while the
    // world still stands.
    _world->SetContactListener(nullptr);
    _listener.reset();
    const std::set<RigidBody*> owners = std::move(_owners);
    for (RigidBody* owner : owners)
        owner->releaseBody();
    _world.reset();
}

void BattleWorld::update(float) {
    _world->Step(kStep, kVelocityIterations, kPositionIterations);
    if (_listener) _listener->update(kListenerDt, *_world);
    _world->ClearForces();
}

void BattleWorld::setContactListener(std::unique_ptr<RigidContactListener> listener) {
    _world->SetContactListener(listener.get());
    _listener = std::move(listener);
}

void BattleWorld::removeContactListener() {
    _world->SetContactListener(nullptr);
    _listener.reset();
}

void BattleWorld::attach(RigidBody* owner) {
    _owners.insert(owner);
}

void BattleWorld::detach(RigidBody* owner) {
    _owners.erase(owner);
}
