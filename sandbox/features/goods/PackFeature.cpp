// The backpack's own requests: locking and unlocking goods, throwing an item away, selling one piece of
// equipment, and selling every unlocked piece of chosen grades at once. A locked item is never thrown
// away nor sold; what a hero wears is taken off before it can go. Equipment sells for the
// price of its grade (config/goods/priceCfg.xml); the copper goes back as a role update before the
// answer, which the client takes as the sale's success.

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/GoodsKindTables.h"
#include "cscommon/goods/GoodsPos.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

constexpr const char* kEquipment = "config/goods/zhuangBeiBase.xml";
constexpr const char* kPrices = "config/goods/priceCfg.xml";
constexpr int kConditionError = 2;

// What the sale needs of the tables: each piece's grade and the price of a grade.
struct SaleTables {
    cscommon::csEquipmentCfg equipment;
    cscommon::csGoodsSalePriceCfg prices;
    bool loaded = false;

    explicit SaleTables(const sandbox::World& world) {
        loaded = equipment.initWithXMLFile(world.content(), kEquipment) &&
                 prices.initWithXMLFile(world.content(), kPrices);
    }
    int gradeOf(const std::string& id) const {
        const cscommon::csGoodsInfo* info = equipment.getGoodsInfo(id);
        return info ? info->pinJie : 0;
    }
};

bool onLock(sandbox::Context& ctx, const GoodsMsg& msg) {
    if (msg.type() != GoodsMsg_Type_OP_LOCK) return false;
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    for (const auto& entry : msg.goodslock()) {
        auto found = account->goods.find(entry.uid());
        if (found == account->goods.end()) {
            ctx.sendError(kConditionError, "That item is no longer in your backpack.");
            return true;
        }
    }
    for (const auto& entry : msg.goodslock()) {
        std::string& bytes = account->goods[entry.uid()];
        auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
        goods.set_islock(entry.lockstate());
        bytes = sandbox::encodeRecord(goods);
    }
    ctx.changed();
    GoodsMsg reply;
    reply.set_type(GoodsMsg_Type_OP_LOCK);
    ctx.send(MessageType::Goods, reply);
    return true;
}

// Throws a backpack item away whole, and tells the client it is gone.
bool onDelete(sandbox::Context& ctx, const GoodsMsg& msg) {
    if (msg.type() != GoodsMsg_Type_DEL) return false;
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const auto found = account->goods.find(msg.uid());
    if (!cscommon::isBackpackUid(msg.uid()) || found == account->goods.end()) {
        ctx.sendError(kConditionError, "That item is no longer in your backpack.");
        return true;
    }
    if (sandbox::decodeRecord<GoodsMsg>(found->second).islock()) {
        ctx.sendError(kConditionError, "That item is locked: unlock it before throwing it away.");
        return true;
    }
    account->goods.erase(found);
    ctx.changed();
    GoodsMsg gone;
    gone.set_type(GoodsMsg_Type_DEL);
    gone.set_uid(msg.uid());
    ctx.send(MessageType::Goods, gone);
    return true;
}

// Sells the pieces (uids the caller checked) and answers with the copper, then the sale's answer.
void sell(sandbox::Context& ctx, sandbox::Account& account, const std::vector<int>& uids,
          const SaleTables& tables, const SellGoodsMsg& answer) {
    long long gain = 0;
    for (int uid : uids) {
        const auto goods = sandbox::decodeRecord<GoodsMsg>(account.goods[uid]);
        gain += tables.prices.getSalePrice(tables.gradeOf(goods.id()));
        account.goods.erase(uid);
    }
    sandbox::pve::Payout payout(ctx);
    payout.addCopper(
        static_cast<int>(std::min<long long>(gain, INT32_MAX - static_cast<long long>(account.role.copper))));
    payout.flushRole();
    ctx.changed();
    ctx.send(MessageType::SellGoods, answer);
}

bool onSell(sandbox::Context& ctx, const SellGoodsMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const SaleTables tables(ctx.world());
    if (!tables.loaded) {
        ctx.sendError(0, "The market is closed.");
        return true;
    }
    std::vector<int> sold;
    if (msg.type() == SellGoodsMsg_Type_SELL) {
        if (msg.goodsuid_size() != 1) return false;
        const auto found = account->goods.find(msg.goodsuid(0));
        if (found == account->goods.end()) {
            ctx.sendError(kConditionError, "That item is no longer in your backpack.");
            return true;
        }
        const auto goods = sandbox::decodeRecord<GoodsMsg>(found->second);
        if (cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goods.id()) != cscommon::GoodsEquipment ||
            goods.islock()) {
            ctx.sendError(kConditionError, "Only unlocked equipment can be sold.");
            return true;
        }
        sold.push_back(found->first);
    } else if (msg.type() == SellGoodsMsg_Type_SELL_PINJIE) {
        std::set<int> grades;
        for (const auto& info : msg.sellinfo()) {
            if (info.goodstype() != cscommon::GoodsEquipment) {
                ctx.sendError(kConditionError, "Only equipment can be sold by grade.");
                return true;
            }
            grades.insert(info.quality());
        }
        for (const auto& [uid, bytes] : account->goods) {
            if (!cscommon::isBackpackUid(uid)) continue;
            const auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
            if (goods.islock() ||
                cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goods.id()) != cscommon::GoodsEquipment)
                continue;
            if (grades.count(tables.gradeOf(goods.id()))) sold.push_back(uid);
        }
    } else {
        return false;
    }
    SellGoodsMsg answer;
    answer.set_type(msg.type());
    for (int uid : sold)
        answer.add_goodsuid(uid);
    sell(ctx, *account, sold, tables, answer);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(pack) {
    registry.onMessage<GoodsMsg>(MessageType::Goods, onLock);
    registry.onMessage<GoodsMsg>(MessageType::Goods, onDelete);
    registry.onMessage<SellGoodsMsg>(MessageType::SellGoods, onSell);
}
