// Daily tasks: the list the client asks for after login, from the same task table the client has.
// A task's progress is the count that the features doing the work keep under "task"/"done.<id>".

#include <sstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "task";
const char* const kTable = "config/task/taskCfg.xml";

TaskMsg_TaskRewardType rewardKind(const std::string& word, std::string& goodsId) {
    if (word == "tili") return TaskMsg_TaskRewardType_Tili;
    if (word == "tongbi") return TaskMsg_TaskRewardType_GameMoney;
    if (word == "yuanbao") return TaskMsg_TaskRewardType_RealMoney;
    goodsId = word;
    return TaskMsg_TaskRewardType_Goods;
}

void addRewards(TaskMsg_TaskInfo& task, const std::vector<std::string>& pairs) {
    for (const auto& pair : pairs) {
        const auto colon = pair.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        auto* gift = task.add_gift();
        std::string goodsId;
        gift->set_rewardtype(rewardKind(pair.substr(0, colon), goodsId));
        gift->set_goodsid(goodsId);
        gift->set_num(std::atoi(pair.c_str() + colon + 1));
    }
}

bool onTask(sandbox::Context& ctx, const TaskMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != TaskMsg_Type_INFO) {
        return false;
    }
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kTable);
    TaskMsg reply;
    reply.set_type(TaskMsg_Type_INFO);
    for (const auto row : table.require("EveryDay").rows()) {
        if (!row.has("id", "title", "desc") || row.integer("level", 1) > account->role.level) {
            continue;
        }
        const int id = row.integer("id");
        const int needed = std::max(1, row.integer("times", 1));
        const int done = std::min(needed, account->getInt(kFeature, "done." + std::to_string(id)));
        const bool taken = account->getInt(kFeature, "taken." + std::to_string(id)) != 0;
        auto* task = reply.add_taskinfo();
        task->set_id(id);
        task->set_title(row.text("title"));
        task->set_desc(row.text("desc"));
        task->set_curtimes(done);
        task->set_maxtimes(needed);
        task->set_state(taken ? TaskMsg_STATE_ALERADY_GET
                              : (done >= needed ? TaskMsg_STATE_COMPLETED : TaskMsg_STATE_NO_COMPLETE));
        task->set_target(row.text("target"));
        task->set_tasktype(TaskMsg_TASKTYPE_EVERY_DAY);
        addRewards(*task, row.texts("reward"));
    }
    table.finish();
    ctx.send(MessageType::Task, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(task) {
    registry.onMessage<TaskMsg>(MessageType::Task, onTask);
}
