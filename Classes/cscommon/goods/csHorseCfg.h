#pragma once
// Horses by grade: goods id and name (from the equipment table), attribute ranges and refine prices.

#include "cscommon/GameTypes.h"
#include "cscommon/table/ContentFiles.h"

#include <map>
#include <string>
#include <string_view>

namespace cscommon {

struct HorseBaseInfo {
    int pinJie = 0;
    int liMax = 0;
    int liMin = 0;
    int zhuanMax = 0;
    int zhuanMin = 0;
    std::string id;
    std::string name;
};

struct HorseRefineCost {
    int value = 0;
    MoneyType type = MoneyCopper;
};

class csHorseCfg {
public:
    bool initBaseWithXMLFile(const ContentFiles& files, std::string_view path);
    bool initAttrWithXMLFile(const ContentFiles& files, std::string_view path);
    bool initRefineWithXMLFile(const ContentFiles& files, std::string_view path);

    const HorseBaseInfo* getHorseBaseInfo(int grade) const;
    std::string getHorseId(int grade) const;
    std::string getHorseName(int grade) const;
    int getMaxRefineTimes(int grade) const;
    // Past the last listed refine the last one's price holds; below 1 there is none.
    const HorseRefineCost* getHorseRefineCost(int grade, int n) const;

private:
    std::map<int, HorseBaseInfo> _horses;
    std::map<int, std::map<int, HorseRefineCost>> _refines;
};

} // namespace cscommon
