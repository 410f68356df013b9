/*
 * Requests the qualifying rankings and files the replies in the stores the ranking window reads.
 * The senders differ only in message kind and period, and go through sendQualifying(). handle()
 * drives the flow: each reply of the refresh fills its store and then sends the next request, so
 * sendGetSelfInfo() is enough to start it. Reward tiers and claimed gifts stand outside that chain
 * and end in a notification of their own.
 */
#include "features/pvp/ranking/QualifyingDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/pvp/ranking/RankingListInteract.h"
#include "features/pvp/ranking/RankingLists.h"
#include "features/pvp/ranking/RankingXMLMgr.h"

namespace {

using RewardGoods = google::protobuf::RepeatedPtrField<QualiyingRankMsg::RewardGoodsInfoMsg>;
using QualifyingGifts = RankingStandings<std::string>::Gifts;

constexpr int kArenaListFirst = 1;
constexpr int kArenaListLast = 100;

bool sendQualifying(QualiyingRankMsg::MsgType type, QualiyingRankMsg::RankType rank) {
    QualiyingRankMsg msg;
    msg.set_type(type);
    msg.set_ranktype(rank);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::QualiyingRank, msg);
}

struct Gift {
    QualifyingGifts goods;
    int acer = 0;
    int copper = 0;
};

// Heroes are keyed "wj_<hero>", goods by their id; money counts the last entry of its kind.
Gift giftOf(const RewardGoods& list) {
    Gift gift;
    // Goods go in with emplace, so a repeated id keeps its first count, unlike money: goods "a" 3
    // then "a" 5 stays 3, copper 3 then 5 becomes 5.
    for (const auto& item : list) {
        switch (item.type()) {
        case QualiyingRankMsg::e_Hero:
            gift.goods.emplace("wj_" + item.goodsstrid(), item.goodsnum());
            break;
        case QualiyingRankMsg::e_Goods:
            gift.goods.emplace(item.goodsstrid(), item.goodsnum());
            break;
        case QualiyingRankMsg::e_GameMoney:
            gift.copper = item.goodsnum();
            break;
        case QualiyingRankMsg::e_RealMoney:
            gift.acer = item.goodsnum();
            break;
        default:
            break;
        }
    }
    return gift;
}

// The reward tiers' own keys: copper "JB", ingots "zjmYB", heroes "tx_<hero>", anything else its id.
std::string tierKeyOf(const QualiyingRankMsg::RewardGoodsInfoMsg& item) {
    // Hero keys differ from those of giftOf(): hero "12" is "tx_12" here but "wj_12" in a gift.
    // The ranking window makes a picture name straight from a tier key, but converts a gift's hero
    // key first.
    switch (item.type()) {
    case QualiyingRankMsg::e_GameMoney:
        return "JB";
    case QualiyingRankMsg::e_RealMoney:
        return "zjmYB";
    case QualiyingRankMsg::e_Hero:
        return "tx_" + item.goodsstrid();
    default:
        return item.goodsstrid();
    }
}

template <class Store>
void applySelf(Store* store, int ranking, int score, bool canGet, const RewardGoods& goods) {
    // The store is emptied before anything is set, and this happens in the first reply of the
    // refresh; addList() only adds entries to what is there.
    store->cleanup();
    store->updateSelfRanking(ranking);
    store->updateSelfScore(score);
    store->updateGiftState(canGet);
    if (canGet) {
        Gift gift = giftOf(goods);
        store->updateGifts(std::move(gift.goods), gift.acer, gift.copper);
    }
}

template <class Store> void addList(Store* store, const QualiyingRankMsg& msg) {
    for (const auto& entry : msg.baseinfo()) {
        store->addUserRankingInfo(entry.qualiyingscore(), entry.ranking(), 0, entry.rolelevel(),
                                  entry.roleheader(), entry.rolename());
    }
}

// After a claim the goods received are handed to the store for the window to show, and the gift
// state is closed so that the claim is not offered again.
template <class Store> void takeGift(Store* store, const RewardGoods& goods) {
    Gift gift = giftOf(goods);
    store->updateGifts(std::move(gift.goods), gift.acer, gift.copper);
    store->updateGiftState(false);
}

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

} // namespace

QualifyingDataInteract::QualifyingDataInteract() : MessageHandler(cscommon::MessageType::QualiyingRank) {}

QualifyingDataInteract* QualifyingDataInteract::getInstance() {
    return Singleton<QualifyingDataInteract>::getInstance();
}

void QualifyingDataInteract::destroy() {
    Singleton<QualifyingDataInteract>::destroy();
}

bool QualifyingDataInteract::sendGetSelfInfo() {
    return sendQualifying(QualiyingRankMsg::SELF_ALL_RANK_INFO, QualiyingRankMsg::r_NIL);
}
bool QualifyingDataInteract::sendGetQualifyingWeekList() {
    return sendQualifying(QualiyingRankMsg::RAND_INFO, QualiyingRankMsg::r_WEEK);
}
bool QualifyingDataInteract::sendGetQualifyingMonList() {
    return sendQualifying(QualiyingRankMsg::RAND_INFO, QualiyingRankMsg::r_MONTH);
}
bool QualifyingDataInteract::sendGetRankFriendList() {
    return sendQualifying(QualiyingRankMsg::FRIEND_BRANK_INFO, QualiyingRankMsg::r_NIL);
}
bool QualifyingDataInteract::sendGetWeekGift() {
    return sendQualifying(QualiyingRankMsg::GET_GIFT, QualiyingRankMsg::r_WEEK);
}
bool QualifyingDataInteract::sendGetMonGift() {
    return sendQualifying(QualiyingRankMsg::GET_GIFT, QualiyingRankMsg::r_MONTH);
}
bool QualifyingDataInteract::sendGetRewardInfosWeek() {
    return sendQualifying(QualiyingRankMsg::REWARD_CFG_INFO, QualiyingRankMsg::r_WEEK);
}
bool QualifyingDataInteract::sendGetRewardInfosMon() {
    return sendQualifying(QualiyingRankMsg::REWARD_CFG_INFO, QualiyingRankMsg::r_MONTH);
}

// The chain has no flag of its own: a weekly list reply asks for the monthly list no matter who
// requested it. So sendGetQualifyingWeekList() alone also runs through the rest and ends in a
// reload of the arena list.
void QualifyingDataInteract::handle(const QualiyingRankMsg& msg) {
    switch (msg.type()) {
    case QualiyingRankMsg::SELF_ALL_RANK_INFO: {
        const auto& self = msg.selfinfo(); // all zero when absent
        applySelf(QualifyingWeekDataManager::getInstance(), self.curweekranking(), self.curweekscore(),
                  self.isgetlastweekreward(), self.weekgoods());
        applySelf(QualifyingMonDataManager::getInstance(), self.curmontyranking(), self.curmontyscore(),
                  self.isgetlastmonthreward(), self.monthgoods());
        sendGetQualifyingWeekList();
        break;
    }
    case QualiyingRankMsg::RAND_INFO:
        if (msg.ranktype() == QualiyingRankMsg::r_WEEK) {
            addList(QualifyingWeekDataManager::getInstance(), msg);
            sendGetQualifyingMonList();
        } else if (msg.ranktype() == QualiyingRankMsg::r_MONTH) {
            addList(QualifyingMonDataManager::getInstance(), msg);
            sendGetRankFriendList();
        }
        break;
    case QualiyingRankMsg::FRIEND_BRANK_INFO: {
        RankFriendDataManager* friends = RankFriendDataManager::getInstance();
        for (const auto& entry : msg.friendinfo()) {
            // The arena place goes in as the ranking, which orders the friends' list, and the
            // qualifying place as the extra last value. The score and the third value are passed
            // as 0.
            friends->addUserRankingInfo(0, entry.pvpranking(), 0, entry.rolelevel(), entry.roleheader(),
                                        entry.rolename(), entry.qualiyingranking());
        }
        RankingListInteract::getInstance()->sendGetList(kArenaListFirst, kArenaListLast);
        break;
    }
    case QualiyingRankMsg::REWARD_CFG_INFO: {
        // A reply for neither period maps to RewardBoth, which here means that the cached tiers
        // stay untouched; the notification goes out all the same.
        const int period = msg.ranktype() == QualiyingRankMsg::r_WEEK    ? RewardWeek
                           : msg.ranktype() == QualiyingRankMsg::r_MONTH ? RewardMonth
                                                                         : RewardBoth;
        if (period != RewardBoth) {
            RankingXMLMgr* cache = RankingXMLMgr::getInstance();
            // Old tiers are dropped before the new ones go in, and the file is written once, after
            // the last item. A game money item of 500 whose ranks begin at 4 is added under rank 4
            // as "JB" 500.
            cache->cleanAllDataInfos(period);
            for (const auto& item : msg.cfggoods()) {
                cache->addRewardInfo(item.rankbegin(), {{tierKeyOf(item), item.goodsnum()}}, period);
            }
            cache->writeDataToXml(period);
        }
        post(DataChange::QualifyingRankingReceived);
        break;
    }
    case QualiyingRankMsg::GET_GIFT:
        // The claimed goods arrive in cfggoods, the field that holds the tiers in the case above.
        // The notification is the same as for an arena gift, so a listener cannot tell from it
        // which ranking paid.
        if (msg.ranktype() == QualiyingRankMsg::r_WEEK) {
            takeGift(QualifyingWeekDataManager::getInstance(), msg.cfggoods());
        } else if (msg.ranktype() == QualiyingRankMsg::r_MONTH) {
            takeGift(QualifyingMonDataManager::getInstance(), msg.cfggoods());
        }
        post(DataChange::RankingGiftReceived);
        break;
    default:
        break;
    }
}
