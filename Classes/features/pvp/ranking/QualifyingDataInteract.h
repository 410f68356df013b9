#pragma once

#include "core/net/MessageHandler.h"

class QualiyingRankMsg;

// The qualifying season's rankings (message type 40). The refresh before the ranking window opens is a
// chain: own ranks, weekly list, monthly list, friends' list, then the arena list of ranks 1 to 100, whose
// reply posts ArenaRankingReceived. Reward tiers go to RankingXMLMgr.
class QualifyingDataInteract : public MessageHandler<QualiyingRankMsg> {
public:
    QualifyingDataInteract();

    static QualifyingDataInteract* getInstance();
    static void destroy();
    bool init() { return isRegistered(); }

    bool sendGetSelfInfo();
    bool sendGetQualifyingWeekList();
    bool sendGetQualifyingMonList();
    bool sendGetRankFriendList();
    bool sendGetWeekGift();
    bool sendGetMonGift();
    bool sendGetRewardInfosWeek();
    bool sendGetRewardInfosMon();

private:
    void handle(const QualiyingRankMsg& msg) override;
};
