/*
 * Loads the hero capture settings for normal and elite stages and answers queries on them. Both
 * tables keep hero shape and success chance in a map by hero id, read through shared helpers. The
 * normal table picks a hero by chapter and roll and draws an opening line with a roll function the
 * caller passes, while the elite table finds its hero and dialogue directly by stage. Unknown
 * chapters, stages and heroes give empty results or 0, apart from the shape, which falls back to
 * 1.
 */
#include "data/tables/PveCaptureCfg.h"

#include "cscommon/table/XmlTable.h"

#include <fmt/format.h>

using cscommon::XmlRow;
using cscommon::XmlTable;

namespace {
constexpr int UnknownShape = 1;

int shapeOf(const std::map<std::string, CaptureHeroInfo, std::less<>>& heroes, std::string_view id) {
    auto it = heroes.find(id);
    return it == heroes.end() ? UnknownShape : it->second.heroShape;
}

// Joins id and shape with no separator: id hero7 with shape 2 gives hero72. An unknown id gives an
// empty string instead of using the fallback shape.
std::string spriteOf(const std::map<std::string, CaptureHeroInfo, std::less<>>& heroes, std::string_view id) {
    auto it = heroes.find(id);
    return it == heroes.end() ? std::string() : fmt::format("{}{}", id, it->second.heroShape);
}

int successOf(const std::map<std::string, CaptureHeroInfo, std::less<>>& heroes, std::string_view id) {
    auto it = heroes.find(id);
    return it == heroes.end() ? 0 : it->second.capSuccPro;
}
} // namespace

bool PveCaptureNormalCfg::initWithXmlFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow chapter : table.require("chapters").rows()) {
        // An incomplete chapter ends the chapter list here, while the chapters already read stay.
        if (!chapter.has("value", "capturePro")) break;
        const int value = chapter.integer("value");
        _capturePro.try_emplace(value, chapter.integer("capturePro"));
        auto& byEnter = _chapterHeroes[value];
        for (const XmlRow hero : chapter.rows()) {
            // Ends only this chapter's heroes; the next chapter is still read.
            if (!hero.has("heroId", "heroShape", "capSuccPro", "enterPro", "heroLv")) break;
            // enterPro is the key because getCurHeroId_Lv searches by it; of two heroes with the
            // same value in a chapter, the second is dropped.
            byEnter.try_emplace(hero.integer("enterPro"), hero.text("heroId"), hero.integer("heroLv"));
            // Shared across chapters: a hero met again keeps the shape and success chance of its
            // first row, though its level is stored per chapter.
            _heroes.try_emplace(hero.text("heroId"),
                                CaptureHeroInfo{hero.integer("heroShape"), hero.integer("capSuccPro")});
        }
    }
    for (const XmlRow line : table.require("chapterDialogue").rows())
        if (line.has("value")) _openings.push_back(line.text("value"));
    return table.finish();
}

int PveCaptureNormalCfg::getCapProNormal(int chapter) const {
    auto it = _capturePro.find(chapter);
    return it == _capturePro.end() ? 0 : it->second;
}

int PveCaptureNormalCfg::getCapSuccProNormal(std::string_view heroId) const {
    return successOf(_heroes, heroId);
}
int PveCaptureNormalCfg::getCurHeroShape(std::string_view heroId) const {
    return shapeOf(_heroes, heroId);
}
std::string PveCaptureNormalCfg::getCurHeroSpriteId(std::string_view heroId) const {
    return spriteOf(_heroes, heroId);
}

std::pair<std::string, int> PveCaptureNormalCfg::getCurHeroId_Lv(int chapter, int roll) const {
    auto c = _chapterHeroes.find(chapter);
    if (c == _chapterHeroes.end()) return {"", 0};
    // Finds the first enterPro not below the roll, so the values act as cumulative upper bounds.
    // With 30, 70 and 100, roll 30 takes the first hero, 31 the second, and 101 none.
    auto hero = c->second.lower_bound(roll);
    return hero == c->second.end() ? std::pair<std::string, int>{"", 0} : hero->second;
}

// Ids come in ascending enterPro order, and a hero listed under two values appears twice.
std::vector<std::string> PveCaptureNormalCfg::getCurChapterHeros(int chapter) const {
    std::vector<std::string> ids;
    auto c = _chapterHeroes.find(chapter);
    if (c != _chapterHeroes.end())
        for (const auto& [enter, hero] : c->second)
            ids.push_back(hero.first);
    return ids;
}

std::string PveCaptureNormalCfg::getCurHeroOpeningWhite(const CaptureRoll& roll) const {
    if (_openings.empty() || !roll) return {};
    // The roll is 1-based and may reach the upper end: with three lines, a 3 selects index 2. A
    // result outside that range gives an empty string rather than an out-of-bounds read.
    const int r = roll(1, static_cast<int>(_openings.size()));
    if (r < 1 || static_cast<size_t>(r) > _openings.size()) return {};
    return _openings[static_cast<size_t>(r) - 1];
}

bool PveCaptureEliteCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow chapter : table.rows()) {
        if (!chapter.has("value")) break;
        const int c = chapter.integer("value");
        for (const XmlRow m : chapter.rows()) {
            // A stage lacking an attribute ends its chapter's list; the stages before it stay and
            // the next chapter is still read.
            if (!m.has("value", "heroId", "heroShape", "capSuccPro", "capturePro", "heroLv", "enterPro",
                       "capDialogue"))
                break;
            const Stage stage{c, m.integer("value")};
            // Shape and success chance go by hero, the rest by stage, so a hero used in two stages
            // keeps these two from the first.
            _heroes.try_emplace(m.text("heroId"),
                                CaptureHeroInfo{m.integer("heroShape"), m.integer("capSuccPro")});
            _capturePro.try_emplace(stage, m.integer("capturePro"));
            _stages.try_emplace(stage, CaptureInfoElite{m.text("heroId"), m.text("capDialogue"),
                                                        m.integer("enterPro"), m.integer("heroLv")});
        }
    }
    return table.finish();
}

int PveCaptureEliteCfg::getCapProElite(Stage stage) const {
    auto it = _capturePro.find(stage);
    return it == _capturePro.end() ? 0 : it->second;
}

int PveCaptureEliteCfg::getCapSuccProElite(std::string_view heroId) const {
    return successOf(_heroes, heroId);
}
int PveCaptureEliteCfg::getCurHeroShape(std::string_view heroId) const {
    return shapeOf(_heroes, heroId);
}
std::string PveCaptureEliteCfg::getCurHeroSpriteId(std::string_view heroId) const {
    return spriteOf(_heroes, heroId);
}

// Needs no roll, since a stage holds a single hero.
std::pair<std::string, int> PveCaptureEliteCfg::getCurHeroId_Lv(Stage stage) const {
    auto it = _stages.find(stage);
    return it == _stages.end() ? std::pair<std::string, int>{"", 0}
                               : std::pair<std::string, int>{it->second.heroId, it->second.heroLv};
}

std::string PveCaptureEliteCfg::getCurHeroOpeningWhite(Stage stage) const {
    auto it = _stages.find(stage);
    return it == _stages.end() ? std::string() : it->second.capDialogue;
}
