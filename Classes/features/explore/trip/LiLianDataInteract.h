#pragma once

#include "core/net/MessageHandler.h"

class ExperienceMsg;

// Training trips' traffic (message type 50): every chapter's building and trip, a trip begun, the gains
// collected during it and at its end.
class LiLianDataInteract : public MessageHandler<ExperienceMsg> {
public:
    LiLianDataInteract();

    static LiLianDataInteract* getInstance();
    static void destroy();
    bool init() { return isRegistered(); }

    bool sendAllBuildInfo();
    bool sendBeginLiLian(int chapter, int mission, int heroUid);
    bool sendGainExp(int chapter, int mission, int exp, int copper);
    bool sendEndExp(int chapter, int mission, int exp, int copper);

    // chapter * 100 + mission on the wire.
    static int satae(int chapter, int mission) { return chapter * kStagesPerChapter + mission; }
    static int chapterOf(int satae) { return satae / kStagesPerChapter; }
    static int missionOf(int satae) { return satae % kStagesPerChapter; }

private:
    static constexpr int kStagesPerChapter = 100;
    void handle(const ExperienceMsg& msg) override;
    bool sendGains(int type, int chapter, int mission, int exp, int copper);
};
