// Welfare rewards: recharge, consumption and daily gift tiers. The sandbox takes no payments, so every tier
// stands at "not reached" and every total at 0 until a later rule grants them; the answers list the tiers of
// the same tables the client reads.

#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kPayTable = "config/role/payRewardCfginfo.xml";
const char* const kDailyTable = "config/role/RMBEverdayBuyCfginfo.xml";
// The recharge that unlocks the first-recharge reward.
constexpr int kFirstPayAmount = 6;

std::vector<int> amounts(const cscommon::ContentFiles& files, const char* file, const char* section,
                         const char* attr) {
    std::vector<int> found;
    const auto table = cscommon::XmlTable::open(files, file);
    const auto parent = section ? table.child(section) : table.root();
    for (const auto tier : parent.rows()) {
        if (tier.hasAttribute(attr)) found.push_back(tier.integer(attr));
    }
    table.finish();
    return found;
}

bool onPay(sandbox::Context& ctx, const PayRewardMsg& msg) {
    if (!ctx.account()) return false;
    const auto& files = ctx.world().content();
    PayRewardMsg reply;
    reply.set_type(msg.type());
    const char* section = nullptr;
    switch (msg.type()) {
    case PayRewardMsg_Type_FIRST_PAY_INFO: {
        auto* entry = reply.add_rewardinfo();
        entry->set_reward_rmb(kFirstPayAmount);
        entry->set_curstate(PayRewardMsg_Reward_Type_Nil);
        break;
    }
    case PayRewardMsg_Type_ACCUMULATION_PAY_INFO:
        section = "payAccumulation";
        break;
    case PayRewardMsg_Type_FIX_PAY_INFO:
        section = "fixedPayReward";
        break;
    case PayRewardMsg_Type_TIME_LIMIT_ACCUMULATION_PAY_INFO:
        section = "PayTimeLimit";
        break;
    case PayRewardMsg_Type_ROLE_ALL_PAYRMB:
    case PayRewardMsg_Type_ROLE_TIME_LIMIT_PAYRMB:
        reply.set_rolecurallpayrmb(0);
        break;
    default:
        return false; // claims come with the welfare windows
    }
    if (section) {
        for (const int amount : amounts(files, kPayTable, section, "rmb")) {
            auto* entry = reply.add_rewardinfo();
            entry->set_reward_rmb(amount);
            entry->set_curstate(PayRewardMsg_Reward_Type_Nil);
        }
    }
    ctx.send(MessageType::PayReward, reply);
    return true;
}

bool onConsume(sandbox::Context& ctx, const RealMoneyConsumeRewardMsg& msg) {
    if (!ctx.account() ||
        msg.type() != RealMoneyConsumeRewardMsg_Type_GET_ACCUMULATION_CONSUME_REWARD_STATE) {
        return false;
    }
    const bool permanent = msg.rewardtype() == RealMoneyConsumeRewardMsg_ConsumeRewardType_c_PERMANENT;
    if (!permanent && msg.rewardtype() != RealMoneyConsumeRewardMsg_ConsumeRewardType_c_TIME_LIMIT)
        return false;
    RealMoneyConsumeRewardMsg reply;
    reply.set_type(msg.type());
    reply.set_rewardtype(msg.rewardtype());
    reply.set_allconsumerealmoneynum(0);
    const char* section = permanent ? "Consumption" : "ConsumptionTimeLimit";
    for (const int amount : amounts(ctx.world().content(), kPayTable, section, "rmb")) {
        auto* entry = reply.add_rewardstateinfo();
        entry->set_reward_rmb(amount);
        entry->set_curstate(RealMoneyConsumeRewardMsg_Reward_Type_Nil);
    }
    ctx.send(MessageType::RealMoneyConsumeReward, reply);
    return true;
}

bool onDaily(sandbox::Context& ctx, const RMBGiftMsg& msg) {
    if (!ctx.account() || msg.type() != RMBGiftMsg_Type_RMB_GIFT_INFO) return false;
    RMBGiftMsg reply;
    reply.set_type(RMBGiftMsg_Type_RMB_GIFT_INFO);
    for (const int amount : amounts(ctx.world().content(), kDailyTable, nullptr, "rmbVal")) {
        auto* entry = reply.add_giftstateinfo();
        entry->set_giftrmb(amount);
        entry->set_giftstate(RMBGiftMsg_State_Type_ST_NOBUY);
    }
    ctx.send(MessageType::RmbGift, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(welfare) {
    registry.onMessage<PayRewardMsg>(MessageType::PayReward, onPay);
    registry.onMessage<RealMoneyConsumeRewardMsg>(MessageType::RealMoneyConsumeReward, onConsume);
    registry.onMessage<RMBGiftMsg>(MessageType::RmbGift, onDaily);
}
