/*
 * Keeps the live buildings by stage and works out levels, prices and soul stones from the loaded
 * tables. A server report enters through DisBuildMgr::update, which asks DisBuildCfg for the price
 * left to the next level, so the level table has to be loaded before reports arrive. Most other
 * answers start from a prosperity, which is turned into a level and then into a table row. Soul
 * stones combine two tables: one says which grades a building level unlocks, the other which
 * stones a mission has. A table that fails to open leaves the earlier contents in place.
 */
#include "features/explore/discovery/DisBuild.h"

#include <algorithm>
#include <climits>

#include "core/GloableSchedule.h"
#include "core/PveScoreRecord.h"
#include "core/Singleton.h"
#include "cscommon/GameTypes.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/table/XmlTable.h"

namespace {

// This stone is matched by id rather than by grade, and is given for a mission even if the
// mission's own list lacks it.
constexpr const char* kStableStone = "hs_maJu";

int gradeOf(const std::string& goodsId) {
    return cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(goodsId);
}

} // namespace

// ---- live buildings ----

DisBuildMgr* DisBuildMgr::getInstance() {
    return Singleton<DisBuildMgr>::getInstance();
}

void DisBuildMgr::destroy() {
    Singleton<DisBuildMgr>::destroy();
}

// Looks the building up without the stage condition of get(), so the update methods also work
// before the buildings are open to callers.
DisBuildInfo* DisBuildMgr::find(int chapter, int mission) const {
    const auto found = m_buildings.find({chapter, mission});
    return found == m_buildings.end() ? nullptr : found->second.get();
}

DisBuildInfo* DisBuildMgr::get(int chapter, int mission) const {
    constexpr int kOpeningChapter = 1;
    constexpr int kOpeningMission = 5;
    if (!PveScoreRecord::getInstance()->isMissionFinished(kOpeningChapter, kOpeningMission)) return nullptr;
    return find(chapter, mission);
}

void DisBuildMgr::update(int chapter, int mission, bool isHaveCon, int level, int curDeve, int group,
                         int costTime) {
    // An existing object is overwritten in place, so pointers handed out by get() stay valid
    // across reports, until cleanup() or destroy().
    auto& slot = m_buildings[{chapter, mission}];
    if (!slot) slot = std::make_unique<DisBuildInfo>();
    slot->isHaveCon = isHaveCon;
    slot->level = level;
    slot->curDeve = curDeve;
    slot->group = group;
    slot->costTime = costTime;
    // The price isn't part of the report; it is derived from the reported prosperity.
    slot->gameMoney = DisBuildCfg::getInstance()->getRestNeedMoney(group);
    // Turns the seconds left into a moment on the server's clock. At serverTime 1000 and costTime
    // 60 it is 1060; with costTime -1 it is 999, already past.
    slot->endTime = GloableSchedule::getInstance()->serverTime + costTime;
}

void DisBuildMgr::updateRestTime(int chapter, int mission, int seconds) {
    // A stage without a reported building is ignored; no entry is created. Only costTime changes,
    // endTime stays as update() set it.
    if (DisBuildInfo* building = find(chapter, mission)) building->costTime = seconds;
}

void DisBuildMgr::updateNeedMoney(int chapter, int mission, int money) {
    if (DisBuildInfo* building = find(chapter, mission)) building->gameMoney = money;
}

// ---- tables ----

DisBuildCfg* DisBuildCfg::getInstance() {
    return Singleton<DisBuildCfg>::getInstance();
}

void DisBuildCfg::destroy() {
    Singleton<DisBuildCfg>::destroy();
}

bool DisBuildCfg::initBuildInfoWithXMLFile(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) return false;
    // Cleared only once the file has opened. Pointers from getBuildInfo() into the old table end
    // here.
    m_levels.clear();
    for (const auto row : table.rows()) {
        if (!row.has("lv", "title", "group", "costTime", "gameMoney")) continue;
        DisBuildInfo level;
        level.level = row.integer("lv");
        level.title = row.text("title");
        level.group = row.integer("group");
        level.costTime = row.integer("costTime");
        level.gameMoney = row.integer("gameMoney");
        // With a repeated lv the first row stays. The key is an int, which moving the struct
        // leaves unchanged.
        m_levels.emplace(level.level, std::move(level));
    }
    return true;
}

bool DisBuildCfg::initBuildImgWithXMLFile(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) return false;
    m_images.clear();
    for (const auto row : table.rows()) {
        if (!row.has("level", "people", "build", "name", "anmPeople", "anmInvestmentTip")) continue;
        DisBuildImg image{row.integer("level"), row.text("people"),    row.text("build"),
                          row.text("name"),     row.text("anmPeople"), row.text("anmInvestmentTip")};
        m_images.emplace(image.level, std::move(image));
    }
    return true;
}

bool DisBuildCfg::initDropGoodsOfLevelWithXMLFile(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) return false;
    m_dropsOfLevel.clear();
    for (const auto row : table.rows()) {
        if (!row.has("buildLv")) continue;
        // Rows with the same buildLv add to one list. Goods of other types are stored too; the
        // soul stones are picked out on reading.
        auto& drops = m_dropsOfLevel[row.integer("buildLv")];
        for (const auto goods : row.rows()) {
            if (goods.has("id", "pinjie")) drops.emplace_back(goods.text("id"), goods.integer("pinjie"));
        }
    }
    return true;
}

bool DisBuildCfg::initDropGoodsOfMissionWithXMLFile(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) return false;
    m_stonesOfMission.clear();
    for (const auto row : table.rows()) {
        if (!row.has("chapter", "mission")) continue;
        // Rows for the same stage share one list, whose file order decides which stone
        // getSoulStoneOfMissionELevel() meets first.
        auto& stones = m_stonesOfMission[{row.integer("chapter"), row.integer("mission")}];
        for (const auto stone : row.rows()) {
            if (stone.has("hs")) stones.push_back(stone.text("hs"));
        }
    }
    return true;
}

const DisBuildInfo* DisBuildCfg::getBuildInfo(int level) const {
    const auto found = m_levels.find(level);
    return found == m_levels.end() ? nullptr : &found->second;
}

const DisBuildImg* DisBuildCfg::getDisBuildImg(int level) const {
    const auto found = m_images.find(level);
    return found == m_images.end() ? nullptr : &found->second;
}

int DisBuildCfg::getLevelByProsperity(int prosperity) const {
    int level = 1;
    // With one level or none there is nothing to compare; the check also keeps std::next from
    // stepping past the end of an empty map.
    if (m_levels.size() < 2) return level;
    // Compares neighbouring levels and relies on group rising with the level. With levels 1, 2, 3
    // beginning at 0, 100, 300, prosperity 150 passes the first pair and returns 2 at the second;
    // 300 matches no pair and leaves the loop with level 3. A prosperity below the first group
    // gives 1.
    for (auto it = m_levels.begin(), next = std::next(it); next != m_levels.end(); ++it, ++next) {
        if (it->second.group <= prosperity && prosperity < next->second.group) return it->first;
        if (prosperity >= next->second.group) level = next->first;
    }
    return level;
}

int DisBuildCfg::getRestNeedMoney(int prosperity) const {
    const int level = getLevelByProsperity(prosperity);
    // The top level has no next one to pay for.
    if (level >= kTopLevel) return 0;
    const DisBuildInfo* now = getBuildInfo(level);
    const DisBuildInfo* next = getBuildInfo(level + 1);
    // The tables hold every level; a missing one asks for nothing rather than an invented price.
    if (!now || !next) return 0;
    // The prosperity comes from the server: whatever it says, the price stays a whole, non-negative int.
    const long long rest = static_cast<long long>(next->group) - prosperity;
    // The price is the missing points times the current level's copper per point: with the next
    // level at 300, prosperity 120 and 50 copper a point it is 180 * 50 = 9000. The product is
    // formed in long long so that it can't overflow before being clamped.
    return static_cast<int>(std::clamp(rest * now->gameMoney, 0LL, static_cast<long long>(INT_MAX)));
}

const DisBuildInfo* DisBuildCfg::getBuildInfoByProsperity(int prosperity) const {
    return getBuildInfo(getLevelByProsperity(prosperity));
}

const DisBuildImg* DisBuildCfg::getDisBuildImgByProsperity(int prosperity) const {
    return getDisBuildImg(getLevelByProsperity(prosperity));
}

std::vector<DisBuildCfg::SoulStone> DisBuildCfg::getSoulStonesLeLevel(int level) const {
    std::vector<SoulStone> stones;
    // Starts at 0 so that drops listed under level 0 count as unlocked from the start; a negative
    // level gives an empty list.
    for (int l = 0; l <= level; ++l) {
        const auto found = m_dropsOfLevel.find(l);
        if (found == m_dropsOfLevel.end()) continue;
        for (const SoulStone& stone : found->second) {
            if (cscommon::csGoodsCfg::getGoodsTypeByGoodsId(stone.first) != cscommon::GoodsSoulStone)
                continue;
            // Id and grade are compared together, so the same id with another grade counts as a
            // separate stone. The order is that of first unlocking.
            if (std::find(stones.begin(), stones.end(), stone) == stones.end()) stones.push_back(stone);
        }
    }
    return stones;
}

DisBuildCfg::SoulStone DisBuildCfg::getSoulStoneELevel(int level) const {
    const auto found = m_dropsOfLevel.find(level);
    if (found != m_dropsOfLevel.end()) {
        // A stone is new only if no lower level lists the same pair; the first such stone in file
        // order is returned.
        const std::vector<SoulStone> before = getSoulStonesLeLevel(level - 1);
        for (const SoulStone& stone : found->second) {
            if (cscommon::csGoodsCfg::getGoodsTypeByGoodsId(stone.first) != cscommon::GoodsSoulStone)
                continue;
            if (std::find(before.begin(), before.end(), stone) == before.end()) return stone;
        }
    }
    return {"", -1};
}

std::vector<std::string> DisBuildCfg::getSoulStonesOfMission(int chapter, int mission) const {
    const auto found = m_stonesOfMission.find({chapter, mission});
    return found == m_stonesOfMission.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> DisBuildCfg::getSoulStonesOfMissionLeLevel(int chapter, int mission,
                                                                    int level) const {
    std::vector<std::string> stones;
    const std::vector<std::string> ofMission = getSoulStonesOfMission(chapter, mission);
    // Apart from kStableStone, the level table supplies only the grade, and the stones come from
    // the mission. If grade 2 is unlocked and the mission has stones of grades 2 and 4, only the
    // first is returned.
    for (const auto& [id, grade] : getSoulStonesLeLevel(level)) {
        if (id == kStableStone) {
            stones.push_back(id);
            continue;
        }
        for (const std::string& stone : ofMission) {
            if (gradeOf(stone) == grade) stones.push_back(stone);
        }
    }
    return stones;
}

std::string DisBuildCfg::getSoulStoneOfMissionELevel(int chapter, int mission, int level) const {
    const auto [id, grade] = getSoulStoneELevel(level);
    // An empty id means that the level adds no stone, and is passed on as it is.
    if (id.empty() || id == kStableStone) return id;
    for (const std::string& stone : getSoulStonesOfMission(chapter, mission)) {
        if (gradeOf(stone) == grade) return stone;
    }
    return {};
}

// ---- the mileage scale ----

DiscoveryCfg* DiscoveryCfg::getInstance() {
    return Singleton<DiscoveryCfg>::getInstance();
}

void DiscoveryCfg::destroy() {
    Singleton<DiscoveryCfg>::destroy();
}

bool DiscoveryCfg::initWithXMLFile(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) return false;
    const auto mileage = table.child("mileage");
    // Without both attributes time and value keep what they had, and the load still counts as
    // successful.
    if (mileage.has("time", "value")) {
        time = mileage.integer("time");
        value = mileage.real("value");
    }
    return true;
}
