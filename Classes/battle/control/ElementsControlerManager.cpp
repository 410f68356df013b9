/*
 * Holds the one battle-wide manager and routes frames, collisions and attacks to the controllers
 * of the elements involved. The battle type decides the path: a Pve battle works out damage
 * locally through the round rules, while LivePvp, VirtualPvp and RankedRoom battles pass contacts
 * and attacks, as element ids, to the send hooks in battleParts. create builds and initialises the
 * manager, start lets updates and collisions through, and stop blocks them again. Crashes hurt or
 * are reported once per round for each hit element, tracked by a flag and a round number on its
 * controller.
 */
#include "battle/control/ElementsControlerManager.h"

#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
std::unique_ptr<ElementsControlerManager>& instance() {
    static std::unique_ptr<ElementsControlerManager> manager;
    return manager;
}

int battleMode() {
    auto* stats = PvpBattleStatistics::getInstance();
    return stats ? stats->battleMode : 0;
}

bool isWatchOnly(BattleType type) {
    return static_cast<int>(type) > static_cast<int>(BattleType::RankedRoom);
}
} // namespace

ElementsControlerManager* ElementsControlerManager::create(BattleType type) {
    instance() = std::make_unique<ElementsControlerManager>();
    if (!instance()->init(type)) {
        destroy();
        return nullptr;
    }
    return instance().get();
}

ElementsControlerManager* ElementsControlerManager::getInstance() {
    return instance().get();
}

UserControlerManager* battleUsers() {
    ElementsControlerManager* manager = ElementsControlerManager::getInstance();
    return manager ? manager->getUserControlManager() : nullptr;
}

void ElementsControlerManager::destroy() {
    // Emptying the holder first makes getInstance and battleUsers return null while the old
    // manager is being torn down.
    auto old = std::move(instance());
    old.reset();
}

ElementsControlerManager::~ElementsControlerManager() {
    unregisteEventFunc();
    _attackTargets.clear();
    _attackSources.clear();
}

void ElementsControlerManager::unregisteEventFunc() {
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

bool ElementsControlerManager::init(BattleType type) {
    _type = type;
    if (type == BattleType::Pve) {
        _users = UserControlerManager::create();
    } else if (battleParts().makeNetUserManager) {
        // A watch-only type gets a turn manager only in ranked watch mode; otherwise _users stays
        // null and init fails below.
        const bool watch = battleMode() == PvpBattleStatistics::kModeRankedWatch;
        if (!isWatchOnly(type) || watch) _users = battleParts().makeNetUserManager(type);
    }
    // A turn manager is required, since start, stop and update use _users unchecked; the item and
    // unit groups may be missing and are checked at each use.
    if (!_users) {
        eng::log::warn("battle", "battle type {} has no turn manager", static_cast<int>(type));
        return false;
    }
    if (battleParts().makeItemControls) _items = battleParts().makeItemControls();
    if (battleParts().makeUnitControls) _units = battleParts().makeUnitControls();
    return true;
}

void ElementsControlerManager::start() {
    _running = true;
    _users->start();
    if (_items) _items->start();
    if (_units) _units->start();
}

void ElementsControlerManager::stop() {
    _running = false;
    _users->stop();
    if (_items) _items->stop();
    if (_units) _units->stop();
}

void ElementsControlerManager::update(float dt) {
    if (!_running) return;
    // A frame's work can end the battle; keep the groups until it is done.
    eng::Ptr<UserControlerManager> users = _users;
    eng::Ptr<ControlGroup> items = _items, units = _units;
    users->update(dt);
    if (items) items->update(dt);
    if (units) units->update(dt);
}

Controller* ElementsControlerManager::getControler(int uid) const {
    switch (ElementsUidMaker::teamOfUid(uid)) {
    case TeamItem:
        return _items ? _items->getControler(uid) : nullptr;
    case TeamUnit:
        return _units ? _units->getControler(uid) : nullptr;
    case TeamSelf:
    case TeamFriend:
    case TeamEnemy:
    case TeamCapturable:
        return _users ? _users->getUserControler(uid) : nullptr;
    default:
        return nullptr;
    }
}

// An unknown uid answers false, as if still moving. The question goes through
// Controller::isStopMove, so asking it also makes the skills hear onMove or onStopMove.
bool ElementsControlerManager::isElemStopMove(int uid) const {
    Controller* c = getControler(uid);
    return c && c->isStopMove();
}

int ElementsControlerManager::currentRound() const {
    return static_cast<int>(_users->getEscaped());
}

// Decides whether this client reports in a ranked room. In fight mode it does so when the current
// controller is its own or an AI's, in watch mode only when the isAllAI hook says yes. Without a
// current UserController only the watch rule can apply.
bool ElementsControlerManager::rankedRoomSends() const {
    const int mode = battleMode();
    const bool allAi = battleParts().isAllAI && battleParts().isAllAI();
    auto* cur = dynamic_cast<UserController*>(_users->getCur());
    if (cur) {
        if (mode == PvpBattleStatistics::kModeRankedFight) return cur == _users->getSelf() || cur->getIsAi();
        if (mode == PvpBattleStatistics::kModeRankedWatch) return allAi;
        return false;
    }
    return mode == PvpBattleStatistics::kModeRankedWatch && allAi;
}

void ElementsControlerManager::collision(int a, int b, const AttackInfo* info) {
    if (!_running) return;
    if (_type == BattleType::Pve) {
        Controller* ca = getControler(a);
        Controller* cb = getControler(b);
        if (!ca || !cb) return;
        // The collision handlers may drop a controller, so these handles keep both alive until the
        // second call is done.
        eng::Ptr<Controller> keepA(ca), keepB(cb);
        ca->onCollision(b);
        cb->onCollisioned(a);
        if (info && info->hitKind == kFixtureOutline) {
            collisionDamage(a, b);
            AttackInfo copy = *info;
            BattleNotification::getInstance()->notificationEvent(BattleEventType::Collision, uidArg(a),
                                                                 uidArg(b), &copy);
        }
        return;
    }
    if (isWatchOnly(_type)) return;
    auto* uids = ElementsUidMaker::getInstance();
    auto elemId = [uids](int uid) {
        int id = 0;
        if (uids) uids->getElemId(uid, id);
        return id;
    };
    Controller* cur = _users->getCur();
    if (!info) {
        if (cur && cur == _users->getSelf() && _type != BattleType::RankedRoom && battleParts().sendSelfCrash)
            battleParts().sendSelfCrash(elemId(a), elemId(b));
        return;
    }
    if (info->hitKind != kFixtureOutline) return;
    Controller* ca = getControler(a);
    Controller* cb = getControler(b);
    if (!ca || !cb || cb == cur) return;
    // The first contact in a new round clears the mark. A controller starts with previous round -1
    // and count 0, so its first contact passes; a second at count 0 is ignored until the count
    // rises.
    if (cb->getCurRoundCnt() != cb->getPreRoundCnt()) cb->setIsCollisionHurt(false);
    if (cb->getIsCollisionHurt()) return;
    cb->setIsCollisionHurt(true);
    cb->setPreRoundCnt(cb->getCurRoundCnt());
    const bool send = _type != BattleType::RankedRoom || rankedRoomSends();
    if (send && battleParts().sendCrashInfo) battleParts().sendCrashInfo(_type, elemId(a), elemId(b));
}

void ElementsControlerManager::collisionDamage(int mover, int hit) {
    cscommon::RoundMgr* rules = _users->getRoundMgr();
    Controller* hitCtrl = getControler(hit);
    cscommon::HeroAgent* victim = rules ? rules->getHero(hit) : nullptr;
    if (!victim || !hitCtrl) return;
    Controller* cur = _users->getCur();
    if (cur && cur->getHCtrl() == hit) return;
    const int round = currentRound();
    if (round != hitCtrl->getPreRoundCnt()) hitCtrl->setIsCollisionHurt(false);
    if (hitCtrl->getIsCollisionHurt()) return;
    hitCtrl->setIsCollisionHurt(true);
    hitCtrl->setPreRoundCnt(round);
    // 0 means not yet worked out. The result is at least 1, so it is never taken for 0, and later
    // victims take the same amount until the field is reset.
    if (_collisionHurt == 0) {
        cscommon::HeroAgent* attacker = rules->getHero(mover);
        if (!attacker) return;
        bool crit = false;
        const int damage = victim->calcuDamage(attacker, crit);
        // With damage 250 and a ratio of 20 this gives 50; damage 3 gives 0.6, which is cut to 0
        // and raised to 1 below.
        const double hurt = static_cast<double>(damage) * cscommon::HeroAgent::_crashRatio / 100.0;
        int value = std::isfinite(hurt) ? static_cast<int>(hurt) : 0;
        _collisionHurt = std::max(1, value);
    }
    const int teamMover = ElementsUidMaker::teamOfUid(mover);
    const int teamHit = ElementsUidMaker::teamOfUid(hit);
    const int teamCur = cur ? ElementsUidMaker::teamOfUid(cur->getHCtrl()) : TeamNone;
    auto side = [](int team) { return team == TeamSelf || team == TeamFriend ? TeamFriend : team; };
    // Self and friend count as one side. Damage is skipped only when mover, victim and current
    // controller share a side, so a friend pushed into a friend during an enemy's turn is still
    // hurt.
    if (side(teamMover) == side(teamHit) && side(teamHit) == side(teamCur)) return;
    const int before = victim->blood;
    // The reported loss is capped by the blood left: with 30 left and a hurt of 50, blood goes to
    // 0 and -30 is reported.
    const int taken = std::min(_collisionHurt, std::max(0, before));
    victim->setBloodCur(std::max(0, before - _collisionHurt));
    rules->onHeroHpChanged(hit, -taken, 0, false, kFixtureOutline);
}

std::map<std::pair<int, int>, std::set<int>>
ElementsControlerManager::byElementIds(const std::map<EventCache, std::set<int>>& attacks) const {
    std::map<std::pair<int, int>, std::set<int>> out;
    auto* uids = ElementsUidMaker::getInstance();
    for (const auto& [pair, categories] : attacks) {
        int a = 0, b = 0;
        if (uids) {
            uids->getElemId(pair.first, a);
            uids->getElemId(pair.second, b);
        }
        // A uid without an element id becomes 0, so different uid pairs can fall on the same key;
        // insert merges their categories where assignment would lose some.
        out[{a, b}].insert(categories.begin(), categories.end());
    }
    return out;
}

// Filters the pairs, then hands them on by battle type. Pairs within one side are dropped except
// in a ranked room. The result may be empty and is still passed on, so a miss also reaches the
// handlers.
void ElementsControlerManager::handleAttack(const std::map<EventCache, std::set<int>>& attacks) {
    std::map<EventCache, std::set<int>> kept;
    auto side = [](int uid) {
        const int team = ElementsUidMaker::teamOfUid(uid);
        return team == TeamSelf || team == TeamFriend ? TeamFriend : team;
    };
    for (const auto& [pair, categories] : attacks)
        if (_type == BattleType::RankedRoom || side(pair.first) != side(pair.second)) kept[pair] = categories;
    switch (_type) {
    case BattleType::Pve:
        handlePveAttack(kept);
        break;
    case BattleType::LivePvp:
    case BattleType::VirtualPvp:
        handlePvpAttack(kept);
        break;
    case BattleType::RankedRoom:
        handleAllStatePvPAttack(kept);
        break;
    default:
        break;
    }
}

void ElementsControlerManager::handlePvpAttack(const std::map<EventCache, std::set<int>>& attacks) {
    if (battleParts().sendSelfAttack) battleParts().sendSelfAttack(_type, byElementIds(attacks));
}

void ElementsControlerManager::handleAllStatePvPAttack(const std::map<EventCache, std::set<int>>& attacks) {
    if (rankedRoomSends() && battleParts().sendSelfAttack)
        battleParts().sendSelfAttack(_type, byElementIds(attacks));
}

void ElementsControlerManager::handlePveAttack(const std::map<EventCache, std::set<int>>& attacks) {
    // Held locally because listeners and controllers run before the rules are asked for, and may
    // release _users.
    eng::Ptr<UserControlerManager> users = _users;
    notificationAttackEvent(attacks);
    onAttack(attacks);
    cscommon::RoundMgr::AttackPositions positions;
    for (const auto& [pair, categories] : attacks)
        positions[{pair.first, pair.second}] = std::vector<int>(categories.begin(), categories.end());
    if (cscommon::RoundMgr* rules = users->getRoundMgr()) {
        // onAttack takes no arguments, so the positions must be set before it.
        rules->setAttackPosList(positions);
        rules->onAttack();
    }
}

void ElementsControlerManager::notificationAttackEvent(const std::map<EventCache, std::set<int>>& attacks) {
    auto* bus = BattleNotification::getInstance();
    // An attack that hit nothing is still announced, with null for all three pointers, so
    // listeners must test them.
    if (attacks.empty()) {
        bus->notificationEvent(BattleEventType::Attack, nullptr, nullptr, nullptr);
        return;
    }
    for (const auto& [pair, categories] : attacks) {
        int kind = cscommon::FixtureWeapon;
        // The order is a ranking: one event is sent per pair, with the first kind found. Body and
        // horse together give body; none of the three gives weapon.
        for (int c : {cscommon::FixtureHead, cscommon::FixtureBody, cscommon::FixtureHorse}) {
            if (categories.contains(c)) {
                kind = c;
                break;
            }
        }
        AttackInfo info{false, kind};
        bus->notificationEvent(BattleEventType::Attack, uidArg(pair.first), uidArg(pair.second), &info);
    }
}

void ElementsControlerManager::onAttack(const std::map<EventCache, std::set<int>>& attacks) {
    _attackTargets.clear();
    _attackSources.clear();
    for (const auto& [pair, categories] : attacks) {
        _attackTargets[pair.first][pair.second] = categories;
        _attackSources[pair.second][pair.first] = categories;
    }
    // The loops walk copies, so a handler that changes the members cannot break the iteration. The
    // attacking side hears first, and each controller is looked up just before its call and held
    // during it.
    const auto targets = _attackTargets;
    const auto sources = _attackSources;
    for (const auto& [uid, t] : targets)
        if (Controller* c = getControler(uid)) eng::Ptr<Controller>(c)->onAttack(t);
    for (const auto& [uid, s] : sources)
        if (Controller* c = getControler(uid)) eng::Ptr<Controller>(c)->onAttacked(s);
}
