// Sign-in calendars: the seven-day novice calendar and the monthly calendar. Both are signed one day
// of the calendar per day of the clock: the n-th sign of a month takes the month's n-th reward, and the
// novice calendar moves on one day each day it is signed. A month's signs are kept under
// "sign"/"month.<yyyymm>.<n>", the novice ones under "sign"/"novice.<n>", and the clock day of the last
// sign of each under "sign"/"month.last" and "sign"/"novice.last".
//
// The calendar answer is followed by the sign states: for each calendar the day to be signed next (or
// the day signed today) and, as its total, 1 when today's sign is done. A sign whose goods do not fit
// into the backpack is refused; the lord can sign again once he has made room.

#include <ctime>
#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "sign";
const char* const kTable = "config/sign/signCalendar.xml";
constexpr int kNoviceDays = 7;
constexpr int kBackpackUids = 10000; // goods uids below this are in the backpack

struct Today {
    int monthKey = 0; // year * 100 + month
    int monthDays = 30;
};

Today today(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    gmtime_r(&t, &local);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = local.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return {year * 100 + local.tm_mon + 1, kDays[local.tm_mon] + (local.tm_mon == 1 && leap ? 1 : 0)};
}

struct Reward {
    std::string goodsId;
    int num = 0;
};

struct Calendar {
    std::vector<Reward> novice;  // day 1 first
    std::vector<Reward> monthly; // the cycle
};

Calendar readCalendar(const cscommon::ContentFiles& files) {
    Calendar calendar;
    const auto table = cscommon::XmlTable::open(files, kTable);
    for (const auto row : table.require("novice").rows())
        calendar.novice.push_back({row.text("goodsId"), row.integer("num")});
    for (const auto row : table.require("monthly").rows())
        calendar.monthly.push_back({row.text("goodsId"), row.integer("num")});
    table.finish();
    return calendar;
}

Reward monthlyReward(const Calendar& calendar, int day) {
    if (calendar.monthly.empty()) return {};
    return calendar.monthly[static_cast<std::size_t>(day - 1) % calendar.monthly.size()];
}

std::string monthPrefix(const Today& now) {
    return "month." + std::to_string(now.monthKey) + ".";
}

int signedCount(const sandbox::Account& account, const std::string& prefix, int limit) {
    int count = 0;
    while (count < limit && account.getInt(kFeature, prefix + std::to_string(count + 1)) != 0)
        ++count;
    return count;
}

struct State {
    int day = 0;   // the day to sign next, or the one signed today
    int total = 0; // 1 when today's sign is done
};

State stateOf(const sandbox::Account& account, const std::string& prefix, const std::string& lastKey,
              int limit, int clockDay) {
    const int count = signedCount(account, prefix, limit);
    const bool doneToday = count > 0 && account.getInt(kFeature, lastKey, -1) == clockDay;
    if (doneToday || count >= limit) return {count, doneToday ? 1 : 0};
    return {count + 1, 0};
}

void addDay(SignMsg& reply, int day, SignMsg_SIGN_TYPE type, const Reward& reward, bool isSign) {
    auto* info = reply.add_signinfo();
    info->set_day(day);
    info->set_signtype(type);
    info->set_issign(isSign);
    auto* r = info->add_reward();
    r->set_goodsid(reward.goodsId);
    r->set_num(reward.num);
}

void sendStates(sandbox::Context& ctx, const sandbox::Account& account, SignMsg_Type type) {
    const Today now = today(ctx.world().now());
    const int clockDay = sandbox::pve::dayOf(ctx.world());
    SignMsg reply;
    reply.set_type(type);
    const State novice = stateOf(account, "novice.", "novice.last", kNoviceDays, clockDay);
    auto* n = reply.add_signstate();
    n->set_signtype(SignMsg_SIGN_TYPE_DAY7);
    n->set_day(novice.day);
    n->set_totalsign(novice.total);
    const State month = stateOf(account, monthPrefix(now), "month.last", now.monthDays, clockDay);
    auto* m = reply.add_signstate();
    m->set_signtype(SignMsg_SIGN_TYPE_MONTH);
    m->set_day(month.day);
    m->set_totalsign(month.total);
    ctx.send(MessageType::Sign, reply);
}

void sendCalendar(sandbox::Context& ctx, const sandbox::Account& account) {
    const Today now = today(ctx.world().now());
    const Calendar calendar = readCalendar(ctx.world().content());
    SignMsg reply;
    reply.set_type(SignMsg_Type_GET_SIGN_INFO);
    for (std::size_t i = 0; i < calendar.novice.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        addDay(reply, day, SignMsg_SIGN_TYPE_DAY7, calendar.novice[i],
               account.getInt(kFeature, "novice." + std::to_string(day)) != 0);
    }
    for (int day = 1; !calendar.monthly.empty() && day <= now.monthDays; ++day)
        addDay(reply, day, SignMsg_SIGN_TYPE_MONTH, monthlyReward(calendar, day),
               account.getInt(kFeature, monthPrefix(now) + std::to_string(day)) != 0);
    ctx.send(MessageType::Sign, reply);
}

// A goods reward needs a backpack place unless it joins a stack already there.
bool fits(const sandbox::Account& account, const std::string& goodsId) {
    if (account.role.packCapacity <= 0) return true;
    int used = 0;
    for (const auto& [uid, bytes] : account.goods) {
        if (uid >= kBackpackUids) continue;
        ++used;
        if (sandbox::decodeRecord<GoodsMsg>(bytes).id() == goodsId && goodsId.rfind("zb", 0) != 0)
            return true;
    }
    return used < account.role.packCapacity;
}

void pay(sandbox::Context& ctx, const Reward& reward) {
    sandbox::pve::Payout payout(ctx);
    if (reward.goodsId == "gameMoney")
        payout.addCopper(reward.num);
    else if (reward.goodsId == "realMoney")
        payout.addIngots(reward.num);
    else if (reward.goodsId == "tiLi")
        payout.addStamina(reward.num);
    else if (reward.num > 0)
        payout.addGoods(reward.goodsId, reward.num);
    payout.flushRole();
}

bool isCurrency(const std::string& id) {
    return id == "gameMoney" || id == "realMoney" || id == "tiLi";
}

void onSign(sandbox::Context& ctx, sandbox::Account& account, const SignMsg& msg) {
    const Today now = today(ctx.world().now());
    const int clockDay = sandbox::pve::dayOf(ctx.world());
    const Calendar calendar = readCalendar(ctx.world().content());
    const bool novice = msg.signtype() == SignMsg_SIGN_TYPE_DAY7;
    if (!novice && msg.signtype() != SignMsg_SIGN_TYPE_MONTH) {
        ctx.sendError(2, "There is no such calendar.");
        return;
    }
    const std::string prefix = novice ? "novice." : monthPrefix(now);
    const std::string lastKey = novice ? "novice.last" : "month.last";
    const int limit = novice ? static_cast<int>(calendar.novice.size()) : now.monthDays;
    const State state = stateOf(account, prefix, lastKey, limit, clockDay);
    if (state.total != 0) {
        ctx.sendError(2, "You have already signed in today. Come back tomorrow.");
        return;
    }
    if (msg.day() != state.day || state.day < 1 || state.day > limit) {
        ctx.sendError(2, "That day cannot be signed today.");
        return;
    }
    const Reward reward = novice ? calendar.novice[static_cast<std::size_t>(state.day - 1)]
                                 : monthlyReward(calendar, state.day);
    if (!isCurrency(reward.goodsId) && !fits(account, reward.goodsId)) {
        ctx.sendError(2, "Your backpack is full. Make room, then sign in again.");
        return;
    }
    account.setInt(kFeature, prefix + std::to_string(state.day), 1);
    account.setInt(kFeature, lastKey, clockDay);
    pay(ctx, reward);
    ctx.changed();
    sendStates(ctx, account, SignMsg_Type_OP_SIGN);
}

bool onSignMsg(sandbox::Context& ctx, const SignMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    switch (msg.type()) {
    case SignMsg_Type_GET_SIGN_INFO:
        sendCalendar(ctx, *account);
        sendStates(ctx, *account, SignMsg_Type_GET_SIGN_STATE);
        return true;
    case SignMsg_Type_GET_SIGN_STATE:
        sendStates(ctx, *account, SignMsg_Type_GET_SIGN_STATE);
        return true;
    case SignMsg_Type_OP_SIGN:
        onSign(ctx, *account, msg);
        return true;
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(sign) {
    registry.onMessage<SignMsg>(MessageType::Sign, onSignMsg);
}
