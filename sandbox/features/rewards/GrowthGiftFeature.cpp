// Growth packages: one per role level from the server's package table; a package can be claimed once the
// role has reached its level. Claims are kept under "growth"/"taken.<level>".

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "growth";
const char* const kTable = "config/groupGift/groupGift.xml";

bool onGrowthGift(sandbox::Context& ctx, const GroupGiftMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != GroupGiftMsg_Type_GetGiftInfo) {
        return false;
    }
    GroupGiftMsg reply;
    reply.set_type(GroupGiftMsg_Type_GetGiftInfo);
    reply.set_statetype(GroupGiftMsg_GroupGiftStateType_g_Open);
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kTable);
    for (const auto row : table.rows("package")) {
        const int level = row.integer("level");
        auto* group = reply.add_groupinfo();
        group->set_level(level);
        group->set_title(row.text("title"));
        group->set_cangain(account->role.level >= level &&
                           account->getInt(kFeature, "taken." + std::to_string(level)) == 0);
        for (const auto gift : row.rows("gift")) {
            auto* goods = group->add_goods();
            goods->set_goodsid(gift.text("goodsId"));
            goods->set_num(gift.integer("num"));
        }
    }
    table.finish();
    ctx.send(MessageType::GroupGift, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(growth) {
    registry.onMessage<GroupGiftMsg>(MessageType::GroupGift, onGrowthGift);
}
