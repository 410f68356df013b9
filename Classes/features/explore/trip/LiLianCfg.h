#pragma once
// Training trips: how long one gain step lasts, the tutorial's copper bonus, and the experience and copper
// a step brings by the level of the chapter's building.

#include <map>

namespace cscommon {
class ContentFiles;
}

class LiLianCfg {
public:
    static LiLianCfg* getInstance();
    static void destroy();

    bool initDataWithXML(const cscommon::ContentFiles& files, const char* path);

    int getDuration() const { return m_duration; } // minutes a step
    int getGainCopperTimes() const { return m_gainCopperTimes; }
    // A level the table lacks takes the lowest level's; an empty table gives 0.
    int getGainByLv(int level) const;
    int getGainCopperByLv(int level) const;

private:
    static int lookup(const std::map<int, int>& table, int level);

    int m_duration = 5;
    int m_gainCopperTimes = 12;
    std::map<int, int> m_exp;
    std::map<int, int> m_copper;
};
