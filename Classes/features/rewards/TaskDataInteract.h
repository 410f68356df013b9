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

    // The replies by their type: the list, a deletion, a reward taken, a change of tasks. Each posts its
    // event once the store is up to date; any other type is ignored.
    void onHandleTaskMsg(int type, const TaskMsg& msg);

private:
    void handle(const TaskMsg& msg) override;
    void onHandleInfos(const TaskMsg& msg);
    void onHandleDel(const TaskMsg& msg);
    void onHandleGetGift(const TaskMsg& msg);
    void onHandleChange(const TaskMsg& msg);
    void storeTasks(const TaskMsg& msg);
};
