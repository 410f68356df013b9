/*
 * Sends the merchant's three requests and turns his messages into changes of MZSRDataManager, each
 * followed by a DataChange that waiting windows react to. The store is written before the event is
 * posted, because listeners such as the one in openShop read it at once. openShop ties both halves
 * together: it asks for the goods and lets the event that arrives decide between the window and a
 * message.
 */
#include "features/items/merchant/MZSRDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/items/merchant/MZSRDataManager.h"
#include "features/items/merchant/MZSRWindow.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTipMerchantAway = 8000;
constexpr unsigned kShopWaitSeconds = 1000;

bool sendShop(ShopMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Shop, msg);
}

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

} // namespace

MZSRDataInteract::MZSRDataInteract() : MessageHandler(cscommon::MessageType::Shop) {}

MZSRDataInteract* MZSRDataInteract::create() {
    auto handler = std::make_unique<MZSRDataInteract>();
    // A handler that could not register would never receive an answer, so it is dropped here and
    // the caller gets null.
    if (!handler->isRegistered()) {
        return nullptr;
    }
    return Singleton<MZSRDataInteract>::adopt(std::move(handler));
}

MZSRDataInteract* MZSRDataInteract::getInstance() {
    return Singleton<MZSRDataInteract>::getInstance();
}

void MZSRDataInteract::destroy() {
    Singleton<MZSRDataInteract>::destroy();
}

bool MZSRDataInteract::sendGetGoods() {
    ShopMsg msg;
    msg.set_type(ShopMsg::INFO);
    return sendShop(msg);
}

bool MZSRDataInteract::sendBuy(int posIdx, int num) {
    ShopMsg msg;
    msg.set_type(ShopMsg::BUY);
    msg.set_posidx(posIdx);
    msg.set_num(num);
    return sendShop(msg);
}

bool MZSRDataInteract::sendRefresh() {
    ShopMsg msg;
    msg.set_type(ShopMsg::REFRESH);
    return sendShop(msg);
}

// Success and failure are two different events: goods arriving post MerchantGoodsReceived, while a
// state message saying he is not in business posts MerchantClosed.
void MZSRDataInteract::openShop(eng::Node* owner, std::function<void()> beforeOpening) {
    getInstance()->sendGetGoods();
    WaitingFor::show({.owner = owner,
                      .success = DataChange::MerchantGoodsReceived,
                      .onSuccess =
                          [beforeOpening = std::move(beforeOpening)] {
                              // The callback is optional, and calling an empty std::function would
                              // throw.
                              if (beforeOpening) beforeOpening();
                              if (eng::Ptr<MZSRWindow> shop = MZSRWindow::create()) shop->open();
                          },
                      .failure = DataChange::MerchantClosed,
                      .onFailure = [] { MessageBoxKv::show(kTipMerchantAway, 0, BtnType::Ensure); },
                      .seconds = kShopWaitSeconds});
}

void MZSRDataInteract::handle(const ShopMsg& msg) {
    onHandleMsg(msg.type(), msg);
}

// INFO and REFRESH answers both carry an offer and share one path, so a refresh also ends a wait
// for MerchantGoodsReceived.
void MZSRDataInteract::onHandleMsg(ShopMsg_MsgType type, const ShopMsg& msg) {
    switch (type) {
    case ShopMsg::INFO:
    case ShopMsg::REFRESH:
        onUpdate(msg);
        break;
    case ShopMsg::BUY:
        onHandleBuySucc(msg);
        break;
    case ShopMsg::BUSSINESS_STATE:
        onUpdateState(msg);
        break;
    default:
        break;
    }
}

// A reply never removes a slot; whoever wants the offer replaced empties the store before asking.
void MZSRDataInteract::onUpdate(const ShopMsg& msg) {
    MZSRDataManager* store = MZSRDataManager::getInstance();
    // An offer counts as proof that he is in town, even when no state message came before it.
    store->updateState(true);
    for (const ShopMsg_ShopMsgEx& slot : msg.info()) {
        store->addGoods(slot.idx(), slot.id(), slot.num(), slot.price(), slot.isyuanbao(), slot.discount());
    }
    post(DataChange::MerchantGoodsReceived);
}

// The slot's stock is not changed here: the offer that follows brings it.
void MZSRDataInteract::onHandleBuySucc(const ShopMsg& msg) {
    // The uid must be stored before the event, since the buy dialog reads it as soon as
    // MerchantBought arrives.
    MZSRDataManager::getInstance()->setGoodUid_buy(msg.buggooduid());
    post(DataChange::MerchantBought);
}

void MZSRDataInteract::onUpdateState(const ShopMsg& msg) {
    MZSRDataManager::getInstance()->updateState(msg.isonbussiness());
    post(msg.isonbussiness() ? DataChange::MerchantOpen : DataChange::MerchantClosed);
}
