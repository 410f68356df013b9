#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
}

// One gift of the online-time chain.
struct NewHandRewardInfo {
    std::int32_t index = -1;
    std::int32_t seconds = -1; // the wait before it can be claimed
    std::int32_t ingots = -1;
    std::string firstDesc;  // also a format for the window's tip
    std::string secondDesc; // the title of the reward popup
    std::map<std::string, int> goods;
    std::vector<std::string> heroes;
    std::int32_t ingotReward = -1;
    std::int32_t copperReward = -1;
};

// The reward of one role level: reward key to amount, and the animation the level-up window plays.
struct RoleUpRewardInfo {
    std::map<std::string, int> rewards;
    std::string armFile;
    std::string armAnimation;
};

// The online-time gifts, the level-up rewards and the role experience of tutorial steps; also the current
// online gift as the server last reported it.
class NewHandRewardCfg : public Singleton<NewHandRewardCfg> {
public:
    bool initRewardInfoWithXml(const cscommon::ContentFiles& files, std::string_view path);
    bool initRoleUpRewardWithXml(const cscommon::ContentFiles& files, std::string_view path);
    bool initGuidesExpInfoWithXml(const cscommon::ContentFiles& files, std::string_view path);

    NewHandRewardInfo getNewHandRewardInfoByIndex(int index) const;
    std::map<std::string, int> getRoleUpRewardInfoByLevel(int level) const;
    std::pair<std::string, std::string> getRoleUpRewardArmInfoByLevel(int level) const;
    int getGuidesExpValueByGuideId(int guideId) const;

    // The current online gift, -1 until the server names one.
    std::int32_t curGiftId = -1;
    std::int64_t curGiftBeginTime = -1; // server seconds
    std::int32_t curGiftSeconds = -1;

private:
    std::map<int, NewHandRewardInfo> _gifts;
    std::map<int, RoleUpRewardInfo> _levelRewards;
    std::map<int, int> _guideExp;
};
