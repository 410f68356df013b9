#pragma once

#include <string>

#include "core/net/MessageHandler.h"

class FiefMsg;

// The fief's traffic (message type 43): its state, collecting the coffer, appointing a hero and
// upgrading the coffer. Replies land in FiefDataManager.
class FiefDataInteract : public MessageHandler<FiefMsg> {
public:
    FiefDataInteract();

    static FiefDataInteract* getInstance();
    static void destroy();
    bool init() { return isRegistered(); }

    bool sendUpdateMsg();
    bool sendGetAllMoney();
    bool sendUpgradeCoffer();
    // An empty hero vacates the office.
    bool sendChangeHero(const std::string& office, const std::string& heroId);

private:
    void handle(const FiefMsg& msg) override;
};
