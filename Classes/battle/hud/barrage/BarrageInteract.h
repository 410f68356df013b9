#pragma once
// The network side of bullet comments (message type 38): asks for a stage's comments page by page, sends
// the player's own, and stores what arrives in BarrageMgr, then tells the comments window.
#include "battle/hud/HudNetHandler.h"

#include <string>

class BarrageNewMsg;

class BarrageInteract : public HudNetHandler<BarrageNewMsg> {
public:
    BarrageInteract();

    // The handler, registered with the current network client.
    static BarrageInteract* getInstance();
    static void destroy();

    // stage: the stage key times ten plus the page.
    bool requestBarrageMsg(int stage);
    // stage: the stage key.
    bool sendBarrageMsg(int stage, const std::string& text);

private:
    void handle(const BarrageNewMsg& msg) override;
    void onHandleUpdate(const BarrageNewMsg& msg);
};
