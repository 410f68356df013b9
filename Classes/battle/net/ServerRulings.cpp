/*
 * Applies server rulings to the running battle by turning role ids into battle uids and passing
 * them on. Some rulings go straight to a controller or its manager, others are posted on
 * BattleNotification with a short-lived record, and blood does both. Nothing is stored here: the
 * state lives in the uid maker, the managers and the HUD, and most functions do nothing when these
 * are absent. For a change of turn, endTurn must come before startTurnOf, since it acts on
 * whichever hero the manager still holds as current.
 */
#include "battle/net/ServerRulings.h"

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/controls/TimeControl.h"
#include "battle/launch/PendulumControl.h"
#include "cscommon/battle/AgentTypes.h"

namespace rulings {
namespace {
constexpr int kNoTeam = -1;
} // namespace

// 0 stands for no uid, both when the uid maker is absent and when it issued none for the role;
// callers test for it.
int uidOfRole(int roleId) {
    int uid = 0;
    ElementsUidMaker* uids = ElementsUidMaker::getInstance();
    return uids && uids->getElemUid(roleId, uid) ? uid : 0;
}

Controller* controllerOfRole(int roleId) {
    ElementsControlerManager* controls = ElementsControlerManager::getInstance();
    const int uid = uidOfRole(roleId);
    return controls && uid ? controls->getControler(uid) : nullptr;
}

// previousTeam changes only at the own role, so that role must be passed before its team mates.
// With the own role in team 1, it gets TeamSelf and previousTeam becomes 1; a later role of team 1
// is TeamFriend and one of team 2 TeamEnemy. A role passed before the own one is TeamEnemy
// whatever its team, as previousTeam is still -1.
BattleTeamBelong teamOfRole(int roleId, int ownRoleId, int serverTeam, int& previousTeam) {
    if (roleId == ownRoleId) {
        previousTeam = serverTeam;
        return TeamSelf;
    }
    return previousTeam != kNoTeam && serverTeam == previousTeam ? TeamFriend : TeamEnemy;
}

void push(eng::Vec2 force) {
    UserControlerManager* manager = battleUsers();
    // The manager's start is only the fallback: a present aiming control replaces it, and with
    // neither the start is the zero vector.
    eng::Vec2 start = manager ? manager->getPushStartPos() : eng::Vec2{};
    if (PendulumControl* aim = PendulumControl::current()) start = aim->getPendulumBeganPos();
    PowerInfo info{.pushPoint = start, .force = force};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &info);
}

void attacks(const std::map<EventCache, std::set<int>>& sofar) {
    ElementsControlerManager* controls = ElementsControlerManager::getInstance();
    if (!controls) return;
    // Both calls get the same map, the event going out before the hits are applied.
    controls->notificationAttackEvent(sofar);
    controls->onAttack(sofar);
}

// Only shows the blow: hpOffset goes into the record as the change and no attribute is written.
// The hero's blood itself is set by blood().
void damage(int roleId, bool crit, int damageType, int hpOffset, eng::Vec2 at) {
    if (!controllerOfRole(roleId)) return;
    DamageShow show{
        .flag = crit, .value = 0, .change = hpOffset, .damageType = damageType, .x = at.x, .y = at.y};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Damage, nullptr,
                                                         uidArg(uidOfRole(roleId)), &show);
}

void blood(int roleId, int current, int maximum) {
    Controller* controller = controllerOfRole(roleId);
    if (!controller) return;
    // Both attributes are written before HpChanged is posted, so a listener that reads the
    // controller finds the same numbers as in the record.
    controller->setAttribute(ClientAttributeType::Data, AttrXue, common::Value::ofInt(current));
    controller->setAttribute(ClientAttributeType::Data, AttrXueMax, common::Value::ofInt(maximum));
    HpShow show{current, maximum};
    BattleNotification::getInstance()->notification(BattleNotificationType::HpChanged, controller->getHCtrl(),
                                                    &show);
}

void skill(int roleId, const std::string& skillId) {
    if (UserControlerManager* manager = battleUsers())
        if (const int uid = uidOfRole(roleId)) manager->onHeroSkill(uid, skillId);
}

void buff(int roleId, bool added, const std::string& buffId) {
    if (UserControlerManager* manager = battleUsers())
        if (const int uid = uidOfRole(roleId)) manager->onHeroBuff(uid, added, buffId);
}

void attribute(int roleId, int attributeId, float value) {
    if (UserControlerManager* manager = battleUsers())
        if (const int uid = uidOfRole(roleId))
            manager->onHeroAttri(uid, static_cast<cscommon::AttributeId>(attributeId), value);
}

void crash(int activeRole, int passiveRole) {
    Controller* active = controllerOfRole(activeRole);
    Controller* passive = controllerOfRole(passiveRole);
    if (!active || !passive) return;
    // Holds a reference to both controllers until both are told, so that neither can be destroyed
    // if the first call releases it.
    eng::Ptr<Controller> keepActive(active), keepPassive(passive);
    active->onCollision(passive->getHCtrl());
    passive->onCollisioned(active->getHCtrl());
}

void collisionHurt(int activeRole, int passiveRole) {
    // The mover's uid goes first and the other's second; without a bus the event is dropped.
    if (BattleNotification* bus = BattleNotification::peekInstance())
        bus->notificationEvent(BattleEventType::Collision, uidArg(uidOfRole(activeRole)),
                               uidArg(uidOfRole(passiveRole)));
}

Controller* endTurn() {
    UserControlerManager* manager = battleUsers();
    Controller* previous = manager ? manager->getCur() : nullptr;
    if (previous) {
        // The count is set while the hero still has control, so controlEnd already finds it at 1.
        // The manager's current hero is not changed here; switchToUser does that in startTurnOf.
        previous->setCurRoundCnt(1);
        previous->controlEnd();
    }
    return previous;
}

bool startTurnOf(int roleId) {
    UserControlerManager* manager = battleUsers();
    if (!manager) return false;
    const int uid = uidOfRole(roleId);
    // Sets the order of every hero, not just the new one, so that the hero of the last turn drops
    // back from the top.
    for (Controller* c : manager->getControlers())
        c->setLocalOrder(c->getHCtrl() == uid ? UserControlerManager::kCurrentZ
                                              : UserControlerManager::kOtherZ);
    return manager->switchToUser(uid);
}

void aimFollows(int uid) {
    PendulumControl* aim = PendulumControl::current();
    if (!aim) return;
    // The side is worked out from the uid alone, so the uid need not be the current hero's.
    const int team = ElementsUidMaker::teamOfUid(uid);
    aim->switchBelong(team);
    aim->switchPointAnmOfCur(team);
}
void roundLeftTime(int seconds) {
    // A HUD of another kind, or one without a clock, is left as it is.
    if (auto* hud = dynamic_cast<BattleControlLayer*>(BattleHudView::current()))
        if (TimeControl* time = hud->getTimeCtrl()) time->setRoundLeftTime(seconds);
}
} // namespace rulings
