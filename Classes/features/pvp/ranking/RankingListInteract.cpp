/*
 * Asks the server for a span of the arena list or for the arena gift and stores the answers. A
 * list reply renews the whole arena store, own rank and claim state included, and also brings the
 * score and stage in the player's record up to date, so the two agree. Each handled reply posts
 * its notification after the stores are filled, so a listener reads finished data.
 */
#include "features/pvp/ranking/RankingListInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/pvp/ranking/RankingLists.h"
#include "ui/GameTools.h"

RankingListInteract::RankingListInteract() : MessageHandler(cscommon::MessageType::RankingList) {}

// Only a registered handler becomes the singleton; otherwise the unique_ptr destroys it on the way
// out and nothing is adopted.
RankingListInteract* RankingListInteract::create() {
    auto handler = std::make_unique<RankingListInteract>();
    if (!handler->isRegistered()) {
        return nullptr;
    }
    return Singleton<RankingListInteract>::adopt(std::move(handler));
}

RankingListInteract* RankingListInteract::getInstance() {
    return Singleton<RankingListInteract>::getInstance();
}

void RankingListInteract::destroy() {
    Singleton<RankingListInteract>::destroy();
}

bool RankingListInteract::sendGetList(int begin, int end) {
    RankingListMsg msg;
    msg.set_type(RankingListMsg::INFO);
    msg.set_listbegin(begin);
    msg.set_listend(end);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::RankingList, msg);
}

bool RankingListInteract::sendGetGift() {
    RankingListMsg msg;
    msg.set_type(RankingListMsg::GIFT);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::RankingList, msg);
}

void RankingListInteract::handle(const RankingListMsg& msg) {
    RankingDataManager* arena = RankingDataManager::getInstance();
    switch (msg.type()) {
    case RankingListMsg::INFO: {
        arena->cleanup();
        PlayerRecord& record = userInfo().getPlayerRecordHandle();
        record.updateJJCScore(msg.jjcscore());
        // The stage is worked out here from the score, not read from the message.
        record.updateJJCRecord(GameTools::calculateJJCStage(msg.jjcscore()));
        arena->updateSelfScore(msg.jjcscore());
        arena->updateSelfRanking(msg.roleranking());
        arena->updateGiftState(msg.iscangetgift());
        for (const auto& entry : msg.info()) {
            arena->addUserRankingInfo(entry.pvpscore(), entry.ranking(), entry.pvpwinamount(),
                                      entry.rolelevel(), entry.roleheader(), entry.rolename());
        }
        DataChangeNotification::getInstance()->notification(DataChange::ArenaRankingReceived);
        break;
    }
    case RankingListMsg::GIFT: {
        RankingDataManager::Gifts goods;
        for (const auto& gift : msg.gifts()) {
            goods.emplace(gift.goodsuid(), gift.goodsnum()); // a repeated uid keeps its first count
        }
        // The gift state is not touched here; the arena's claim button follows a GIFT_STATE
        // message, whose notification makes the ranking window redraw it.
        arena->updateGifts(std::move(goods), msg.yuanbao(), msg.gamemoney());
        DataChangeNotification::getInstance()->notification(DataChange::RankingGiftReceived);
        break;
    }
    case RankingListMsg::GIFT_STATE:
        arena->updateGiftState(msg.iscangetgift());
        DataChangeNotification::getInstance()->notification(DataChange::ArenaGiftStateChanged);
        break;
    default:
        break;
    }
}
