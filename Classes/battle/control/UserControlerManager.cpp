// The controllers' registry: which heroes take part, on which side, and what the rules' round manager
// knows of each of them.
#include "battle/control/UserControlerManager.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/PveScoreRecord.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/formula/FormulaManager.h"
#include "data/capture/PveCaptureManager.h"
#include "features/home/GuidesMgr.h"

#include <algorithm>

namespace {
constexpr int kGuideFirstDuel = 220; // the tutorial's first real-time battle guide
// Takes the place of the hero's own attack bonus in the rules; it is not added to it.
constexpr float kTutorialBonus = 0.3f;
} // namespace

// Gives -1 when there is no capture manager, so callers need no check of their own.
int UserControlerManager::captureHeroUid() {
    return PveCaptureManager::exists() ? PveCaptureManager::getInstance()->getCaptureHeroUid() : -1;
}

eng::Ptr<UserControlerManager> UserControlerManager::create() {
    auto m = eng::make<UserControlerManager>();
    if (!m->init()) return nullptr;
    return m;
}

UserControlerManager::UserControlerManager() = default;

// The Push handler holds a bare `this`, so it must be off the bus before the object goes.
UserControlerManager::~UserControlerManager() {
    unregisteFunc();
}

// Falls back to PvE when no elements manager exists.
BattleType UserControlerManager::getBattleType() const {
    auto* m = ElementsControlerManager::getInstance();
    return m ? m->getBattleType() : BattleType::Pve;
}

// The order matters: the rules' callbacks can only be registered once the new round manager
// exists, and the formula ratios should be in place before the first hero is added.
bool UserControlerManager::init() {
    if (!registeFunc()) return false;
    _roundMgr = std::make_unique<cscommon::RoundMgr>();
    _all.clear();
    _friends.clear();
    _enemies.clear();
    _snapshots.clear();
    if (auto* f = cscommon::FormulaManager::getInstance()) {
        // These are static members shared by all agents. Without a formula manager they keep
        // whatever they held before.
        cscommon::HeroAgent::_attackFormula = f->damageFormula();
        cscommon::HeroAgent::_headAttackRatio = f->headDamageRatio();
        cscommon::HeroAgent::_horseAttackRatio = f->horseDamageRatio();
        cscommon::HeroAgent::_crashRatio = f->heroCrashRatio();
    }
    registeFuncToRoundMgr();
    return true;
}

bool UserControlerManager::registeFunc() {
    // `this` also serves as the key under which unregisteAll later finds the handler.
    return BattleNotification::getInstance()->registeEvent(
        BattleEventType::Push, this, [this](void* a, void* b, void* c) { onPush(a, b, c); });
}

void UserControlerManager::unregisteFunc() {
    // No bus means there is nothing left to leave.
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

// The controller must already be in the registry, because the agent's numbers are read from it;
// otherwise the agent is added without them. When addHero returns nothing, the agent already known
// under this uid is used and filled again.
void UserControlerManager::addHeroToRoundMgr(int team, int uid) {
    cscommon::HeroAgent* agent = _roundMgr->addHero(team, uid);
    if (!agent) agent = _roundMgr->getHero(uid);
    if (Controller* c = getUserControler(uid); c && agent) initAgentAttr(c, agent);
}

// Copies the hero's attributes into the rules' agent, with base and current starting out equal.
// Later steps overwrite earlier ones, so the tutorial bonus and the duel's carried blood have to
// come after the plain copy.
void UserControlerManager::initAgentAttr(Controller* c, cscommon::HeroAgent* agent) {
    auto set = [agent](cscommon::AttributeId id, float v) {
        agent->attribute(id).base = v;
        agent->attribute(id).current = v;
    };
    set(cscommon::AttrOffence, c->readReal(AttrGong));
    set(cscommon::AttrDefence, c->readReal(AttrFang));
    const float xue = c->readReal(AttrXue);
    set(cscommon::AttrBlood, xue);
    set(cscommon::AttrCrit, c->readReal(AttrMinjie));
    set(cscommon::AttrPower, c->readReal(AttrPower));
    set(cscommon::AttrSteering, c->readReal(AttrSteering));
    set(cscommon::AttrBonus, c->readReal(AttrAttackDamageBonus));
    set(cscommon::AttrFilter, static_cast<float>(static_cast<int>(c->readReal(AttrCollideMask))));
    set(cscommon::AttrAnger, c->readReal(AttrAnger));
    // The rules' energy is the hero's energy gain each turn.
    set(cscommon::AttrEnergy, c->readReal(AttrAngerDeltaEnergy));
    agent->bloodMax = static_cast<int>(c->readReal(AttrXueMax));
    agent->setBloodCur(static_cast<int>(xue));
    // The flags live only on a UserController. They are written as 1 or 0, the form onHeroAttri
    // turns back into on and off.
    if (UserController* u = userCtrl(c)) {
        set(cscommon::AttrForbidControl, u->forbid_control ? 1.f : 0.f);
        set(cscommon::AttrForbidMove, u->forbid_move ? 1.f : 0.f);
        set(cscommon::AttrForbidSkill, u->forbid_skill ? 1.f : 0.f);
        set(cscommon::AttrIgnoreWind, u->ignore_wind ? 1.f : 0.f);
        set(cscommon::AttrInvincible, u->invincible ? 1.f : 0.f);
        set(cscommon::AttrImmortal, u->immortal ? 1.f : 0.f);
    }
    // The first steps of the tutorial give the player's blows a bonus.
    if (getBattleType() == BattleType::Pve && !NoviceGuide::_guideOver &&
        !GuidesMgr::getInstance()->isGuidePlayed(kGuideFirstDuel) && PveScoreRecord::getInstance() &&
        !PveScoreRecord::getInstance()->isMissionFinished(1, 1))
        set(cscommon::AttrBonus, kTutorialBonus);
    const eng::Vec2 pos = c->getRigidCtrl()->getRigidPos();
    agent->x = pos.x;
    agent->y = pos.y;
    // A duel carries its heroes' blood: the own hero's to 1001, the enemy's to the duel's enemy. A capture
    // fight's enemy and a record with maximum 0 keep their own blood.
    auto* stats = PveBattleStatistics::getInstance();
    // Carried blood applies only to PvE chapter battles that have statistics.
    if (getBattleType() == BattleType::Pve && stats &&
        stats->getPveChapterType() == PveChapterType::Chapter) {
        // A capture fight is the one the player took up after his won stage.
        const bool captureFight =
            PveCaptureManager::exists() && PveCaptureManager::getInstance()->getIsBattleWin();
        // The own hero is recognised by his uid, the enemy by his team.
        const bool own = c->getHCtrl() == TeamSelf;
        const bool duelEnemy = c->getTeam() == TeamCapturable && !captureFight;
        const PveBattleStatistics::BloodInfo blood = own         ? stats->getSelfBloodInfo()
                                                     : duelEnemy ? stats->getEnemyBloodInfo()
                                                                 : PveBattleStatistics::BloodInfo{};
        // The pair holds current blood first and the maximum second: {350, 1000} gives a base and
        // maximum of 1000 with 350 left.
        if ((own || duelEnemy) && blood.second > 0) {
            agent->attribute(cscommon::AttrBlood).base = static_cast<float>(blood.second);
            agent->attribute(cscommon::AttrBlood).current = static_cast<float>(blood.first);
            agent->bloodMax = blood.second;
            agent->setBloodCur(blood.first);
        }
    }
}

// Enters a controller into the registry. It refuses null, a uid already present and a uid whose
// team is unknown, and in each case nothing is changed.
bool UserControlerManager::addControler(Controller* controller) {
    if (!controller) return false;
    const int uid = controller->getHCtrl();
    if (_all.contains(uid)) return false;
    int team = TeamNone;
    auto* uids = ElementsUidMaker::getInstance();
    if (!uids || !uids->getTeam(uid, team)) return false;
    // One controller ends up in _all, in one side's map and perhaps in _self, so removal has to
    // clear each of these places.
    eng::Ptr<Controller> c(controller);
    switch (team) {
    case TeamSelf:
        _self = c;
        _friends[uid] = c;
        break;
    case TeamFriend:
        _friends[uid] = c;
        break;
    case TeamEnemy:
    case TeamCapturable:
        _enemies[uid] = c;
        break;
    default:
        // Leaves before _all is written, so a controller without a side is never half registered.
        return false;
    }
    _all[uid] = c;
    return true;
}

// Ties a hero to a controller and makes him known to the rules. A uid seen before keeps its
// controller and only gets the new hero's data and body.
bool UserControlerManager::addControlerWithHero(int uid, Hero* hero) {
    if (!hero) return false;
    auto link = [hero](Controller* c) {
        c->attachBodyData(hero->getBodyData());
        c->attachRigid(hero->getRigidBody());
        if (auto* u = dynamic_cast<UserController*>(c)) {
            u->setSex(hero->sex);
            u->setIsAi(hero->isAi);
            u->setIsAuto_Pws(hero->isAuto_Pws);
            // The pointer leads into the hero's own optional, or is null when it holds nothing.
            u->setFettersResult(hero->fetters ? &*hero->fetters : nullptr);
        }
    };
    if (Controller* existing = getUserControler(uid)) {
        link(existing);
        // The old agent is dropped first, so the rules start from the new hero's attributes and
        // keep no remains of the former ones.
        _roundMgr->delHero(uid);
        addHeroToRoundMgr(existing->getTeam(), uid);
        return true;
    }
    const int team = ElementsUidMaker::teamOfUid(uid);
    eng::Ptr<UserController> c;
    // Only capturable enemies ask for an AI controller. If no factory is installed or it returns
    // nothing, an ordinary controller takes over.
    if (team == TeamCapturable && battleParts().makeAiController) c = battleParts().makeAiController(uid);
    if (!c) c = UserController::create(uid);
    if (!c) return false;
    // Linking must come before addHeroToRoundMgr, which reads the attributes through the attached
    // data and body.
    link(c.get());
    if (!addControler(c.get())) return false;
    addHeroToRoundMgr(team, uid);
    return true;
}

void UserControlerManager::removeControler(int uid) {
    // Runs while _all and the round manager still know the hero, because it may have to pass on
    // his turn.
    removeControler1(uid);
    _all.erase(uid);
    _roundMgr->delHero(uid);
}

void UserControlerManager::removeControler1(int uid) {
    if (_self && _self->getHCtrl() == uid) _self.reset();
    if (_cur && _cur->getHCtrl() == uid) {
        // If the leaving hero has the turn, it is passed on first. When onSwitch leaves him as the
        // current one, the turn is cleared, so _cur does not hold a removed hero.
        onSwitch();
        if (_cur && _cur->getHCtrl() == uid) _cur.reset();
    }
    _friends.erase(uid);
    _enemies.erase(uid);
}

Controller* UserControlerManager::getUserControler(int uid) const {
    auto it = _all.find(uid);
    return it == _all.end() ? nullptr : it->second.get();
}

// The list is a copy of borrowed pointers: the registry may change while a caller walks it, but a
// controller removed meanwhile must not be used.
std::vector<Controller*> UserControlerManager::getFriends() const {
    std::vector<Controller*> out;
    for (const auto& [uid, c] : _friends)
        out.push_back(c.get());
    return out;
}

std::vector<Controller*> UserControlerManager::getEnemys() const {
    std::vector<Controller*> out;
    for (const auto& [uid, c] : _enemies)
        out.push_back(c.get());
    return out;
}

std::optional<eng::Vec2> UserControlerManager::getOpponentsFocus(const Controller* controller) const {
    if (!controller || !controller->getRigidCtrl()) return std::nullopt;
    const eng::Vec2 from = controller->getRigidCtrl()->getRigidPos();
    // Anyone not among the friends is treated as an enemy and looks towards the friends.
    const ControllerMap& others = _friends.contains(controller->getHCtrl()) ? _enemies : _friends;
    // Each weighs the inverse fourth power of his distance: the nearest counts most, and the focus moves
    // smoothly (the camera never jumps) when another becomes the nearest.
    eng::Vec2 sum{0, 0};
    float weights = 0;
    for (const auto& [uid, c] : others) {
        if (!c || c.get() == controller || !c->getRigidCtrl()) continue;
        const eng::Vec2 at = c->getRigidCtrl()->getRigidPos();
        // The floor of 1 prevents a division by zero when two heroes share a spot.
        const float d2 = std::max(1.0f, (at - from).lengthSquared());
        // For opponents 10 and 20 away the weights are 1/10000 and 1/160000, a ratio of 16 to 1,
        // so the focus lies 1/17 of the way from the nearer to the farther.
        const float w = 1 / (d2 * d2);
        sum += at * w;
        weights += w;
    }
    // No opponent with a rigid control was found, so there is no focus to give.
    if (weights <= 0) return std::nullopt;
    return sum * (1 / weights);
}

std::vector<Controller*> UserControlerManager::getControlers() const {
    std::vector<Controller*> out;
    for (const auto& [uid, c] : _all)
        out.push_back(c.get());
    return out;
}

// Does not stop at the first hero still moving: isStopMove is called on each one. With no heroes
// the answer is true.
bool UserControlerManager::isAllPlayerStopMove() {
    bool all = true;
    for (const auto& [uid, c] : _all)
        if (!c->isStopMove()) all = false;
    return all;
}

bool UserControlerManager::isAllPlayersNotActive() const {
    // Without this an empty registry would count as all inactive.
    if (_all.empty()) return false;
    for (const auto& [uid, c] : _all) {
        auto* u = dynamic_cast<UserController*>(c.get());
        if (!u || !u->forbid_control) return false;
    }
    return true;
}

// True with no enemies left, and also when each one left can be captured. An enemy without a hero
// body still counts as standing.
bool UserControlerManager::isEnemysEmpty() const {
    for (const auto& [uid, c] : _enemies) {
        auto* body = dynamic_cast<HeroRigidBody*>(c->getRigidCtrl()->getRigid());
        if (!body || !body->getIsCanCapture()) return false;
    }
    return true;
}

// Announces the death only; the controller stays registered until removeControler. The info is a
// local, valid for listeners during the call, and its element id stays empty when the uid has
// none.
void UserControlerManager::onElemDie(int uid, const eng::Vec2& position) {
    ElemDieInfo info{uid, position.x, position.y, {}, ElementsUidMaker::teamOfUid(uid), 0};
    if (auto* uids = ElementsUidMaker::getInstance()) uids->getElemId(uid, info.elementId);
    BattleNotification::getInstance()->notificationEvent(BattleEventType::ElemDie, nullptr, nullptr, &info);
}

// Clears the pushed and moved marks of every hero together, leaving positions and the turn alone.
void UserControlerManager::resetUsersState() {
    for (const auto& [uid, c] : _all) {
        c->updateActivePushedState(false);
        c->updateMovedState(false);
    }
}
