/*
 * Sends the fief's requests and turns the replies into stored state and notifications. The bool of
 * a send call is what the network manager returned, not the server's answer. That answer arrives
 * later in handle, which writes to FiefDataManager first and posts the DataChange afterwards, so
 * listeners already read the new values.
 */
#include "features/explore/fief/FiefDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/explore/fief/FiefDataManager.h"

namespace {

bool sendFief(FiefMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Fief, msg);
}

bool sendType(FiefMsg::Type type) {
    FiefMsg msg;
    msg.set_type(type);
    return sendFief(msg);
}

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

} // namespace

FiefDataInteract::FiefDataInteract() : MessageHandler(cscommon::MessageType::Fief) {}

FiefDataInteract* FiefDataInteract::getInstance() {
    return Singleton<FiefDataInteract>::getInstance();
}

void FiefDataInteract::destroy() {
    Singleton<FiefDataInteract>::destroy();
}

bool FiefDataInteract::sendUpdateMsg() {
    return sendType(FiefMsg::FIEFINFO);
}

bool FiefDataInteract::sendGetAllMoney() {
    return sendType(FiefMsg::GET_MONEY);
}

bool FiefDataInteract::sendUpgradeCoffer() {
    return sendType(FiefMsg::HOUSE_UP);
}

bool FiefDataInteract::sendChangeHero(const std::string& office, const std::string& heroId) {
    FiefMsg msg;
    msg.set_type(FiefMsg::SET_OFFICE);
    auto* entry = msg.add_heroinfo();
    entry->set_herooffice(office);
    entry->set_heroid(heroId);
    return sendFief(msg);
}

// A type without a case here is dropped without a notification.
void FiefDataInteract::handle(const FiefMsg& msg) {
    FiefDataManager* fief = FiefDataManager::getInstance();
    switch (msg.type()) {
    case FiefMsg::FIEFINFO: {
        FiefDataManager::OfficeHolders holders;
        std::map<std::string, std::string> offices;
        for (const auto& entry : msg.heroinfo()) {
            // The same entries fill both directions, office to hero and hero to office, so the two
            // maps must be replaced together; for a repeated key the first entry stays.
            holders.emplace(entry.herooffice(), std::pair{entry.heroid(), entry.herocurmoney()});
            offices.emplace(entry.heroid(), entry.herooffice());
        }
        fief->setOfficeMsg(std::move(holders));
        fief->setHeroOfficeMsg(std::move(offices));
        fief->setCofferLv(msg.houselevel());
        fief->setMoneyAll(msg.curallmoney());
        post(DataChange::FiefReceived);
        break;
    }
    case FiefMsg::GET_MONEY:
        // A negative total leaves the stored money alone and posts nothing, while 0 is a valid
        // amount.
        if (msg.curallmoney() >= 0) {
            fief->setMoneyAll(msg.curallmoney());
            post(DataChange::FiefMoneyChanged);
        }
        break;
    case FiefMsg::SET_OFFICE:
        // Only the outcome is announced here; the stored holders change with a FIEFINFO reply.
        post(msg.setoffice() ? DataChange::FiefOfficeSet : DataChange::FiefOfficeSetFailed);
        break;
    // The request goes out as HOUSE_UP, but its answer is read under HOUSE_LEVEL.
    case FiefMsg::HOUSE_LEVEL:
        if (msg.houseup()) {
            fief->setCofferLv(msg.houselevel());
            post(DataChange::FiefCofferUpgraded);
        } else {
            post(DataChange::FiefCofferUpgradeFailed);
        }
        break;
    default:
        break;
    }
}
