/*
 * Reads the training trip table into two maps keyed by building level, one for experience and one
 * for copper, and answers lookups from them.
 */
#include "features/explore/trip/LiLianCfg.h"

#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"

LiLianCfg* LiLianCfg::getInstance() {
    return Singleton<LiLianCfg>::getInstance();
}

void LiLianCfg::destroy() {
    Singleton<LiLianCfg>::destroy();
}

bool LiLianCfg::initDataWithXML(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    // A table that cannot be opened leaves the earlier values in place, since the maps are cleared
    // only further down.
    if (!table.ok()) return false;
    if (const auto step = table.child("TimeDuration"); step.has("duration"))
        m_duration = step.integer("duration");
    if (const auto bonus = table.child("GuideGainTimes"); bonus.has("times")) {
        m_gainCopperTimes = bonus.integer("times");
    }
    m_exp.clear();
    m_copper.clear();
    for (const auto grade : table.child("Gain").rows("Grade")) {
        if (!grade.has("lv", "gain", "gainCopper")) continue;
        // emplace keeps the first row of a repeated level.
        m_exp.emplace(grade.integer("lv"), grade.integer("gain"));
        m_copper.emplace(grade.integer("lv"), grade.integer("gainCopper"));
    }
    return true;
}

int LiLianCfg::lookup(const std::map<int, int>& table, int level) {
    if (table.empty()) return 0;
    const auto found = table.find(level);
    // begin() is the lowest level: with rows 1 to 10, both level 0 and level 11 get row 1's value.
    return found == table.end() ? table.begin()->second : found->second;
}

int LiLianCfg::getGainByLv(int level) const {
    return lookup(m_exp, level);
}

int LiLianCfg::getGainCopperByLv(int level) const {
    return lookup(m_copper, level);
}
