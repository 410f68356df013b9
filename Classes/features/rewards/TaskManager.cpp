/*
 * Keeps the task records in pages by type and, beside them, an index from id to type for callers
 * that know only the id. addTask() fills both, and the lookups by id go through the index first
 * and then to the page. Records are held by unique_ptr, so a record's address stays the same while
 * others come and go. Pointers handed out are borrowed: delTask() and cleanup() end them.
 */
#include "features/rewards/TaskManager.h"

#include "core/Singleton.h"
#include "features/rewards/TaskCfg.h"

TaskManager* TaskManager::getInstance() {
    return Singleton<TaskManager>::getInstance();
}

void TaskManager::destroy() {
    Singleton<TaskManager>::destroy();
}

void TaskManager::addTask(std::int32_t id, std::int32_t curTimes, std::int32_t maxTimes, TaskState state,
                          TaskType type, const std::string& target, const std::string& title,
                          const std::string& desc, Gifts gifts) {
    // Refused before the page is looked up, because m_tasks[type] would create an empty page for
    // None.
    if (type == TaskType::None) {
        return;
    }
    auto& page = m_tasks[type];
    auto found = page.find(id);
    if (found != page.end()) {
        // The existing record is rewritten, not replaced, so pointers that windows hold stay
        // valid.
        modTask(found->second.get(), curTimes, maxTimes, state, type, target, title, desc, std::move(gifts));
        return;
    }
    auto record = std::make_unique<TaskInfo>();
    record->id = id;
    modTask(record.get(), curTimes, maxTimes, state, type, target, title, desc, std::move(gifts));
    page.emplace(id, std::move(record));
    // An id already indexed keeps its first type.
    m_index.try_emplace(id, type);
}

// Overwrites every field given, but neither the id nor the record's place in the maps. The type
// passed must therefore be that of the page holding the record.
void TaskManager::modTask(TaskInfo* record, std::int32_t curTimes, std::int32_t maxTimes, TaskState state,
                          TaskType type, const std::string& target, const std::string& title,
                          const std::string& desc, Gifts gifts) {
    if (!record) {
        return;
    }
    record->curTimes = curTimes;
    record->maxTimes = maxTimes;
    record->state = state;
    record->type = type;
    record->target = TaskCfg::getTaskTargetSceneFromString(target);
    record->title = title;
    record->desc = desc;
    record->gifts = std::move(gifts);
}

void TaskManager::modTask(std::int32_t id, std::int32_t curTimes, std::int32_t maxTimes, TaskState state,
                          TaskType type, const std::string& target, const std::string& title,
                          const std::string& desc, Gifts gifts) {
    // When the page or the id is missing the lookup gives null, and the overload above then does
    // nothing.
    modTask(getTaskInfo(type, id), curTimes, maxTimes, state, type, target, title, desc, std::move(gifts));
}

void TaskManager::delTask(std::int32_t id) {
    // An id never stored gives None, for which no page exists, so the call ends at the check
    // below.
    const TaskType type = getTaskType(id);
    auto page = m_tasks.find(type);
    if (page == m_tasks.end()) {
        return;
    }
    page->second.erase(id);
    // An emptied page is dropped, so getTaskInfos() gives null for it and not an empty map. The
    // index entry stays, and getTaskType() still answers for the deleted id.
    if (page->second.empty()) {
        m_tasks.erase(page);
    }
}

const TaskManager::TaskMap* TaskManager::getTaskInfos(TaskType type) const {
    auto page = m_tasks.find(type);
    return page == m_tasks.end() ? nullptr : &page->second;
}

TaskInfo* TaskManager::getTaskInfo(TaskType type, std::int32_t id) const {
    const TaskMap* page = getTaskInfos(type);
    if (!page) {
        return nullptr;
    }
    auto found = page->find(id);
    return found == page->end() ? nullptr : found->second.get();
}

TaskType TaskManager::getTaskType(std::int32_t id) const {
    auto found = m_index.find(id);
    return found == m_index.end() ? TaskType::None : found->second;
}

TaskInfo* TaskManager::getTaskInfo(std::int32_t id) const {
    return getTaskInfo(getTaskType(id), id);
}

bool TaskManager::isCanGain(std::int32_t id) const {
    const TaskInfo* task = getTaskInfo(id);
    return task && task->state == TaskState::Completed;
}

bool TaskManager::hasGainableTask() const {
    for (const auto& [type, page] : m_tasks) {
        for (const auto& [id, task] : page) {
            if (isCanGain(id)) {
                return true;
            }
        }
    }
    return false;
}

// Both maps go together; afterwards an id can be indexed under a new type.
void TaskManager::cleanup() {
    m_tasks.clear();
    m_index.clear();
}
