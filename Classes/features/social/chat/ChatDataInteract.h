#pragma once

#include "core/net/MessageHandler.h"
#include "features/social/chat/ChatInfo.h"

class ChatMsg;

// The network side of chat (message type 35): joins the chat, sends the player's lines and puts the
// lines the server pushes into ChatManager's receive buffers, remembering unread private and guild lines.
class ChatDataInteract : public MessageHandler<ChatMsg> {
public:
    ChatDataInteract();

    static ChatDataInteract* create(); // registered on construction
    static ChatDataInteract* getInstance();
    static void destroy();

    bool sendJoin();
    bool sendLeave();
    bool send(const ChatInfo& line);

    // Unread flags, consumed by the chat window.
    bool privateUnread = false;
    bool guildUnread = false;
    bool qualifyingUnread = false;

private:
    void handle(const ChatMsg& msg) override;
};
