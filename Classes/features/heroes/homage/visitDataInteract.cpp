/*
 * Sends the homage requests as one message type with differing subtypes, and writes the answers
 * into visitManager. Nothing is returned to the sender: the send methods only report what the
 * network manager's send gave back, and whoever needs the result waits for HomageReceived and then
 * reads visitManager. openHomage chains these steps for opening the window.
 */
#include "features/heroes/homage/visitDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/heroes/homage/visitHero.h"
#include "features/heroes/homage/visitManager.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {

constexpr unsigned kHomageWaitSeconds = 1000;
constexpr int kTipNoAnswer = 3;

bool sendHomage(CanBaiMsg::Type type, const std::string* heroId = nullptr) {
    CanBaiMsg msg;
    msg.set_type(type);
    if (heroId) {
        msg.set_heroid(*heroId);
    }
    return NetworkMgr::getInstance()->send(cscommon::MessageType::CanBai, msg);
}

} // namespace

visitDataInteract::visitDataInteract() : MessageHandler(cscommon::MessageType::CanBai) {}

visitDataInteract* visitDataInteract::getInstance() {
    return Singleton<visitDataInteract>::getInstance();
}

void visitDataInteract::destroy() {
    Singleton<visitDataInteract>::destroy();
}

bool visitDataInteract::sendGetInfo() {
    return sendHomage(CanBaiMsg::INFO);
}

bool visitDataInteract::sendId(const std::string& heroId) {
    return sendHomage(CanBaiMsg::CHANGE_HERO, &heroId);
}

bool visitDataInteract::sendGetSoulStone(const std::string& heroId) {
    return sendHomage(CanBaiMsg::GAIN_SOUL, &heroId);
}

void visitDataInteract::openHomage(eng::Node* owner, std::function<void()> beforeOpening) {
    getInstance()->sendGetInfo();
    WaitingFor::show({.owner = owner,
                      .success = DataChange::HomageReceived,
                      .onSuccess =
                          [beforeOpening = std::move(beforeOpening)] {
                              // Runs before the window is created, and so also when create returns
                              // null and no window opens.
                              if (beforeOpening) beforeOpening();
                              if (eng::Ptr<visitHero> wnd = visitHero::create()) wnd->open();
                          },
                      .failure = DataChange::Nothing,
                      .onTimeout = [] { MessageBoxKv::show(kTipNoAnswer, 0, BtnType::Ensure); },
                      .seconds = kHomageWaitSeconds});
}

void visitDataInteract::handle(const CanBaiMsg& msg) {
    // Other types, CHANGE_HERO among them, leave the state alone, so a caller of sendId has to
    // follow it with sendGetInfo to learn the outcome.
    if (msg.type() != CanBaiMsg::INFO && msg.type() != CanBaiMsg::GAIN_SOUL) {
        return;
    }
    visitManager* state = visitManager::getInstance();
    // The state is written before the notification because those waiting for HomageReceived read
    // it straight away.
    state->updateCurTime(msg.begintime());
    state->updateHeroId(msg.heroid());
    DataChangeNotification::getInstance()->notification(DataChange::HomageReceived);
}
