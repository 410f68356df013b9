// The skills that act on the hero's body: the half turn, the strike from behind, the bouncy charge and the
// paper plane.
#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/elements/Hero.h"
#include "battle/elements/RigidBody.h"
#include "battle/launch/PendulumControl.h"
#include "battle/skills/SkillClientFamily.h"
#include "battle/skills/SkillGeometry.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

#include <box2d/box2d.h>

namespace {
constexpr float kMetre = kPointsPerMetre;
constexpr int kSpecial = kFixtureOutline;
constexpr float kVanishFade = 0.2f;
constexpr float kReachInside = 50;
constexpr float kHitDrop = 50;

// Yields 0 for a body that is not a hero and for a hero without a container, so callers can negate
// or offset the result without a check of their own.
float displayRotation(RigidBody& body) {
    auto* hero = dynamic_cast<HeroRigidBody*>(&body);
    eng::Node* display = hero ? hero->getContainer() : nullptr;
    return display ? display->getRotation() : 0.0f;
}

// The field's walls, in metres: the edges of the ground's "boundBox" body.
std::optional<skillgeo::Bounds> fieldBounds() {
    BattleGroundView* ground = BattleGroundView::current();
    auto* walls =
        ground ? dynamic_cast<RigidBody*>(ground->groundNode()->getChildByName("boundBox")) : nullptr;
    b2Body* body = walls ? walls->getBody() : nullptr;
    if (!body) return std::nullopt;
    std::vector<std::pair<eng::Vec2, eng::Vec2>> edges;
    // Only edge fixtures count as walls. Their corners are stored in body space, so GetWorldPoint
    // is needed to place them. The result stays in metres, the unit pushInside is later fed with,
    // whereas farthestPair converts to screen points.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetType() == b2Shape::e_edge) {
            auto* edge = static_cast<b2EdgeShape*>(f->GetShape());
            const b2Vec2 a = body->GetWorldPoint(edge->m_vertex1), b = body->GetWorldPoint(edge->m_vertex2);
            edges.push_back({{a.x, a.y}, {b.x, b.y}});
        }
    return skillgeo::boundsOf(edges);
}

// The two points of a body's fixtures of one category that lie farthest apart, in screen points.
std::pair<eng::Vec2, eng::Vec2> farthestPair(b2Body* body, int category) {
    std::vector<eng::Vec2> points;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // The category bits are compared for equality, not tested as a mask, so a fixture that
        // carries this bit along with others is skipped.
        if (f->GetFilterData().categoryBits != category) continue;
        if (f->GetType() == b2Shape::e_polygon) {
            auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < poly->m_count; ++i) {
                const b2Vec2 w = body->GetWorldPoint(poly->m_vertices[i]);
                points.push_back({w.x * kMetre, w.y * kMetre});
            }
        } else if (f->GetType() == b2Shape::e_circle) {
            // A circle adds just its centre; the radius plays no part in the distances.
            const b2Vec2 w = body->GetWorldPoint(static_cast<b2CircleShape*>(f->GetShape())->m_p);
            points.push_back({w.x * kMetre, w.y * kMetre});
        }
    }
    std::pair<eng::Vec2, eng::Vec2> best;
    // Starting below zero lets two coinciding points, at distance 0, still count as a pair. The
    // strict comparison keeps the first pair found on a tie, so the result depends on fixture and
    // vertex order.
    float bestDistance = -1;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (float d = points[i].distance(points[j]); d > bestDistance) {
                bestDistance = d;
                best = {points[i], points[j]};
            }
    // Fewer than two points leave no pair to choose from. Both ends then become the body's
    // position, so callers get a usable place whose two points are equal, even from a body without
    // matching fixtures.
    if (bestDistance < 0) {
        const b2Vec2 p = body->GetPosition();
        best = {{p.x * kMetre, p.y * kMetre}, {p.x * kMetre, p.y * kMetre}};
    }
    return best;
}
} // namespace

// ---- the half turn

void HuiMaQiangClient::onUse() {
    HeroRigidBody* hero = heroBody(_uid);
    b2Body* body = hero ? hero->getBody() : nullptr;
    if (!body) return;
    // In Box2D the body's origin and its centre of mass may differ, so the turn is given both.
    // They are read before placeBody moves the body.
    const b2Vec2 p = body->GetPosition(), c = body->GetWorldCenter();
    const skillgeo::Transform turned = skillgeo::halfTurn({p.x, p.y}, {c.x, c.y}, body->GetAngle());
    RigidBody::placeBody(body, {turned.position.x, turned.position.y}, turned.angle);
    if (auto bounds = fieldBounds()) {
        // The vertices are gathered after the turned placement, because they must show where the
        // outline now lies. The correction is then added to turned.position: a turned x of 3 with
        // a push of -0.5 ends at 2.5. A zero push skips the second placement, and without walls
        // the turned place stands as it is.
        std::vector<eng::Vec2> vertices;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (f->GetFilterData().categoryBits == kSpecial && f->GetType() == b2Shape::e_polygon) {
                auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < poly->m_count; ++i) {
                    const b2Vec2 w = body->GetWorldPoint(poly->m_vertices[i]);
                    vertices.push_back({w.x, w.y});
                }
            }
        const eng::Vec2 d = skillgeo::pushInside(vertices, *bounds);
        if (d != eng::Vec2{})
            RigidBody::placeBody(body, {turned.position.x + d.x, turned.position.y + d.y}, turned.angle);
    }
    // The effects are offset by a half turn against the display's rotation: with the display at 30
    // the value passed is 150.
    for (const auto& [i, a] : _def->animates)
        buildAnchored(*a, *hero, 180 - displayRotation(*hero), {}, i, _own);
    addToSprite(_own, *hero);
    playSound(_def);
    playSkillArmOnUser(_own, 0);
}

// ---- the strike from behind

void WuShuangLuanWuClient::onUse() {
    HeroRigidBody* hero = heroBody(_uid);
    if (!hero) return;
    eng::AudioEngine::getInstance()->playEffect(kSound, false, 1.0f, 0.0f, 1.0f);
    // Animation 0 goes to the vanishing map and the others to the appearing map. The two are
    // played at separate stages, with the jump to the target in between.
    for (const auto& [i, a] : _def->animates)
        buildAnchored(*a, *hero, 0, {}, i, i == 0 ? _disappear : _appear);
    std::weak_ptr<WuShuangLuanWuClient> self = weakSelf<WuShuangLuanWuClient>();
    // The rest runs from a callback that may come after the skill or its hero has gone. It holds
    // the client weakly and looks the hero up again instead of keeping the pointer from above.
    playQuanpShow([self] {
        auto me = self.lock();
        HeroRigidBody* user = me ? heroBody(me->_uid) : nullptr;
        if (!user) return;
        addToSprite(me->_disappear, *user);
        addToSprite(me->_appear, *user);
        playSound(me->_def);
        me->playAnimateOfDisappear();
    });
}

// First link of the chain: when this animation ends the hero is moved, then the appearing one
// plays, and its end brings the hero back into view and shows the hit. A looping animation gets no
// end callback, so the later steps are then left to onRemove.
void WuShuangLuanWuClient::playAnimateOfDisappear() {
    if (!heroBody(_uid)) return;
    auto it = _disappear.find(0);
    if (it == _disappear.end() || !it->second.node) return;
    // Copied before the map is cleared, since the iterator dies with the entry while the node is
    // still needed below.
    const AnimationInfo info = it->second;
    _disappear.clear();
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(info.node.get());
    if (!timeline) return;
    info.node->setVisible(true);
    if (!info.loop) {
        std::weak_ptr<WuShuangLuanWuClient> self = weakSelf<WuShuangLuanWuClient>();
        eng::WeakPtr<eng::Node> node(info.node);
        // Node and client are both held weakly and tested separately: the node may already be gone
        // while the client still has to go on with the move, or the other way round.
        timeline->setAnimationEndCallback(info.name, [self, node] {
            if (auto n = node.lock()) n->removeFromParent(true);
            if (auto me = self.lock()) me->moveOffenderToTarget();
        });
    }
    timeline->play(info.name, info.loop);
}

// Puts the hero behind the nearest opponent and turns it towards him. The fade-out starts before
// the target is looked up, so with no target the hero stays in place, faded, until appearOffender
// runs from onRemove.
void WuShuangLuanWuClient::moveOffenderToTarget() {
    HeroRigidBody* hero = heroBody(_uid);
    if (!hero || !hero->getBody()) return;
    if (PendulumControl* aim = PendulumControl::current()) {
        aim->setEnable(false);
        aim->clearPushResult();
    }
    if (eng::Node* display = hero->getContainer()) display->runAction(eng::FadeTo::create(kVanishFade, 0));
    Controller* target = nearestOpponent();
    RigidBody* targetBody = target && target->getRigidCtrl() ? target->getRigidCtrl()->getRigid() : nullptr;
    if (!targetBody || !targetBody->getBody()) return;
    // Kept for playAnimateOfEnemy, which runs after the appearing animation, when the nearest
    // opponent may be someone else.
    _targetUid = target->getHCtrl();
    const eng::Vec2 pt = targetBody->getPosition(), pu = hero->getPosition();
    const auto [a, b] = farthestPair(targetBody->getBody(), 16);
    const eng::Vec2 mid = (a + b) * 0.5f;
    const eng::Vec2 c = farthestPair(hero->getBody(), 16).first;
    // The hero's own reach plus half the target's width, less a fixed overlap so that the blow
    // lands inside the target. A reach of 120 against a width of 80 gives 120 + 40 - 50 = 110
    // points.
    const float reach = pu.distance(c) + targetBody->getContentSize().width * 0.5f - kReachInside;
    eng::Vec2 n = skillgeo::behindTarget(pt, mid, pu, reach);
    // Face the target: turn the body by the angle between where its weapon points and where it should.
    const eng::Vec2 want = pt - n, has = c - pu;
    // A zero vector has no direction, so the hero then keeps its present angle instead of turning
    // by a meaningless amount.
    const float turn = (want == eng::Vec2{} || has == eng::Vec2{}) ? 0.0f : want.signedAngle(has);
    const float angle = hero->getBody()->GetAngle() - turn;
    eng::Size field{eng::Director::kDesignWidth, eng::Director::kDesignHeight};
    if (BattleGroundView* ground = BattleGroundView::current())
        field = ground->groundNode()->getContentSize();
    // The margin is half the hero's width, so that its centre stays that far from the field's
    // border. Without a ground the design size serves as the field.
    n = skillgeo::clampIntoField(n, field, hero->getContentSize().width / 2);
    // The physics body works in metres and the node in points, so the same place is written to
    // each in its own unit; setting one alone would leave them apart at this moment.
    RigidBody::placeBody(hero->getBody(), {n.x / kMetre, n.y / kMetre}, angle);
    hero->setPosition(n);
    playAnimateOfAppear();
}

void WuShuangLuanWuClient::playAnimateOfAppear() {
    auto it = _appear.find(1);
    if (it == _appear.end() || !it->second.node) return;
    const AnimationInfo info = it->second;
    _appear.clear(); // entries above 1 never play
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(info.node.get());
    if (!timeline) return;
    info.node->setVisible(true);
    if (!info.loop) {
        std::weak_ptr<WuShuangLuanWuClient> self = weakSelf<WuShuangLuanWuClient>();
        eng::WeakPtr<eng::Node> node(info.node);
        timeline->setAnimationEndCallback(info.name, [self, node] {
            if (auto n = node.lock()) n->removeFromParent(true);
            if (auto me = self.lock()) {
                me->appearOffender();
                me->playAnimateOfEnemy();
            }
        });
    }
    timeline->play(info.name, info.loop);
}

// Runs once, from the end of the appearing animation or from onRemove, whichever comes first. The
// flag keeps a second call from sending another Push event, and it is set even when the hero is
// gone.
void WuShuangLuanWuClient::appearOffender() {
    if (_offenderAppeared) return;
    _offenderAppeared = true;
    HeroRigidBody* hero = heroBody(_uid);
    if (!hero) return;
    if (eng::Node* display = hero->getContainer()) display->runAction(eng::FadeTo::create(kVanishFade, 255));
    PowerInfo push;
    if (PendulumControl* aim = PendulumControl::current()) push.pushPoint = aim->getPendulumBeganPos();
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &push);
}

// Shows the first sub-skill's effects on one hero. They are built in a local map and handed over,
// so several heroes hit at once don't share or overwrite entries.
void WuShuangLuanWuClient::showSubOn(int uid) {
    const SkillClientDef* sub = _def->firstSub();
    HeroRigidBody* hit = heroBody(uid);
    if (!sub || sub->animates.empty() || !hit) return;
    AnimMap effects;
    for (const auto& [i, a] : sub->animates)
        buildAnchored(*a, *hit, -displayRotation(*hit), {0, -kHitDrop}, i, effects);
    addToSprite(effects, *hit);
    playSound(sub);
    playSkillArmOnUser(std::move(effects), 0);
}

// Shown at most once for the target chosen in moveOffenderToTarget. The flag does not cover
// onAttack, which calls showSubOn directly.
void WuShuangLuanWuClient::playAnimateOfEnemy() {
    if (_enemyShown) return;
    _enemyShown = true;
    showSubOn(_targetUid);
}

void WuShuangLuanWuClient::onAttack(const AttackTargets& targets) {
    for (const auto& [uid, categories] : targets)
        showSubOn(uid);
}

// Catches up on whatever the animation chain has not reached: the hit effect, the hero's return to
// view and the Push event. After a finished chain both calls do nothing, thanks to their flags.
void WuShuangLuanWuClient::onRemove() {
    playAnimateOfEnemy();
    appearOffender();
    _disappear.clear();
    _appear.clear();
}

// ---- the bouncy charge

void YeManChongZhuangClient::onUse() {
    HeroRigidBody* hero = heroBody(_uid);
    if (!hero) return;
    // Looping effects are built with angle 0, the others with the display's rotation negated, so a
    // display at 30 gives -30.
    for (const auto& [i, a] : _def->animates)
        buildAnchored(*a, *hero, a->loop ? 0 : -displayRotation(*hero), {}, i, _own);
    addToSprite(_own, *hero);
    playSound(_def);
    std::weak_ptr<YeManChongZhuangClient> self = weakSelf<YeManChongZhuangClient>();
    // The map is handed over through a function that finds it anew on each call. Entries dropped
    // by dropLoopingOwn are thus no longer seen, and null is returned once the client is gone.
    playSkillArmOnUserTemp(
        [self]() -> AnimMap* {
            auto me = self.lock();
            return me ? &me->_own : nullptr;
        },
        0);
    // A Box2D sensor reports overlaps but is not pushed back by them, so the outline must stop
    // being one for its restitution to have any effect.
    if (b2Body* body = hero->getBody())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (f->GetFilterData().categoryBits == kSpecial) {
                f->SetRestitution(kBounce);
                f->SetSensor(false);
            }
}

// Looping nodes never end by themselves, so they are stopped and taken off the scene here. The
// others are merely forgotten by the map. A second call finds it empty and does nothing.
void YeManChongZhuangClient::dropLoopingOwn() {
    for (auto& [i, info] : _own)
        if (info.loop && info.node) {
            info.node->stopAllActions();
            info.node->removeFromParent(true);
        }
    _own.clear();
}

// Both sides must still have a controller, and the sub-skill must have an animation 0. Otherwise
// the charge's looping effect is left running, because it is dropped only once the hit effect can
// replace it.
void YeManChongZhuangClient::onCollision(int uid) {
    ElementsControlerManager* manager = ElementsControlerManager::getInstance();
    if (!manager || !manager->getControler(_uid) || !manager->getControler(uid)) return;
    HeroRigidBody* other = heroBody(uid);
    const SkillClientDef* sub = _def->firstSub();
    if (!other || !sub || !sub->animates.contains(0)) return;
    dropLoopingOwn();
    AnimMap effects;
    for (const auto& [i, a] : sub->animates)
        buildAnchored(*a, *other, -displayRotation(*other), {}, i, effects);
    addToSprite(effects, *other);
    playSound(sub);
    playSkillArmOnUser(std::move(effects), 0);
}

void YeManChongZhuangClient::onRemove() {
    dropLoopingOwn();
    HeroRigidBody* hero = heroBody(_uid);
    ElementsControlerManager* manager = ElementsControlerManager::getInstance();
    Controller* c = manager ? manager->getControler(_uid) : nullptr;
    if (!hero || !hero->getBody() || !c) return;
    // The normal bounce is read from the hero's attributes, not from a value saved in onUse, so a
    // change made to the attribute meanwhile is respected.
    const float restitution = c->readReal(AttrRestitution, 0);
    for (b2Fixture* f = hero->getBody()->GetFixtureList(); f; f = f->GetNext())
        if (f->GetFilterData().categoryBits == kSpecial) f->SetRestitution(restitution);
}

// ---- the paper plane

bool ZhiFeiJiClient::init(int uid, const std::string& clientId) {
    if (!SkillClient::init(uid, clientId)) return false;
    BattleNotification* bus = BattleNotification::getInstance();
    // Aiming begins, the push state is entered (onPendulumEnter) and the aim changes
    // (onPendulumStateChange): each turns the plane with the pointer.
    for (auto type : {BattleNotificationType::AimingStarted, BattleNotificationType::PushStateEntered,
                      BattleNotificationType::AimingStateChanged})
        bus->registe(type, this, [this] { changeAnmState(); });
    return true;
}

ZhiFeiJiClient::~ZhiFeiJiClient() {
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

// Turns only the looping nodes to the aim's rotation; one-shot effects keep theirs. Without an
// active aim nothing changes.
void ZhiFeiJiClient::changeAnmState() {
    PendulumControl* aim = PendulumControl::current();
    if (!aim) return;
    const float rotation = aim->getPendulumRotation();
    for (auto& [i, info] : _own)
        if (info.loop && info.node) info.node->setRotation(rotation);
}

void ZhiFeiJiClient::onUse() {
    HeroRigidBody* hero = heroBody(_uid);
    if (!hero || !hero->getBody()) return;
    // Set only once a hero with a body is found. endGlide relies on this: without it, a damping
    // that was never saved could be written back.
    _used = true;
    if (eng::Node* display = hero->getContainer()) display->setVisible(false);
    // The old damping must be read before the glide value replaces it, as endGlide restores it
    // from here.
    _savedDamping = hero->getBody()->GetLinearDamping();
    hero->getBody()->SetLinearDamping(kGlideDamping);
    // Without an aim there is no plane to turn and none is built, yet the hero is already hidden
    // and its damping changed. endGlide undoes both all the same.
    if (!PendulumControl::current()) return;
    for (const auto& [i, a] : _def->animates) {
        eng::Ptr<eng::Node> node = eng::EffectLoader::load(a->fileName + ".csb");
        if (!node) continue;
        node->setVisible(false);
        node->setAnchorPoint({0.5f, 0.5f});
        _own[i] = AnimationInfo{node, a->animationName, a->loop};
        hero->addChild(node, kEffectZ);
    }
    // Has to follow the loop that fills _own, so that the plane starts out along the current aim
    // instead of waiting for the next aim event.
    changeAnmState();
    playSound(_def);
    playSkillArmOnUser(_own, 0);
}

void ZhiFeiJiClient::onMove() {
    _moved = true;
}

// Undoes onUse once: the first call after use removes the plane, shows the hero and restores its
// damping. Later calls return false, as does one made before use. The plane is cleared even when
// the hero is gone, which also gives false.
bool ZhiFeiJiClient::endGlide() {
    if (_ended || !_used) return false;
    _ended = true;
    HeroRigidBody* hero = heroBody(_uid);
    for (auto& [i, info] : _own)
        if (info.loop && info.node) {
            info.node->stopAllActions();
            info.node->removeFromParent(true);
        }
    _own.clear();
    if (!hero) return false;
    if (eng::Node* display = hero->getContainer()) display->setVisible(true);
    if (hero->getBody()) hero->getBody()->SetLinearDamping(_savedDamping);
    return true;
}

void ZhiFeiJiClient::onStopMove() {
    // A stop reported before any movement is ignored, or the plane would vanish before its flight.
    // onRemove does not ask for movement.
    if (_moved) endGlide();
}

void ZhiFeiJiClient::onRemove() {
    // The round may end before the plane ever flew: the hero comes back all the same.
    endGlide();
}
