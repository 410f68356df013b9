/*
 * Sends a gift code to the server and, when the reply arrives, shows the granted goods and then
 * notifies listeners. The two halves meet only through the message type given to the base class,
 * so sendGoodsGet's result tells about the sending, not about the code.
 */
#include "features/rewards/welfare/DuiHuangDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/welfare/GrantedGoods.h"

DuiHuangDataInteract::DuiHuangDataInteract() : MessageHandler(cscommon::MessageType::PlatformGift) {}

DuiHuangDataInteract* DuiHuangDataInteract::getInstance() {
    return Singleton<DuiHuangDataInteract>::getInstance();
}

void DuiHuangDataInteract::destroy() {
    Singleton<DuiHuangDataInteract>::destroy();
}

bool DuiHuangDataInteract::sendGoodsGet(const std::string& code) {
    PlatformGiftMsg msg;
    msg.set_type(PlatformGiftMsg::GET_PLATFORMGIFT);
    msg.set_giftcdk(code);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::PlatformGift, msg);
}

// onHandleMsg: a redeemed code's goods (onHandleGoodsGet).
void DuiHuangDataInteract::handle(const PlatformGiftMsg& msg) {
    // Replies of another kind are dropped without a notification.
    if (msg.type() != PlatformGiftMsg::GET_PLATFORMGIFT) return;
    welfare::showGranted(welfare::grantedGoods(msg.goodsinfo(), false));
    DataChangeNotification::getInstance()->notification(DataChange::GiftCodeRedeemed);
}
