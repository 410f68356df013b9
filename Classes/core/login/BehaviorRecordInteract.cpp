/*
 * Sends a numbered action, with an optional text, as one RoleBehaviorMsg, after asking
 * PveScoreRecord whether reporting still applies.
 */
#include "core/login/BehaviorRecordInteract.h"

#include "core/PveScoreRecord.h"
#include "core/Singleton.h"
#include "core/net/NetworkMgr.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace {
constexpr int kLastReportedChapter = 3;
constexpr int kLastReportedMission = 1;
} // namespace

BehaviorRecordInteract* BehaviorRecordInteract::getInstance() {
    return Singleton<BehaviorRecordInteract>::getInstance();
}

void BehaviorRecordInteract::destroy() {
    Singleton<BehaviorRecordInteract>::destroy();
}

bool BehaviorRecordInteract::sendBehavior(int id, const std::string& text) {
    // The mark is asked for on each call and not kept here, so the answer follows the campaign
    // record if that is emptied or filled again.
    if (PveScoreRecord::getInstance()->isMissionFinished(kLastReportedChapter, kLastReportedMission)) {
        return false;
    }
    RoleBehaviorMsg msg;
    msg.set_type(RoleBehaviorMsg_Type_RecordAction);
    msg.set_behaviorid(id);
    if (!text.empty()) {
        msg.set_msg(text);
    }
    return NetworkMgr::getInstance()->send(cscommon::MessageType::RoleBehavior, msg);
}
