/*
 * Carries the ranked rooms' messages in both directions. Incoming room, score and exit messages
 * update PWSHomeManager or the battle statistics and post a DataChange, while turn actions need a
 * running Battle. Joining a room runs from set2CreateBattle through the server's
 * GET_CELL_FIGHT_INFO answer and the building of the battle to sendCreateBattleOk, which enters or
 * watches. Battle actions go out through prepareAction, which adds room and round and refuses once
 * an exit request has set _exitSent.
 */
#include "battle/net/PWSBattleInteract.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleGeometry.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/chat/ChatInBattle.h"
#include "battle/net/PWSHomeManager.h"
#include "battle/net/ServerRulings.h"
#include "battle/pvp/NetAllStateUserControlManager.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace {
using Msg = QualiyingBattleMsg;

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

PvpBattleStatistics* stats() {
    return PvpBattleStatistics::getInstance();
}

PWS_RecommendInfo roleOf(const QualiyingBattleMsg::RoleConfigInfoMsg& role) {
    return {.headIcon = role.roleheadicon(), .name = role.rolename(), .roleId = role.roleid()};
}

bool isWatching() {
    return stats()->battleMode == PvpBattleStatistics::kModeRankedWatch;
}
} // namespace

PWSBattleInteract::PWSBattleInteract()
    : MessageHandler<QualiyingBattleMsg>(cscommon::MessageType::QualiyingBattle) {}

// Callbacks still scheduled for this object would run on a destroyed handler.
PWSBattleInteract::~PWSBattleInteract() {
    eng::Director::get().getScheduler().unscheduleAllForTarget(this);
}

void PWSBattleInteract::handle(const QualiyingBattleMsg& msg) {
    switch (msg.type()) {
    case Msg::GET_ALL_CELLCFGINFO:
        // The post stays outside onHandleAllHomeInfo because c_Create reuses that method and posts
        // a different change.
        onHandleAllHomeInfo(msg);
        post(DataChange::RankedRoomListReceived);
        return;
    case Msg::CELLCFGINFO_CHANGED:
        onHandleHomeInfo_changed(msg);
        return;
    case Msg::WATCH_FIGHT:
        onHandleNewWatchHero(msg);
        return;
    case Msg::EXIT_WATCH:
        onHandleExitWatch(msg);
        return;
    case Msg::EXIT_FIGHT:
        onHandlePvpEnd(msg);
        return;
    case Msg::ROLE_DIE:
        onHandleRoleDie(msg);
        return;
    case Msg::ROLE_BASEINFO_CHANGED:
        onHandleBaseInfoChange(msg);
        return;
    case Msg::BEGIN:
        onHandlePvpBegin(msg);
        return;
    case Msg::GET_CELL_FIGHT_INFO:
        onHandlePveBattleCreate(msg);
        return;
    case Msg::ENTER_FIGHT:
        onHandleNewHeroEnter(msg);
        return;
    case Msg::CRASH:
        rulings::collisionHurt(msg.crashactive(), msg.crashunactive());
        return;
    default:
        break;
    }
    // The types above are handled with or without a battle, since they concern the lobby or the
    // battle's own beginning and end. Those below are dropped without one, and a type not listed
    // goes to applyRulings.
    if (!Battle::getInstance()) return;
    switch (msg.type()) {
    case Msg::START:
        onHandlePush(msg);
        return;
    case Msg::POSITION:
        onHandleStopMove(msg);
        return;
    case Msg::MOVE:
        onHandleChangePowerPoint(msg);
        return;
    case Msg::ATTACK:
        onHandleAttack(msg);
        return;
    case Msg::SWAP_CONTROL:
        onHandlePvpSwitch(msg);
        return;
    default:
        applyRulings(msg);
        return;
    }
}

// Replaces the whole list, so rooms absent from the message disappear. A level other than q_Nomal
// counts as elite.
void PWSBattleInteract::onHandleAllHomeInfo(const QualiyingBattleMsg& msg) {
    PWSHomeManager* rooms = PWSHomeManager::getInstance();
    rooms->clearAllHomeInfo();
    for (const auto& room : msg.allcellcfginfo())
        rooms->addHome({.uid = room.celluid(),
                        .fighters = room.curfightnum(),
                        .watchers = room.curwatchnum(),
                        .fighting = room.isfight(),
                        .elite = room.celllevel() != Msg::q_Nomal});
}

void PWSBattleInteract::onHandleHomeInfo_changed(const QualiyingBattleMsg& msg) {
    PWSHomeManager* rooms = PWSHomeManager::getInstance();
    const int uid = msg.celluid();
    // Counts change by steps of +1 or -1, the last argument being true for fighters and false for
    // watchers. These four cases share the post at the end; creation and deletion post their own,
    // and an unknown kind posts nothing.
    switch (msg.cellchangedtype()) {
    case Msg::c_Create:
        onHandleAllHomeInfo(msg);
        post(DataChange::RankedRoomCreated);
        return;
    case Msg::c_DelCell:
        rooms->deleteHome(uid);
        post(DataChange::RankedRoomDeleted);
        return;
    case Msg::c_NewFightRole:
        rooms->changeHomeInfo(uid, 1, true);
        break;
    case Msg::c_NewWatchFight:
        rooms->changeHomeInfo(uid, 1, false);
        break;
    case Msg::c_ExitFight:
        rooms->changeHomeInfo(uid, -1, true);
        break;
    case Msg::c_ExitWathc:
        rooms->changeHomeInfo(uid, -1, false);
        break;
    default:
        return;
    }
    post(DataChange::RankedRoomCountsChanged);
}

void PWSBattleInteract::onHandleBaseInfoChange(const QualiyingBattleMsg& msg) {
    // An empty message returns before the clear, so the last score changes stay.
    if (msg.baseinfo().empty()) return;
    stats()->roleScoreChanges.clear();
    for (const auto& role : msg.baseinfo()) {
        stats()->setRoleScore_PWS(role.roleid(), role.killnum(), role.score());
        stats()->setKillMsg_PWS(role.roleid(), role.killnum(), role.curbekillusername());
    }
    post(DataChange::RankedRoomScoresChanged);
}

void PWSBattleInteract::onHandleNewWatchHero(const QualiyingBattleMsg& msg) {
    if (msg.watchinfo().empty()) return;
    const auto& watcher = msg.watchinfo(0);
    // The player's own arrival is posted in addition to the joined change, and before he is added
    // to the watchers.
    if (watcher.roleid() == userInfo().id) post(DataChange::RankedRoomSelfEntered);
    stats()->addHero_Watch(roleOf(watcher));
    post(DataChange::RankedRoomWatcherJoined);
}

// Either the player gives up his seat to fight, or he ends his watching and with it the battle, or
// else the role is just taken off the watchers. The first case must be tested first, because the
// second's condition holds for it too.
void PWSBattleInteract::onHandleExitWatch(const QualiyingBattleMsg& msg) {
    if (msg.watchinfo().empty()) return;
    const int role = msg.watchinfo(0).roleid();
    const bool own = role == userInfo().id;
    // A watcher who asked to fight stops watching: only his own exit counts for that.
    if (own && stats()->joinFromWatch && isWatching()) {
        // The exit request set this flag; left on, it would block the player's actions and his
        // exit as a fighter.
        _exitSent = false;
        stats()->deleteHero_Watch(role);
        stats()->joinFromWatch = false;
        post(DataChange::RankedRoomWatcherFights);
        post(DataChange::RankedRoomWatcherLeft);
        return;
    }
    if (own && isWatching()) {
        // Cleared before the end, so that a later battle's begin is not taken for this one's.
        stats()->setBattleBeginState(false);
        post(DataChange::RankedRoomWatchEnded);
        if (Battle* battle = Battle::getInstance())
            if (BattleControl* flow = battle->getBattleControl()) flow->endBattle();
        return;
    }
    stats()->deleteHero_Watch(role);
    post(DataChange::RankedRoomWatcherLeft);
}

// Counts the player's entries up to the first foreign one, so the result is also that entry's
// index. For roles (me, me, 7) it returns 2 and baseinfo(2) is role 7; for (7, me) it returns 0
// and stores nothing.
int PWSBattleInteract::readOwnEntries(const QualiyingBattleMsg& msg) {
    int own = 0;
    for (const auto& role : msg.baseinfo()) {
        if (role.roleid() != userInfo().id) break;
        stats()->setRoleScore_PWS(role.roleid(), role.killnum(), role.score());
        stats()->setGainExp_Pws({role.roleexp(), role.heroexp()});
        ++own;
    }
    return own;
}

// The recommended roles are stored before the post so that listeners find them. The post goes out
// even when no battle runs.
void PWSBattleInteract::endOwnBattle(const QualiyingBattleMsg& msg) {
    for (const auto& follow : msg.recommendfollow())
        stats()->addInfo_PwsRecommend(roleOf(follow));
    stats()->setBattleBeginState(false);
    if (Battle* battle = Battle::getInstance())
        if (BattleControl* flow = battle->getBattleControl()) flow->endBattle();
    post(DataChange::RankedRoomFightEnded);
}

// An own entry at the head means the fight ended for the player himself. Otherwise the first entry
// is the leaver: his hero is erased if a uid is found for the role (0 means none), and the last
// attacker's score is recorded.
void PWSBattleInteract::onHandlePvpEnd(const QualiyingBattleMsg& msg) {
    if (msg.baseinfo().empty()) return;
    if (readOwnEntries(msg) > 0) {
        endOwnBattle(msg);
        return;
    }
    const auto& leaver = msg.baseinfo(0);
    if (ElementsManager* elements = ElementsManager::getInstance())
        if (const int uid = rulings::uidOfRole(leaver.roleid())) elements->erase(uid);
    stats()->addRoleScore_PWS(msg.lastattackroleuid(), msg.lastattackrolecurscore());
    stats()->setLastInfo(msg.lastattackroleuid(), msg.lastattackrolecurscore(), msg.lastattackrolename(),
                         leaver.name());
    post(DataChange::RankedRoomFighterLeft);
}

void PWSBattleInteract::onHandleRoleDie(const QualiyingBattleMsg& msg) {
    const int own = readOwnEntries(msg);
    // With (me), own is 1 and the size 1, so the player's battle ends. With (me, 7), own is 1 of
    // 2, so the battle goes on and the chat drops role 7.
    if (own < msg.baseinfo_size()) {
        // Another role's hero fell: only the chat forgets it.
        if (auto* hud = dynamic_cast<BattleControlLayer*>(BattleHudView::current()))
            if (ChatInBattle* chat = hud->getChatInBattle())
                chat->deletePlayerInfo(msg.baseinfo(own).roleid());
        return;
    }
    endOwnBattle(msg);
}

void PWSBattleInteract::send(const QualiyingBattleMsg& msg) const {
    NetworkMgr::getInstance()->send(cscommon::MessageType::QualiyingBattle, msg);
}

// Fills in type, room uid and round, the round being -1 when the users aren't run by
// NetAllStateUserControlManager. Callers must stop on false. The type is an int because the header
// just forward-declares the message class and can't name its enum.
bool PWSBattleInteract::prepareAction(QualiyingBattleMsg& msg, int type) const {
    if (_exitSent) return false;
    msg.set_type(static_cast<Msg::Type>(type));
    msg.set_celluid(stats()->curRoomUid);
    auto* room = dynamic_cast<NetAllStateUserControlManager*>(battleUsers());
    msg.set_curroundnum(room ? room->getCurRound_Pws() : -1);
    return true;
}

void PWSBattleInteract::sendGetAllHomeInfo_PWS() {
    Msg msg;
    msg.set_type(Msg::GET_ALL_CELLCFGINFO);
    send(msg);
}

void PWSBattleInteract::sendCreateHomeInfo(int heroUid) {
    Msg msg;
    msg.set_type(Msg::CREATE_QUALIYINGCELL);
    msg.set_fightherouid(heroUid);
    msg.set_celllevel(MyUserDefault::getInstance()->getBoolForKey(kEliteSetting) ? Msg::q_Elite
                                                                                 : Msg::q_Nomal);
    send(msg);
}

// This just asks; the battle is built when the answer reaches onHandlePveBattleCreate.
void PWSBattleInteract::set2CreateBattle(int roomUid) {
    Msg msg;
    msg.set_type(Msg::GET_CELL_FIGHT_INFO);
    msg.set_celluid(roomUid);
    send(msg);
}

void PWSBattleInteract::onHandlePveBattleCreate(const QualiyingBattleMsg& msg) {
    onHandlePvpBegin(msg);
    // The server learns that the player is here even when a battle already runs.
    sendCreateBattleOk();
}

// Mode, room uid and hero uid are read from the statistics, so they must be set by the time this
// runs.
void PWSBattleInteract::sendCreateBattleOk() {
    // The battle is built: a watcher takes his seat with the room alone, a fighter enters with his hero.
    if (isWatching())
        sendWatchHome(stats()->curRoomUid);
    else
        sendEnterHome(stats()->curRoomUid, stats()->getCurHeroUid_PWS());
}

void PWSBattleInteract::sendEnterHome(int roomUid, int heroUid) {
    Msg msg;
    msg.set_type(Msg::ENTER_FIGHT);
    msg.set_celluid(roomUid);
    msg.set_fightherouid(heroUid);
    send(msg);
}

void PWSBattleInteract::sendWatchHome(int roomUid) {
    Msg msg;
    msg.set_type(Msg::WATCH_FIGHT);
    msg.set_celluid(roomUid);
    send(msg);
}

// The flag is set before sending, so repeated requests go out once. sendExitChallenge shares it:
// after either exit, both are refused until the flag is cleared.
void PWSBattleInteract::sendExitWatch(int roomUid) {
    if (_exitSent) return;
    _exitSent = true;
    Msg msg;
    msg.set_type(Msg::EXIT_WATCH);
    msg.set_celluid(roomUid);
    send(msg);
}

void PWSBattleInteract::sendExitChallenge(int roomUid) {
    if (_exitSent) return;
    _exitSent = true;
    Msg msg;
    msg.set_type(Msg::EXIT_FIGHT);
    msg.set_celluid(roomUid);
    send(msg);
}

// push is a copy because vectorC2S converts the force in place. Its point isn't sent here; a point
// travels through sendSelfChangePowerPoint.
void PWSBattleInteract::sendSelfPush(PowerInfo push) {
    Msg msg;
    if (!prepareAction(msg, Msg::START)) return;
    PvpUtils::getInstance()->vectorC2S(push.force);
    msg.set_powerx(PvpUtils::toWireNumber(push.force.x));
    msg.set_powery(PvpUtils::toWireNumber(push.force.y));
    send(msg);
}

// One START message carries the whole AI push: the force in the power fields, as for a player's
// push, the point in the aipower fields and the delay in swaponetime.
void PWSBattleInteract::sendAiPush(int delaySeconds, eng::Vec2 point, eng::Vec2 force) {
    Msg msg;
    if (!prepareAction(msg, Msg::START)) return;
    PvpUtils::getInstance()->vectorC2S(force);
    PvpUtils::getInstance()->vectorC2S(point);
    msg.set_powerx(PvpUtils::toWireNumber(force.x));
    msg.set_powery(PvpUtils::toWireNumber(force.y));
    msg.set_aipowerx(PvpUtils::toWireNumber(point.x));
    msg.set_aipowery(PvpUtils::toWireNumber(point.y));
    msg.set_swaponetime(delaySeconds);
    send(msg);
}

// Here the power fields hold the point, while in START they hold the force, so their meaning
// depends on the message type.
void PWSBattleInteract::sendSelfChangePowerPoint(eng::Vec2 point) {
    Msg msg;
    if (!prepareAction(msg, Msg::MOVE)) return;
    const eng::Vec2 wire = PvpUtils::getInstance()->toWire(point);
    msg.set_powerx(wire.x);
    msg.set_powery(wire.y);
    send(msg);
}

// The roleid field carries the element id. An empty list still sends a message, with no positions.
void PWSBattleInteract::sendSelfStopMove(const std::vector<HeroPosInfo>& places) {
    Msg msg;
    if (!prepareAction(msg, Msg::POSITION)) return;
    // Positions of the ranked rooms travel as they are, only scaled.
    for (const HeroPosInfo& place : places) {
        auto* pos = msg.add_posinfo();
        pos->set_roleid(place.elementId);
        pos->set_posx(PvpUtils::toWireNumber(place.x));
        pos->set_posy(PvpUtils::toWireNumber(place.y));
        pos->set_angle(PvpUtils::toWireNumber(place.angle));
    }
    send(msg);
}

// Each message reports one pair, in rolecrash, whereas an incoming CRASH is read from crashactive
// and crashunactive.
void PWSBattleInteract::sendCrashInfo(int attackerId, int targetId) {
    Msg msg;
    if (!prepareAction(msg, Msg::CRASH)) return;
    auto* crash = msg.add_rolecrash();
    crash->set_attackid(attackerId);
    crash->set_beattackid(targetId);
    send(msg);
}

// The level is accepted but not sent.
void PWSBattleInteract::sendSelfSkill(const std::string& skillId, int) {
    Msg msg;
    if (!prepareAction(msg, Msg::SKILL)) return;
    msg.set_skillid(skillId);
    send(msg);
}
