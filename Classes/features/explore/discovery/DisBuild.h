#pragma once
// Exploration buildings: one a chapter, on its first elite stage. Investing copper raises its prosperity,
// prosperity sets its level, the level its picture and the soul stones its explorations may bring back.
// DisBuildMgr holds what the server reports of each building; DisBuildCfg the tables of levels, pictures
// and soul stones; DiscoveryCfg the mileage scale of a running exploration.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cscommon {
class ContentFiles;
}

struct DisBuildInfo {
    bool isHaveCon = false;
    int level = 0;
    int curDeve = 0;
    int group = 0;     // config: prosperity at which the level begins; live: current prosperity
    int costTime = -1; // live: seconds left of the running upgrade, -1 none
    int gameMoney = 0; // config: copper a prosperity point; live: copper still needed for the next level
    long long endTime = 0;
    std::string title;
};

struct DisBuildImg {
    int level = 0;
    std::string people, build, name, anmPeople, anmInvestmentTip;
};

class DisBuildMgr {
public:
    static DisBuildMgr* getInstance();
    static void destroy();

    // Null for every building until stage 1-5 is won: there are none before.
    DisBuildInfo* get(int chapter, int mission) const;
    void update(int chapter, int mission, bool isHaveCon, int level, int curDeve, int group, int costTime);
    void updateRestTime(int chapter, int mission, int seconds);
    void updateNeedMoney(int chapter, int mission, int money);
    void cleanup() { m_buildings.clear(); }

private:
    DisBuildInfo* find(int chapter, int mission) const;
    std::map<std::pair<int, int>, std::unique_ptr<DisBuildInfo>> m_buildings;
};

class DisBuildCfg {
public:
    using SoulStone = std::pair<std::string, int>; // (goods id, grade)
    static constexpr int kTopLevel = 11;

    static DisBuildCfg* getInstance();
    static void destroy();

    bool initBuildInfoWithXMLFile(const cscommon::ContentFiles& files, const char* path);
    bool initBuildImgWithXMLFile(const cscommon::ContentFiles& files, const char* path);
    bool initDropGoodsOfLevelWithXMLFile(const cscommon::ContentFiles& files, const char* path);
    bool initDropGoodsOfMissionWithXMLFile(const cscommon::ContentFiles& files, const char* path);

    const DisBuildInfo* getBuildInfo(int level) const;
    const DisBuildImg* getDisBuildImg(int level) const;
    int getLevelByProsperity(int prosperity) const;
    int getRestNeedMoney(int prosperity) const;
    const DisBuildInfo* getBuildInfoByProsperity(int prosperity) const;
    const DisBuildImg* getDisBuildImgByProsperity(int prosperity) const;

    // The soul-stone grades unlocked up to a level, and the one a level adds (("", -1) for none).
    std::vector<SoulStone> getSoulStonesLeLevel(int level) const;
    SoulStone getSoulStoneELevel(int level) const;
    std::vector<std::string> getSoulStonesOfMission(int chapter, int mission) const;
    std::vector<std::string> getSoulStonesOfMissionLeLevel(int chapter, int mission, int level) const;
    std::string getSoulStoneOfMissionELevel(int chapter, int mission, int level) const;

private:
    std::map<int, DisBuildInfo> m_levels;
    std::map<int, DisBuildImg> m_images;
    std::map<int, std::vector<SoulStone>> m_dropsOfLevel;
    std::map<std::pair<int, int>, std::vector<std::string>> m_stonesOfMission;
};

class DiscoveryCfg {
public:
    static DiscoveryCfg* getInstance();
    static void destroy();
    bool initWithXMLFile(const cscommon::ContentFiles& files, const char* path);

    // Mileage = walking seconds / time * value * 100.
    int time = 0;
    float value = 0;
};
