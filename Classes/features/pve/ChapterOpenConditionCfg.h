#pragma once
// Stars needed, summed over all earlier chapters, to open each campaign chapter
// ("chapter/chapterOpenCondition.xml"). An unlisted chapter needs 100.

#include <map>
#include <string_view>
#include <utility>

namespace cscommon {
class ContentFiles;
}

class ChapterOpenConditionCfg {
public:
    static constexpr int kUnlistedStars = 100;

    static ChapterOpenConditionCfg* getInstance();
    static void destroy();

    // False when the file cannot be read; a chapter listed twice keeps its first value.
    bool initDataWithXml(const cscommon::ContentFiles& files, std::string_view path);

    int getStarLimit(int chapter) const;
    // Stars of every stage of every chapter below `chapter`, from the local PvE record.
    int getTotallGainStarNum(int chapter) const;
    bool isStarOK_chapter(int chapter) const {
        return getTotallGainStarNum(chapter) >= getStarLimit(chapter);
    }

    // The same sum over a given star map ((chapter, mission) -> stars).
    static int sumStarsBelow(const std::map<std::pair<int, int>, int>& stars, int chapter);

private:
    std::map<int, int> _starsNeeded;
};
