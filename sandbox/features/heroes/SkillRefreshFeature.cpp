// Refreshing a hero's active skill: the hero trades it for another active skill of the same grade, drawn
// at random, and keeps its level. Each refresh of a hero costs the price of its number in
// config/skill/refresh_times.xml (type 0 copper, any other ingots); a hero has as many refreshes as the
// table has rows. The money goes first, then the whole hero with its new skill and count.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

constexpr int kConditionError = ErrorMsg_ErrorType_conditionErr;
constexpr int kServerError = ErrorMsg_ErrorType_serverErr;

struct RefreshTables {
    std::vector<std::pair<bool, int>> costs;               // refresh number - 1 -> (in copper, price)
    std::vector<std::pair<std::string, int>> activeSkills; // (id, grade), in table order
    bool loaded = false;

    explicit RefreshTables(const sandbox::World& world) {
        const auto& files = world.content();
        auto refresh = cscommon::XmlTable::open(files, "config/skill/refresh_times.xml");
        for (const cscommon::XmlRow row : refresh.root().rows())
            if (row.has("type", "value")) costs.emplace_back(row.integer("type") == 0, row.integer("value"));
        loaded = refresh.finish();
        auto skills = cscommon::XmlTable::open(files, "config/skill/skillBaseCfg.xml");
        for (const cscommon::XmlRow row : skills.rows("skill"))
            if (row.text("type") == "active")
                activeSkills.emplace_back(row.text("id"), row.integer("pinJie"));
        loaded = skills.finish() && loaded;
    }
    int gradeOf(const std::string& id) const {
        for (const auto& [skill, grade] : activeSkills)
            if (skill == id) return grade;
        return -1;
    }
};

bool onRefresh(sandbox::Context& ctx, const HeroMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != HeroMsg_Type_REFRESH_TIMES) return false;
    const RefreshTables tables(ctx.world());
    if (!tables.loaded) {
        ctx.sendError(kServerError, "Skills cannot be refreshed just now.");
        return true;
    }
    const auto found = account->heroes.find(msg.uid());
    if (found == account->heroes.end()) {
        ctx.sendError(kConditionError, "That hero is not in your service.");
        return true;
    }
    HeroMsg hero = sandbox::decodeRecord<HeroMsg>(found->second);
    const int done = std::max(0, hero.refreshtimes());
    if (done >= static_cast<int>(tables.costs.size())) {
        ctx.sendError(kConditionError, "This hero's skill cannot be refreshed any more.");
        return true;
    }
    const int grade = tables.gradeOf(hero.skillid());
    std::vector<std::string> others;
    for (const auto& [skill, skillGrade] : tables.activeSkills)
        if (skillGrade == grade && skill != hero.skillid()) others.push_back(skill);
    if (grade < 0 || others.empty()) {
        ctx.sendError(kConditionError, "No other skill of this grade can take this one's place.");
        return true;
    }
    const auto [inCopper, price] = tables.costs[done];
    if ((inCopper ? account->role.copper : account->role.ingots) < price) {
        ctx.sendError(kConditionError, inCopper ? "Not enough copper." : "Not enough ingots.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    if (inCopper)
        payout.addCopper(-price);
    else
        payout.spendIngots(price);
    hero.set_skillid(others[sandbox::pve::rollFor(*account, 0, static_cast<int>(others.size()) - 1)]);
    hero.set_refreshtimes(done + 1);
    found->second = sandbox::encodeRecord(hero);
    ctx.changed();
    payout.flushRole();
    hero.set_type(HeroMsg_Type_MOD);
    ctx.send(MessageType::Hero, hero);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(skillRefresh) {
    registry.onMessage<HeroMsg>(MessageType::Hero, onRefresh);
}
