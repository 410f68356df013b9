#include "battle/core/BattleWorld.h"

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BodyShapeCache.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/RigidBody.h"

#include <algorithm>
#include <limits>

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

size_t RigidContactListener::ContactHash::operator()(const Contact& c) const {
    const std::hash<const void*> h;
    return h(c.a) * 31 + h(c.b);
}

size_t RigidContactListener::PairHash::operator()(const EventCache& e) const {
    return std::hash<long long>()((static_cast<long long>(e.first) << 32) ^ static_cast<unsigned>(e.second));
}

void RigidContactListener::BeginContact(b2Contact* contact) {
    const Contact c{contact->GetFixtureA(), contact->GetFixtureB()};
    _where.emplace(c, _contacts.size());
    _contacts.push_back({c, true});
}

void RigidContactListener::EndContact(b2Contact* contact) {
    const Contact c{contact->GetFixtureA(), contact->GetFixtureB()};
    // The first equal entry in the list goes.
    auto [first, last] = _where.equal_range(c);
    auto earliest = last;
    for (auto it = first; it != last; ++it)
        if (earliest == last || it->second < earliest->second) earliest = it;
    if (earliest == last) return;
    _contacts[earliest->second].live = false;
    _where.erase(earliest);
    if (++_ended > 32 && _ended * 2 > _contacts.size()) closeUp();
}

void RigidContactListener::closeUp() {
    std::erase_if(_contacts, [](const Entry& e) { return !e.live; });
    _where.clear();
    for (size_t i = 0; i < _contacts.size(); ++i)
        _where.emplace(_contacts[i].contact, i);
    _ended = 0;
}

void RigidContactListener::clearContacts() {
    _contacts.clear();
    _where.clear();
    _ended = 0;
}

std::vector<RigidContactListener::Contact> RigidContactListener::contacts() const {
    std::vector<Contact> out;
    for (const Entry& e : _contacts)
        if (e.live) out.push_back(e.contact);
    return out;
}

void RigidContactListener::collisionPass() {
    auto* manager = ElementsControlerManager::getInstance();
    if (!manager) return;
    // Reports can end elements (and their fixtures); walk a copy.
    _pass.clear();
    for (const Entry& e : _contacts)
        if (e.live) _pass.push_back(e.contact);
    // Whether an element moves is asked once per element until a report comes: asking again gives the
    // same answer (its effects, the skills hearing the element stop or move, are done by the first
    // asking), and only a report can change what the elements are. A crowd has many contacts a pair.
    _moving.clear();
    auto moves = [this, manager](int uid) {
        auto [it, fresh] = _moving.try_emplace(uid, false);
        if (fresh) it->second = !manager->isElemStopMove(uid);
        return it->second;
    };
    auto report = [this, manager](int from, int to, const AttackInfo* info) {
        manager->collision(from, to, info);
        _moving.clear();
    };
    for (const Contact& c : _pass) {
        const int a = Box2dUtils::uidOf(c.a->GetBody());
        const int b = Box2dUtils::uidOf(c.b->GetBody());
        if (a == 0 || b == 0) continue;
        const bool aMoves = moves(a);
        const bool bMoves = moves(b);
        if (categoryOf(c.a) == kFixtureOutline && categoryOf(c.b) == kFixtureOutline) {
            AttackInfo info{false, kFixtureOutline};
            if (aMoves)
                report(a, b, &info);
            else if (bMoves)
                report(b, a, &info);
        }
        if (aMoves && _collisionCache.insert({a, b}).second) report(a, b, nullptr);
        if (bMoves && _collisionCache.insert({b, a}).second) report(b, a, nullptr);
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
    if (_contacts.size() > _ended) collisionPass();
    auto* manager = ElementsControlerManager::getInstance();
    UserControlerManager* users = manager ? manager->getUserControlManager() : nullptr;
    if (!users || !users->isAttackDetectActivated()) return;
    const AttackMap attacks = collectAttacks(world);
    // Keep the managers alive through the dispatch: a hit can end the battle.
    eng::Ptr<UserControlerManager> keep(users);
    manager->handleAttack(attacks);
    clearContacts();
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
    // No body sleeps. Resting heroes that touch are still nudged apart by the solver, a little each step,
    // and those nudges are part of every later trajectory: a sleeping crowd stands still instead, and the
    // same battle then ends differently. The bodies are woken wherever the game moves them from outside
    // the solver all the same (RigidBody::placeBody), so that they may be let sleep.
    _world->SetAllowSleeping(false);
    _world->SetContinuousPhysics(true);
    _world->SetContactFilter(&_filter);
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
    float narrowest = std::numeric_limits<float>::infinity();
    for (const RigidBody* owner : _owners)
        narrowest = std::min(narrowest, owner->narrowestSolid());
    const float safeTravel = kSafeShare * narrowest;
    bool fast = false;
    for (RigidBody* owner : _owners)
        fast = owner->prepareSweep(_sweepAtRest, safeTravel) || fast;
    // The continuous pass looks at every contact of an awake body with a wall, however slowly it moves,
    // and again after each impact it finds: in a crowd by a wall that is most of a step's work. It runs
    // only in the steps where a body is fast enough to need it.
    _world->SetContinuousPhysics(fast || _sweepAtRest);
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
