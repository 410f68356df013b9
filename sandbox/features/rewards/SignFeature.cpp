// Sign-in calendars: the seven-day novice calendar and the monthly calendar, with the days the
// player has signed. Signed days are kept under "sign"/"novice.<day>" and "sign"/"month.<m>.<day>".

#include <ctime>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "sign";
const char* const kTable = "config/sign/signCalendar.xml";

struct Today {
    int monthKey = 0; // year * 100 + month
    int day = 1;
    int monthDays = 30;
};

Today today(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    gmtime_r(&t, &local);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = local.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return {year * 100 + local.tm_mon + 1, local.tm_mday,
            kDays[local.tm_mon] + (local.tm_mon == 1 && leap ? 1 : 0)};
}

void addDay(SignMsg& reply, int day, SignMsg_SIGN_TYPE type, const cscommon::XmlRow& reward, bool isSign) {
    auto* info = reply.add_signinfo();
    info->set_day(day);
    info->set_signtype(type);
    info->set_issign(isSign);
    auto* r = info->add_reward();
    r->set_goodsid(reward.text("goodsId"));
    r->set_num(reward.integer("num"));
}

int signedNoviceDays(const sandbox::Account& account) {
    int count = 0;
    while (count < 7 && account.getInt(kFeature, "novice." + std::to_string(count + 1)) != 0) {
        ++count;
    }
    return count;
}

bool onSign(sandbox::Context& ctx, const SignMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) {
        return false;
    }
    const Today now = today(ctx.world().now());
    const std::string monthPrefix = "month." + std::to_string(now.monthKey) + ".";
    SignMsg reply;
    if (msg.type() == SignMsg_Type_GET_SIGN_INFO) {
        const auto table = cscommon::XmlTable::open(ctx.world().content(), kTable);
        reply.set_type(SignMsg_Type_GET_SIGN_INFO);
        for (const auto row : table.require("novice").rows()) {
            const int day = row.integer("day");
            addDay(reply, day, SignMsg_SIGN_TYPE_DAY7, row,
                   account->getInt(kFeature, "novice." + std::to_string(day)));
        }
        std::vector<cscommon::XmlRow> cycle;
        for (const auto row : table.require("monthly").rows()) {
            cycle.push_back(row);
        }
        for (int day = 1; !cycle.empty() && day <= now.monthDays; ++day) {
            addDay(reply, day, SignMsg_SIGN_TYPE_MONTH,
                   cycle[static_cast<std::size_t>(day - 1) % cycle.size()],
                   account->getInt(kFeature, monthPrefix + std::to_string(day)));
        }
        table.finish();
    } else if (msg.type() == SignMsg_Type_GET_SIGN_STATE) {
        reply.set_type(SignMsg_Type_GET_SIGN_STATE);
        auto* novice = reply.add_signstate();
        novice->set_signtype(SignMsg_SIGN_TYPE_DAY7);
        novice->set_day(signedNoviceDays(*account));
        auto* month = reply.add_signstate();
        month->set_signtype(SignMsg_SIGN_TYPE_MONTH);
        month->set_day(now.day);
    } else {
        return false;
    }
    ctx.send(MessageType::Sign, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(sign) {
    registry.onMessage<SignMsg>(MessageType::Sign, onSign);
}
