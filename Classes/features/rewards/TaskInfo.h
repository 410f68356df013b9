#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/UISwitchTargetType.h"

// The page a task belongs to.
enum class TaskType : int {
    None = 0, // not stored
    Daily = 1,
    Group = 2,
};

enum class TaskState : int {
    NotComplete = 0,
    Completed = 1, // reward claimable
    RewardTaken = 2,
};

// Kind of one task reward. The wire kinds of role and hero experience cross over (see convert).
enum class TaskGiftType : int {
    None = 0,
    Stamina = 1,
    Endurance = 2,
    Copper = 3,
    Ingots = 4,
    Goods = 5,
    HeroExp = 6,
    RoleExp = 7,
};

struct TaskGiftInfo {
    std::int32_t num = 0;
    TaskGiftType giftType = TaskGiftType::None;
    std::string goodsId; // the only meaningful key of a goods reward
};

// One task as the server sent it. Id 12 is the level task, drawn with a cell of its own.
struct TaskInfo {
    static constexpr std::int32_t kLevelTaskId = 12;

    std::int32_t id = 0;
    std::int32_t level = 0; // local table only
    std::int32_t score = 0; // local table only
    std::int32_t curTimes = 0;
    std::int32_t maxTimes = 0;
    TaskType type = TaskType::None;
    TaskState state = TaskState::NotComplete;
    UISwitchTargetType target = UISwitchTargetType::None;
    std::string title;
    std::string desc;
    std::vector<std::pair<std::string, TaskGiftInfo>> gifts; // wire order; key = goods id
};
