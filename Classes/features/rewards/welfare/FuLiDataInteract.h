#pragma once

#include "core/net/MessageHandler.h"

class PayRewardMsg;
class RealMoneyConsumeRewardMsg;

// The welfare traffic of recharge rewards (message type 51) and ingot consumption rewards (type 54): asks
// for the states and totals, claims tiers, keeps the welfare tables in step and shows granted goods.
class FuLiDataInteract : public MessageHandler<PayRewardMsg> {
public:
    FuLiDataInteract();
    ~FuLiDataInteract() override;

    static FuLiDataInteract* create();
    static FuLiDataInteract* getInstance();
    static void destroy();
    void init() {}

    bool requestShouChongInfo();
    bool requestLeiChongInfo();
    bool requestDingChongInfo();
    bool requestLeiChongTotal_timeLimit();
    bool requestConsumeRewardState();
    bool requestConsumeRewardState_timeLimit();
    bool sendShouChongGet();
    bool sendLeiChongGet(int amount);
    bool sendDingChongGet(int amount);
    bool sendLeiChong_timeLimitGet(int amount);
    bool sendConsume_Get(int amount);
    bool sendConsume_timeLimitGet(int amount);

private:
    void handle(const PayRewardMsg& msg) override;
    bool onConsumeFrame(cscommon::MessageType type, const char* payload, int length);
    void onHandleMsg_Consume(const RealMoneyConsumeRewardMsg& msg);
    bool sendPay(int type, int amount);
    bool sendConsume(int type, int rewardType, int amount);

    char _consumeOwner = 0; // the key of the consumption dispatcher
};
