/*
 * Compares the stars a player has gathered with the stars a chapter asks for. initDataWithXml
 * fills the table that getStarLimit reads, while getTotallGainStarNum passes the recorded stars to
 * sumStarsBelow, which depends on nothing but its arguments.
 */
#include "features/pve/ChapterOpenConditionCfg.h"

#include "core/PveScoreRecord.h"
#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"

ChapterOpenConditionCfg* ChapterOpenConditionCfg::getInstance() {
    return Singleton<ChapterOpenConditionCfg>::getInstance();
}

void ChapterOpenConditionCfg::destroy() {
    Singleton<ChapterOpenConditionCfg>::destroy();
}

bool ChapterOpenConditionCfg::initDataWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    cscommon::XmlTable table = cscommon::XmlTable::open(files, path);
    // A row without both attributes is skipped, which leaves its chapter at kUnlistedStars.
    for (const cscommon::XmlRow row : table.rows())
        if (row.has("index", "starNum"))
            _starsNeeded.try_emplace(row.integer("index"), row.integer("starNum"));
    return table.finish();
}

int ChapterOpenConditionCfg::getStarLimit(int chapter) const {
    auto it = _starsNeeded.find(chapter);
    return it == _starsNeeded.end() ? kUnlistedStars : it->second;
}

int ChapterOpenConditionCfg::sumStarsBelow(const std::map<std::pair<int, int>, int>& stars, int chapter) {
    int sum = 0;
    // A chapter's own stars don't count: with (1,1)=3, (1,2)=2 and (2,1)=3, chapter 2 gives 5 and
    // chapter 1 gives 0.
    for (const auto& [stage, count] : stars)
        if (stage.first < chapter) sum += count;
    return sum;
}

int ChapterOpenConditionCfg::getTotallGainStarNum(int chapter) const {
    return sumStarsBelow(PveScoreRecord::getInstance()->getScoreFromMem(), chapter);
}
