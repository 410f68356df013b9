#pragma once

#include <cstdint>

#include "core/net/MessageHandler.h"
#include "features/rewards/TaskInfo.h"

class TaskMsg;

// The network side of tasks (message type 26): asks for the list, claims rewards, and keeps
// TaskManager in step with the server's lists, changes and deletions.
class TaskDataInteract : public MessageHandler<TaskMsg> {
public:
    TaskDataInteract();

    static TaskDataInteract* getInstance();
    static void destroy();
    // Created by the game root; the dispatcher is registered on construction.
    void init() {}

    bool sendGetTaskInfos();
    bool sendGetGift(std::int32_t taskId);

    // Wire values to the client's own.
    static TaskType convertTaskType(int wireType);
    static TaskState convertTaskState(int wireState);
    static TaskGiftType convertTaskGiftType(int wireKind);

private:
    void handle(const TaskMsg& msg) override;
    void storeTasks(const TaskMsg& msg);
};
