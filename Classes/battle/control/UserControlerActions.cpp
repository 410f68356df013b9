// What changes heroes from outside the turn flow: the rules' round manager in PvE, or the server's rulings
// in the networked battles (attributes, blood, buffs, skills), the launch handed to the current hero, and
// the resting places that go out and the snapshots that come back.
#include "battle/control/UserControlerManager.h"

#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/elements/RigidBody.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
// Compared with distances in Box2D metres, not field points.
constexpr float kCorrectEpsilon = 0.000001f;
} // namespace

// The callbacks hold a bare `this`, which works because this object owns the round manager. They
// have to be registered again whenever a new round manager is made, as init does.
void UserControlerManager::registeFuncToRoundMgr() {
    _roundMgr->registerHeroAttribChanged([this](int uid, cscommon::AttributeId id) { onHeroAttri(uid, id); });
    _roundMgr->registerHeroHpChanged([this](int uid, int change, int source, bool flag, int kind) {
        onHeroHp(uid, change, source, flag, kind);
    });
    _roundMgr->registerHeroBuffChanged(
        [this](int uid, bool added, const std::string& buffId) { onHeroBuff(uid, added, buffId); });
    _roundMgr->registerHeroSkillUsed(
        [this](int uid, const std::string& skillId) { onHeroSkill(uid, skillId); });
}

void UserControlerManager::onUseSkill(int uid, const std::string& skillId, int n) {
    _roundMgr->onSkill(uid, skillId, n);
}

// Handler of the Push event. Only the third pointer is used, and it is cast unchecked, so senders
// must pass a PowerInfo there. A push that arrives while no hero has the turn is ignored.
void UserControlerManager::onPush(void*, void*, void* power) {
    if (_cur && power) _cur->onPush(static_cast<PowerInfo*>(power));
}

// The rules announce only which attribute changed, so the current value is fetched from the agent.
// AttrNone has no value to fetch and passes 0.
void UserControlerManager::onHeroAttri(int uid, cscommon::AttributeId id) {
    Controller* c = getUserControler(uid);
    cscommon::HeroAgent* agent = _roundMgr->getHero(uid);
    if (!c || !agent) return;
    onHeroAttri(uid, id, id == cscommon::AttrNone ? 0.f : agent->current(id));
}

// Carries a rules attribute over to the controller; ids without a case are ignored.
void UserControlerManager::onHeroAttri(int uid, cscommon::AttributeId id, float value) {
    Controller* c = getUserControler(uid);
    UserController* u = userCtrl(c);
    if (!u) return;
    // Switches arrive as floats and are cut to whole numbers: 1 is on, while 0.9 already counts as
    // off.
    const bool on = static_cast<int>(value) != 0;
    switch (id) {
    case cscommon::AttrPower:
        u->setAttribute(AttrPower, common::Value::ofReal(value));
        break;
    case cscommon::AttrEnergy:
        // The rules' energy is the hero's energy gain, the same pairing that initAgentAttr uses in
        // the other direction.
        u->setAttribute(AttrAngerDeltaEnergy, common::Value::ofReal(value));
        break;
    case cscommon::AttrBonus: {
        // A factor becomes a percentage: 1.25 gives 25, and 0.75 gives -25. The listeners get the
        // address of a local, which is valid only during the call.
        int percent = static_cast<int>((value - 1) * 100);
        BattleNotification::getInstance()->notification(BattleNotificationType::AttribChanged, uid, &percent);
        break;
    }
    case cscommon::AttrFilter:
        if (RigidBody* body = u->getRigidCtrl()->getRigid(); body && body->getBody()) {
            for (b2Fixture* f = body->getBody()->GetFixtureList(); f; f = f->GetNext()) {
                b2Filter filter = f->GetFilterData();
                // On lets the hero meet every category; off leaves only the 0x8000 bit.
                filter.maskBits = on ? 0xFFFF : 0x8000;
                f->SetFilterData(filter);
            }
            body->wakeWithWhatItTouches(); // what the new mask lets it touch is looked at while both rest
        }
        break;
    case cscommon::AttrForbidControl:
        u->forbid_control = on;
        break;
    case cscommon::AttrForbidMove:
        u->forbid_move = on;
        break;
    case cscommon::AttrForbidSkill:
        u->forbid_skill = on;
        break;
    case cscommon::AttrIgnoreWind:
        u->ignore_wind = on;
        break;
    case cscommon::AttrInvincible:
        u->invincible = on;
        break;
    case cscommon::AttrImmortal:
        u->immortal = on;
        break;
    default:
        break;
    }
}

// The client's counterpart of a rules skill carries the same id with "_client" appended. Nothing
// happens when no skill factory is installed or when it makes nothing for that id.
void UserControlerManager::onHeroSkill(int uid, const std::string& skillId) {
    Controller* c = getUserControler(uid);
    if (!c || !battleParts().makeSkill) return;
    if (auto skill = battleParts().makeSkill(uid, skillId + "_client"))
        c->getSkillCtrl()->addSkill(std::move(skill));
}

// Runs after the agent's blood has changed, so `agent->blood` is already the result and can lie
// below zero after a killing blow.
void UserControlerManager::onHeroHp(int uid, int change, int value, bool flag, int) {
    Controller* c = getUserControler(uid);
    cscommon::HeroAgent* agent = _roundMgr->getHero(uid);
    if (!c || !agent) return;
    // The change is added first and the agent's blood written over it, so the rules have the last
    // word. In the reverse order the change would count twice: with 500 blood and a change of
    // -120, the result would be 260 instead of 380.
    c->setAttribute(AttrXueAdd, common::Value::ofReal(change));
    c->setAttribute(AttrXue, common::Value::ofInt(agent->blood));
    HpShow hp{agent->blood, static_cast<int>(c->readReal(AttrXueMax))};
    BattleNotification::getInstance()->notification(BattleNotificationType::HpChanged, uid, &hp);
    DamageShow damage{flag, value, change, 0, 0};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Damage, nullptr, uidArg(uid),
                                                         &damage);
    // A guild dungeon's boss reports every blow while the fight's time lasts; of a killing blow only the
    // part above zero counts.
    if (change != 0 && c->getTeam() == TeamCapturable && GuildCopyManager::exists()) {
        GuildCopyManager* guild = GuildCopyManager::getInstance();
        if (guild->isGuildFight && !guild->isTimeOverPending && !guild->isApplyingServerBlood) {
            // A blow of -300 that leaves 50 blood is sent as 300. If it leaves -100, only 300 -
            // 100 = 200 is sent.
            const int bossDamage = agent->blood >= 0 ? -change : std::abs(change) + agent->blood;
            if (auto* net = GuildInteract::getInstance())
                net->sendDamageToBoss(guild->duelBossSequence, bossDamage);
        }
    }
}

void UserControlerManager::onHeroBuff(int uid, bool added, const std::string& buffId) {
    Controller* c = getUserControler(uid);
    if (!c) return;
    SkillControl::onStatePic(uid, added, buffId);
    if (added) {
        c->getSkillCtrl()->addBuff(buffId);
    } else {
        c->getSkillCtrl()->removeBuff(buffId);
        // Also takes away the skill that onHeroSkill adds under the same id with the suffix, so a
        // buff does not leave its client skill behind.
        c->getSkillCtrl()->removeSkill(buffId + "_client");
    }
}

// Converts the body's metres to field points and its radians to degrees. The hero is named by his
// element id, which correctUsersPos translates back into a uid. Without a body, position and angle
// keep their defaults.
HeroPosInfo UserControlerManager::posInfoOf(Controller* c) const {
    HeroPosInfo info;
    if (auto* uids = ElementsUidMaker::getInstance()) uids->getElemId(c->getHCtrl(), info.elementId);
    RigidBody* body = c->getRigidCtrl()->getRigid();
    if (body && body->getBody()) {
        const b2Vec2 p = body->getBody()->GetPosition();
        info.x = p.x * kPointsPerMetre;
        info.y = p.y * kPointsPerMetre;
        info.angle = body->getBody()->GetAngle() * kRadToDeg;
    }
    return info;
}

// Appends to the list without clearing it, which is why setPreRoundsHeroPos empties its own first.
void UserControlerManager::getUsersPosInfo(std::vector<HeroPosInfo>& out) const {
    for (const auto& [uid, c] : _all)
        out.push_back(posInfoOf(c.get()));
}

void UserControlerManager::setPreRoundsHeroPos() {
    _prevRoundPositions.clear();
    getUsersPosInfo(_prevRoundPositions);
}

// While the own hero has the turn, the list is dropped and a waiting snapshot stays, except in a
// ranked room. Otherwise the new list replaces what was waiting, so at most one snapshot is
// pending.
void UserControlerManager::preCorrectUsersPos(const std::vector<HeroPosInfo>& list) {
    if (_cur && _cur == _self && getBattleType() != BattleType::RankedRoom) return;
    _snapshots.clear();
    _snapshots.push_back(list);
}

void UserControlerManager::correctUsersPos() {
    if (_snapshots.empty()) return;
    // Copied before the pop, which destroys the stored list. Each snapshot is applied once; a
    // second call finds nothing to do.
    const std::vector<HeroPosInfo> list = _snapshots.back();
    _snapshots.pop_back();
    auto* uids = ElementsUidMaker::getInstance();
    BattleGroundView* ground = BattleGroundView::current();
    const float scale = ground && ground->groundNode() ? ground->groundNode()->getScaleX() : 1.0f;
    for (const HeroPosInfo& info : list) {
        int uid = 0;
        // A hero who cannot be resolved is passed over alone, and the rest of the list is still
        // applied.
        if (!uids || !uids->getElemUid(info.elementId, uid)) continue;
        Controller* c = getUserControler(uid);
        RigidBody* body = c ? c->getRigidCtrl()->getRigid() : nullptr;
        if (!body || !body->getBody()) continue;
        if (!std::isfinite(info.x) || !std::isfinite(info.y) || !std::isfinite(info.angle)) continue;
        // Field points are scaled with the ground and then turned into metres: at a scale of 0.5,
        // an x of 640 becomes 320 points before the division. The horizontal scale serves both
        // axes.
        const b2Vec2 target(info.x * scale / kPointsPerMetre, info.y * scale / kPointsPerMetre);
        const b2Vec2 old = body->getBody()->GetPosition();
        RigidBody::placeBody(body->getBody(), target, info.angle * kDegToRad);
        // This may shift the body again, so the code below reads its position afresh instead of
        // using `target`.
        croorectBackPos(body);
        // Only a horizontal difference starts the move action; a purely vertical correction shows
        // at once.
        if (std::fabs(target.x - old.x) > kCorrectEpsilon)
            if (auto* hero = dynamic_cast<HeroRigidBody*>(body))
                hero->runAction_Move(0, old, body->getBody()->GetPosition());
        // The agent gets the final place too, in field points, so that the rules work with the
        // position the body really has.
        if (cscommon::HeroAgent* agent = _roundMgr->getHero(uid)) {
            agent->x = body->getBody()->GetPosition().x * kPointsPerMetre;
            agent->y = body->getBody()->GetPosition().y * kPointsPerMetre;
            agent->angle = info.angle;
        }
    }
}

// Pushes a body back inside the field's border. The border is the upright rectangle around the
// edges of "boundBox", and the shift is the largest overshoot of the hero's outline on each axis.
void UserControlerManager::croorectBackPos(RigidBody* body) {
    BattleGroundView* ground = BattleGroundView::current();
    if (!body || !body->getBody() || !ground || !ground->groundNode()) return;
    auto* box = dynamic_cast<RigidBody*>(ground->groundNode()->getChildByName("boundBox"));
    if (!box || !box->getBody()) return;
    bool haveBounds = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const b2Fixture* f = box->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        // Shapes other than edges do not count towards the border.
        if (f->GetType() != b2Shape::e_edge) continue;
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        for (const b2Vec2& local : {edge->m_vertex1, edge->m_vertex2}) {
            const b2Vec2 p = box->getBody()->GetWorldPoint(local);
            // The first corner seeds all four limits. Starting from zero would stretch a border
            // that runs from 5 to 20 down to 0.
            if (!haveBounds) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                haveBounds = true;
            }
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    if (!haveBounds) return;
    float dx = 0, dy = 0;
    bool any = false;
    for (const b2Fixture* f = body->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        // The category is compared for equality, so a fixture with further bits set is not taken
        // as outline.
        if (f->GetFilterData().categoryBits != kFixtureOutline || f->GetType() != b2Shape::e_polygon)
            continue;
        const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int i = 0; i < poly->m_count; ++i) {
            const b2Vec2 p = body->getBody()->GetWorldPoint(poly->m_vertices[i]);
            any = true;
            // The deepest corner decides: with a left border at 0 and corners at -0.3 and -0.1, dx
            // ends at 0.3, which brings both inside.
            if (p.x < minX) dx = std::max(dx, minX - p.x);
            if (p.x > maxX) dx = std::min(dx, maxX - p.x);
            if (p.y < minY) dy = std::max(dy, minY - p.y);
            if (p.y > maxY) dy = std::min(dy, maxY - p.y);
        }
    }
    if (!any) return;
    // A body already inside is not placed again.
    if (std::fabs(dx) > kCorrectEpsilon || std::fabs(dy) > kCorrectEpsilon) {
        b2Body* b = body->getBody();
        RigidBody::placeBody(b, b->GetPosition() + b2Vec2(dx, dy), b->GetAngle());
    }
}
