/*
 * Turns the chapter tables and one XML file per stage into ordered maps, then answers lookups from
 * them. load fills the maps and has to run before the lookups, which only read them. The chapter
 * number alone decides whether a stage lands in the campaign, blood-battle or card bandit map.
 * Stages and tollgate lists are handed out as pointers into those maps, so they last no longer
 * than the catalogue. A lookup that finds nothing answers with null, an empty optional, 0 or the
 * default star price.
 */
#include "sandbox/features/pve/PveCatalogue.h"

#include <fmt/format.h>

#include "cscommon/Log.h"
#include "cscommon/table/XmlTable.h"

namespace sandbox::pve {
namespace {

// The three ranges are inclusive and must not overlap, since load sorts a chapter by the first
// range that fits.
constexpr int kLastCampaignChapter = 99;
constexpr int kFirstBloodChapter = 100;
constexpr int kLastBloodChapter = 199;
constexpr int kFirstCardBanditChapter = 200;
constexpr int kLastCardBanditChapter = 299;
constexpr int kUnlistedChapterStars = 100;

// Entries without an id are skipped. A missing value counts as 1 and a missing gaiLv as 100, so a
// bare id is one certain item.
std::vector<Gain> readGains(cscommon::XmlRow list) {
    std::vector<Gain> gains;
    for (const cscommon::XmlRow row : list.rows()) {
        if (!row.has("id")) continue;
        gains.push_back({row.text("id"), row.integer("value", 1), row.integer("gaiLv", 100)});
    }
    return gains;
}

// Element names of a stage file's second level are matched without regard to case, as the client does.
cscommon::XmlRow childNoCase(const cscommon::XmlTable& table, std::string_view name) {
    for (const cscommon::XmlRow row : table.rows()) {
        std::string_view n = row.name();
        // Equal length is checked first, which keeps name[i] in range below.
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(n[i]) == std::tolower(name[i]);
        if (same) return row;
    }
    // The empty row lets callers test for a missing element with has instead of a null check.
    return {};
}

// Fills the stage's costs and rewards from "chapter/c%dm%d.xml"; false when the file is unusable.
bool readStageFile(const cscommon::ContentFiles& files, Stage& stage) {
    // Chapter 5, mission 3 reads chapter/c5m3.xml, so chapter and mission must be set on the stage
    // before this call.
    const std::string name = fmt::format("chapter/c{}m{}.xml", stage.chapter, stage.mission);
    cscommon::XmlTable table = cscommon::XmlTable::open(files, name);
    const cscommon::XmlRow general = childNoCase(table, "general");
    if (!general.has("liangCao", "tongBi", "enemyLv")) {
        table.fail(general.line(), "general needs liangCao, tongBi and enemyLv");
        return table.finish();
    }
    stage.stamina = general.integer("liangCao");
    stage.copper = general.integer("tongBi");
    // Both exp values hang on wuJiangExp: without it they stay 0, even if playerExp is present.
    if (general.has("wuJiangExp")) {
        stage.heroExp = general.integer("wuJiangExp");
        stage.roleExp = general.integer("playerExp");
    }
    stage.drops = readGains(childNoCase(table, "diaoluo"));
    stage.firstPass = readGains(childNoCase(table, "firstPass"));
    return table.finish();
}

} // namespace

bool PveCatalogue::load(const cscommon::ContentFiles& files) {
    cscommon::XmlTable chapters = cscommon::XmlTable::open(files, "chapter/chapters.xml");
    for (const cscommon::XmlRow chapter : chapters.rows()) {
        if (!chapter.has("sequence")) continue;
        const int seq = chapter.integer("sequence");
        const bool campaign = seq >= 1 && seq <= kLastCampaignChapter;
        const bool blood = seq >= kFirstBloodChapter && seq <= kLastBloodChapter;
        const bool cardBandit = seq >= kFirstCardBanditChapter && seq <= kLastCardBanditChapter;
        // Skipped before its missions are read, so a chapter numbered 0 or 300 needs no stage
        // files.
        if (!campaign && !blood && !cardBandit) continue;
        // Ordered by mission number, so the order of rows in the table does not matter to
        // nextStage or to the tollgate list.
        std::map<int, Stage> missions;
        for (const cscommon::XmlRow m : chapter.rows()) {
            if (!m.has("sequence", "gqType")) continue;
            Stage stage;
            stage.chapter = seq;
            stage.mission = m.integer("sequence");
            stage.kind = static_cast<StageKind>(m.integer("gqType"));
            stage.fightLimit = m.integer("challengeLimit");
            // One unusable stage file ends the whole load; chapters stored before it stay in the
            // maps.
            if (!readStageFile(files, stage)) return false;
            // The first row of a repeated mission number wins, though the stage file is read again
            // for the later one.
            missions.try_emplace(stage.mission, std::move(stage));
        }
        if (campaign) {
            _stages.try_emplace(seq, std::move(missions));
        } else if (cardBandit) {
            _cardBandit.try_emplace(seq, std::move(missions));
        } else {
            // Tollgates are kept by position, not mission number: missions 1, 2 and 5 end up at
            // indexes 0, 1 and 2.
            std::vector<Stage>& tollgates = _bloodChapters[seq];
            for (auto& [mission, stage] : missions)
                tollgates.push_back(std::move(stage));
        }
    }
    if (!chapters.finish()) return false;

    cscommon::XmlTable open = cscommon::XmlTable::open(files, "chapter/chapterOpenCondition.xml");
    for (const cscommon::XmlRow row : open.rows())
        if (row.has("index", "starNum"))
            _starsToOpen.try_emplace(row.integer("index"), row.integer("starNum"));
    if (!open.finish()) return false;

    cscommon::XmlTable costs = cscommon::XmlTable::open(files, "chapter/ResetCost.xml");
    for (const cscommon::XmlRow type : costs.rows()) {
        if (!type.has("type", "freeTime")) continue;
        std::map<int, int> byNumber;
        for (const cscommon::XmlRow price : type.rows())
            if (price.has("value", "yuanBao"))
                byNumber.try_emplace(price.integer("value"), price.integer("yuanBao"));
        std::vector<int>& list = _resetCosts[type.integer("type")];
        // Stops at the first gap, because a price's place in the list is its reset number: prices
        // for 1, 2 and 4 give a list of two.
        for (int n = 1; byNumber.count(n); ++n)
            list.push_back(byNumber[n]);
    }
    return costs.finish();
}

const Stage* PveCatalogue::stage(int chapter, int mission) const {
    auto c = _stages.find(chapter);
    if (c == _stages.end()) return nullptr;
    auto m = c->second.find(mission);
    return m == c->second.end() ? nullptr : &m->second;
}

std::optional<std::pair<int, int>> PveCatalogue::nextStage(int chapter, int mission) const {
    auto c = _stages.find(chapter);
    if (c == _stages.end()) return std::nullopt;
    // upper_bound steps over gaps in the numbering, and the given mission itself need not exist.
    // After the chapter's last mission the road goes on at the first mission of the next listed
    // chapter, so 3 can lead to 5 when 4 is not listed.
    auto m = c->second.upper_bound(mission);
    if (m != c->second.end()) return std::pair{chapter, m->first};
    auto next = _stages.upper_bound(chapter);
    if (next == _stages.end() || next->second.empty()) return std::nullopt;
    return std::pair{next->first, next->second.begin()->first};
}

int PveCatalogue::missionCount(int chapter) const {
    auto c = _stages.find(chapter);
    // Counts listed missions, which is not the highest number: 1, 2 and 5 give 3.
    return c == _stages.end() ? 0 : static_cast<int>(c->second.size());
}

int PveCatalogue::starsToOpen(int chapter) const {
    auto it = _starsToOpen.find(chapter);
    return it == _starsToOpen.end() ? kUnlistedChapterStars : it->second;
}

std::optional<int> PveCatalogue::resetCost(StageKind kind, int n) const {
    auto it = _resetCosts.find(static_cast<int>(kind));
    // With two prices listed, n = 2 reads index 1, while 0 and 3 give nothing.
    if (it == _resetCosts.end() || n < 1 || n > static_cast<int>(it->second.size())) return std::nullopt;
    return it->second[n - 1];
}

const Stage* PveCatalogue::cardBanditStage(int chapter, int mission) const {
    auto c = _cardBandit.find(chapter);
    if (c == _cardBandit.end()) return nullptr;
    auto m = c->second.find(mission);
    return m == c->second.end() ? nullptr : &m->second;
}

const std::vector<Stage>* PveCatalogue::bloodChapter(int chapter) const {
    auto it = _bloodChapters.find(chapter);
    return it == _bloodChapters.end() ? nullptr : &it->second;
}

} // namespace sandbox::pve
