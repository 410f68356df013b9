#pragma once

#include <string>
#include <string_view>

#include "features/rewards/TaskInfo.h"

namespace cscommon {
class ContentFiles;
}

// Conversions of the words the server and the task tables use for go-to targets and reward kinds.
// The client's task list comes from the server alone; the local table loaders only check their file.
class TaskCfg {
public:
    static TaskCfg* getInstance();
    static void destroy();

    // Case-insensitive for ASCII letters; an unknown word (or one with blanks) gives None.
    static UISwitchTargetType getTaskTargetSceneFromString(std::string_view text);
    // "tili" stamina, "tongbi" copper, "yuanbao" ingots; every other word means goods.
    static TaskGiftType getGiftTypeFromString(std::string_view text);

    // The daily task table: needs an "EveryDay" and an "onlyTimes" element under its root.
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // The level task table: needs a root element; stores nothing.
    bool initLevelTaskWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);

private:
    int m_dailyCount = 0;
};
