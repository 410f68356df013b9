/*
 * Turns the two bullet-comment requests into network messages and puts the texts of the server's
 * notices into BarrageMgr. A request returns only what the send reported; the comments arrive
 * later through handle, which lets NoticeInfo messages through and ignores other types. Once the
 * store holds the batch, listeners are told to collect it.
 */
#include "battle/hud/barrage/BarrageInteract.h"

#include "battle/hud/barrage/BarrageMgr.h"
#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"

BarrageInteract::BarrageInteract() : HudNetHandler(cscommon::MessageType::BarrageNew) {}

BarrageInteract* BarrageInteract::getInstance() {
    BarrageInteract* handler = Singleton<BarrageInteract>::getInstance();
    handler->follow();
    return handler;
}

void BarrageInteract::destroy() {
    Singleton<BarrageInteract>::destroy();
}

bool BarrageInteract::requestBarrageMsg(int stage) {
    BarrageNewMsg msg;
    msg.set_type(BarrageNewMsg::RequestMsg);
    msg.set_stage(stage);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::BarrageNew, msg);
}

bool BarrageInteract::sendBarrageMsg(int stage, const std::string& text) {
    BarrageNewMsg msg;
    msg.set_type(BarrageNewMsg::sendBarragemsg);
    msg.set_stage(stage);
    msg.add_barragemsg(text);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::BarrageNew, msg);
}

void BarrageInteract::handle(const BarrageNewMsg& msg) {
    if (msg.type() == BarrageNewMsg::NoticeInfo) onHandleUpdate(msg);
}

void BarrageInteract::onHandleUpdate(const BarrageNewMsg& msg) {
    BarrageMgr* store = BarrageMgr::getInstance();
    // All texts go in before the notification, so a listener finds the whole batch in the store.
    // It is posted once per message, even one that carries no texts.
    for (const std::string& text : msg.barragemsg())
        store->updateBarrageMsg(text);
    DataChangeNotification::getInstance()->notification(DataChange::BarrageReceived);
}
