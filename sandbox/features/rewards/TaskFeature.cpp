// Tasks: the daily tasks and the milestones of the task table, with the progress the lord has made and
// the rewards he has taken. A daily task counts under "task"/"day.<day>.<id>" and is taken under
// "task"/"taken.<day>.<id>", so each day starts afresh; a milestone counts under "task"/"done.<id>" and
// is taken under "task"/"taken.<id>". The level milestone counts the lord's level.

#include <algorithm>
#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

using cscommon::MessageType;

namespace {

// Lists the tasks, pays finished ones on request and counts deeds towards them. The client's
// messages come in through onTask, while count is the entry for other code that reports a deed by
// name. Tasks are read from the table on each use; the account holds only counters, taken marks
// and the last level reported. Progress and state are worked out from these whenever a task is
// sent, so fillTask has to run after the account has been updated.
const char* const kFeature = "task";
const char* const kTable = "config/task/taskCfg.xml";
const char* const kLevelDeed = "level";

// The kind is matched by its text in both fillTask and pay, so a new kind needs a branch in each;
// otherwise it is shown and paid as goods.
struct Reward {
    std::string kind; // tili, tongbi, yuanbao, exp, or a goods id
    int amount = 0;
};

// The target is the deed name that count compares with, and level is the lowest role level at
// which the task is offered.
struct Task {
    int id = 0;
    bool daily = true;
    std::string title, desc, target;
    int needed = 1;
    int level = 1;
    std::vector<Reward> rewards;
};

std::vector<Task> readTasks(const cscommon::ContentFiles& files) {
    std::vector<Task> tasks;
    const auto table = cscommon::XmlTable::open(files, kTable);
    for (const char* section : {"EveryDay", "onlyTimes"}) {
        for (const auto row : table.require(section).rows()) {
            // A row lacking any of the three is passed over, not treated as a task with blanks.
            if (!row.has("id", "title", "desc")) continue;
            Task task;
            task.id = row.integer("id");
            task.daily = std::string(section) == "EveryDay";
            task.title = row.text("title");
            task.desc = row.text("desc");
            task.target = row.text("target");
            // At least 1, so that a task with no progress can never come out as finished.
            task.needed = std::max(1, row.integer("times", 1));
            task.level = row.integer("level", 1);
            // Each reward is written as kind:amount, split at the first colon: "tongbi:500" gives
            // the kind tongbi and the amount 500. An entry without a colon is dropped, and an
            // amount that does not start with a number becomes 0.
            for (const auto& pair : row.texts("reward")) {
                const auto colon = pair.find(':');
                if (colon == std::string::npos) continue;
                task.rewards.push_back({pair.substr(0, colon), std::atoi(pair.c_str() + colon + 1)});
            }
            tasks.push_back(std::move(task));
        }
    }
    table.finish();
    return tasks;
}

// For id 12 on day 5 a daily task gives "day.5.12" and a milestone "done.12". No counter is ever
// reset; a new day simply reads a key not yet written.
std::string doneKey(const Task& task, int day) {
    return task.daily ? "day." + std::to_string(day) + "." + std::to_string(task.id)
                      : "done." + std::to_string(task.id);
}

std::string takenKey(const Task& task, int day) {
    return task.daily ? "taken." + std::to_string(day) + "." + std::to_string(task.id)
                      : "taken." + std::to_string(task.id);
}

// Capped at what is needed, since the stored counter or the role level may be higher: a level task
// needing 10 reads 10 for a lord of level 14.
int progressOf(const sandbox::Account& account, const Task& task, int day) {
    const int done =
        task.target == kLevelDeed ? account.role.level : account.getInt(kFeature, doneKey(task, day));
    return std::min(task.needed, done);
}

bool isTaken(const sandbox::Account& account, const Task& task, int day) {
    return account.getInt(kFeature, takenKey(task, day)) != 0;
}

void fillTask(TaskMsg_TaskInfo& info, const sandbox::Account& account, const Task& task, int day) {
    const int done = progressOf(account, task, day);
    info.set_id(task.id);
    info.set_title(task.title);
    info.set_desc(task.desc);
    info.set_curtimes(done);
    info.set_maxtimes(task.needed);
    // Taken is tested first because a claimed task keeps its full progress and would otherwise
    // show as completed again.
    info.set_state(isTaken(account, task, day)
                       ? TaskMsg_STATE_ALERADY_GET
                       : (done >= task.needed ? TaskMsg_STATE_COMPLETED : TaskMsg_STATE_NO_COMPLETE));
    info.set_target(task.target);
    info.set_tasktype(task.daily ? TaskMsg_TASKTYPE_EVERY_DAY : TaskMsg_TASKTYPE_GROUP);
    for (const Reward& reward : task.rewards) {
        auto* gift = info.add_gift();
        gift->set_num(reward.amount);
        if (reward.kind == "tili") {
            gift->set_rewardtype(TaskMsg_TaskRewardType_Tili);
        } else if (reward.kind == "tongbi") {
            gift->set_rewardtype(TaskMsg_TaskRewardType_GameMoney);
        } else if (reward.kind == "yuanbao") {
            gift->set_rewardtype(TaskMsg_TaskRewardType_RealMoney);
        } else if (reward.kind == "exp") {
            gift->set_rewardtype(TaskMsg_TaskRewardType_RoleExp);
        } else {
            gift->set_rewardtype(TaskMsg_TaskRewardType_Goods);
            gift->set_goodsid(reward.kind);
        }
    }
}

// The list, the claim and the counting all use this test, so deeds done below a task's level add
// nothing to it.
bool offered(const sandbox::Account& account, const Task& task) {
    return account.role.level >= task.level;
}

void sendList(sandbox::Context& ctx, const sandbox::Account& account) {
    const int day = sandbox::pve::dayOf(ctx.world());
    TaskMsg reply;
    reply.set_type(TaskMsg_Type_INFO);
    for (const Task& task : readTasks(ctx.world().content()))
        if (offered(account, task)) fillTask(*reply.add_taskinfo(), account, task, day);
    ctx.send(MessageType::Task, reply);
}

// Pays a finished task's reward; the role and goods updates go out with it.
void pay(sandbox::Context& ctx, const Task& task) {
    sandbox::pve::Payout payout(ctx);
    for (const Reward& reward : task.rewards) {
        if (reward.kind == "tili") {
            payout.addStamina(reward.amount);
        } else if (reward.kind == "tongbi") {
            payout.addCopper(reward.amount);
        } else if (reward.kind == "yuanbao") {
            payout.addIngots(reward.amount);
        } else if (reward.kind == "exp") {
            payout.addRoleExp(reward.amount);
        } else if (reward.amount > 0) {
            payout.addGoods(reward.kind, reward.amount);
        }
    }
    payout.flushRole();
}

// Relies on onTask having checked the account. Finished progress stays after a claim, so the taken
// mark alone prevents a second payment.
void onClaim(sandbox::Context& ctx, const TaskMsg& msg) {
    sandbox::Account& account = *ctx.account();
    const int day = sandbox::pve::dayOf(ctx.world());
    const std::vector<Task> tasks = readTasks(ctx.world().content());
    // The first match wins, and the daily section is read first, so a daily task would hide a
    // milestone with the same id.
    const auto it =
        std::find_if(tasks.begin(), tasks.end(), [&](const Task& t) { return t.id == msg.taskid(); });
    if (it == tasks.end() || !offered(account, *it)) {
        ctx.sendError(2, "There is no such task.");
        return;
    }
    if (isTaken(account, *it, day)) {
        ctx.sendError(2, "This reward has already been taken.");
        return;
    }
    if (progressOf(account, *it, day) < it->needed) {
        ctx.sendError(2, "This task is not finished yet.");
        return;
    }
    account.setInt(kFeature, takenKey(*it, day), 1);
    // An exp reward can raise the lord's level while it is paid; the level from before is kept to
    // notice this once the replies are out.
    const int levelBefore = account.role.level;
    pay(ctx, *it);
    ctx.changed();
    TaskMsg reply;
    reply.set_type(TaskMsg_Type_GAIN_REWARD);
    reply.set_taskid(it->id);
    ctx.send(MessageType::Task, reply);
    TaskMsg change;
    change.set_type(TaskMsg_Type_NOTICE_CHANGE);
    fillTask(*change.add_taskinfo(), account, *it, day);
    ctx.send(MessageType::Task, change);
    // The times value is 0 because level tasks read the role level and ignore it.
    if (account.role.level != levelBefore) sandbox::tasks::count(ctx, kLevelDeed, 0);
}

bool onTask(sandbox::Context& ctx, const TaskMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    switch (msg.type()) {
    case TaskMsg_Type_INFO:
        sendList(ctx, *account);
        return true;
    case TaskMsg_Type_GAIN_REWARD:
        onClaim(ctx, msg);
        return true;
    default:
        return false;
    }
}

} // namespace

namespace sandbox::tasks {

// Adds times to each offered, untaken task with this deed as its target, and sends those whose
// progress moved in one message. Does nothing without an account.
void count(Context& ctx, const std::string& deed, int times) {
    Account* account = ctx.account();
    if (!account) return;
    const int day = pve::dayOf(ctx.world());
    if (deed == kLevelDeed) {
        // The level tasks are told again only when the level has changed since they last were.
        if (account->getInt(kFeature, "levelSeen") == account->role.level) return;
        account->setInt(kFeature, "levelSeen", account->role.level);
    }
    TaskMsg change;
    change.set_type(TaskMsg_Type_NOTICE_CHANGE);
    for (const Task& task : readTasks(ctx.world().content())) {
        if (task.target != deed || !offered(*account, task) || isTaken(*account, task, day)) continue;
        const int before = progressOf(*account, task, day);
        if (deed != kLevelDeed) {
            // A full counter is left alone, but the last addition may overshoot: needing 3 with 2
            // stored, a count of 5 stores 7, which reads back as 3.
            if (before >= task.needed) continue;
            account->setInt(kFeature, doneKey(task, day),
                            account->getInt(kFeature, doneKey(task, day)) + times);
        }
        // Level tasks store no counter, so the readings before and after are equal; they are sent
        // regardless, the level check above having shown a change.
        if (progressOf(*account, task, day) != before || deed == kLevelDeed)
            fillTask(*change.add_taskinfo(), *account, task, day);
    }
    if (change.taskinfo_size() == 0) return;
    ctx.changed();
    ctx.send(MessageType::Task, change);
}

} // namespace sandbox::tasks

KV_SANDBOX_FEATURE(task) {
    registry.onMessage<TaskMsg>(MessageType::Task, onTask);
}
