// Growth packages: one per role level from the server's package table; a package can be claimed once the
// role has reached its level. Claims are kept under "growth"/"taken.<level>"; a claim pays the package's
// goods, and the client asks for the list again to see it claimed.

#include <string>
#include <utility>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

// Answers two requests that share one message type: the list of packages, each flagged if it can
// be claimed now, and the claim of one package by its level. Both read the table afresh, and the
// only lasting state is a mark in the account for each claimed level. The claim writes that mark
// and the list reads it back, so both must build the same key.
const char* const kFeature = "growth";
const char* const kTable = "config/groupGift/groupGift.xml";

// The level comes from the client and is matched against the table first, so a mark is only ever
// written for a level that has a package. Each refusal returns before the account is touched.
void onClaim(sandbox::Context& ctx, sandbox::Account& account, int level) {
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kTable);
    std::vector<std::pair<std::string, int>> goods;
    bool found = false;
    for (const auto row : table.rows("package")) {
        // The first row with the level wins; once found is set, a repeated level adds no second
        // set of goods.
        if (row.integer("level") != level || found) continue;
        found = true;
        for (const auto gift : row.rows("gift"))
            goods.emplace_back(gift.text("goodsId"), gift.integer("num"));
    }
    table.finish();
    const std::string key = "taken." + std::to_string(level);
    if (!found) {
        ctx.sendError(2, "There is no such gift.");
        return;
    }
    if (account.role.level < level) {
        ctx.sendError(2, "Reach the gift's level first.");
        return;
    }
    if (account.getInt(kFeature, key) != 0) {
        ctx.sendError(2, "This gift has already been claimed.");
        return;
    }
    account.setInt(kFeature, key, 1);
    sandbox::pve::Payout payout(ctx);
    // Three ids name currencies and have payout calls of their own. Any other id is taken as
    // goods, and skipped when its number is zero or less.
    for (const auto& [id, num] : goods) {
        if (id == "gameMoney")
            payout.addCopper(num);
        else if (id == "realMoney")
            payout.addIngots(num);
        else if (id == "tiLi")
            payout.addStamina(num);
        else if (num > 0)
            payout.addGoods(id, num);
    }
    payout.flushRole();
    ctx.changed();
    GroupGiftMsg reply;
    reply.set_type(GroupGiftMsg_Type_GetReward);
    reply.set_level(level);
    ctx.send(MessageType::GroupGift, reply);
}

// A refused claim still returns true, because its error has been sent; false is left for a missing
// account or another type.
bool onGrowthGift(sandbox::Context& ctx, const GroupGiftMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    if (msg.type() == GroupGiftMsg_Type_GetReward) {
        onClaim(ctx, *account, msg.level());
        return true;
    }
    if (msg.type() != GroupGiftMsg_Type_GetGiftInfo) {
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
        // The same two tests as in the claim: at role level 20 an unclaimed level 20 package gives
        // true, an unclaimed level 30 one false.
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
