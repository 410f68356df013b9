/*
 * Sends the tavern's three requests and turns the replies into stored progress and data change
 * events. The senders return what the network manager reports about sending; the outcome arrives
 * later in handle, so callers wait for an event and not for a return value. openTavern joins the
 * two halves by asking for the progress and building the window once it has been stored.
 */
#include "features/heroes/tavern/JiuGuanDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/GameTypes.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/heroes/tavern/JiuGuanWnd.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {

constexpr unsigned kTavernWaitSeconds = 1000;
constexpr int kTipNoAnswer = 3;

bool sendTavern(const JiuGuanMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::JiuGuan, msg);
}

} // namespace

JiuGuanDataInteract::JiuGuanDataInteract() : MessageHandler(cscommon::MessageType::JiuGuan) {}

JiuGuanDataInteract* JiuGuanDataInteract::create() {
    auto handler = std::make_unique<JiuGuanDataInteract>();
    // A handler that could not register is destroyed here with its unique_ptr. Otherwise ownership
    // moves to the singleton, and destroy() ends it.
    if (!handler->isRegistered()) {
        return nullptr;
    }
    return Singleton<JiuGuanDataInteract>::adopt(std::move(handler));
}

JiuGuanDataInteract* JiuGuanDataInteract::getInstance() {
    return Singleton<JiuGuanDataInteract>::getInstance();
}

void JiuGuanDataInteract::destroy() {
    Singleton<JiuGuanDataInteract>::destroy();
}

bool JiuGuanDataInteract::sendGet() {
    JiuGuanMsg msg;
    msg.set_type(JiuGuanMsg::INFO);
    return sendTavern(msg);
}

bool JiuGuanDataInteract::sendBuy(const std::string& heroId, int moneyType, int) {
    JiuGuanMsg msg;
    msg.set_type(JiuGuanMsg::BUY);
    msg.set_heroid(heroId);
    msg.set_buytype(moneyType == cscommon::MoneyIngot ? JiuGuanMsg::REAL_MONEY : JiuGuanMsg::GAME_MONEY);
    return sendTavern(msg);
}

bool JiuGuanDataInteract::sendSelectRoute(const std::string& heroId) {
    JiuGuanMsg msg;
    msg.set_type(JiuGuanMsg::SELECTROUTE);
    msg.set_heroid(heroId);
    return sendTavern(msg);
}

void JiuGuanDataInteract::openTavern(int routeCode) {
    getInstance()->sendGet();
    // The window is built only on TavernReceived, so its records are computed from progress
    // already stored. The code is captured by value because the callback can outlive this call,
    // and a code of 0 or less leaves the tavern without a detail page.
    WaitingFor::show({.success = DataChange::TavernReceived,
                      .onSuccess =
                          [routeCode] {
                              eng::Ptr<JiuGuanWnd> tavern = JiuGuanWnd::create();
                              if (!tavern) return;
                              tavern->open();
                              if (routeCode > 0) tavern->gotoDetail(routeCode);
                          },
                      .failure = DataChange::Nothing,
                      .onTimeout = [] { MessageBoxKv::show(kTipNoAnswer, 0, BtnType::Ensure); },
                      .seconds = kTavernWaitSeconds});
}

void JiuGuanDataInteract::handle(const JiuGuanMsg& msg) {
    auto* events = DataChangeNotification::getInstance();
    switch (msg.type()) {
    case JiuGuanMsg::BUY:
        // A recruitment reply stores nothing here; the event only tells those who wait for it that
        // the answer has come.
        events->notification(DataChange::TavernRecruited);
        break;
    case JiuGuanMsg::INFO:
    case JiuGuanMsg::SELECTROUTE:
        // An empty record changes nothing: the player keeps the progress he had.
        if (msg.info().empty()) return;
        // Stored before the event goes out, because listeners recompute their heroes from this
        // progress. A reply with an empty record has already returned above without an event, so
        // it does not end a wait.
        userInfo().updateHeroOnlyCode(msg.info());
        events->notification(msg.type() == JiuGuanMsg::INFO ? DataChange::TavernReceived
                                                            : DataChange::TavernRouteSelected);
        break;
    default:
        break;
    }
}
