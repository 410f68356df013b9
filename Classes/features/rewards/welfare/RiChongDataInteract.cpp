/*
 * Sends the two daily-gift requests and handles their replies, which share one message type and
 * are told apart by the type field. An info reply is stored in RiChongDataMgr before listeners are
 * told; a goods reply only shows the popup and signals the grant.
 */
#include "features/rewards/welfare/RiChongDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/welfare/GrantedGoods.h"
#include "features/rewards/welfare/WelfareTables.h"

RiChongDataInteract::RiChongDataInteract() : MessageHandler(cscommon::MessageType::RmbGift) {}

RiChongDataInteract* RiChongDataInteract::create() {
    // The singleton takes over ownership of the new object; destroy goes through the same holder.
    return Singleton<RiChongDataInteract>::adopt(std::make_unique<RiChongDataInteract>());
}

RiChongDataInteract* RiChongDataInteract::getInstance() {
    return Singleton<RiChongDataInteract>::getInstance();
}

void RiChongDataInteract::destroy() {
    Singleton<RiChongDataInteract>::destroy();
}

bool RiChongDataInteract::requestRewardInfo() {
    RMBGiftMsg msg;
    msg.set_type(RMBGiftMsg::RMB_GIFT_INFO);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::RmbGift, msg);
}

bool RiChongDataInteract::sendGoodsGet(int amount) {
    RMBGiftMsg msg;
    msg.set_type(RMBGiftMsg::RMB_GOODS_GIFT);
    // The amount names the gift: it is the same key the tiers and states use.
    msg.set_rmbnum(amount);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::RmbGift, msg);
}

// onHandleMsg: the daily gifts' states (onHandleRewardInfo) and a bought gift's goods (onHandleGoodsGet).
void RiChongDataInteract::handle(const RMBGiftMsg& msg) {
    auto* bus = DataChangeNotification::getInstance();
    if (msg.type() == RMBGiftMsg::RMB_GIFT_INFO) {
        // Merges into the stored states: a gift the reply does not mention keeps its earlier
        // state.
        for (const auto& entry : msg.giftstateinfo()) {
            RiChongDataMgr::getInstance()->changeRewardInfo(entry.giftrmb(), entry.giftstate());
        }
        // Sent once after the loop, so listeners redraw from the complete set of states.
        bus->notification(DataChange::WelfareChanged);
    } else if (msg.type() == RMBGiftMsg::RMB_GOODS_GIFT) {
        // With false, the hero lookup is skipped and an entry without money is sought among the
        // backpack items.
        welfare::showGranted(welfare::grantedGoods(msg.goodses(), false));
        bus->notification(DataChange::DailyGiftGranted);
    }
}
