/*
 * Wraps an emoticon id in a chat message for the server and passes received ones to
 * ChatInBattleMgr under the sender's role id. The store then notifies the chat layer, so nothing
 * is posted here.
 */
#include "battle/hud/chat/ChatInbattleInteract.h"

#include "battle/hud/chat/ChatInBattleMgr.h"
#include "cscommon/proto/CSMessage.pb.h"

ChatInbattleInteract::ChatInbattleInteract() : HudNetHandler(cscommon::MessageType::PvpChat) {}

ChatInbattleInteract* ChatInbattleInteract::getInstance() {
    ChatInbattleInteract* handler = Singleton<ChatInbattleInteract>::getInstance();
    // Repeated on each access, not just at creation, so the registration keeps up with the current
    // network client.
    handler->follow();
    return handler;
}

void ChatInbattleInteract::destroy() {
    Singleton<ChatInbattleInteract>::destroy();
}

bool ChatInbattleInteract::sendChatInBattleMsg(int emoticonId) {
    PvpChatMsg msg;
    msg.set_type(PvpChatMsg::Msg);
    msg.set_msgid(emoticonId);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::PvpChat, msg);
}

void ChatInbattleInteract::handle(const PvpChatMsg& msg) {
    if (msg.type() == PvpChatMsg::Msg)
        ChatInBattleMgr::getInstance()->addRoleMessage(msg.sendmsgroleid(), msg.msgid());
}
