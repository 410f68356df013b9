#pragma once

#include <string>

#include "core/net/MessageHandler.h"
#include "features/heroes/fetters/FettersMgr.h"

class JiBanMsg;

// Fetters traffic (message type 27): the seats and chosen groups of every hero, a group chosen, seats
// changed, and the bonded hero of a fight. Replies land in FettersMgr.
class FettersDataInteract : public MessageHandler<JiBanMsg> {
public:
    FettersDataInteract();

    static FettersDataInteract* getInstance();
    static void destroy();
    bool init() { return isRegistered(); }

    bool sendGetInfos();
    bool sendSelectGroup(const std::string& heroId, int group, const FettersMgr::Seats& seats);
    // Seat b is sent only when it is another seat than a.
    bool sendChange(const std::string& heroId, int group, int seatA, const std::string& heroA, int seatB,
                    const std::string& heroB);
    bool sendGetFightHero();

private:
    void handle(const JiBanMsg& msg) override;
};
