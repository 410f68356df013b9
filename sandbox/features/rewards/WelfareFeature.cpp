// Welfare rewards: the first recharge, recharge, consumption and daily gift tiers, and gift codes. The
// sandbox takes no payments: a lord's recharge totals are what his account file says under
// "welfare"/"paid" (and "welfare"/"paidEvent" within the time-limited recharge event). Ingots spent count
// under "welfare"/"spent", and within the consumption event also under "welfare"/"spentEvent". A tier is
// reached once its total is, and claimed once: "welfare"/"taken.<group>.<amount>". Each claim pays the
// tier's items, answers with what it granted (goods and heroes first, so the client knows them), and
// follows with the group's new states.

#include <ctime>
#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/WelfareProgress.h"

using cscommon::MessageType;

namespace {

// Answers the client's requests to see and claim welfare rewards, and adds up the ingots a lord
// spends. Tier amounts and items are read from the content tables at each request, while totals
// and claim marks live in the lord's account under this one feature name. A claim checks the
// tier's state, writes the mark, lets payItems hand out the goods and fill the reply, then sends
// the reply. The recharge totals are only read here; the consumption totals grow through spent(),
// which other features call.
const char* const kFeature = "welfare";
const char* const kPayTable = "config/role/payRewardCfginfo.xml";
const char* const kDailyTable = "config/role/RMBEverdayBuyCfginfo.xml";
// The recharge that unlocks the first-recharge reward.
constexpr int kFirstPayAmount = 6;

// One thing a reward gives. `id` names the goods or the hero and stays empty for copper and
// ingots, where `count` is the sum of money.
struct Item {
    enum Kind {
        Goods,
        Copper,
        Ingots,
        Hero
    } kind = Goods;
    std::string id;
    int count = 0;
};

// One step of a reward ladder: the total that reaches it and what it pays. Within its group the
// amount also identifies the tier, both in the client's claim and in the account's claim mark.
struct Tier {
    int amount = 0;
    std::vector<Item> items;
};

// Turns the child elements of a tier into items. The two tables spell their attributes
// differently, so `daily` chooses between them: "goodsid" and "num" in the daily table, "goodsId"
// and "value" in the pay table, where money uses "values". Elements with other names, or goods
// without their attributes, are passed over.
std::vector<Item> readItems(const cscommon::XmlRow& parent, bool daily) {
    std::vector<Item> items;
    for (const auto item : parent.rows()) {
        const std::string name(item.name());
        if (name == "goods") {
            if (daily && item.has("goodsid", "num"))
                items.push_back({Item::Goods, item.text("goodsid"), item.integer("num")});
            if (!daily && item.has("goodsId", "value"))
                items.push_back({Item::Goods, item.text("goodsId"), item.integer("value")});
        } else if (name == "gameMoney" || name == "realMoney") {
            // Money of zero or less is dropped here, so it never takes up an entry in the reply.
            // Goods keep whatever count the table gives and are checked later, in payItems.
            const int count = item.integer(daily ? "num" : "values");
            if (count > 0) items.push_back({name == "gameMoney" ? Item::Copper : Item::Ingots, {}, count});
        } else if (name == "hero" && item.hasAttribute("heroid")) {
            items.push_back({Item::Hero, item.text("heroid"), 1});
        }
    }
    return items;
}

// Reads a ladder of tiers in table order. A section name selects that element of the pay table;
// nullptr selects the daily table, whose tiers sit directly under the root and carry their amount
// as "rmbVal" instead of "rmb".
std::vector<Tier> readTiers(const cscommon::ContentFiles& files, const char* section) {
    std::vector<Tier> tiers;
    const auto table = cscommon::XmlTable::open(files, section ? kPayTable : kDailyTable);
    const auto parent = section ? table.child(section) : table.root();
    const char* amountAttr = section ? "rmb" : "rmbVal";
    for (const auto tier : parent.rows()) {
        // Rows lacking the amount or the picture attribute are not taken as tiers, so they are
        // neither shown nor claimable.
        if (!tier.has(amountAttr, "showImgStr")) continue;
        tiers.push_back({tier.integer(amountAttr), readItems(tier, section == nullptr)});
    }
    table.finish();
    return tiers;
}

// The first-recharge reward is a single bundle without an amount of its own in this reading; the
// total that unlocks it is kFirstPayAmount.
std::vector<Item> readFirstPay(const cscommon::ContentFiles& files) {
    const auto table = cscommon::XmlTable::open(files, kPayTable);
    std::vector<Item> items = readItems(table.child("firstPay"), false);
    table.finish();
    return items;
}

// The end of a time-limited event, from its element in the pay table; -1 when it is incomplete.
std::int64_t eventEnd(const cscommon::ContentFiles& files, const char* element) {
    const auto table = cscommon::XmlTable::open(files, kPayTable);
    const auto time = table.child(element);
    std::int64_t end = -1;
    if (time.has("endTime_year", "endTime_month") && time.has("endTime_day", "endTime_hour") &&
        time.hasAttribute("endTime_min")) {
        // std::tm counts years from 1900 and months from 0, so an end in March 2027 becomes
        // tm_year 127 and tm_mon 2. The seconds stay 0, which puts the end at the start of the
        // given minute.
        std::tm at{};
        at.tm_year = time.integer("endTime_year") - 1900;
        at.tm_mon = time.integer("endTime_month") - 1;
        at.tm_mday = time.integer("endTime_day");
        at.tm_hour = time.integer("endTime_hour");
        at.tm_min = time.integer("endTime_min");
        // A negative value lets mktime work out whether daylight saving applies. The table's time
        // is read as the server's local time.
        at.tm_isdst = -1;
        end = static_cast<std::int64_t>(std::mktime(&at));
    }
    table.finish();
    return end;
}

// The groups of tiers, with the total that reaches them.
struct Group {
    // `name` goes into the claim marks, `section` is the element in the pay table, and `totalKey`
    // is the account value compared with the tier amounts. Changing a name would make rewards
    // already claimed in that group look unclaimed.
    const char* name;
    const char* section;
    const char* totalKey;
};
// Two groups may share a total: kPay and kFixed both look at "paid", so one recharge moves both
// ladders. Their claims stay apart through the name, as "taken.pay.100" and "taken.fixed.100".
const Group kPay{"pay", "payAccumulation", "paid"};
const Group kPayEvent{"payEvent", "PayTimeLimit", "paidEvent"};
const Group kFixed{"fixed", "fixedPayReward", "paid"};
const Group kConsume{"consume", "Consumption", "spent"};
const Group kConsumeEvent{"consumeEvent", "ConsumptionTimeLimit", "spentEvent"};

std::string takenKey(const Group& group, int amount) {
    return std::string("taken.") + group.name + "." + std::to_string(amount);
}

// Gives 2 for claimed, 1 for reached and claimable, 0 for not reached. With a total of 120, a tier
// of 100 is 1 and a tier of 200 is 0; once claimed, the first is 2. The claim mark is looked at
// first, so it holds whatever the total says. Callers cast the number straight to the protocol's
// state enums, so the numbering must keep matching them.
int stateOf(const sandbox::Account& account, const Group& group, int amount) {
    if (account.getInt(kFeature, takenKey(group, amount)) != 0) return 2;
    return account.getInt(kFeature, group.totalKey) >= amount ? 1 : 0;
}

// Uses the same three states as stateOf, but with a fixed amount and a single mark that belongs to
// no group.
int firstPayState(const sandbox::Account& account) {
    if (account.getInt(kFeature, "taken.first") != 0) return 2;
    return account.getInt(kFeature, "paid") >= kFirstPayAmount ? 1 : 0;
}

// Pays the items; each granted item is written into the answer by `add` (copper, ingots, goods uid and
// count, hero uid).
template <class Add> void payItems(sandbox::Context& ctx, const std::vector<Item>& items, Add add) {
    // One payout gathers the whole reward and flushRole() closes it after the last item. The
    // account is dereferenced without a check, so callers must have made sure that the session has
    // one.
    sandbox::pve::Payout payout(ctx);
    sandbox::Account& account = *ctx.account();
    for (const Item& item : items) {
        switch (item.kind) {
        case Item::Copper:
            payout.addCopper(item.count);
            add(item.count, 0, 0, 0, false);
            break;
        case Item::Ingots:
            payout.addIngots(item.count);
            add(0, item.count, 0, 0, false);
            break;
        case Item::Goods:
            // A goods entry without a positive count grants nothing and adds nothing to the reply.
            if (item.count > 0) {
                const auto granted = payout.addGoods(item.id, item.count);
                add(0, 0, granted.uid, item.count, false);
            }
            break;
        case Item::Hero:
            payout.addHero(item.id);
            // addHero is not asked for a uid here, so the lord's heroes are searched for the
            // record with that hero id. This has to come after the grant, or a new hero would not
            // be found.
            for (const auto& [uid, bytes] : account.heroes)
                if (sandbox::decodeRecord<HeroMsg>(bytes).id() == item.id) add(0, 0, uid, 1, true);
            break;
        }
    }
    payout.flushRole();
}

// Builds the answer to the information requests, and the follow-up to a claim. The tiered types
// only choose a group and share the loop at the end; the first recharge and the two totals fill
// the reply in their own case. A type outside the list sends nothing.
void sendPayStates(sandbox::Context& ctx, const sandbox::Account& account, PayRewardMsg_Type type) {
    PayRewardMsg reply;
    reply.set_type(type);
    const Group* group = nullptr;
    switch (type) {
    case PayRewardMsg_Type_FIRST_PAY_INFO: {
        auto* entry = reply.add_rewardinfo();
        entry->set_reward_rmb(kFirstPayAmount);
        entry->set_curstate(static_cast<PayRewardMsg_Reward_Type>(firstPayState(account)));
        break;
    }
    case PayRewardMsg_Type_ACCUMULATION_PAY_INFO:
        group = &kPay;
        break;
    case PayRewardMsg_Type_FIX_PAY_INFO:
        group = &kFixed;
        break;
    case PayRewardMsg_Type_TIME_LIMIT_ACCUMULATION_PAY_INFO:
        group = &kPayEvent;
        break;
    case PayRewardMsg_Type_ROLE_ALL_PAYRMB:
        reply.set_rolecurallpayrmb(account.getInt(kFeature, "paid"));
        break;
    case PayRewardMsg_Type_ROLE_TIME_LIMIT_PAYRMB:
        reply.set_rolecurallpayrmb(account.getInt(kFeature, "paidEvent"));
        break;
    default:
        return;
    }
    if (group) {
        for (const Tier& tier : readTiers(ctx.world().content(), group->section)) {
            auto* entry = reply.add_rewardinfo();
            entry->set_reward_rmb(tier.amount);
            entry->set_curstate(static_cast<PayRewardMsg_Reward_Type>(stateOf(account, *group, tier.amount)));
        }
    }
    ctx.send(MessageType::PayReward, reply);
}

// Claims the first-recharge gift or one tier of a recharge group. Both ways end with the items and
// the claim mark's key, so marking, paying and answering are written once below.
void claimPay(sandbox::Context& ctx, sandbox::Account& account, const PayRewardMsg& msg) {
    std::vector<Item> items;
    std::string key;
    PayRewardMsg_Type statesType = PayRewardMsg_Type_FIRST_PAY_INFO;
    if (msg.type() == PayRewardMsg_Type_GET_FIRST_PAY_REWARD) {
        if (firstPayState(account) != 1) {
            ctx.sendError(2, firstPayState(account) == 2 ? "The first-recharge gift has already been claimed."
                                                         : "Recharge first to claim this gift.");
            return;
        }
        items = readFirstPay(ctx.world().content());
        key = "taken.first";
    } else {
        // The event group is what remains when the type is neither of the other two, so this
        // relies on onPay passing only its four claim types.
        const Group& group = msg.type() == PayRewardMsg_Type_GET_ACCUMULATION_REWARD ? kPay
                             : msg.type() == PayRewardMsg_Type_GET_FIX_PAY_REWARD    ? kFixed
                                                                                     : kPayEvent;
        statesType = msg.type() == PayRewardMsg_Type_GET_ACCUMULATION_REWARD
                         ? PayRewardMsg_Type_ACCUMULATION_PAY_INFO
                     : msg.type() == PayRewardMsg_Type_GET_FIX_PAY_REWARD
                         ? PayRewardMsg_Type_FIX_PAY_INFO
                         : PayRewardMsg_Type_TIME_LIMIT_ACCUMULATION_PAY_INFO;
        bool found = false;
        for (const Tier& tier : readTiers(ctx.world().content(), group.section)) {
            if (tier.amount != msg.rmbnum()) continue;
            found = true;
            items = tier.items;
        }
        // stateOf compares totals alone, so an amount that is no tier, such as 0, would count as
        // reached. `found` ties the claim to an amount that the table really lists.
        if (!found || stateOf(account, group, msg.rmbnum()) != 1) {
            ctx.sendError(2, found && stateOf(account, group, msg.rmbnum()) == 2
                                 ? "This reward has already been claimed."
                                 : "This reward has not been reached yet.");
            return;
        }
        key = takenKey(group, msg.rmbnum());
    }
    // The mark is written before the states are sent below, so the client sees this tier as
    // claimed (2) in the same round.
    account.setInt(kFeature, key, 1);
    PayRewardMsg reply;
    reply.set_type(msg.type());
    reply.set_rmbnum(msg.rmbnum());
    // payItems runs the callback while it pays, so the reply is complete once it returns. Each
    // call adds one entry with a single kind of value filled: 50 ingots give realmoney 50 and
    // zeros elsewhere.
    payItems(ctx, items, [&](int copper, int ingots, int uid, int count, bool hero) {
        auto* goods = reply.add_goodsinfo();
        goods->set_gamemoney(copper);
        goods->set_realmoney(ingots);
        goods->set_goodsuid(uid);
        goods->set_goodsvalue(count);
        goods->set_ishero(hero);
    });
    ctx.changed();
    ctx.send(MessageType::PayReward, reply);
    sendPayStates(ctx, account, statesType);
}

// Sends claims and information requests their separate ways. A refused claim still returns true,
// because the player has been answered with an error; false is kept for a missing account or an
// unknown type.
bool onPay(sandbox::Context& ctx, const PayRewardMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    switch (msg.type()) {
    case PayRewardMsg_Type_GET_FIRST_PAY_REWARD:
    case PayRewardMsg_Type_GET_ACCUMULATION_REWARD:
    case PayRewardMsg_Type_GET_FIX_PAY_REWARD:
    case PayRewardMsg_Type_GET_TIME_LIMIT_ACCUMULATION_PAY_REWARD:
        claimPay(ctx, *account, msg);
        return true;
    case PayRewardMsg_Type_FIRST_PAY_INFO:
    case PayRewardMsg_Type_ACCUMULATION_PAY_INFO:
    case PayRewardMsg_Type_FIX_PAY_INFO:
    case PayRewardMsg_Type_TIME_LIMIT_ACCUMULATION_PAY_INFO:
    case PayRewardMsg_Type_ROLE_ALL_PAYRMB:
    case PayRewardMsg_Type_ROLE_TIME_LIMIT_PAYRMB:
        sendPayStates(ctx, *account, msg.type());
        return true;
    default:
        return false;
    }
}

void sendConsumeStates(sandbox::Context& ctx, const sandbox::Account& account, bool permanent,
                       RealMoneyConsumeRewardMsg_Type type) {
    const Group& group = permanent ? kConsume : kConsumeEvent;
    RealMoneyConsumeRewardMsg reply;
    reply.set_type(type);
    reply.set_rewardtype(permanent ? RealMoneyConsumeRewardMsg_ConsumeRewardType_c_PERMANENT
                                   : RealMoneyConsumeRewardMsg_ConsumeRewardType_c_TIME_LIMIT);
    // The total travels with the tiers, so the client can show progress towards the next one. The
    // reply keeps the caller's type: the request's own for a query, the change type after a claim.
    reply.set_allconsumerealmoneynum(account.getInt(kFeature, group.totalKey));
    for (const Tier& tier : readTiers(ctx.world().content(), group.section)) {
        auto* entry = reply.add_rewardstateinfo();
        entry->set_reward_rmb(tier.amount);
        entry->set_curstate(
            static_cast<RealMoneyConsumeRewardMsg_Reward_Type>(stateOf(account, group, tier.amount)));
    }
    ctx.send(MessageType::RealMoneyConsumeReward, reply);
}

bool onConsume(sandbox::Context& ctx, const RealMoneyConsumeRewardMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const bool permanent = msg.rewardtype() == RealMoneyConsumeRewardMsg_ConsumeRewardType_c_PERMANENT;
    // Past this check, a `permanent` of false can only mean the time-limited group, which the
    // choices of group further down depend on.
    if (!permanent && msg.rewardtype() != RealMoneyConsumeRewardMsg_ConsumeRewardType_c_TIME_LIMIT)
        return false;
    if (msg.type() == RealMoneyConsumeRewardMsg_Type_GET_ACCUMULATION_CONSUME_REWARD_STATE) {
        sendConsumeStates(ctx, *account, permanent, msg.type());
        return true;
    }
    if (msg.type() != RealMoneyConsumeRewardMsg_Type_GET_CONSUME_REWARD) return false;
    const Group& group = permanent ? kConsume : kConsumeEvent;
    std::vector<Item> items;
    bool found = false;
    for (const Tier& tier : readTiers(ctx.world().content(), group.section)) {
        if (tier.amount != msg.rmbnum()) continue;
        found = true;
        items = tier.items;
    }
    // Here too an amount missing from the table is refused before its state is asked, and one
    // message covers claimed, unreached and unknown alike.
    if (!found || stateOf(*account, group, msg.rmbnum()) != 1) {
        ctx.sendError(2, "This reward cannot be claimed now.");
        return true;
    }
    account->setInt(kFeature, takenKey(group, msg.rmbnum()), 1);
    RealMoneyConsumeRewardMsg reply;
    reply.set_type(RealMoneyConsumeRewardMsg_Type_GET_CONSUME_REWARD);
    reply.set_rewardtype(msg.rewardtype());
    reply.set_rmbnum(msg.rmbnum());
    payItems(ctx, items, [&](int copper, int ingots, int uid, int count, bool hero) {
        auto* goods = reply.add_goodsinfo();
        goods->set_gamemoney(copper);
        goods->set_realmoney(ingots);
        goods->set_goodsuid(uid);
        goods->set_goodsvalue(count);
        goods->set_ishero(hero);
    });
    ctx.changed();
    ctx.send(MessageType::RealMoneyConsumeReward, reply);
    sendConsumeStates(ctx, *account, permanent,
                      RealMoneyConsumeRewardMsg_Type_ACCUMULATION_CONSUME_STATE_CHANG);
    return true;
}

// Shows the daily gifts without selling them: a purchase is refused with a message, and the list
// gives each tier as not bought.
bool onDaily(sandbox::Context& ctx, const RMBGiftMsg& msg) {
    if (!ctx.account()) return false;
    if (msg.type() == RMBGiftMsg_Type_RMB_GOODS_GIFT) {
        ctx.sendError(2, "Daily gifts are bought with a recharge.");
        return true;
    }
    if (msg.type() != RMBGiftMsg_Type_RMB_GIFT_INFO) return false;
    RMBGiftMsg reply;
    reply.set_type(RMBGiftMsg_Type_RMB_GIFT_INFO);
    for (const Tier& tier : readTiers(ctx.world().content(), nullptr)) {
        auto* entry = reply.add_giftstateinfo();
        entry->set_giftrmb(tier.amount);
        entry->set_giftstate(RMBGiftMsg_State_Type_ST_NOBUY);
    }
    ctx.send(MessageType::RmbGift, reply);
    return true;
}

// The gift codes the server knows, and what each gives; a lord may use each once.
struct GiftCode {
    const char* code;
    std::vector<Item> items;
};

const std::vector<GiftCode>& giftCodes() {
    // Built on the first call and kept until the program ends, so the pointer that onGiftCode
    // keeps into this list stays valid. An entry may hold several items; 20000 copper and 50
    // ingots come out as two entries in the reply.
    static const std::vector<GiftCode> codes = {
        {"KORVANE2027", {{Item::Copper, {}, 20000}, {Item::Ingots, {}, 50}}},
        {"PEACHGARDEN", {{Item::Goods, "dj_xuePing", 3}, {Item::Copper, {}, 5000}}},
        {"REDCLIFF", {{Item::Ingots, {}, 100}}},
    };
    return codes;
}

bool onGiftCode(sandbox::Context& ctx, const PlatformGiftMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != PlatformGiftMsg_Type_GET_PLATFORMGIFT) return false;
    // The code must match exactly, including upper and lower case.
    const GiftCode* found = nullptr;
    for (const GiftCode& code : giftCodes())
        if (msg.giftcdk() == code.code) found = &code;
    if (!found) {
        ctx.sendError(2, "This gift code is not valid.");
        return true;
    }
    // The mark contains the code's own text, so giving a reward a new code lets lords who used the
    // old one claim it again.
    const std::string key = std::string("code.") + found->code;
    if (account->getInt(kFeature, key) != 0) {
        ctx.sendError(2, "You have already used this gift code.");
        return true;
    }
    account->setInt(kFeature, key, 1);
    PlatformGiftMsg reply;
    reply.set_type(PlatformGiftMsg_Type_GET_PLATFORMGIFT);
    reply.set_giftcdk(msg.giftcdk());
    payItems(ctx, found->items, [&](int copper, int ingots, int uid, int count, bool hero) {
        auto* goods = reply.add_goodsinfo();
        goods->set_gamemoney(copper);
        goods->set_realmoney(ingots);
        goods->set_goodsuid(uid);
        goods->set_goodsvalue(count);
        goods->set_ishero(hero);
    });
    ctx.changed();
    ctx.send(MessageType::PlatformGift, reply);
    return true;
}

} // namespace

namespace sandbox::welfare {

// Adds to the totals that stateOf reads for both consumption groups. It only changes the account:
// saving it and telling the client are left to the caller. Amounts of zero or less are ignored, so
// a total never shrinks here.
void spent(Account& account, const World& world, int ingots) {
    if (ingots <= 0) return;
    account.setInt(kFeature, "spent", account.getInt(kFeature, "spent") + ingots);
    const std::int64_t end = eventEnd(world.content(), "timeLimit_consumption");
    // Spending in the very second of the end no longer counts for the event. An incomplete end
    // time comes back as -1, which is never later than the present, so then only the lasting total
    // grows.
    if (end > world.now())
        account.setInt(kFeature, "spentEvent", account.getInt(kFeature, "spentEvent") + ingots);
}

} // namespace sandbox::welfare

// Ties each message type to the protobuf class that its handler takes; the pair has to agree.
KV_SANDBOX_FEATURE(welfare) {
    registry.onMessage<PayRewardMsg>(MessageType::PayReward, onPay);
    registry.onMessage<RealMoneyConsumeRewardMsg>(MessageType::RealMoneyConsumeReward, onConsume);
    registry.onMessage<RMBGiftMsg>(MessageType::RmbGift, onDaily);
    registry.onMessage<PlatformGiftMsg>(MessageType::PlatformGift, onGiftCode);
}
