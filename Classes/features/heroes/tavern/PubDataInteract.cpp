/*
 * Sends a draw request and turns its reply into stored results. The reply is written to PubManager
 * first and announced afterwards, and the hall reads it from there.
 */
#include "features/heroes/tavern/PubDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/heroes/tavern/PubManager.h"

PubDataInteract::PubDataInteract() : MessageHandler(cscommon::MessageType::JiuGuanDraw) {}

PubDataInteract* PubDataInteract::getInstance() {
    return Singleton<PubDataInteract>::getInstance();
}

void PubDataInteract::destroy() {
    Singleton<PubDataInteract>::destroy();
}

bool PubDataInteract::send(int type, bool tenDraw) {
    JiuGuanDrawMsg msg;
    // Any type that is not REAL_MONEY goes out as GAME_MONEY, so no other value reaches the
    // server.
    msg.set_type(type == JiuGuanDrawMsg::REAL_MONEY ? JiuGuanDrawMsg::REAL_MONEY
                                                    : JiuGuanDrawMsg::GAME_MONEY);
    msg.set_is_tendraw(tenDraw);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::JiuGuanDraw, msg);
}

void PubDataInteract::handle(const JiuGuanDrawMsg& msg) {
    PubManager* store = PubManager::getInstance();
    if (msg.is_tendraw()) {
        // The bonus is one item; should the server list several, the last stands.
        PubGainInfo give;
        for (const auto& item : msg.givegoods()) {
            give.goodsId = item.goodsid();
            give.amount = item.goodsnum();
            give.isHero = item.is_hero();
        }
        // Stored even when the list was empty, which clears the bonus of an earlier ten draw.
        store->updateGiveInfo(give);
    }
    PubManager::Gains gains;
    // Keys count from 1 in the server's order, matching the hall's card numbers: three items
    // become 1, 2 and 3.
    int key = 1;
    for (const auto& item : msg.drawgoods()) {
        gains[key++] = PubGainInfo{item.goodsid(), item.goodsnum(), item.goodsuid(), item.is_hero()};
    }
    store->updateGainInfo(std::move(gains));
    // Must come last, since listeners read the store as soon as they hear this.
    DataChangeNotification::getInstance()->notification(DataChange::DrawResultStored);
}
