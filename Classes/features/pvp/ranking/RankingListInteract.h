#pragma once

#include "core/net/MessageHandler.h"

class RankingListMsg;

// The arena ranking (message type 16): the list, the player's own rank and score, and the arena gift.
// Replies land in RankingDataManager and the player's arena record.
class RankingListInteract : public MessageHandler<RankingListMsg> {
public:
    RankingListInteract();

    // Null when the dispatcher could not be registered.
    static RankingListInteract* create();
    static RankingListInteract* getInstance();
    static void destroy();

    bool sendGetList(int begin, int end);
    bool sendGetGift();

private:
    void handle(const RankingListMsg& msg) override;
};
