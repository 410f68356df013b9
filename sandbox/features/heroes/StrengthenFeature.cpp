// Strengthening a piece of equipment with other equipment: every piece melted into it is worth the
// experience its level and quality give; a full level's experience raises the piece one level (its main
// attribute by its step), and the copper taken is the share of the level's price the used experience
// fills. A refusal answers with the message's own failure, which the client shows by closing.

#include <algorithm>
#include <set>

#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

using cscommon::MessageType;

namespace {

// Melts backpack equipment into a target piece for experience. onStrengthen works in two phases:
// it first validates the request, sums what the children are worth and prices the result, and only
// then takes copper, deletes the children and writes the target back. Every refusal falls in the
// first phase and goes through refuse, so it changes nothing. qualityOf grades both the target and
// the pieces fed to it, which keeps their table lookups on the same scale.
void refuse(sandbox::Context& ctx) {
    EquipPowerMsg reply;
    reply.set_isok(false);
    reply.set_type(EquipPowerMsg::PWOER_LEVEL_FAIL);
    ctx.send(MessageType::EquipPower, reply);
}

// The quality a piece is strengthened by: its own record's, else the catalogue's grade.
int qualityOf(const GoodsMsg& goods, const cscommon::csEquipmentCfg& catalogue) {
    // A recorded quality of 0 or less counts as unset and falls back to the catalogue; goods
    // unknown there give 0.
    if (goods.equipinfo()._equiptype() > 0) return goods.equipinfo()._equiptype();
    const cscommon::csGoodsInfo* info = catalogue.getGoodsInfo(goods.id());
    return info ? info->pinJie : 0;
}

bool onStrengthen(sandbox::Context& ctx, const EquipPowerMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    auto target = account->goods.find(msg.uid());
    const std::set<int> children(msg.childuid().begin(), msg.childuid().end());
    // The set drops repeats, so a size differing from the message's count reveals a uid sent
    // twice: 7, 7 leaves one entry against two. The target may not feed itself either, as its
    // record would be erased while the target iterator is still needed.
    if (target == account->goods.end() || children.empty() ||
        children.size() != static_cast<std::size_t>(msg.childuid_size()) || children.count(msg.uid())) {
        refuse(ctx);
        return true;
    }
    const cscommon::ContentFiles& files = ctx.world().content();
    cscommon::csEquipmentCfg catalogue;
    cscommon::EquipStrengthenCfgNew table;
    catalogue.initWithXMLFile(files, "config/goods/zhuangBeiBase.xml");
    table.initWithXMLFile(files, "config/goods/EquipPowerCfgInfo.xml");
    GoodsMsg equip = sandbox::decodeRecord<GoodsMsg>(target->second);
    const int quality = qualityOf(equip, catalogue);
    // A reference into equip: changes made through info are what gets encoded at the end.
    GoodsMsg::EquipInfoMsg& info = *equip.mutable_equipinfo();
    if (!catalogue.getGoodsInfo(equip.id()) || info.power() >= table.maxUpPowerTime()) {
        refuse(ctx);
        return true;
    }
    // Prices are looked up for the level being reached, not the present one.
    const int levelExp = table.getCostExp(quality, info.power() + 1);
    const int levelMoney = table.getCostMoney(quality, info.power() + 1);
    int gained = 0;
    for (int uid : children) {
        auto it = account->goods.find(uid);
        if (it == account->goods.end() || !cscommon::isBackpackUid(uid)) {
            refuse(ctx);
            return true;
        }
        const GoodsMsg food = sandbox::decodeRecord<GoodsMsg>(it->second);
        const cscommon::csGoodsInfo* foodInfo = catalogue.getGoodsInfo(food.id());
        if (!foodInfo) {
            refuse(ctx);
            return true;
        }
        // A negative table result counts as 0, so no piece can lower the sum.
        gained += std::max(0, table.getRestExp(foodInfo->level, qualityOf(food, catalogue)));
    }
    // levelExp is the divisor of the cost below and the threshold for levelling, so it must be
    // positive.
    if (levelExp <= 0) {
        refuse(ctx);
        return true;
    }
    const int total = info.curpowerexp() + gained;
    // Only the experience still missing is charged. With 50 of 100 filled, 90 gained and a level
    // price of 200, used is 50 and the cost 100; the surplus 40 is not carried over. The cast to
    // int drops any fraction of a coin.
    const int used = total > levelExp ? levelExp - info.curpowerexp() : gained;
    const int cost = static_cast<int>(static_cast<float>(used) / static_cast<float>(levelExp) *
                                      static_cast<float>(levelMoney));
    if (account->role.copper < cost) {
        refuse(ctx);
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.addCopper(-cost);
    payout.flushRole();
    for (int uid : children) {
        // The record is decoded before the erase because the DEL notice is built from it.
        GoodsMsg gone = sandbox::decodeRecord<GoodsMsg>(account->goods[uid]);
        gone.set_uid(uid);
        gone.set_type(GoodsMsg::DEL);
        account->goods.erase(uid);
        ctx.send(MessageType::Goods, gone);
    }
    // Storing the quality lets later calls read it from the record without the catalogue fallback.
    info.set__equiptype(quality);
    if (total >= levelExp) {
        info.set_power(info.power() + 1);
        info.set_curpowerexp(0);
        info.set__mainvalues(info._mainvalues() + static_cast<float>(info._upgrade()));
    } else {
        info.set_curpowerexp(total);
    }
    target->second = sandbox::encodeRecord(equip);
    ctx.changed();
    GoodsMsg update = equip;
    update.set_uid(msg.uid());
    update.set_type(GoodsMsg::MOD);
    ctx.send(MessageType::Goods, update);
    EquipPowerMsg reply;
    reply.set_uid(msg.uid());
    reply.set_isok(true);
    reply.set_type(EquipPowerMsg::POWER_OK);
    ctx.send(MessageType::EquipPower, reply);
    // Reached only on success, so refused attempts do not count towards the task.
    sandbox::tasks::count(ctx, "heroList");
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(strengthen) {
    registry.onMessage<EquipPowerMsg>(MessageType::EquipPower, onStrengthen);
}
