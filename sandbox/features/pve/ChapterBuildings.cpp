/*
 * Works out a chapter's building from two sources: the stage catalogue says where it stands, and
 * the account's text entry says how far it has grown. Callers load a Building, change it through
 * invest or finishUpgrade, and show turns it into the numbers for the client. invest stores the
 * building itself but leaves the copper to its caller, whereas finishUpgrade changes only the
 * object it is given, so save must follow it. A level therefore rises in two steps: reaching the
 * cap sets upgradeEnd, and finishUpgrade raises the level once that time has passed.
 */
#include "sandbox/features/pve/ChapterBuildings.h"

#include <algorithm>
#include <sstream>

#include "cscommon/table/XmlTable.h"
#include "sandbox/Account.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

namespace sandbox::buildings {

namespace {

const char* const kFeature = "buildings";
const char* const kLevels = "config/explore/buildInfo.xml";
const char* const kLadyFeature = "harem";
constexpr int kOpeningChapter = 1;
constexpr int kOpeningMission = 5;
constexpr int kLastMission = 99;

// Tries the missions in order and passes over numbers without a stage, so gaps in a chapter do no
// harm. Returns -1 for a chapter without an elite stage, which then has no building.
int firstEliteMission(const World& world, int chapter) {
    const auto& catalogue = pve::catalogueOf(world);
    for (int mission = 1; mission <= kLastMission; ++mission) {
        const pve::Stage* stage = catalogue.stage(chapter, mission);
        if (stage && stage->kind == pve::StageKind::Elite) return mission;
    }
    return -1;
}

} // namespace

bool standing(const Account& account) {
    const pve::PveState state = pve::loadState(account);
    const auto found = state.stages.find(pve::packStage(kOpeningChapter, kOpeningMission));
    // A record alone is not enough, because a stage can have one with 0 stars; at least one star
    // marks it as won.
    return found != state.stages.end() && found->second.stars > 0;
}

namespace {

// The pointer leads into the caller's vector and is valid only as long as that vector lives
// unchanged.
const LevelInfo* levelOf(const std::vector<LevelInfo>& levels, int level) {
    for (const LevelInfo& info : levels)
        if (info.level == level) return &info;
    return nullptr;
}

// Where the building's current level stops taking prosperity.
int capOf(const std::vector<LevelInfo>& levels, int level) {
    // A level's prosperity is where it begins, so the cap of level 3 is the figure of level 4. The
    // last level has no successor and uses its own figure.
    if (const LevelInfo* next = levelOf(levels, level + 1)) return next->prosperity;
    const LevelInfo* now = levelOf(levels, level);
    return now ? now->prosperity : 0;
}

} // namespace

std::vector<LevelInfo> levelsOf(const World& world) {
    std::vector<LevelInfo> levels;
    const auto table = cscommon::XmlTable::open(world.content(), kLevels);
    for (const auto row : table.rows()) {
        // A row lacking any of these columns is left out whole, so no level comes with a made-up
        // price or building time.
        if (!row.has("lv", "title", "group", "costTime", "gameMoney")) continue;
        // The values fill LevelInfo by position: "group" becomes the prosperity at which the level
        // begins, and "gameMoney" the copper per point.
        levels.push_back({row.integer("lv"), row.text("title"), row.integer("group"), row.integer("costTime"),
                          row.integer("gameMoney")});
    }
    std::sort(levels.begin(), levels.end(),
              [](const LevelInfo& a, const LevelInfo& b) { return a.level < b.level; });
    return levels;
}

std::optional<Building> buildingOf(const Account& account, const World& world, int chapter) {
    const int mission = firstEliteMission(world, chapter);
    if (mission < 0) return std::nullopt;
    Building building;
    building.chapter = chapter;
    building.mission = mission;
    const std::string stored = account.getText(kFeature, std::to_string(chapter));
    if (stored.empty()) return building;
    std::istringstream in(stored);
    char bar = 0;
    // Parsing goes into a copy, so a text that breaks off halfway cannot leave a half-filled
    // building behind. "4|1200|0" reads as level 4, prosperity 1200 and nothing being built.
    Building read = building;
    if (in >> read.level >> bar >> read.prosperity >> bar >> read.upgradeEnd) {
        // Out-of-range numbers are pulled back into range here, so later code can rely on a level
        // from 1 to kTopLevel and a prosperity of at least 0.
        read.level = std::clamp(read.level, 1, kTopLevel);
        read.prosperity = std::max(read.prosperity, 0);
        return read;
    }
    return building; // a damaged entry counts as a new building
}

std::vector<Building> allOf(const Account& account, const World& world) {
    std::vector<Building> all;
    // Stops at the first number without a chapter, so chapters must be numbered from 1 without
    // gaps. Chapters without an elite stage are skipped, not counted as the end.
    for (int chapter = 1; pve::catalogueOf(world).hasChapter(chapter); ++chapter)
        if (auto building = buildingOf(account, world, chapter)) all.push_back(*building);
    return all;
}

void save(Account& account, const Building& building) {
    // The mission is not stored; buildingOf finds it in the catalogue again. The order of the
    // three numbers must match its parsing.
    account.setText(kFeature, std::to_string(building.chapter),
                    std::to_string(building.level) + "|" + std::to_string(building.prosperity) + "|" +
                        std::to_string(building.upgradeEnd));
}

bool hasLady(const Account& account, int chapter) {
    return !account.getText(kLadyFeature, "lady." + std::to_string(chapter)).empty();
}

Shown show(const Account& account, const World& world, const Building& building) {
    const std::vector<LevelInfo> levels = levelsOf(world);
    Shown shown;
    shown.level = building.level;
    shown.prosperity = building.prosperity;
    shown.cap = capOf(levels, building.level);
    // An end time of 1000 seen at 940 gives 60 seconds. Once the time is over it stays 0 until
    // finishUpgrade clears upgradeEnd; with nothing being built the default -1 remains.
    if (building.upgradeEnd > 0)
        shown.restTime = static_cast<int>(std::max<std::int64_t>(building.upgradeEnd - world.now(), 0));
    shown.hasLady = hasLady(account, building.chapter);
    if (const LevelInfo* info = levelOf(levels, building.level)) shown.title = info->title;
    return shown;
}

// Refusals return 0 copper and leave the building untouched; the building and the account entry
// change only after all checks have passed.
Invested invest(Account& account, const World& world, Building& building, int copper) {
    const std::vector<LevelInfo> levels = levelsOf(world);
    const LevelInfo* now = levelOf(levels, building.level);
    if (!hasLady(account, building.chapter)) return {0, "The lady of this chapter is not at your court yet."};
    if (building.upgradeEnd > 0) return {0, "This building is being raised; wait until it is done."};
    if (building.level >= kTopLevel || !now) return {0, "This building has reached its highest level."};
    const int cap = capOf(levels, building.level);
    if (building.prosperity >= cap) return {0, "This building holds all the prosperity its level allows."};
    if (copper <= 0 || now->copperPerPoint <= 0) return {0, "Choose how much copper to invest."};
    // Whole points only: 250 copper offered at 100 a point buys 2 points, takes 200 and leaves 50
    // with the role. The offer is first limited to what the role owns, then to the room below the
    // cap.
    const int affordable = std::min(copper, account.role.copper) / now->copperPerPoint;
    const int points = std::min(affordable, cap - building.prosperity);
    if (points <= 0) return {0, "You do not have that much copper."};
    building.prosperity += points;
    if (building.prosperity >= cap) {
        const LevelInfo* next = levelOf(levels, building.level + 1);
        // At least one second is added, so that upgradeEnd lies in the future even when the table
        // gives no building time.
        building.upgradeEnd = world.now() + std::max(next ? next->buildSeconds : 0, 1);
    }
    save(account, building);
    return {points * now->copperPerPoint, {}};
}

std::string finishUpgrade(const World& world, Building& building) {
    if (building.upgradeEnd <= 0) return "Nothing is being built here.";
    if (world.now() < building.upgradeEnd) return "The building is not finished yet.";
    // Prosperity is kept: it has reached the point where the new level begins, so further
    // investment counts on from there.
    building.level = std::min(building.level + 1, kTopLevel);
    building.upgradeEnd = 0;
    return {};
}

} // namespace sandbox::buildings
