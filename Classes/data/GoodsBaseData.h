#pragma once
// The configuration bootstrap: created first by the game root, it loads every table of the client in one
// fixed order (BootSteps) and stops at the first table that fails, the skill folders excepted. It also holds
// six small tables of its own: announcements, the training ground and its pills, the merchant's refresh
// costs, the arena limits and stages, and the arena stage names and pictures.

#include "core/Singleton.h"
#include "cscommon/table/ContentFiles.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A training-ground position: as configured, and (the last four fields) as the server reports it live.
struct LianGongChangPosInfo {
    int state = 0;
    int posIdx = 0;
    int needLevel = 0;
    int needMoney = 0;
    int featureState1 = -1; // three words for the training-ground feature
    int featureState2 = 0;
    int featureState3 = 0;
    bool isOpened = false;
    int heroUid = -1;
    int curTime = 0; // seconds the training has run
    int maxTime = 0; // seconds it lasts in all
};

struct LianGongGainAndCostInfo {
    int value = 0; // time units
    int exp = 0;
    int money = 0;
};

struct MZSRRefreshCost {
    int value = 0; // refresh count
    int money = 0;
    int yuanBao = 0;
    bool isYuanBao = false;
};

struct MZSRRefreshTimes {
    int vip = 0;
    int times = 0;
};

struct BootStepResult {
    int step = 0;    // the step that stopped the load, 0 when all ran
    int skipped = 0; // steps whose loader is not part of the client yet
};

class GoodsBaseData : public Singleton<GoodsBaseData> {
public:
    using ScoreKey = std::pair<int, int>; // (stage, sub-level)
    static constexpr std::pair<int, int> UnknownScoreRange{99999, 999999};

    // Builds the instance and runs init(); null (and no instance) when a step fails.
    static GoodsBaseData* create();
    static GoodsBaseData* create(const cscommon::ContentFiles& files);

    virtual ~GoodsBaseData() = default;
    bool init(const cscommon::ContentFiles& files);
    const BootStepResult& lastRun() const { return _lastRun; }

    // The six own loaders.
    bool initAnnouncementInfos(const cscommon::ContentFiles& files, std::string_view path);
    bool initLianGongBaseData(const cscommon::ContentFiles& files, std::string_view path);
    bool initLianGongDanIds(const cscommon::ContentFiles& files, std::string_view path);
    bool initMZSRBaseData(const cscommon::ContentFiles& files, std::string_view path);
    bool initJJCStageScoreInfo(const cscommon::ContentFiles& files, std::string_view path);
    bool initJJCStageNameAndPic(const cscommon::ContentFiles& files, std::string_view path);

    std::vector<std::string> getAnnouncementInfos() const;

    int getLianGongMaxHeroNum() const { return _lianGongMaxHeroNum; }
    int getLianGongMinFightTime() const { return _lianGongMinFightTime; }
    int getLianGongUnitTime() const { return _lianGongUnitTime; }
    const std::map<int, LianGongChangPosInfo>& getLianGongChangPosInfos() const { return _lianGongPositions; }
    const LianGongChangPosInfo* getLianGongChangPosInfo(int posIdx) const;
    const LianGongGainAndCostInfo* getLianGongGainAndCost(int value) const;
    int getLianGongDanExpById(std::string_view goodsId) const;
    std::map<int, std::string> getLianGongDanIds() const { return _lianGongDanIds; }

    const MZSRRefreshCost* getMZSRRefreshCost(int count) const;
    const MZSRRefreshCost* getMZSRRLostRefreshCost() const;
    const MZSRRefreshTimes* getMZSRRefreshTimes(int vip) const;

    int getJJCPinJieLimit() const { return _jjcLimit[0]; }
    int getJJCStarLimit() const { return _jjcLimit[1]; }
    int getJJCLevelLimit() const { return _jjcLimit[2]; }
    int getPWSPinJieLimit() const { return _pwsLimit[0]; }
    int getPWSStarLimit() const { return _pwsLimit[1]; }
    int getPWSLevelLimit() const { return _pwsLimit[2]; }
    int getJJCStageLevel(int stage) const;
    const std::map<ScoreKey, std::pair<int, int>>& getJJCStageScoreInfo() const { return _jjcScores; }
    std::pair<int, int> getJJCScoreRangeOfStage(ScoreKey key) const;
    std::string getJJCStageName(int stage) const;
    std::string getJJCStageNamePic(int stage) const;
    std::string getJJCStagePic(int stage) const;

    // Recomputes the arena open flag: open while some window's begin < now < end (both strict), the times
    // "hh:mm" of the server day that starts at `dayStart` (seconds).
    void timeJJC(std::int64_t now, std::int64_t dayStart);
    bool isJJCOpen() const { return _jjcOpen; }

    void cleanup();

private:
    BootStepResult _lastRun;
    std::vector<std::string> _announcements;
    std::map<int, LianGongChangPosInfo> _lianGongPositions;
    int _lianGongMaxHeroNum = 0;
    int _lianGongMinFightTime = 0;
    int _lianGongUnitTime = 0;
    std::map<int, LianGongGainAndCostInfo> _lianGongGains;
    std::map<std::string, int, std::less<>> _lianGongDanExp;
    std::map<int, std::string> _lianGongDanIds;
    std::map<int, MZSRRefreshCost> _mzsrCosts;
    std::map<int, MZSRRefreshTimes> _mzsrTimes;
    int _jjcLimit[3] = {0, 0, 0};
    int _pwsLimit[3] = {0, 0, 0};
    std::vector<std::pair<std::string, std::string>> _jjcOpenTimes;
    bool _jjcOpen = false;
    std::map<int, int> _jjcStageLevels;
    std::map<ScoreKey, std::pair<int, int>> _jjcScores;
    std::map<int, std::string> _jjcStageName, _jjcStageNamePic, _jjcStagePic;
};
