/*
 * Translates task messages into calls on TaskManager and tells listeners what changed. Requests go
 * out through the two send methods, and the server's messages come in through handle(), which
 * passes them to onHandleTaskMsg() to be sorted by type. Lists and changes share storeTasks() and
 * differ only in the event posted afterwards. The convert functions map wire numbers to client
 * enums and give an unknown number a harmless default instead of failing.
 */
#include "features/rewards/TaskDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/TaskManager.h"

TaskDataInteract::TaskDataInteract() : MessageHandler(cscommon::MessageType::Task) {}

TaskDataInteract* TaskDataInteract::getInstance() {
    return Singleton<TaskDataInteract>::getInstance();
}

void TaskDataInteract::destroy() {
    Singleton<TaskDataInteract>::destroy();
}

bool TaskDataInteract::sendGetTaskInfos() {
    TaskMsg msg;
    msg.set_type(TaskMsg::INFO);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Task, msg);
}

bool TaskDataInteract::sendGetGift(std::int32_t taskId) {
    TaskMsg msg;
    msg.set_type(TaskMsg::GAIN_REWARD);
    msg.set_taskid(taskId);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Task, msg);
}

// An unknown page becomes None, which TaskManager::addTask refuses, so a task of a kind the client
// does not know is dropped without an error.
TaskType TaskDataInteract::convertTaskType(int wireType) {
    switch (wireType) {
    case TaskMsg::EVERY_DAY:
        return TaskType::Daily;
    case TaskMsg::GROUP:
        return TaskType::Group;
    default:
        return TaskType::None;
    }
}

// Unknown states count as NotComplete, so such a task is stored but never offered as claimable by
// isCanGain().
TaskState TaskDataInteract::convertTaskState(int wireState) {
    switch (wireState) {
    case TaskMsg::COMPLETED:
        return TaskState::Completed;
    case TaskMsg::ALERADY_GET:
        return TaskState::RewardTaken;
    default:
        return TaskState::NotComplete;
    }
}

TaskGiftType TaskDataInteract::convertTaskGiftType(int wireKind) {
    switch (wireKind) {
    case TaskMsg::Tili:
        return TaskGiftType::Stamina;
    case TaskMsg::Naili:
        return TaskGiftType::Endurance;
    case TaskMsg::GameMoney:
        return TaskGiftType::Copper;
    case TaskMsg::RealMoney:
        return TaskGiftType::Ingots;
    case TaskMsg::Goods:
        return TaskGiftType::Goods;
    case TaskMsg::RoleExp: // the two experience kinds cross over
        return TaskGiftType::RoleExp;
    case TaskMsg::HeroExp:
        return TaskGiftType::HeroExp;
    default:
        return TaskGiftType::None;
    }
}

// Adds or updates each task of the message and removes none: a task missing from a later list
// stays until a deletion message or a cleanup of the store.
void TaskDataInteract::storeTasks(const TaskMsg& msg) {
    auto* store = TaskManager::getInstance();
    for (const auto& task : msg.taskinfo()) {
        TaskManager::Gifts gifts;
        for (const auto& gift : task.gift()) {
            // The gifts form a list and not a map, so two rewards with the same goods id both
            // stay, in wire order. The id is kept twice, as the key of the pair and inside the
            // gift.
            gifts.emplace_back(
                gift.goodsid(),
                TaskGiftInfo{gift.num(), convertTaskGiftType(gift.rewardtype()), gift.goodsid()});
        }
        // The target goes over as the wire word; TaskManager converts it when it fills the record.
        store->addTask(task.id(), task.curtimes(), task.maxtimes(), convertTaskState(task.state()),
                       convertTaskType(task.tasktype()), task.target(), task.title(), task.desc(),
                       std::move(gifts));
    }
}

void TaskDataInteract::handle(const TaskMsg& msg) {
    onHandleTaskMsg(msg.type(), msg);
}

void TaskDataInteract::onHandleTaskMsg(int type, const TaskMsg& msg) {
    switch (type) {
    case TaskMsg::INFO:
        onHandleInfos(msg);
        break;
    case TaskMsg::DELECT:
        onHandleDel(msg);
        break;
    case TaskMsg::GAIN_REWARD:
        onHandleGetGift(msg);
        break;
    case TaskMsg::NOTICE_CHANGE:
        onHandleChange(msg);
        break;
    default:
        break;
    }
}

void TaskDataInteract::onHandleInfos(const TaskMsg& msg) {
    storeTasks(msg);
    DataChangeNotification::getInstance()->notification(DataChange::TaskListReceived);
}

void TaskDataInteract::onHandleDel(const TaskMsg& msg) {
    // The message names the task by id alone, and the store finds its page. An id it does not know
    // changes nothing, yet the event is still posted.
    TaskManager::getInstance()->delTask(msg.taskid());
    DataChangeNotification::getInstance()->notification(DataChange::TaskRemoved);
}

// The task's new state comes with a later change or list.
void TaskDataInteract::onHandleGetGift(const TaskMsg&) {
    DataChangeNotification::getInstance()->notification(DataChange::TaskRewardTaken);
}

void TaskDataInteract::onHandleChange(const TaskMsg& msg) {
    storeTasks(msg);
    DataChangeNotification::getInstance()->notification(DataChange::TaskChanged);
}
