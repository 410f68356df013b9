/*
 * Turns calls from the bandit battle into JiaofeiMsg requests, and the replies into stored data
 * and change notifications. The send methods return what the network manager reports for the send,
 * not the server's verdict, which comes in through handle. END and TIMES replies are stored in the
 * battle statistics or in JFModelBaseConfig before the notification goes out, so a listener can
 * read the new values at once.
 */
#include "features/pve/JFDataInteract.h"

#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/ClampedSum.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/pve/JFModelBaseConfig.h"

namespace {
constexpr int kLineShift = 16;
constexpr int kLineMask = 0xFFFF;
} // namespace

JFDataInteract::JFDataInteract() : MessageHandler<JiaofeiMsg>(cscommon::MessageType::Jiaofei) {}

bool JFDataInteract::sendGetCurTimes(int line) {
    JiaofeiMsg msg;
    msg.set_type(JiaofeiMsg::TIMES);
    msg.set_chapter(static_cast<JiaofeiMsg::ChapterType>(line));
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Jiaofei, msg);
}

bool JFDataInteract::sendBegin(int line, int difficulty, int mission) {
    JiaofeiMsg msg;
    msg.set_type(JiaofeiMsg::BEGIN);
    msg.set_chapter(static_cast<JiaofeiMsg::ChapterType>(line));
    msg.set_hardtype(static_cast<JiaofeiMsg::HardType>(difficulty));
    msg.set_mission(mission);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Jiaofei, msg);
}

bool JFDataInteract::sendEnd(int result) {
    JiaofeiMsg msg;
    msg.set_type(JiaofeiMsg::END);
    msg.set_fight_rslt(static_cast<JiaofeiMsg::FightResult>(result));
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Jiaofei, msg);
}

bool JFDataInteract::sendKill() {
    JiaofeiMsg msg;
    msg.set_type(JiaofeiMsg::KILL);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Jiaofei, msg);
}

std::pair<int, int> JFDataInteract::unpackTimes(int times) {
    const auto bits = static_cast<unsigned>(times);
    return {static_cast<int>(bits >> kLineShift), static_cast<int>(bits & kLineMask)};
}

PveBattleGain JFDataInteract::gainOfEnd(const JiaofeiMsg& msg) {
    PveBattleGain gain;
    for (int i = 0; i < msg.giftsinfo_size(); ++i) {
        const auto& gift = msg.giftsinfo(i);
        // The purses of all gifts add up to one copper amount, with a clamped sum in place of a
        // plain addition that could overflow.
        gain.copper = cscommon::addClamped(gain.copper, gift.money());
        // The gift's index is the display key, so the goods show in arrival order; the bands of
        // pvegain play no part here.
        gain.goods.emplace(i, PveBattleGain::Item{gift.goodsuid(), gift.goodsnum()});
    }
    return gain;
}

void JFDataInteract::handle(const JiaofeiMsg& msg) {
    switch (msg.type()) {
    case JiaofeiMsg::BEGIN:
        DataChangeNotification::getInstance()->notification(DataChange::BanditBeginAccepted);
        break;
    case JiaofeiMsg::KILL:
        onHandleKill(msg);
        break;
    case JiaofeiMsg::END:
        onHandleEnd(msg);
        break;
    case JiaofeiMsg::TIMES:
        onHandleTimes(msg);
        break;
    default:
        break;
    }
}

void JFDataInteract::onHandleKill(const JiaofeiMsg& msg) {
    for (const auto& gift : msg.giftsinfo()) {
        // The notification carries the address of this local pair, which ends with the loop pass;
        // a receiver has to copy the values rather than keep the pointer. Each gift raises its own
        // event.
        std::pair<int, int> drop{gift.goodsuid(), gift.goodsnum()};
        DataChangeNotification::getInstance()->notificationParam(DataChange::BanditKillDrop, &drop);
    }
}

void JFDataInteract::onHandleEnd(const JiaofeiMsg& msg) {
    // The gain must be stored before the event, because the listener opens the result from it.
    PveBattleStatistics::getInstance()->initBattleGain(gainOfEnd(msg));
    DataChangeNotification::getInstance()->notification(DataChange::BanditGainsReceived);
}

void JFDataInteract::onHandleTimes(const JiaofeiMsg& msg) {
    // Without a loaded configuration the counts are dropped, but the event below still goes out,
    // so whoever waits for it is not left hanging.
    if (JFModelBaseConfig* cfg = JFModelBaseConfig::getInstance()) {
        auto [line0, line1] = unpackTimes(msg.times());
        cfg->setUsedTimes(0, line0);
        cfg->setUsedTimes(1, line1);
    }
    DataChangeNotification::getInstance()->notification(DataChange::BanditTimesReceived);
}
