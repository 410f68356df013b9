#pragma once

#include <map>
#include <string>

#include "core/net/MessageHandler.h"

class OnlineRewardMsg;
struct NewHandRewardInfo;

// The network side of the online-time gifts (message type 48): asks which gift is running, claims it,
// and shows what a claimed gift brought. The gift chain itself lives in NewHandRewardCfg.
class NewHandRewardDataInteract : public MessageHandler<OnlineRewardMsg> {
public:
    NewHandRewardDataInteract();

    static NewHandRewardDataInteract* create();
    static NewHandRewardDataInteract* getInstance();
    static void destroy();
    void init() {}

    bool requestCurRewardInfo();
    bool requestGetReward();

    // What the reward popup of a claimed gift lists: goods, heroes as "wj_<id>", ingots and copper when
    // above 0. A repeated key keeps the first.
    static std::map<std::string, int> claimedRewards(const NewHandRewardInfo& gift);

private:
    void handle(const OnlineRewardMsg& msg) override;
    void onHandleRewardInfo(const OnlineRewardMsg& msg);
    void onHandleGetReward(const OnlineRewardMsg& msg);
};
