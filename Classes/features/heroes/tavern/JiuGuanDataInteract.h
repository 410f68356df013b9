#pragma once

#include <string>

#include "core/net/MessageHandler.h"

class JiuGuanMsg;

// The tavern's traffic (message type 18): the player's progress along the recruiting routes, a
// recruitment, and the choice of a route. Progress replies replace the record held by the role.
class JiuGuanDataInteract : public MessageHandler<JiuGuanMsg> {
public:
    JiuGuanDataInteract();

    static JiuGuanDataInteract* create();
    static JiuGuanDataInteract* getInstance();
    static void destroy();

    bool sendGet();
    // Ingots (money type 1) or copper; any other money type pays copper.
    bool sendBuy(const std::string& heroId, int moneyType, int unused = 0);
    bool sendSelectRoute(const std::string& heroId);

    // What the router does: fetch the progress and open the tavern once it is here, on the detail of
    // that hero's route when a code is given.
    static void openTavern(int routeCode = -1);

private:
    void handle(const JiuGuanMsg& msg) override;
};
