// The training ground: its positions come from fastfighting/fastfighting.xml. A position that costs
// nothing opens with the level it asks for; the others wait to be bought. Nobody trains yet.

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kTable = "fastfighting/fastfighting.xml";

bool onTraining(sandbox::Context& ctx, const FastfightingMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != FastfightingMsg::INFO) return false;
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kTable);
    if (!table.ok()) {
        ctx.sendError(0, "the training ground's table is missing");
        return true;
    }
    FastfightingMsg reply;
    reply.set_type(FastfightingMsg::INFO);
    for (const auto position : table.child("maxHeroCount").rows("pos")) {
        auto* entry = reply.add_info();
        entry->set_idx(position.integer("posIdx"));
        entry->set_herouid(-1);
        entry->set_isopened(position.integer("needMoney") == 0 &&
                            account->role.level >= position.integer("needLevel"));
    }
    ctx.send(MessageType::Fastfighting, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(trainingGround) {
    registry.onMessage<FastfightingMsg>(MessageType::Fastfighting, onTraining);
}
