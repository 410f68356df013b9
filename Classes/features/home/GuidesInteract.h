#pragma once

#include "core/net/MessageHandler.h"

class GuideMsg;

// The network side of the tutorial (message type 31): loads the played guides after login, reports each
// finished guide with its experience reward, and carries the guide-box requests.
class GuidesInteract : public MessageHandler<GuideMsg> {
public:
    GuidesInteract();

    static GuidesInteract* getInstance();
    static void destroy();
    void init() {}

    bool sendGetInfos();
    // The caller has added the id to the played set already.
    bool sendGuidePlayed(int id);
    bool sendGuideGift(int box);
    bool sendGuideGiftUse(int box);

private:
    void handle(const GuideMsg& msg) override;
    // By the message's type: the played list, a report's answer, an opened chest.
    void onHandleGuideMsg(const GuideMsg& msg);
    void onHandleGuideGiftOpenSucc(const GuideMsg& msg);
    static void showExpReward(int exp);
};
