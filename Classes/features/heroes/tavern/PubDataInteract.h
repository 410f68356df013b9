#pragma once

#include "core/net/MessageHandler.h"

class JiuGuanDrawMsg;

// Tavern draws (message type 44): a single or ten draw paid with copper-kind or ingot-kind tokens; the
// reply's goods go to PubManager.
class PubDataInteract : public MessageHandler<JiuGuanDrawMsg> {
public:
    PubDataInteract();

    static PubDataInteract* getInstance();
    static void destroy();
    bool init() { return isRegistered(); }

    // type: 0 the copper kind, 1 the ingot kind.
    bool send(int type, bool tenDraw);

private:
    void handle(const JiuGuanDrawMsg& msg) override;
};
