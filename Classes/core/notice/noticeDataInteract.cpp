#include "core/notice/noticeDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/social/chat/ChatInfo.h"
#include "features/social/chat/ChatManager.h"

noticeDataInteract* noticeDataInteract::create() {
    return Singleton<noticeDataInteract>::getInstance();
}

noticeDataInteract* noticeDataInteract::getInstance() {
    return Singleton<noticeDataInteract>::getInstance();
}

void noticeDataInteract::destroy() {
    Singleton<noticeDataInteract>::destroy();
}

noticeDataInteract::noticeDataInteract() : MessageHandler<NoticeMsg>(cscommon::MessageType::Notice) {}

void noticeDataInteract::handle(const NoticeMsg& msg) {
    for (const auto& notice : msg.noticeinfo()) {
        ChatInfo line;
        line.chatType = ChatChannel::World;
        line.sendMsg = notice.sendmsg();
        line.rich = true; // a notice carries colour markup
        ChatManager::getInstance()->setChatInfoBackup(line);
    }
    DataChangeNotification::getInstance()->notification(DataChange::ChatLineArrived);
}
