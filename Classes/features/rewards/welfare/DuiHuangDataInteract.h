#pragma once

#include <string>

#include "core/net/MessageHandler.h"

class PlatformGiftMsg;

// Gift codes (message type 53): a code as the player typed it is redeemed, and what it granted is shown.
class DuiHuangDataInteract : public MessageHandler<PlatformGiftMsg> {
public:
    DuiHuangDataInteract();

    static DuiHuangDataInteract* getInstance();
    static void destroy();
    bool init() { return isRegistered(); }

    bool sendGoodsGet(const std::string& code);

private:
    void handle(const PlatformGiftMsg& msg) override;
};
