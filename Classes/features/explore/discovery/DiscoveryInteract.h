#pragma once

#include <string>

#include "core/net/MessageHandler.h"

class DiscoveryMsg;
class DiscoveryBuildMsg;

// Exploration traffic: explorations, heroes, timelines, blood bags and rewards (message type 28), and the
// exploration buildings (message type 30). Replies land in DiscoveryMgr and DisBuildMgr.
class DiscoveryInteract : public MessageHandler<DiscoveryMsg>, public MessageHandler<DiscoveryBuildMsg> {
public:
    DiscoveryInteract();

    static DiscoveryInteract* getInstance();
    static void destroy();
    bool init() {
        return MessageHandler<DiscoveryMsg>::isRegistered() &&
               MessageHandler<DiscoveryBuildMsg>::isRegistered();
    }

    bool sendAskDiscoveringTollgates(int chapter);
    bool sendAskHeroInfos();
    // heroId is the hero's table id; treasureMapId the goods id of the treasure map used, if any.
    bool sendAskDiscovery(int chapter, int mission, const std::string& heroId,
                          const std::string& treasureMapId);
    bool sendAskDiscoveringInfo(int chapter, int mission);
    bool sendUseBloodBag(const std::string& heroId, const std::string& goodsId, int num);
    bool sendAskRevive(int chapter, int mission);
    bool sendAskRecall(int chapter, int mission);
    bool sendAskGain(int chapter, int mission);
    bool sendInvestment(int chapter, int mission, int copper);
    bool sendEnsureUpgradeFinished(int chapter, int mission);

private:
    void handle(const DiscoveryMsg& msg) override;
    void handle(const DiscoveryBuildMsg& msg) override;
};
