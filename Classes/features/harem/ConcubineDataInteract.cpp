/*
 * Turns harem requests into typed HaremMsg messages and routes the server's replies to the
 * player's court records, the gift list, HaremDataMgr or the notification bus. A full load is a
 * chain: the ladies are asked for, the message that ends their list triggers the request for the
 * clues, and the full set of clues posts HaremReceived. The send methods return what the network
 * send reports; the outcome itself arrives later in handle().
 */
#include "features/harem/ConcubineDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/harem/HaremDataMgr.h"

namespace {
bool sendHarem(const HaremMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Harem, msg);
}

HaremMsg ofType(HaremMsg::Type type) {
    HaremMsg msg;
    msg.set_type(type);
    return msg;
}
} // namespace

ConcubineDataInteract::ConcubineDataInteract() : MessageHandler(cscommon::MessageType::Harem) {}

// This class does not derive from Singleton but uses it as a holder: adopt() takes over the new
// handler, and getInstance() and destroy() go through the same holder.
ConcubineDataInteract* ConcubineDataInteract::create() {
    return Singleton<ConcubineDataInteract>::adopt(std::make_unique<ConcubineDataInteract>());
}

ConcubineDataInteract* ConcubineDataInteract::getInstance() {
    return Singleton<ConcubineDataInteract>::getInstance();
}

void ConcubineDataInteract::destroy() {
    Singleton<ConcubineDataInteract>::destroy();
}

// The list is a function static apart from the handler, so its contents outlive destroy().
std::vector<HaremGiftInfo>& ConcubineDataInteract::giftList() {
    static std::vector<HaremGiftInfo> gifts;
    return gifts;
}

bool ConcubineDataInteract::requestAllConcubineInfos() {
    return sendHarem(ofType(HaremMsg::ALLCONCUBIINEINFO));
}

bool ConcubineDataInteract::requestAllClues() {
    return sendHarem(ofType(HaremMsg::All_CONCUBLINE_CLUEINFO));
}

bool ConcubineDataInteract::sendSummonConcubineInfo(int uid) {
    auto msg = ofType(HaremMsg::SUMMONCONCUBILINE);
    msg.set_cuid(uid);
    return sendHarem(msg);
}

bool ConcubineDataInteract::sendSelectConcubineInfo(int uid, bool random) {
    auto msg = ofType(HaremMsg::SELECTCONCUBILINE);
    msg.set_cuid(uid);
    msg.set_israndselectcon(random);
    return sendHarem(msg);
}

// The lady's record is optional. When given, its uid, intimacy and behavior are copied into the
// message, so the pointer is needed only during the call.
bool ConcubineDataInteract::sendUsePropInfo(const std::string& propId, int count, int uid,
                                            const ConcubineInfo* lady) {
    auto msg = ofType(HaremMsg::PROP);
    msg.set_cuid(uid);
    msg.mutable_propinfo()->set_id(propId);
    msg.mutable_propinfo()->set_num(count);
    if (lady) {
        auto* info = msg.add_info();
        info->set_uid(lady->uid);
        info->set_intimacy(lady->intimacy);
        info->set_behavior(lady->behavior);
    }
    return sendHarem(msg);
}

bool ConcubineDataInteract::sendBuyPropInfo(const std::string& propId, int count) {
    auto msg = ofType(HaremMsg::ON_BUY_PROP);
    msg.mutable_propinfo()->set_id(propId);
    msg.mutable_propinfo()->set_num(count);
    return sendHarem(msg);
}

bool ConcubineDataInteract::sendDarlingsSucc(int value) {
    // Emptied before sending, so gifts of an earlier game can't be taken for this one's while the
    // reply is on its way.
    giftList().clear();
    auto msg = ofType(HaremMsg::DARLINGS_SUCC);
    msg.set_cuid(value);
    return sendHarem(msg);
}

void ConcubineDataInteract::handle(const HaremMsg& msg) {
    auto* bus = DataChangeNotification::getInstance();
    auto& court = userInfo().getConcubineManagerHandle();
    switch (msg.type()) {
    case HaremMsg::ALLCONCUBIINEINFO:
    // Full lists and later changes go through the same court method.
    case HaremMsg::CHANGEDCONCUBILINEINFO:
        court.onHandleConcubineInfo(msg);
        break;
    case HaremMsg::ALLCONCUBLINEINFOSUCC:
        // The ladies are complete at this point, so the clues are asked for next.
        requestAllClues();
        break;
    case HaremMsg::SUMMONCONCUBILINE:
        // A refused summon or selection posts nothing here, unlike a failed gift use or purchase.
        if (msg.issummonsucc()) bus->notification(DataChange::HaremConcubineSummoned);
        break;
    case HaremMsg::SELECTCONCUBILINE:
        if (msg.isselectsucc()) bus->notification(DataChange::HaremConcubineSelected);
        break;
    case HaremMsg::PROP:
        if (msg.propinfo().ispropsucc()) {
            HaremDataMgr::getInstance()->updatePropUseSucc(msg.propinfo().id(), msg.propinfo().num());
        } else {
            bus->notification(DataChange::GoodsUseFailed);
        }
        break;
    case HaremMsg::DARLINGS_SUCC: {
        auto& gifts = giftList();
        gifts.clear();
        // The prosperity line always comes first and alone can carry the upper flag; a reply with
        // two goods therefore gives three entries. The notification follows once the list is full.
        gifts.push_back({kProsperityId, msg.cityupgradeval(), false, msg.isupper()});
        for (const auto& goods : msg.goodsinfo()) {
            gifts.push_back({goods.id(), goods.num(), goods.ishero(), false});
        }
        bus->notification(DataChange::HaremGiftsReceived);
        break;
    }
    case HaremMsg::All_CONCUBLINE_CLUEINFO:
        court.onHandleConcubineClues(msg);
        bus->notification(DataChange::HaremReceived);
        break;
    case HaremMsg::CONCUBLINE_CLUEINFO:
        // A partial clue update is stored the same way but does not post HaremReceived.
        court.onHandleConcubineClues(msg);
        break;
    case HaremMsg::ON_BUY_PROP:
        bus->notification(msg.propinfo().ispropsucc() ? DataChange::HaremPropBought
                                                      : DataChange::GoodsRequestFailed);
        break;
    default:
        break;
    }
}
