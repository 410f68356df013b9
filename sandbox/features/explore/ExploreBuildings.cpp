/*
 * Works out the state of a chapter's building on demand from the account's stored texts, the won
 * campaign stages and the level table, and moves it through a cycle of filling, building and
 * finishing. Both ways of adding prosperity start from the same snapshot, stop at its cap and, on
 * reaching it, store the time the work ends. From then on neither adds anything until
 * finishUpgrade raises the level and removes that time. Refusals come back as text before anything
 * is written to the account.
 */
#include "sandbox/features/explore/ExploreBuildings.h"

#include <algorithm>
#include <map>

#include "cscommon/table/XmlTable.h"
#include "sandbox/Account.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/pve/PveCatalogue.h"

namespace sandbox::explore {
namespace {

const char* const kFeature = "building";
const char* const kLevels = "explore/buildInfo.xml";
constexpr int kTopLevel = 11;

struct LevelRow {
    int group = 0;
    int costTime = 0;
    int gameMoney = 0;
};

// Rows lacking one of the four columns are skipped, and try_emplace keeps the first row when a
// level appears twice.
std::map<int, LevelRow> levelsOf(const World& world) {
    std::map<int, LevelRow> levels;
    cscommon::XmlTable table = cscommon::XmlTable::open(world.content(), kLevels);
    for (const cscommon::XmlRow row : table.rows())
        if (row.has("lv", "group", "costTime", "gameMoney"))
            levels.try_emplace(row.integer("lv"), LevelRow{row.integer("group"), row.integer("costTime"),
                                                           row.integer("gameMoney")});
    table.finish();
    return levels;
}

std::string key(int chapter, const char* what) {
    return std::to_string(chapter) + "." + what;
}

bool ownsLady(const Account& account, int uid) {
    return !account.getText("harem", "lady." + std::to_string(uid)).empty();
}

// A level is full where the next one begins: if the row of level 4 has group 500, a building of
// level 3 holds 500. At the top level, or when the next row is absent, the cap equals the present
// prosperity, so there is no room left and no upgrade can start.
int capOf(const std::map<int, LevelRow>& levels, int level, int prosperity) {
    const auto next = levels.find(level + 1);
    if (level >= kTopLevel || next == levels.end()) return prosperity;
    return next->second.group;
}

} // namespace

std::optional<int> buildingStage(const World& world, int chapter) {
    const auto& catalogue = pve::catalogueOf(world);
    if (!catalogue.hasChapter(chapter)) return std::nullopt;
    // Missions count from 1, so the lowest numbered elite stage wins; numbers without a stage are
    // passed over.
    for (int mission = 1; mission <= catalogue.missionCount(chapter); ++mission) {
        const auto* stage = catalogue.stage(chapter, mission);
        if (stage && stage->kind == pve::StageKind::Elite) return mission;
    }
    return std::nullopt;
}

std::optional<Building> buildingOf(const World& world, const Account& account, int chapter) {
    const auto mission = buildingStage(world, chapter);
    if (!mission) return std::nullopt;
    const pve::PveState state = pve::loadState(account);
    const auto won = state.stages.find(pve::packStage(chapter, *mission));
    if (won == state.stages.end() || won->second.stars <= 0) return std::nullopt;
    Building b;
    b.chapter = chapter;
    b.mission = *mission;
    b.hasConcubine = ownsLady(account, chapter);
    // A building without a stored level counts as level 1, and the clamp keeps a stored one within
    // 1 to kTopLevel.
    b.level = std::clamp(account.getInt(kFeature, key(chapter, "level").c_str(), 1), 1, kTopLevel);
    b.prosperity = std::max(account.getInt(kFeature, key(chapter, "group").c_str()), 0);
    b.cap = capOf(levelsOf(world), b.level, b.prosperity);
    const std::string ready = account.getText(kFeature, key(chapter, "ready"));
    // Without a stored time costTime stays -1. With one it never drops below 0, which marks work
    // that is done but not yet finished: a ready time of 1000 gives 60 at 940 and 0 at 1200.
    if (!ready.empty())
        b.costTime = static_cast<int>(std::max<std::int64_t>(std::stoll(ready) - world.now(), 0));
    return b;
}

std::string invest(World& world, Account& account, int chapter, int copper, int& paid) {
    paid = 0;
    const auto b = buildingOf(world, account, chapter);
    if (!b) return "This building does not stand yet.";
    if (!b->hasConcubine) return "This building cannot be raised before its lady joins your court.";
    // A last second counts as done here, matching finishUpgrade, so the player is told to finish
    // rather than to wait.
    if (b->costTime > 1) return "The building is going up; wait until its work is done.";
    if (b->costTime >= 0) return "The building's new level is ready: finish it before investing again.";
    if (b->prosperity >= b->cap) return "This building holds all the prosperity it can.";
    if (copper <= 0) return "Choose how much copper to invest.";
    if (copper > account.role.copper) return "You do not have that much copper.";
    const auto levels = levelsOf(world);
    const auto row = levels.find(b->level);
    if (row == levels.end() || row->second.gameMoney <= 0) return "This building takes no copper.";
    // Division drops copper that does not make a whole point. With 1050 copper, a price of 100 and
    // room for 8 points, min(10, 8) gives 8 points and paid becomes 800, so paid cannot exceed the
    // copper offered.
    const int points = std::min(copper / row->second.gameMoney, b->cap - b->prosperity);
    if (points <= 0) return "That is not enough copper for one point of prosperity.";
    paid = points * row->second.gameMoney;
    const int prosperity = b->prosperity + points;
    account.setInt(kFeature, key(chapter, "group"), prosperity);
    if (prosperity >= b->cap) {
        // A level's building time is that of the work that raises it to the next.
        const int seconds = std::max(row->second.costTime, 0);
        account.setText(kFeature, key(chapter, "ready"), std::to_string(world.now() + seconds));
    }
    return {};
}

int addProsperity(World& world, Account& account, int chapter, int points, bool& atCap) {
    atCap = false;
    const auto b = buildingOf(world, account, chapter);
    if (!b || b->costTime >= 0) return 0;
    // The upper bound is never negative, as std::clamp needs, so negative points add nothing. With
    // a cap of 500, prosperity 480 and 50 points, 20 are added.
    const int added = std::clamp(b->cap - b->prosperity, 0, std::max(points, 0));
    const int prosperity = b->prosperity + added;
    atCap = prosperity >= b->cap;
    // A building already full reports atCap but must leave here, or a call that adds nothing would
    // store a ready time.
    if (added == 0) return 0;
    account.setInt(kFeature, key(chapter, "group"), prosperity);
    if (atCap) {
        const auto levels = levelsOf(world);
        const auto row = levels.find(b->level);
        const int seconds = row == levels.end() ? 0 : std::max(row->second.costTime, 0);
        account.setText(kFeature, key(chapter, "ready"), std::to_string(world.now() + seconds));
    }
    return added;
}

std::string finishUpgrade(World& world, Account& account, int chapter) {
    const auto b = buildingOf(world, account, chapter);
    if (!b) return "This building does not stand yet.";
    if (b->costTime < 0) return "Nothing is being built here.";
    // The client offers to finish with a second left on its own clock.
    if (b->costTime > 1) return "The building is still going up.";
    account.setInt(kFeature, key(chapter, "level"), std::min(b->level + 1, kTopLevel));
    // Removing the time returns costTime to -1, which opens the building to prosperity again; the
    // prosperity itself carries over to the new level.
    account.features[kFeature].erase(key(chapter, "ready"));
    return {};
}

} // namespace sandbox::explore
