#pragma once

#include <map>

#include "core/net/MessageHandler.h"

class FastfightingMsg;

// The training ground's traffic (message type 15). Every request is answered with the positions' state
// (INFO), which lands in LGCDataManager and posts TrainingGroundReceived.
class LGCDataInteract : public MessageHandler<FastfightingMsg> {
public:
    LGCDataInteract();

    static LGCDataInteract* create();
    static LGCDataInteract* getInstance();
    static void destroy();

    bool sendGet();
    bool sendOpen(int posIdx);
    // pills: goods uid -> count, sent in ascending uid, counts of 0 included.
    bool sendBegin(int posIdx, int heroUid, const std::map<int, int>& pills);
    bool sendEnd(int posIdx);
    bool sendFinishOnce(int posIdx);

private:
    void handle(const FastfightingMsg& msg) override;
};
