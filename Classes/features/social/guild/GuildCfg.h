#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
}

// The guild's fixed rules: the dungeon's opening hours, the stamina gift limits, what founding a guild
// takes and how many members each office holds.
class GuildCfg : public Singleton<GuildCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);

    std::pair<int, int> getBeginTime() const { return {_openHour, _openMinute}; }
    std::pair<int, int> getEndTime() const { return {_closeHour, _closeMinute}; }
    int getMaxTimes_sendTiLi() const { return _sendLimit; }
    int getMaxTimes_reciveTiLi() const { return _receiveLimit; }
    std::pair<int, int> getCondition_createGuild() const { return {_createLevel, _createCopper}; }
    // 1 for an office the table does not list.
    int getMaxNum_OfficeType(int office) const;

    // Open from the opening time up to, not including, the closing time (minutes of the day).
    bool isOpenAt(int hour, int minute) const;

private:
    int _openHour = 0;
    int _openMinute = 0;
    int _closeHour = 0;
    int _closeMinute = 0;
    int _sendLimit = 0;
    int _receiveLimit = 0;
    int _createLevel = 0;
    int _createCopper = 0;
    std::map<int, int> _officeSizes;
};
