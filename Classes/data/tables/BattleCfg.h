#pragma once
// Two small tables of the real-time battle: the animated decorations of each battle background and the
// parameters of the pendulum launch control.

#include "core/Singleton.h"
#include "cscommon/table/ContentFiles.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct BgAnimateInfo {
    bool placeTop = false;
    float x = 0;
    float y = 0;
    std::string name;
};

class BgAnimateCfg {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // Names are stored lower-cased; callers pass them lower-cased.
    std::vector<BgAnimateInfo> getBgAnimates(std::string_view name) const;
    const std::map<std::string, std::vector<BgAnimateInfo>, std::less<>>& all() const { return _animates; }

private:
    std::map<std::string, std::vector<BgAnimateInfo>, std::less<>> _animates;
};

class PendulumCfg {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    int minDistance = 0;
    int calcDelta = 0;
    float delay = 0;
};

class BattleCfg : public Singleton<BattleCfg> {
public:
    PendulumCfg pendulum;
    BgAnimateCfg backgrounds;
};
