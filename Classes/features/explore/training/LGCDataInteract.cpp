/*
 * Turns training commands into FastfightingMsg requests and writes the server's reports into
 * LGCDataManager. The send methods only pass on what NetworkMgr's send returns and leave the store
 * alone; it changes in handle(), once an INFO message arrives. create() hands the handler to the
 * Singleton that getInstance() and destroy() go through.
 */
#include "features/explore/training/LGCDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/explore/training/LGCDataManager.h"

namespace {

// With the default of -1 the position field stays unset, as for sendGet(); 0 is a real index and
// is sent.
bool sendTraining(FastfightingMsg::MsgType type, int posIdx = -1) {
    FastfightingMsg msg;
    msg.set_type(type);
    if (posIdx >= 0) msg.set_posidx(posIdx);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Fastfighting, msg);
}

} // namespace

LGCDataInteract::LGCDataInteract() : MessageHandler(cscommon::MessageType::Fastfighting) {}

LGCDataInteract* LGCDataInteract::create() {
    auto handler = std::make_unique<LGCDataInteract>();
    // An unregistered handler is dropped here with its unique_ptr and never reaches the Singleton.
    if (!handler->isRegistered()) return nullptr;
    return Singleton<LGCDataInteract>::adopt(std::move(handler));
}

LGCDataInteract* LGCDataInteract::getInstance() {
    return Singleton<LGCDataInteract>::getInstance();
}

void LGCDataInteract::destroy() {
    Singleton<LGCDataInteract>::destroy();
}

bool LGCDataInteract::sendGet() {
    return sendTraining(FastfightingMsg::INFO);
}

bool LGCDataInteract::sendOpen(int posIdx) {
    return sendTraining(FastfightingMsg::OPEN, posIdx);
}

bool LGCDataInteract::sendBegin(int posIdx, int heroUid, const std::map<int, int>& pills) {
    FastfightingMsg msg;
    msg.set_type(FastfightingMsg::BEGIN);
    msg.set_posidx(posIdx);
    msg.set_herouid(heroUid);
    for (const auto& [goodsUid, count] : pills) {
        auto* goods = msg.add_usegoods();
        goods->set_goodsuid(goodsUid);
        goods->set_num(count);
    }
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Fastfighting, msg);
}

bool LGCDataInteract::sendEnd(int posIdx) {
    return sendTraining(FastfightingMsg::END, posIdx);
}

bool LGCDataInteract::sendFinishOnce(int posIdx) {
    return sendTraining(FastfightingMsg::RESET, posIdx);
}

// Only the positions' state is acted on; the server answers every request with it.
void LGCDataInteract::handle(const FastfightingMsg& msg) {
    if (msg.type() != FastfightingMsg::INFO) return;
    LGCDataManager* store = LGCDataManager::getInstance();
    for (const auto& entry : msg.info()) {
        store->updatePosState(entry.idx(), entry.isopened());
        store->updateHeroUid(entry.idx(), entry.herouid());
        store->updateCurTime(entry.idx(), entry.usedtime());
        store->updateMaxTime(entry.idx(), entry.totaltime());
        // The count belongs to the message, not to the entry: each pass stores the same value, and
        // a report without entries leaves the old one.
        store->updateResetTimes(msg.resettimes());
        // Comes last because it reads the hero uid stored above to decide whether to take or
        // release a snapshot.
        store->updatePosStateAndExp(entry.idx());
    }
    // Posted once after the loop, so a listener finds the whole report in the store.
    DataChangeNotification::getInstance()->notification(DataChange::TrainingGroundReceived);
}
