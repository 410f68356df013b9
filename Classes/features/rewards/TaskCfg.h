#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "features/rewards/TaskInfo.h"

namespace cscommon {
class ContentFiles;
}

// Conversions of the words the server and the task tables use for go-to targets and reward kinds, and a
// local task table. The client's task list comes from the server alone: nothing loads the daily table, and
// the level table keeps nothing, so the lookups below find nothing in play.
class TaskCfg {
public:
    static TaskCfg* getInstance();
    static void destroy();

    // Case-insensitive for ASCII letters; an unknown word (or one with blanks) gives None.
    static UISwitchTargetType getTaskTargetSceneFromString(std::string_view text);
    // "tili" stamina, "tongbi" copper, "yuanbao" ingots; every other word means goods.
    static TaskGiftType getGiftTypeFromString(std::string_view text);

    // The daily task table: needs an "EveryDay" and an "onlyTimes" element under its root. Each child of
    // "EveryDay" with an id, a title and a text becomes a daily task without rewards ("level", "score",
    // "times" as the progress needed, "target"); the others are skipped.
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // The level task table: needs a root element; stores nothing.
    bool initLevelTaskWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);

    // The daily tasks of the local table by id; null for an id it does not hold.
    const std::map<std::int32_t, TaskInfo>& getTaskInfos() const { return m_daily; }
    const TaskInfo* getTaskInfo(std::int32_t id) const;
    // The level task (id 12) of the level table; null while it holds none.
    const TaskInfo* getLevelTask() const;

private:
    std::map<std::int32_t, TaskInfo> m_daily;
    std::map<std::int32_t, TaskInfo> m_level;
};
