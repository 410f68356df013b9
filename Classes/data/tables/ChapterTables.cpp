/*
 * Reads the chapter file into maps by sequence number and answers lookups on them for four modes,
 * and does the same for pictures, reset costs, clearance rewards and suits. The mode classes load
 * through loadChapters, which filters rows by mode and lets ChapterLayout and MissionLayout parse
 * themselves. Incomplete list rows are skipped, and for a repeated key the first one stays, except
 * in the suit lists, which append. Lookups on an unknown key give null, empty, 0 or -1, so a query
 * before loading finds nothing.
 */
#include "data/tables/ChapterTables.h"

#include "cscommon/table/XmlTable.h"

using cscommon::XmlRow;
using cscommon::XmlTable;

namespace {
constexpr int CampaignLast = 99;
constexpr int BanditFirst = 200;
constexpr int GuildCopyFirst = 300;
constexpr int Sunday = 7;

// The pointer leads into the map's own node, so it stays valid through later insertions but not
// after the entry is erased or the map destroyed.
template <typename Map> const typename Map::mapped_type* findIn(const Map& map, typename Map::key_type key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

const MissionLayout* missionOf(const ChapterMap& chapters, int chapter, int seq) {
    const ChapterLayout* c = findIn(chapters, chapter);
    return c ? findIn(c->missions, seq) : nullptr;
}
} // namespace

// Fills nothing when a required attribute is missing. challengeLimit and enemyLv are left out of
// the test, so a stage without them still loads.
bool MissionLayout::createWithXMLElement(const XmlRow& row) {
    if (!row.has("sequence", "gqType", "title", "xml", "icon", "x", "y")) return false;
    sequence = row.integer("sequence");
    gqType = row.integer("gqType");
    challengeLimit = row.integer("challengeLimit");
    enemyLv = row.integer("enemyLv");
    title = row.text("title");
    xml = row.text("xml");
    icon = row.text("icon");
    x = row.real("x");
    y = row.real("y");
    return true;
}

bool ChapterLayout::createWithXMLElement(const XmlRow& row) {
    if (!row.has("sequence", "title", "bgPic")) return false;
    sequence = row.integer("sequence");
    title = row.text("title");
    bgPic = row.text("bgPic");
    name = row.text("name");
    boss = row.text("boss");
    // A child that fails to parse is dropped without failing the chapter.
    for (const XmlRow child : row.rows()) {
        MissionLayout mission;
        if (mission.createWithXMLElement(child)) missions.try_emplace(mission.sequence, std::move(mission));
    }
    return true;
}

// The ranges overlap, so one chapter can serve several modes: 50 goes to the campaign and the
// blood battle, 150 to the blood battle alone, 250 to the blood battle and the bandits, and 300 to
// those two and the guild dungeon.
bool chapterBelongsTo(ChapterMode mode, int sequence) {
    switch (mode) {
    case ChapterMode::Campaign:
        return sequence <= CampaignLast;
    case ChapterMode::BloodBattle:
        return true; // the blood battle offers every chapter
    case ChapterMode::Bandit:
        return sequence >= BanditFirst;
    case ChapterMode::GuildCopy:
        return sequence >= GuildCopyFirst;
    }
    return false;
}

// Adds to out without clearing it, so chapters already there win over rows read now.
bool loadChapters(const cscommon::ContentFiles& files, std::string_view path, ChapterMode mode,
                  ChapterMap& out) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        // The mode test comes first, so the missions of a chapter from another mode are not
        // parsed.
        if (!chapterBelongsTo(mode, row.integer("sequence"))) continue;
        ChapterLayout chapter;
        if (chapter.createWithXMLElement(row)) out.try_emplace(chapter.sequence, std::move(chapter));
    }
    return table.finish();
}

// ---- campaign ----

bool ChapterCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    return loadChapters(files, path, ChapterMode::Campaign, _chapters);
}
const ChapterLayout* ChapterCfg::getChapter(int seq) const {
    return findIn(_chapters, seq);
}
const MissionLayout* ChapterCfg::getMission(int chapter, int seq) const {
    return missionOf(_chapters, chapter, seq);
}

std::map<int, MissionLayout> ChapterCfg::getMissions(int chapter) const {
    const ChapterLayout* c = getChapter(chapter);
    return c ? c->missions : std::map<int, MissionLayout>{};
}

int ChapterCfg::getMaxFightTimes(int chapter, int mission) const {
    const MissionLayout* m = getMission(chapter, mission);
    return m ? m->challengeLimit : 0;
}

// The map iterates in ascending sequence, so the first hit is the elite stage with the lowest
// number; -1 stands for an unknown chapter or one without elites.
int ChapterCfg::getFirstEliteMission(int chapter) const {
    const ChapterLayout* c = getChapter(chapter);
    if (!c) return -1;
    for (const auto& [seq, mission] : c->missions)
        if (mission.gqType == MissionLayout::EliteStage) return seq;
    return -1;
}

// Only the existence of mission 1 in the next chapter counts: from chapter 3 the answer is {4, 1},
// or {-1, -1} if that mission is missing. The star condition is not asked here.
std::pair<int, int> ChapterCfg::getNextChapter(int chapter) const {
    return getMission(chapter + 1, 1) ? std::pair{chapter + 1, 1} : std::pair{-1, -1};
}

// Looks only at what follows the given mission and does not check that mission itself. With stages
// 1 to 8 normal and 9 and 10 elite, mission 8 walks past both and finds no stage 11, so the stars
// for the next chapter decide; mission 7 meets stage 8 and returns false.
bool ChapterCfg::isCurChapterFinished(int chapter, int mission) const {
    if (!getChapter(chapter)) return false;
    // Iterates over trailing elite stages, which do not hold back the chapter.
    for (int m = mission;; ++m) {
        // Mission numbers must run without gaps, since the first absent one is taken for the end
        // of the chapter.
        const MissionLayout* next = getMission(chapter, m + 1);
        if (!next) return isStarOK_chapter(chapter + 1);
        if (next->gqType != MissionLayout::EliteStage) return false;
    }
}

// ---- blood battle ----

bool XZChapterCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    return loadChapters(files, path, ChapterMode::BloodBattle, _chapters);
}
const ChapterLayout* XZChapterCfg::getChapter(int seq) const {
    return findIn(_chapters, seq);
}
const MissionLayout* XZChapterCfg::getMission(int chapter, int seq) const {
    return missionOf(_chapters, chapter, seq);
}
const std::map<int, MissionLayout>& XZChapterCfg::getMissions(int chapter) const {
    // Returned by reference for an unknown chapter, hence static: it has to outlive the call.
    static const std::map<int, MissionLayout> none;
    const ChapterLayout* c = getChapter(chapter);
    return c ? c->missions : none;
}

// ---- bandit suppression ----

bool CardJFChapterCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    return loadChapters(files, path, ChapterMode::Bandit, _chapters);
}

bool CardJFChapterCfg::initSuitInfoWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow day : table.child("equipSuitInfoByDay").rows()) {
        if (!day.has("whatday")) continue;
        // Creates the day's list on first sight; a second element for the same day appends to it.
        SuitList& list = _suitsByDay[day.integer("whatday")];
        for (const XmlRow suit : day.rows())
            if (suit.has("suit", "name")) list.emplace_back(suit.text("suit"), suit.text("name"));
    }
    return table.finish();
}

const ChapterLayout* CardJFChapterCfg::getChapter(int seq) const {
    return findIn(_chapters, seq);
}
const MissionLayout* CardJFChapterCfg::getMission(int chapter, int seq) const {
    return missionOf(_chapters, chapter, seq);
}
std::map<int, MissionLayout> CardJFChapterCfg::getMissions(int chapter) const {
    const ChapterLayout* c = getChapter(chapter);
    return c ? c->missions : std::map<int, MissionLayout>{};
}

CardJFChapterCfg::SuitList CardJFChapterCfg::getDayOfSuitInfo(int day) const {
    // Other days are looked up as given, and one without an entry yields an empty list.
    const SuitList* list = findIn(_suitsByDay, day == 0 ? Sunday : day);
    return list ? *list : SuitList{};
}

// ---- guild dungeon ----

bool GuildCopyCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    return loadChapters(files, path, ChapterMode::GuildCopy, _chapters);
}

// A grade is the mission's sequence number within the chapter of lowest sequence; further chapters
// are not consulted.
std::string GuildCopyCfg::getXMLNameByGrade(int grade) const {
    if (_chapters.empty()) return {};
    const MissionLayout* m = findIn(_chapters.begin()->second.missions, grade);
    return m ? m->xml : std::string();
}

// Keys are ten times the grade that getXMLNameByGrade takes: mission 3 is filed under 30.
std::map<int, std::string> GuildCopyCfg::getXMLName_AllGrade() const {
    std::map<int, std::string> names;
    if (_chapters.empty()) return names;
    for (const auto& [seq, mission] : _chapters.begin()->second.missions)
        names.try_emplace(seq * 10, mission.xml);
    return names;
}

// ---- pictures, resets, clearance rewards ----

bool ChapterImgCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("sequence", "img")) continue;
        _img.try_emplace(row.integer("sequence"), row.text("img"));
        // enableImg is optional, so a chapter can have its img while getChapterEnableImgName
        // returns an empty string.
        if (row.has("enableImg")) _enableImg.try_emplace(row.integer("sequence"), row.text("enableImg"));
    }
    return table.finish();
}

std::string ChapterImgCfg::getChapterImgName(int seq) const {
    const std::string* img = findIn(_img, seq);
    return img ? *img : std::string();
}

std::string ChapterImgCfg::getChapterEnableImgName(int seq) const {
    const std::string* img = findIn(_enableImg, seq);
    return img ? *img : std::string();
}

bool ResetAndCostCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("freeTime", "type")) continue;
        const PveMissionType type = row.integer("type");
        _freeTimes.try_emplace(type, row.integer("freeTime"));
        // Unlike the free times, costs from several rows of one type merge, with the first price
        // kept for each reset number.
        auto& costs = _costs[type];
        for (const XmlRow reset : row.rows())
            if (reset.has("value", "yuanBao"))
                costs.try_emplace(reset.integer("value"), reset.integer("yuanBao"));
    }
    return table.finish();
}

int ResetAndCostCfg::getFreeTimes(PveMissionType type) const {
    const int* free = findIn(_freeTimes, type);
    return free ? *free : 0;
}

// An unknown type or a reset number without a price also gives 0, so 0 alone does not prove that a
// reset is free.
int ResetAndCostCfg::getResetCost(PveMissionType type, int n) const {
    const auto* costs = findIn(_costs, type);
    const int* cost = costs ? findIn(*costs, n) : nullptr;
    return cost ? *cost : 0;
}

// Counts the priced resets rather than taking the highest number: prices for 1, 2 and 3 give 3.
int ResetAndCostCfg::getMaxResetTimes(PveMissionType type) const {
    const auto* costs = findIn(_costs, type);
    return costs ? static_cast<int>(costs->size()) : 0;
}

bool XZTongGuanCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    XmlRow minLevel = table.require("minLevel");
    // The guard keeps an absent element from also being reported as lacking its value.
    if (minLevel && !minLevel.has("value")) minLevel.fail("<minLevel> lacks value");
    _minLevel = minLevel.integer("value");
    for (const XmlRow row : table.require("chapters").rows("chapter")) {
        if (!row.has("wuJiangLvMin", "wuJiangLvMax", "sequence")) continue;
        XZTongGuanInfo info;
        info.wuJiangLvMin = row.integer("wuJiangLvMin");
        info.wuJiangLvMax = row.integer("wuJiangLvMax");
        info.sequence = row.integer("sequence");
        info.Content = row.text("Content");
        for (const XmlRow drop : row.rows())
            if (drop.has("douJuId", "gaiLv", "count"))
                info.drops.try_emplace(drop.text("douJuId"), drop.integer("gaiLv"), drop.integer("count"));
        // The key's two levels are read while info is still intact, because the actual move
        // happens inside try_emplace.
        _infos.try_emplace({info.wuJiangLvMin, info.wuJiangLvMax}, std::move(info));
    }
    return table.finish();
}

// Both ends of a range count. Ranges are tried by ascending minimum, then maximum, so where 10 to
// 30 and 20 to 40 overlap, level 25 gets the first.
const XZTongGuanInfo* XZTongGuanCfg::getXZTongGuanInfo(int level) const {
    for (const auto& [range, info] : _infos)
        if (range.first <= level && level <= range.second) return &info;
    return nullptr;
}
