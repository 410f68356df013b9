/*
 * Turns each stable request into one MajiuMsg and each answer into changes of HorseManager
 * followed by one DataChange. The send methods change no stored horse; the store moves only when
 * the server's message comes back through handle. Equipping is the one request with memory:
 * sendEquip leaves the horse's uid in _equipping, and the answer uses it to drop the old entry.
 */
#include "features/items/horse/HorseDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace {
// A negative id leaves its field unset in the message, which is how requests without a horse or
// hero are built; 0 is a valid id and is sent.
bool sendHorse(MajiuMsg::Type type, int horseUid = -1, int heroUid = -1) {
    MajiuMsg msg;
    msg.set_type(type);
    if (horseUid >= 0) {
        msg.set_horseid(horseUid);
    }
    if (heroUid >= 0) {
        msg.set_heroid(heroUid);
    }
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Majiu, msg);
}
} // namespace

HorseDataInteract::HorseDataInteract() : MessageHandler(cscommon::MessageType::Majiu) {}

HorseDataInteract* HorseDataInteract::create() {
    return Singleton<HorseDataInteract>::adopt(std::make_unique<HorseDataInteract>());
}

HorseDataInteract* HorseDataInteract::getInstance() {
    return Singleton<HorseDataInteract>::getInstance();
}

void HorseDataInteract::destroy() {
    Singleton<HorseDataInteract>::destroy();
}

bool HorseDataInteract::sendGetList() {
    return sendHorse(MajiuMsg::LIST);
}
bool HorseDataInteract::sendSyn() {
    return sendHorse(MajiuMsg::ADD);
}
bool HorseDataInteract::sendEquip(int horseUid, int heroUid) {
    // Only the latest horse asked for is remembered, and the next EQUIMENT message uses it up.
    _equipping = horseUid;
    return sendHorse(MajiuMsg::EQUIMENT, horseUid, heroUid);
}
bool HorseDataInteract::sendAdvance(int horseUid) {
    return sendHorse(MajiuMsg::ADVANCE, horseUid);
}
bool HorseDataInteract::sendRelease(int horseUid) {
    return sendHorse(MajiuMsg::RELEASE, horseUid);
}
bool HorseDataInteract::sendRefine(int horseUid) {
    return sendHorse(MajiuMsg::WASH, horseUid);
}
bool HorseDataInteract::sendEnsureRefine(int horseUid) {
    return sendHorse(MajiuMsg::CONFIRM_WASH, horseUid);
}
bool HorseDataInteract::sendAskRefine(int horseUid) {
    return sendHorse(MajiuMsg::OPEN_WASH, horseUid);
}
bool HorseDataInteract::sendCancelRefine(int horseUid) {
    return sendHorse(MajiuMsg::CANCEL_WASH, horseUid);
}

// For example 12345 gives 2345 after the remainder and 234 after the division, so hero 234 rides
// it; 9999 and 20000 lie just outside the range and give -1.
int HorseDataInteract::riderOf(int horseUid) {
    constexpr int kFirstRidden = 10000, kLastRidden = 19999;
    if (horseUid < kFirstRidden || horseUid > kLastRidden) return -1;
    // The middle three digits: the leading 1 and the last digit dropped.
    return horseUid % kFirstRidden / 10;
}

HorseInfo HorseDataInteract::getHorseInfo(const MajiuMsg_MajiuInfo& info) {
    HorseInfo horse;
    horse.uid = info.hid();
    horse.riderUid = riderOf(info.hid());
    const auto* goods = cscommon::csGoodsCfg::getInstance()->getGoodsInfo(info.idstr());
    // An id the goods table does not know gives grade 0 instead of reading through a null pointer.
    horse.star = goods ? goods->pinJie : 0;
    horse.refineCount = info.flushtimes();
    horse.effect.li = static_cast<float>(info.strength());
    horse.effect.zhuan = static_cast<float>(info.rotate());
    return horse;
}

void HorseDataInteract::handle(const MajiuMsg& msg) {
    onHandleMaJiuMsg(msg.type(), msg);
}

// The store is changed before the event goes out at the end, so listeners already read the new
// horses. An unknown type leaves early and posts nothing.
void HorseDataInteract::onHandleMaJiuMsg(int type, const MajiuMsg& msg) {
    auto* store = HorseManager::getInstance();
    auto each = [&](void (HorseManager::*apply)(const HorseInfo&)) {
        for (const auto& info : msg.maju()) {
            (store->*apply)(getHorseInfo(info));
        }
    };
    DataChange event;
    switch (type) {
    case MajiuMsg::LIST:
        each(&HorseManager::initHorseInfo);
        event = DataChange::HorseListReceived;
        break;
    case MajiuMsg::ADD:
        each(&HorseManager::addHorse);
        event = DataChange::HorseAdded;
        break;
    case MajiuMsg::EQUIMENT:
        // A horse's uid names its rider, so the answer to our own request brings new uids: the horse asked
        // for leaves under its old uid and the answer's horses (it, and one freed from the rider) come in.
        if (_equipping >= 0) {
            // Say horse 12345 goes to hero 123 and comes back as 11230: without this erase both
            // uids would stay in the store, and modHorse would ignore 11230 because it is not
            // stored yet.
            store->delHorse(_equipping);
            // Cleared so that a later EQUIMENT message without a request of ours takes the
            // modHorse branch.
            _equipping = -1;
            each(&HorseManager::addHorse);
        } else {
            each(&HorseManager::modHorse);
        }
        event = DataChange::HorseEquipped;
        break;
    case MajiuMsg::ADVANCE:
        each(&HorseManager::modHorse);
        event = DataChange::HorseAdvanced;
        break;
    case MajiuMsg::RELEASE:
        // A release names its horse in the message itself, not in the list of horses.
        store->delHorse(msg.horseid());
        event = DataChange::HorseReleased;
        break;
    case MajiuMsg::WASH:
        each(&HorseManager::modHorse);
        // These two values belong to the message, not to a horse: they are the changes this refine
        // brought, kept apart from the horse's own bonuses.
        store->updateBonusDelta(static_cast<float>(msg.strength()), static_cast<float>(msg.rotate()));
        event = DataChange::HorseRefineRolled;
        break;
    case MajiuMsg::CONFIRM_WASH:
        each(&HorseManager::modHorse);
        event = DataChange::HorseRefineKept;
        break;
    case MajiuMsg::OPEN_WASH:
        event = DataChange::HorseRefineOpened;
        break;
    case MajiuMsg::CANCEL_WASH:
        event = DataChange::HorseRefineCancelled;
        break;
    default:
        return;
    }
    DataChangeNotification::getInstance()->notification(event);
}
