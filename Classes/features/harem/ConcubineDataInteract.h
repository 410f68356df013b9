#pragma once

#include <string>
#include <vector>

#include "core/net/MessageHandler.h"

class HaremMsg;
struct ConcubineInfo;

// One line of the gifts shown after a successful favour game. "fr_fanRongDu" is the line of the
// city's prosperity, whose upper flag says it reached its top.
struct HaremGiftInfo {
    std::string goodsId;
    int number = 0;
    bool isHero = false;
    bool isUpper = false;
};

// The network side of the harem (message type 45): asks for the ladies and their clues, summons and
// chooses, uses and buys gifts, and reports a successful favour game; fills the player's court records.
class ConcubineDataInteract : public MessageHandler<HaremMsg> {
public:
    static constexpr const char* kProsperityId = "fr_fanRongDu";

    ConcubineDataInteract();

    static ConcubineDataInteract* create();
    static ConcubineDataInteract* getInstance();
    static void destroy();
    void init() {}

    bool requestAllConcubineInfos();
    bool requestAllClues();
    bool sendSummonConcubineInfo(int uid);
    bool sendSelectConcubineInfo(int uid, bool random);
    bool sendUsePropInfo(const std::string& propId, int count, int uid, const ConcubineInfo* lady = nullptr);
    bool sendBuyPropInfo(const std::string& propId, int count);
    // The favour window passes the lady's personality number; the gift list is emptied first.
    bool sendDarlingsSucc(int value);

    // Set when the handler is made: the first entry to the harem asks for everything first.
    bool firstVisitPending = true;

    // The gifts of the last successful favour game, shared with the favour window.
    static std::vector<HaremGiftInfo>& giftList();

private:
    void handle(const HaremMsg& msg) override;
};
