/*
 * Sends the player's joins, leaves and chat lines, and turns each Notice from the server into
 * ChatInfo lines. These go into ChatManager's receive buffers, with an unread flag raised for
 * private and guild lines, before one notification tells listeners about the whole batch.
 */
#include "features/social/chat/ChatDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/social/chat/ChatManager.h"

ChatDataInteract::ChatDataInteract() : MessageHandler(cscommon::MessageType::Chat) {}

ChatDataInteract* ChatDataInteract::create() {
    return Singleton<ChatDataInteract>::adopt(std::make_unique<ChatDataInteract>());
}

ChatDataInteract* ChatDataInteract::getInstance() {
    return Singleton<ChatDataInteract>::getInstance();
}

void ChatDataInteract::destroy() {
    Singleton<ChatDataInteract>::destroy();
}

bool ChatDataInteract::sendJoin() {
    ChatMsg msg;
    msg.set_type(ChatMsg::Join);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Chat, msg);
}

bool ChatDataInteract::sendLeave() {
    ChatMsg msg;
    msg.set_type(ChatMsg::Leave);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Chat, msg);
}

// Nothing is stored locally here, as only handle puts lines into ChatManager. A line whose
// recipient was left at its defaults goes out with accepter id -1 and an empty name.
bool ChatDataInteract::send(const ChatInfo& line) {
    ChatMsg msg;
    msg.set_type(ChatMsg::PushMsg);
    auto* info = msg.add_chatinfo();
    info->set_chattype(static_cast<ChatMsg::ChatType>(line.chatType));
    info->set_sendroleid(line.sendRoleId);
    info->set_sendrolename(line.sendRoleName);
    info->set_sendmsg(line.sendMsg);
    info->set_accepterid(line.accepterId);
    info->set_acceptername(line.accepterName);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Chat, msg);
}

void ChatDataInteract::handle(const ChatMsg& msg) {
    if (msg.type() != ChatMsg::Notice) {
        return; // joins, leaves and pushes coming back are taken and change nothing
    }
    auto* store = ChatManager::getInstance();
    for (const auto& entry : msg.chatinfo()) {
        ChatInfo line;
        // The plain cast relies on ChatChannel keeping the wire numbers. A System line (4), for
        // example, raises no flag and lands only in the all-lines buffer.
        line.chatType = static_cast<ChatChannel>(entry.chattype());
        line.sendRoleId = entry.sendroleid();
        line.sendRoleName = entry.sendrolename();
        line.sendMsg = entry.sendmsg();
        if (line.chatType == ChatChannel::Private) {
            line.accepterId = entry.accepterid();
            line.accepterName = entry.acceptername();
            privateUnread = true;
        } else if (line.chatType == ChatChannel::Guild) {
            guildUnread = true;
        }
        store->setChatInfoBackup(line);
    }
    // Posted once per Notice, after the loop, however many lines it carried.
    DataChangeNotification::getInstance()->notification(DataChange::ChatLineArrived);
}
