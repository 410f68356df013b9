#pragma once
// The network side of in-battle emoticons (message type 41): sends the player's emoticon and stores
// those of the other players in ChatInBattleMgr.
#include "battle/hud/HudNetHandler.h"

class PvpChatMsg;

class ChatInbattleInteract : public HudNetHandler<PvpChatMsg> {
public:
    ChatInbattleInteract();
    // The handler, registered with the current network client.
    static ChatInbattleInteract* getInstance();
    static void destroy();

    bool sendChatInBattleMsg(int emoticonId);

private:
    void handle(const PvpChatMsg& msg) override;
};
