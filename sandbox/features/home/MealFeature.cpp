// The free meal: at each meal time of the role table the player may take its stamina once a day. Bit i
// of the role's meal flags says meal i of today was taken; the flags start clear every day.

#include <ctime>
#include <string>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/role/csRoleCfg.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

constexpr const char* kFeature = "meal";
constexpr const char* kTable = "role/roleCfg.xml";
constexpr int kMaxMeals = 31; // one bit each in the flags
constexpr int kSecondsPerDay = 24 * 60 * 60;

// Local day number and seconds since local midnight, as the client reads meal times.
struct DayTime {
    int day = 0;
    int second = 0;
};

DayTime dayTimeOf(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int second = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return {static_cast<int>((now - second + kSecondsPerDay / 2) / kSecondsPerDay), second};
}

// "HH:MM" as seconds of the day; -1 when malformed.
int secondsOf(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return -1;
    try {
        const int hours = std::stoi(text.substr(0, colon));
        const int minutes = std::stoi(text.substr(colon + 1));
        if (hours < 0 || hours > 24 || minutes < 0 || minutes > 59) return -1;
        return hours * 3600 + minutes * 60;
    } catch (...) {
        return -1;
    }
}

bool onRole(sandbox::Context& ctx, const RoleMsg& msg) {
    if (msg.type() != RoleMsg_Type_TILI_INFO) return false;
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    auto& role = account->role;
    const DayTime now = dayTimeOf(ctx.world().now());
    if (account->getInt(kFeature, "day", -1) != now.day) {
        role.tiliInfo = 0; // a new day: every meal is on the table again
        account->setInt(kFeature, "day", now.day);
    }
    cscommon::RoleBaseCfg meals;
    meals.initWithXMLFile(ctx.world().content(), kTable);
    int meal = -1;
    for (int i = 0; i < static_cast<int>(meals.recoverInfos.size()) && i < kMaxMeals; ++i) {
        const auto& info = meals.recoverInfos[static_cast<std::size_t>(i)];
        const int begin = secondsOf(info.timeLowerLimit);
        const int end = secondsOf(info.timeUperLimit);
        if (begin >= 0 && begin <= now.second && now.second < end) {
            meal = i;
            break;
        }
    }
    if (meal < 0) {
        ctx.sendError(ErrorMsg_ErrorType_conditionErr, "The kitchen is closed. Come back at meal time.");
        return true;
    }
    if (role.tiliInfo & (1 << meal)) {
        ctx.sendError(ErrorMsg_ErrorType_conditionErr, "You have eaten this meal already.");
        return true;
    }
    role.stamina += meals.recoverInfos[static_cast<std::size_t>(meal)].value;
    role.tiliInfo |= 1 << meal;
    ctx.changed();
    RoleMsg reply;
    reply.set_type(RoleMsg_Type_PVE_TILI);
    reply.set_tili(role.stamina);
    reply.set_tiliinfo(role.tiliInfo);
    ctx.send(MessageType::Role, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(meal) {
    registry.onMessage<RoleMsg>(MessageType::Role, onRole);
}
