/*
 * Sends the blood battle's requests and applies its replies. An update and a start both pass
 * through applyHero, which puts the run's hero and his remaining blood into the battle statistics,
 * and both record the frontier before their event goes out. The end of a run stores the gain,
 * posts its event and then ends a running field battle.
 */
#include "features/pve/PveXZDataInteract.h"

#include <algorithm>

#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/pve/PveProgress.h"

namespace {
constexpr float kPercent = 100.0f;
} // namespace

PveXZDataInteract::PveXZDataInteract() : MessageHandler<XuezhanMsg>(cscommon::MessageType::Xuezhan) {}

// All requests share this one message shape; the hero and the blood are filled in even for types
// that do not use them.
bool PveXZDataInteract::sendType(int type, int heroUid, float leftHp) {
    XuezhanMsg msg;
    msg.set_type(static_cast<XuezhanMsg::MsgType>(type));
    msg.set_herouid(heroUid);
    msg.set_lefthppercent(leftHp);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Xuezhan, msg);
}

bool PveXZDataInteract::sendPveXZRequest() {
    return sendType(XuezhanMsg::REQUEST);
}
bool PveXZDataInteract::sendPveXZReset() {
    return sendType(XuezhanMsg::RESET);
}
bool PveXZDataInteract::sendPveXZStart(int heroUid) {
    return sendType(XuezhanMsg::START, heroUid);
}
bool PveXZDataInteract::sendPveXZWin(float leftHpPercent) {
    return sendType(XuezhanMsg::WIN, 0, leftHpPercent);
}
bool PveXZDataInteract::sendPveXZLose() {
    return sendType(XuezhanMsg::FAIL);
}

// Also makes this hero the chosen one in the player model, through bloodBattleHeroAttributes. For
// a hero not owned the attributes are empty, and those are what the statistics receive.
void PveXZDataInteract::applyHero(const XuezhanMsg& msg) {
    // The hero of the run carries the blood the server has kept for it.
    cscommon::WuJiangAttribute attr = pveprogress::bloodBattleHeroAttributes(msg.herouid());
    // Kept within 0 to 100, so a value outside that range can give neither negative blood nor more
    // than the maximum.
    _leftHpPercent = std::clamp(msg.lefthppercent(), 0.0f, kPercent);
    // Must come after the fetters' bonus is in the attributes, as the share is taken of the final
    // maximum: 25 percent of 800 gives 200.
    attr.data.xue.value = attr.data.xue.max * _leftHpPercent / kPercent;
    PveBattleStatistics::getInstance()->setBattleHeroAttr(attr);
}

// Gifts are keyed by their position in the message, so the same goods listed twice stay two
// entries, in the server's order.
PveBattleGain PveXZDataInteract::gainOfEnd(const XuezhanMsg& msg) {
    PveBattleGain gain;
    gain.copper = msg.money();
    for (int i = 0; i < msg.gifts_size(); ++i)
        gain.goods.emplace(i, PveBattleGain::Item{msg.gifts(i).goodses(), msg.gifts(i).num()});
    return gain;
}

// The answer to a request is only announced; the state of the run arrives in UPDATE and START
// messages.
void PveXZDataInteract::handle(const XuezhanMsg& msg) {
    switch (msg.type()) {
    case XuezhanMsg::REQUEST:
        DataChangeNotification::getInstance()->notification(DataChange::BloodBattleRequestAnswered);
        break;
    case XuezhanMsg::UPDATE:
        onHandlePveXZUpdate(msg);
        break;
    case XuezhanMsg::START:
        onHandlePveXZStart(msg);
        break;
    case XuezhanMsg::REFUSE:
        onHandlePveXZRefuse();
        break;
    case XuezhanMsg::END:
        onHandlePveXZEnd(msg);
        break;
    default:
        break;
    }
}

// Besides the hero and the frontier, an update clears the fetters state and takes over whether the
// run may be reset; a start touches neither.
void PveXZDataInteract::onHandlePveXZUpdate(const XuezhanMsg& msg) {
    pveprogress::setBloodBattleFrontier(msg.chapter(), msg.progress());
    applyHero(msg);
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setXZFettersState(false);
    stats->setCanReset(msg.canreset());
    DataChangeNotification::getInstance()->notification(DataChange::BloodBattleReceived);
}

void PveXZDataInteract::onHandlePveXZStart(const XuezhanMsg& msg) {
    applyHero(msg);
    pveprogress::setBloodBattleFrontier(msg.chapter(), msg.progress());
    DataChangeNotification::getInstance()->notification(DataChange::BloodBattleStarted);
}

void PveXZDataInteract::onHandlePveXZRefuse() {
    DataChangeNotification::getInstance()->notification(DataChange::BloodBattleRefused);
}

// The finished flag and the gain are stored first, because both the event's listeners and the
// battle's result read them from the statistics.
void PveXZDataInteract::onHandlePveXZEnd(const XuezhanMsg& msg) {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setMissionsFinished(msg.isallpassed());
    stats->initBattleGain(gainOfEnd(msg));
    DataChangeNotification::getInstance()->notification(DataChange::BloodBattleEnded);
    // A field battle shows its result now; a card battle's result page waits on the event above.
    if (Battle* battle = Battle::getInstance())
        if (BattleControl* control = battle->getBattleControl()) control->endBattle();
}
