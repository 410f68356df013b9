/*
 * Builds JiBanMsg requests, told apart by their type field, and turns the replies into FettersMgr
 * updates and DataChange events. A send returns the network manager's answer and changes nothing
 * locally; the outcome arrives later in handle. There the data is stored before the event goes
 * out, so that a listener reads the new state.
 */
#include "features/heroes/fetters/FettersDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace {

bool sendFetters(const JiBanMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::JiBan, msg);
}

void addSeat(JiBanMsg::HeroJiBanInfo& info, int seat, const std::string& heroId) {
    auto* entry = info.add_seats();
    entry->set_index(seat);
    entry->set_heroid(heroId);
}

} // namespace

FettersDataInteract::FettersDataInteract() : MessageHandler(cscommon::MessageType::JiBan) {}

FettersDataInteract* FettersDataInteract::getInstance() {
    return Singleton<FettersDataInteract>::getInstance();
}

void FettersDataInteract::destroy() {
    Singleton<FettersDataInteract>::destroy();
}

bool FettersDataInteract::sendGetInfos() {
    JiBanMsg msg;
    msg.set_type(JiBanMsg::ALL_INFO);
    return sendFetters(msg);
}

bool FettersDataInteract::sendSelectGroup(const std::string& heroId, int group,
                                          const FettersMgr::Seats& seats) {
    JiBanMsg msg;
    msg.set_type(JiBanMsg::SELECT);
    auto* info = msg.add_jibaninfo();
    info->set_heroid(heroId);
    info->set_index(group);
    // The seats go along with the choice, including those that updateHeroGroup filled on the
    // client only.
    for (const auto& [seat, seated] : seats)
        addSeat(*info, seat, seated);
    return sendFetters(msg);
}

bool FettersDataInteract::sendChange(const std::string& heroId, int group, int seatA,
                                     const std::string& heroA, int seatB, const std::string& heroB) {
    JiBanMsg msg;
    msg.set_type(JiBanMsg::CHANGE);
    auto* info = msg.add_jibaninfo();
    info->set_heroid(heroId);
    info->set_index(group);
    addSeat(*info, seatA, heroA);
    // Clearing a seat passes the same seat twice; a single entry then leaves no second hero for
    // that index.
    if (seatB != seatA) addSeat(*info, seatB, heroB);
    return sendFetters(msg);
}

bool FettersDataInteract::sendGetFightHero() {
    JiBanMsg msg;
    msg.set_type(JiBanMsg::GET_FIGHT_HERO);
    return sendFetters(msg);
}

void FettersDataInteract::handle(const JiBanMsg& msg) {
    FettersMgr* fetters = FettersMgr::getInstance();
    auto* events = DataChangeNotification::getInstance();
    switch (msg.type()) {
    case JiBanMsg::ALL_INFO:
        for (const auto& info : msg.jibaninfo()) {
            for (const auto& seat : info.seats()) {
                // Seats are written singly, so one that the reply leaves out keeps its old hero.
                fetters->updateHeroGroupInfos(info.heroid(), info.index(), seat.index(), seat.heroid());
            }
            // If a hero comes in several entries, the last one decides his chosen group.
            fetters->updateSelectGroupIndex(info.heroid(), info.index());
        }
        events->notification(DataChange::FettersReceived);
        break;
    case JiBanMsg::CHANGE:
        // No seat is stored here: the window that asked for the change writes it when this event
        // arrives.
        events->notification(DataChange::FettersChanged);
        break;
    case JiBanMsg::SELECT:
        for (const auto& info : msg.jibaninfo())
            fetters->updateSelectGroupIndex(info.heroid(), info.index());
        events->notification(DataChange::FettersGroupSelected);
        break;
    default:
        break;
    }
}
