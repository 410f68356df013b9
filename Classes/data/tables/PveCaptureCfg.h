#pragma once
// Which enemy heroes may be captured in PvE stages: by chapter for ordinary stages, by chapter and mission
// for elite ones, with the chances of meeting and of capturing them and the lines they open with.

#include "core/Singleton.h"
#include "cscommon/table/ContentFiles.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Draws a whole number from lo to hi inclusive; the battle's shared source of chance.
using CaptureRoll = std::function<int(int lo, int hi)>;

struct CaptureHeroInfo {
    int heroShape = 1;
    int capSuccPro = 0;
};

class PveCaptureNormalCfg : public Singleton<PveCaptureNormalCfg> {
public:
    bool initWithXmlFile(const cscommon::ContentFiles& files, std::string_view path);
    int getCapProNormal(int chapter) const;
    int getCapSuccProNormal(std::string_view heroId) const;
    int getCurHeroShape(std::string_view heroId) const;
    std::string getCurHeroSpriteId(std::string_view heroId) const;
    // The first hero of the chapter whose enterPro is at least the roll, as (hero id, level).
    std::pair<std::string, int> getCurHeroId_Lv(int chapter, int roll) const;
    std::vector<std::string> getCurChapterHeros(int chapter) const;
    // A random opening line; an empty text, without a roll, when there are none.
    std::string getCurHeroOpeningWhite(const CaptureRoll& roll) const;
    const std::map<std::string, CaptureHeroInfo, std::less<>>& heroes() const { return _heroes; }

private:
    std::map<int, int> _capturePro;
    std::map<int, std::map<int, std::pair<std::string, int>>>
        _chapterHeroes; // chapter -> enterPro -> (id, lv)
    std::map<std::string, CaptureHeroInfo, std::less<>> _heroes;
    std::vector<std::string> _openings;
};

struct CaptureInfoElite {
    std::string heroId;
    std::string capDialogue;
    int enterPro = 0;
    int heroLv = 0;
};

class PveCaptureEliteCfg : public Singleton<PveCaptureEliteCfg> {
public:
    using Stage = std::pair<int, int>; // (chapter, mission)

    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    int getCapProElite(Stage stage) const;
    int getCapSuccProElite(std::string_view heroId) const;
    int getCurHeroShape(std::string_view heroId) const;
    std::string getCurHeroSpriteId(std::string_view heroId) const;
    std::pair<std::string, int> getCurHeroId_Lv(Stage stage) const;
    std::string getCurHeroOpeningWhite(Stage stage) const;
    const std::map<std::string, CaptureHeroInfo, std::less<>>& heroes() const { return _heroes; }

private:
    std::map<std::string, CaptureHeroInfo, std::less<>> _heroes;
    std::map<Stage, int> _capturePro;
    std::map<Stage, CaptureInfoElite> _stages;
};
