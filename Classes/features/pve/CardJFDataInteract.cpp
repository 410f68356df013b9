/*
 * Sends the begin, end and record requests of the card bandit battles and turns the answers into
 * game state and events. A send's return value covers only the sending; the server's reply arrives
 * later in handle. The last end message is kept until its answer comes, so that it can be repeated
 * unchanged.
 */
#include "features/pve/CardJFDataInteract.h"

#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/pve/PveLinks.h"
#include "features/pve/PveProgress.h"

namespace {
// Keeps equipment types apart in the sort key of gainOfEnd as long as a reward holds at most this
// many gifts.
constexpr int kEquipTypeStep = 100;
} // namespace

CardJFDataInteract::CardJFDataInteract()
    : MessageHandler<Card_JiaofeiMsg>(cscommon::MessageType::CardJiaofei) {}

// `levelCode` must already be in its travelling form, 20 for level 3; it is sent as given.
bool CardJFDataInteract::sendCardJFBegin(int levelCode, int difficulty) {
    Card_JiaofeiMsg msg;
    msg.set_type(Card_JiaofeiMsg::BEGIN);
    msg.set_copylevel(levelCode);
    msg.set_hardtype(static_cast<Card_JiaofeiMsg::HardType>(difficulty));
    return NetworkMgr::getInstance()->send(cscommon::MessageType::CardJiaofei, msg);
}

bool CardJFDataInteract::sendCardJFEnd(int levelCode, int difficulty, bool won) {
    Card_JiaofeiMsg msg;
    msg.set_type(Card_JiaofeiMsg::END);
    msg.set_copylevel(levelCode);
    msg.set_hardtype(static_cast<Card_JiaofeiMsg::HardType>(difficulty));
    msg.set_fight_result(won ? Card_JiaofeiMsg::WIN : Card_JiaofeiMsg::LOSE);
    // Stored before sending, so an end whose send fails can be repeated too. A later end replaces
    // it.
    _unansweredEnd = msg.SerializeAsString();
    return NetworkMgr::getInstance()->send(cscommon::MessageType::CardJiaofei, msg);
}

bool CardJFDataInteract::resendLastEnd() {
    if (_unansweredEnd.empty()) return false;
    return NetworkMgr::getInstance()->send(cscommon::MessageType::CardJiaofei, _unansweredEnd);
}

bool CardJFDataInteract::sendCardJFRecord() {
    Card_JiaofeiMsg msg;
    msg.set_type(Card_JiaofeiMsg::ALL_INFO);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::CardJiaofei, msg);
}

// The map sorts by key, smallest first. For a plain item at index 0, type 2 at index 1 and type 5
// at index 2 the keys are 0, -199 and -498, so type 5 leads and the plain item comes last. Within
// one type the index keeps arrival order.
PveBattleGain CardJFDataInteract::gainOfEnd(const Card_JiaofeiMsg& msg,
                                            const std::function<std::optional<int>(int uid)>& equipTypeOf) {
    std::map<int, PveBattleGain::Item> all;
    for (int i = 0; i < msg.giftsinfo_size(); ++i) {
        const auto& gift = msg.giftsinfo(i);
        const std::optional<int> equipType = equipTypeOf(gift.goodsuid());
        const int key = equipType ? i - kEquipTypeStep * *equipType : i;
        all.emplace(key, PveBattleGain::Item{gift.goodsuid(), gift.goodsnum()});
    }
    PveBattleGain gain;
    // Cutting off after the sort drops the entries ranked last, not those that arrived last.
    for (const auto& entry : all) {
        if (static_cast<int>(gain.goods.size()) >= kShownGoods) break;
        gain.goods.insert(entry);
    }
    return gain;
}

void CardJFDataInteract::handle(const Card_JiaofeiMsg& msg) {
    switch (msg.type()) {
    case Card_JiaofeiMsg::BEGIN:
        DataChangeNotification::getInstance()->notification(DataChange::CardBanditBeginAccepted);
        break;
    case Card_JiaofeiMsg::END:
        onHandleGoods(msg);
        break;
    case Card_JiaofeiMsg::ALL_INFO:
        onHandleCardJFRecord(msg);
        break;
    default:
        break;
    }
}

// The gain is stored before the event goes out, so that listeners find it in PveBattleStatistics.
// Clearing the stored end makes resendLastEnd return false from here on.
void CardJFDataInteract::onHandleGoods(const Card_JiaofeiMsg& msg) {
    _unansweredEnd.clear();
    PveBattleStatistics::getInstance()->initBattleGain(gainOfEnd(msg, pvelinks::equipTypeOfUid));
    DataChangeNotification::getInstance()->notification(DataChange::CardBanditEnded);
}

// Each record is converted before it is stored: map level 20 with hard level 4 becomes level 3
// with best difficulty 5.
void CardJFDataInteract::onHandleCardJFRecord(const Card_JiaofeiMsg& msg) {
    for (const auto& record : msg.mapfightinfo())
        pveprogress::setCardBanditRecord(recordOf(record.maplevel(), record.hardlevel()));
}
