#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
}

// What a guide is queued by: its priority (-1: never queued) and the guide queued after it (-1: none).
struct GBaseInfo {
    int priority = -1;
    int nextGuideId = -1;
};

// One step of a guide. nodeTag -1 ends the guide.
struct GInfo {
    int nodeTag = -1;
    float delayTime = -1; // seconds before the next step; negative: none
    bool isSwallow = false;
    std::string armGirlPos;
    std::string armPlay; // layout of the step's animation, without ".csb"; empty: no animation, no girl
    float vecArmGirlX = 0, vecArmGirlY = 0;
    float armPlayX = 0, armPlayY = 0;
    std::string armFirst, armSecond;
};

// The guide table, read once at start: guide id -> (what queues it, its steps in order).
class GuidesCfg : public Singleton<GuidesCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    GBaseInfo getGuideBaseInfo(int id) const;
    // The steps of the guide in progress.
    std::vector<GInfo> getGuideInfo() const;
    std::vector<GInfo> getGuideInfoByIndex(int id) const;

private:
    std::map<int, std::pair<GBaseInfo, std::vector<GInfo>>> _guides;
};
