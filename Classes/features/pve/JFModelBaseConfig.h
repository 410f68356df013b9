#pragma once
// The real-time bandit suppression's configuration ("jiaofei/jiaoFei.xml"): two mission lines, their
// open days, tries per day, and per stage the level needed, the enemy's strength, the drops and a
// stage file per difficulty. It also keeps the player's last choice per line and the tries used.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cscommon {
class ContentFiles;
}
class TollgateInfo;

enum JiaoFeiType : int {
    JiaoFeiHeiHu = 0,
    JiaoFeiQingLong = 1,
};

enum JFDifficultLevel : int {
    JFEasy = 0,
    JFHard = 1,
    JFCrazy = 2,
};

struct JFDrop {
    std::string id;
    int value = 1;
    int gaiLv = 100;
};

// One stage of a line.
struct JFMissionBaseInfo {
    JiaoFeiType line = JiaoFeiHeiHu;
    int stage = 0;
    int playerLevel = 0;
    float bloodRenew = 0; // share of the maximum blood restored between scenes
    float hurt = 0;       // enemy damage bonus
    float offence = 0;
    float defence = 0;
    float crit = 0;
    float blood = 0;
    std::vector<JFDrop> drops;
    std::map<int, std::string> files; // difficulty -> stage file
    // difficulty -> the stage read from its file, kept while the game runs (its scenes carry the
    // enemies as the last battle rebuilt them; each start rebuilds them again)
    std::map<int, std::shared_ptr<TollgateInfo>> tollgates;
};

class JFModelBaseConfig {
public:
    static constexpr int kLines = 2;

    // The configuration the game root loaded, or null when it could not be read.
    static JFModelBaseConfig* getInstance();
    static JFModelBaseConfig* createWithXml(const cscommon::ContentFiles& files, std::string_view path);
    static void destroy();

    // Reads the file; false when it is missing or malformed, or lacks "times" or "openWeek".
    bool initWithXml(const cscommon::ContentFiles& files, std::string_view path);

    const std::string& getOpenInfo(int line) const;
    int getTimes(int line) const;
    int getUsedTimes(int line) const;
    void setUsedTimes(int line, int used);
    // day: 0 Sunday to 6 Saturday
    bool isOpen(int line, int day) const;
    const JFMissionBaseInfo* getMissionBaseInfo(int line, int stage) const;
    int getLevelLimit(int line, int stage) const;
    float getBloodResume(int line, int stage) const;
    float getDamageBonusChage(int line, int stage) const;
    std::string getMissionFileName(int line, int difficulty, int stage) const;
    // Keeps a stage read for that line, difficulty and stage; an existing entry, an unknown stage or a
    // null tollgate leave the cache as it is.
    void addTollgateInfo(int line, int difficulty, int stage, std::shared_ptr<TollgateInfo> tollgate);
    TollgateInfo* getTollgateInfo(int line, int difficulty, int stage) const;
    void setCurTollgateInfo(int line, int difficulty, int stage);
    int getCurLine() const { return _curLine; }
    int getCurSequence() const;
    int getCurDifficulty(int line) const;
    int getCurStage(int line) const;

private:
    static bool validLine(int line) { return line >= 0 && line < kLines; }

    std::string _openInfo[kLines];
    int _times[kLines] = {0, 0};
    int _usedTimes[kLines] = {0, 0};
    std::map<int, bool> _openDays[kLines];
    std::map<int, JFMissionBaseInfo> _missions[kLines];
    int _curLine = 0;
    int _curStage[kLines] = {0, 0};
    int _curDifficulty[kLines] = {0, 0};
};
