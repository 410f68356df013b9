#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/rewards/TaskInfo.h"

// The player's tasks as the server sent them, by page and id. Records are owned here and updated in
// place, so a window holding one sees new values. Red points walk getAllTasks() directly.
class TaskManager {
public:
    using Gifts = std::vector<std::pair<std::string, TaskGiftInfo>>;
    using TaskMap = std::map<std::int32_t, std::unique_ptr<TaskInfo>>;

    static TaskManager* getInstance();
    static void destroy();

    // `target` is the wire word; a task of type None is not stored. A known (type, id) is updated.
    void addTask(std::int32_t id, std::int32_t curTimes, std::int32_t maxTimes, TaskState state,
                 TaskType type, const std::string& target, const std::string& title, const std::string& desc,
                 Gifts gifts);
    void modTask(TaskInfo* record, std::int32_t curTimes, std::int32_t maxTimes, TaskState state,
                 TaskType type, const std::string& target, const std::string& title, const std::string& desc,
                 Gifts gifts);
    void modTask(std::int32_t id, std::int32_t curTimes, std::int32_t maxTimes, TaskState state,
                 TaskType type, const std::string& target, const std::string& title, const std::string& desc,
                 Gifts gifts);
    void delTask(std::int32_t id);

    const TaskMap* getTaskInfos(TaskType type) const;
    TaskInfo* getTaskInfo(TaskType type, std::int32_t id) const;
    // The type an id was first stored under (None when never stored); it does not change later.
    TaskType getTaskType(std::int32_t id) const;
    TaskInfo* getTaskInfo(std::int32_t id) const;
    bool isCanGain(std::int32_t id) const;
    // True when any stored task's reward can be claimed: the task red point.
    bool hasGainableTask() const;

    const std::map<TaskType, TaskMap>& getAllTasks() const { return m_tasks; }
    void cleanup();

private:
    std::map<TaskType, TaskMap> m_tasks;
    std::map<std::int32_t, TaskType> m_index;
};
