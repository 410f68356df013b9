/*
 * Sends the arena's matching requests and turns the server's answers into DataChangeNotification
 * events for the rest of the client. Each incoming message type has its own handle() overload,
 * which stores what must outlast the message and then notifies. A challenge that carries the
 * player's own role id marks a virtual opponent: nobody is asked, and a timer sends the agreement
 * instead. PvpBattleStatistics keeps that mark between the REQUEST and the AGREE that follows, so
 * the two must be handled in that order.
 */
#include "battle/net/PvpDataInteract.h"

#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/Log.h"
#include "cscommon/battle/Random.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "ui/MessageBoxKv.h"

namespace {
constexpr int kRefusedTip = 2;
// These two numbers travel with PvpChallengeState, so that its listeners can tell PKING (2) from
// OUTPKLIST (1).
constexpr int kPkingWord = 2;
constexpr int kOutOfListWord = 1;
constexpr float kAgreeMinDelay = 2.0f;
constexpr float kAgreeMaxDelay = 5.0f;

template <class Msg> void sendMsg(cscommon::MessageType type, const Msg& msg) {
    NetworkMgr::getInstance()->send(type, msg);
}
} // namespace

// Each base is bound to its own message type; the class of the parsed message then picks the
// handle() overload.
PvpDataInteract::PvpDataInteract()
    : MessageHandler<PvpListMsg>(cscommon::MessageType::PvpList),
      MessageHandler<PvpRequestMsg>(cscommon::MessageType::PvpRequest), MessageHandler<JJCMsg>(
                                                                            cscommon::MessageType::Jjc) {}

PvpDataInteract::~PvpDataInteract() {
    // The delayed agreement captures this, so a timer still pending must not outlive the object.
    eng::Director::get().getScheduler().unschedule(this, kAgreeDelayKey);
}

void PvpDataInteract::sendSelfPvpHeroAndAskEnemyList(int heroUid, int listType, int level) {
    PvpListMsg msg;
    msg.set_type(static_cast<PvpListMsg::Type>(listType));
    msg.set_level(level);
    msg.set_pvpherouid(heroUid);
    sendMsg(cscommon::MessageType::PvpList, msg);
}

void PvpDataInteract::sendCancel() {
    PvpListMsg msg;
    // The type is STONE whichever list was asked for; the leave flag is what makes this a cancel.
    msg.set_type(PvpListMsg::STONE);
    msg.set_leavepvplist(true);
    sendMsg(cscommon::MessageType::PvpList, msg);
}

void PvpDataInteract::sendAgreePk(int roleId) {
    PvpRequestMsg msg;
    msg.set_type(PvpRequestMsg::AGREE);
    msg.set_requestroleid(roleId);
    sendMsg(cscommon::MessageType::PvpRequest, msg);
}

void PvpDataInteract::sendGetTXLRefreshTime() {
    JJCMsg msg;
    msg.set_type(JJCMsg::TXL_REFRESH_TIME);
    sendMsg(cscommon::MessageType::Jjc, msg);
}

void PvpDataInteract::handle(const PvpListMsg& msg) {
    DataChangeNotification* bus = DataChangeNotification::getInstance();
    // Tested before isaccess, because a waiting count is not an answer to a match request and must
    // not end as accepted or refused.
    if (msg.type() == PvpListMsg::WAITENUM) {
        int waiting = msg.waitpeople();
        cscommon::logf("wait people ======================== {}", waiting);
        // The listeners get the address of a local, so they must read the value during the call
        // and not keep the pointer.
        bus->notificationParam(DataChange::PvpWaitingCount, &waiting);
        return;
    }
    if (msg.isaccess()) {
        bus->notification(DataChange::PvpEnemyListReceived);
        return;
    }
    MessageBoxKv::show(0, kRefusedTip, BtnType::Ensure);
    bus->notification(DataChange::ConditionFailed);
}

void PvpDataInteract::handle(const PvpRequestMsg& msg) {
    DataChangeNotification* bus = DataChangeNotification::getInstance();
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    switch (msg.type()) {
    case PvpRequestMsg::REQUEST: {
        // The server asks on the virtual opponent's behalf with the player's own role id.
        stats->pkWithVirtualPlayer(msg.requestroleid() == userInfo().id);
        // The mark is set anew by each REQUEST, so a real challenger clears what an earlier
        // virtual one left.
        if (stats->isPkWithVirtualPlayer()) {
            onResponseSelf();
            return;
        }
        PvpRequester requester{
            .roleId = msg.requestroleid(), .roleName = msg.requestrolename(), .heroId = msg.requestheroid()};
        bus->notificationParam(DataChange::PvpChallengeAsked, &requester);
        return;
    }
    case PvpRequestMsg::AGREE: {
        // Against a virtual opponent, an agreement already carried out is not announced again. The
        // test has to come before the state is set below; with a real opponent each AGREE is
        // passed on.
        if (stats->isPkWithVirtualPlayer() && stats->isExcutedPkAgree()) return;
        stats->setPkAgreeState(true);
        int word = 0;
        bus->notificationParam(DataChange::PvpChallengeAgreed, &word);
        return;
    }
    case PvpRequestMsg::REFUSE: {
        int word = 0;
        bus->notificationParam(DataChange::PvpChallengeRefused, &word);
        return;
    }
    case PvpRequestMsg::PKING:
    case PvpRequestMsg::OUTPKLIST: {
        int word = msg.type() == PvpRequestMsg::PKING ? kPkingWord : kOutOfListWord;
        bus->notificationParam(DataChange::PvpChallengeState, &word);
        return;
    }
    default:
        return;
    }
}

void PvpDataInteract::handle(const JJCMsg& msg) {
    if (msg.type() != JJCMsg::TXL_REFRESH_TIME) return;
    // Stored before the notification, so that listeners reading the user info find the new time.
    userInfo().txlRefreshTime = msg.txlrefreshtime();
    DataChangeNotification::getInstance()->notification(DataChange::RoleInfoChanged);
}

void PvpDataInteract::onResponseSelf() {
    const float delay = cscommon::RANDOM(kAgreeMinDelay, kAgreeMaxDelay);
    // The role id is read when the timer fires, not when it is set. The object and the key
    // together name the timer, and the destructor cancels it by the same pair.
    eng::Director::get().getScheduler().scheduleOnce([this](float) { sendAgreePk(userInfo().id); }, this,
                                                     delay, kAgreeDelayKey);
}
