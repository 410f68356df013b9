#pragma once

#include "core/net/MessageHandler.h"

class RMBGiftMsg;

// The daily gifts (message type 52): asks for their states and shows what a gift granted.
class RiChongDataInteract : public MessageHandler<RMBGiftMsg> {
public:
    RiChongDataInteract();

    static RiChongDataInteract* create();
    static RiChongDataInteract* getInstance();
    static void destroy();
    void init() {}

    bool requestRewardInfo();
    bool sendGoodsGet(int amount);

private:
    void handle(const RMBGiftMsg& msg) override;
};
