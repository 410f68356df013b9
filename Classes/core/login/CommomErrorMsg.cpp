/*
 * Maps each known error type to one DataChange event, then passes the text to an installed
 * callback. The callback is kept outside the singleton, so destroy() does not drop it.
 */
#include "core/login/CommomErrorMsg.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace {
std::function<void(const std::string&)>& shower() {
    static std::function<void(const std::string&)> show;
    return show;
}
} // namespace

CommomErrorMsg* CommomErrorMsg::create() {
    return Singleton<CommomErrorMsg>::getInstance();
}

void CommomErrorMsg::destroy() {
    Singleton<CommomErrorMsg>::destroy();
}

CommomErrorMsg::CommomErrorMsg() : MessageHandler<ErrorMsg>(cscommon::MessageType::Error) {}

void CommomErrorMsg::setMessageShower(std::function<void(const std::string&)> show) {
    shower() = std::move(show);
}

// The event goes out before the text is shown. The two are independent: packageFull with the text
// "error" raises only PackageFull, while an unlisted type with another text raises no event but
// still shows it.
void CommomErrorMsg::onHandleErrorMsg(const ErrorMsg& msg) {
    auto* bus = DataChangeNotification::getInstance();
    switch (msg.type()) {
    case ErrorMsg_ErrorType_serverErr:
        bus->notification(DataChange::ServerError);
        break;
    case ErrorMsg_ErrorType_msgErr:
        bus->notification(DataChange::MessageError);
        break;
    case ErrorMsg_ErrorType_conditionErr:
        bus->notification(DataChange::ConditionFailed);
        break;
    case ErrorMsg_ErrorType_packageFull:
        bus->notification(DataChange::PackageFull);
        break;
    case ErrorMsg_ErrorType_heroExpDrop:
        bus->notification(DataChange::HeroExpDropFailed);
        break;
    default:
        break;
    }
    // Until setMessageShower has been called the function is empty, and calling it would throw.
    if (msg.msg() != "error" && shower()) {
        shower()(msg.msg());
    }
}
