/*
 * Reads the hero tables from XML into ordered maps and answers lookups from them. Each loader
 * opens an XmlTable, skips rows that lack a required attribute, keeps the first row seen for a key
 * and returns what finish() reports. The getters never insert, and an unknown key gives a zero, an
 * empty value, SexUnknown or a null pointer. Loading does not clear the maps, so loading twice
 * into one object only adds keys that are not there yet.
 */
#include "cscommon/hero/HeroTables.h"

#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "cscommon/table/XmlTable.h"

#include <cctype>

namespace cscommon {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of non-ASCII text can be where char is signed.
std::string lowered(std::string_view text) {
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct CoeColumn {
    const char* attr;
    int idx;
};
// Pairs each XML attribute with its coefficient slot; "bao" is the one whose slot has another
// name, AttribCrit. An attribute absent from a row leaves its slot at 0.
constexpr CoeColumn BaseCoefficients[] = {
    {"gong", AttribGong},   {"atn", AttribAtn},     {"apn", AttribApn},         {"fang", AttribFang},
    {"addef", AttribAddef}, {"apdef", AttribApdef}, {"bao", AttribCrit},        {"speed", AttribSpeed},
    {"parry", AttribParry}, {"dodge", AttribDodge}, {"bodynum", AttribBodynum}, {"xue", AttribXue}};

} // namespace

// ---- base ----

GameSexType HeroBaseCfg::getGameSexFromString(std::string_view text) {
    // Case is ignored but spaces are not trimmed, so "Male" gives SexMale while " male" gives
    // SexUnknown.
    const std::string lower = lowered(text);
    if (lower == "male") return SexMale;
    if (lower == "female") return SexFemale;
    return SexUnknown;
}

bool HeroBaseCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("id", "pinJie")) continue;
        HeroBaseInfo hero;
        hero.id = row.text("id");
        hero.pinJie = row.integer("pinJie");
        hero.code = row.integer("code");
        hero.sex = getGameSexFromString(row.view("sex"));
        for (const CoeColumn& c : BaseCoefficients)
            if (row.has(c.attr)) hero.coefficients.values[c.idx] = row.real(c.attr);
        hero.activeSkill = row.text("activeSkill");
        hero.passiveSkill = row.text("passiveSkill");
        const int attack = row.integer("attacktype");
        // Values outside the known set collapse to 0, so an attack type of 3 is stored as 0, as is
        // a units type of 8 below.
        hero.attacktype = attack == 1 || attack == 2 ? attack : 0;
        const int units = row.integer("herounitstype");
        hero.herounitstype = units >= 1 && units <= 7 ? units : 0;
        // The first row for an id wins. The code is registered inside the same check, so a dropped
        // duplicate cannot leave its code in _byCode. When two heroes share a code, both are
        // stored but _byCode keeps the earlier one.
        if (!_heroes.contains(hero.id)) {
            if (hero.code != 0) _byCode.try_emplace(hero.code, hero.id);
            // The key is a copy of its own, so it does not depend on hero.id once hero has been
            // moved from.
            std::string key = hero.id;
            _heroes.emplace(std::move(key), std::move(hero));
        }
    }
    return table.finish();
}

const HeroBaseInfo* HeroBaseCfg::getHeroBaseInfo(std::string_view id) const {
    auto it = _heroes.find(id);
    return it == _heroes.end() ? nullptr : &it->second;
}

int HeroBaseCfg::getHeroPinJie(std::string_view id) const {
    const HeroBaseInfo* hero = getHeroBaseInfo(id);
    return hero ? hero->pinJie : 0;
}

GameSexType HeroBaseCfg::getHeroSex(std::string_view id) const {
    const HeroBaseInfo* hero = getHeroBaseInfo(id);
    return hero ? hero->sex : SexUnknown;
}

std::string HeroBaseCfg::getHeroActiveSkillId(std::string_view id) const {
    const HeroBaseInfo* hero = getHeroBaseInfo(id);
    return hero ? hero->activeSkill : std::string();
}

std::string HeroBaseCfg::getHeroPassiveSkillId(std::string_view id) const {
    const HeroBaseInfo* hero = getHeroBaseInfo(id);
    return hero ? hero->passiveSkill : std::string();
}

HeroCoeOfAttrib HeroBaseCfg::getHeroCoeOfAttrib(std::string_view id) const {
    const HeroBaseInfo* hero = getHeroBaseInfo(id);
    return hero ? hero->coefficients : HeroCoeOfAttrib{};
}

int HeroBaseCfg::getHeroCodeById(std::string_view id) const {
    // Searches _byCode by value, so the cost grows with the number of codes. A hero whose code was
    // already taken by an earlier row is not found here and gets 0.
    for (const auto& [code, heroId] : _byCode)
        if (heroId == id) return code;
    return 0;
}

std::string HeroBaseCfg::getHeroIdByCode(int code) const {
    auto it = _byCode.find(code);
    return it == _byCode.end() ? std::string() : it->second;
}

std::set<std::string> HeroBaseCfg::getHeroIdsOfCol(int col) const {
    std::set<std::string> ids;
    // Walks _heroes, not _byCode, so heroes that share a code are all included. Code 0 means no
    // code and must be skipped before the column is worked out.
    for (const auto& [id, hero] : _heroes)
        if (hero.code != 0 && csHeroOnlyCodeMgr::getColRowByCode(hero.code).first == col) ids.insert(id);
    return ids;
}

std::set<std::string> HeroBaseCfg::getHeroIdsOfCode(int code) const {
    // Only the column part of the code counts: with codes laid out as column * 10 + row, 23 and 25
    // both give the heroes of column 2.
    return getHeroIdsOfCol(csHeroOnlyCodeMgr::getColRowByCode(code).first);
}

// ---- coefficients by level and star ----

namespace {

// Four groups of four: the first letter picks the attribute being computed, the rest the one it
// depends on. loadCoefficients relies on this order when it indexes with r * 4.
constexpr const char* CoeNames[] = {"gGong", "gFang", "gBao", "gXue", "fGong", "fFang", "fBao", "fXue",
                                    "xGong", "xFang", "xBao", "xXue", "bGong", "bFang", "bBao", "bXue"};
// The table row for each group above, in the order g, f, x, b. Xue comes before crit here, while
// inside a group Bao comes before Xue.
constexpr int CoeRows[] = {AttribGong, AttribFang, AttribXue, AttribCrit};

// `spread`: the level table gives a *Gong value to columns 1-3 and a *Fang value to 4-6; the star table one
// each.
bool loadCoefficients(const ContentFiles& files, std::string_view path, const char* suffix, bool spread,
                      std::map<int, HeroCoeTable>& rows) {
    XmlTable table = XmlTable::open(files, path);
    std::string names[16];
    for (int i = 0; i < 16; ++i)
        names[i] = std::string(CoeNames[i]) + suffix;
    for (const XmlRow row : table.rows()) {
        // A row counts only when "lv" and all sixteen names are present; otherwise the whole row
        // is skipped. "lv" takes no suffix, so in the star table too it holds the key.
        bool complete = row.has("lv");
        for (const std::string& n : names)
            complete = complete && row.has(n.c_str());
        if (!complete) continue;
        // Starts at zero, and only the four rows in CoeRows are filled, so asking for another
        // attribute's row, such as AttribSpeed, gives all zeros.
        HeroCoeTable coe{};
        for (int r = 0; r < 4; ++r) {
            auto& cols = coe[CoeRows[r]].values;
            // For r = 2 the names start at index 8, so "xGong" goes to row AttribXue, column
            // AttribGong.
            const float gong = row.real(names[r * 4].c_str());
            const float fang = row.real(names[r * 4 + 1].c_str());
            cols[AttribGong] = gong;
            cols[AttribFang] = fang;
            if (spread) {
                cols[AttribAtn] = cols[AttribApn] = gong;
                cols[AttribAddef] = cols[AttribApdef] = fang;
            }
            cols[AttribCrit] = row.real(names[r * 4 + 2].c_str());
            cols[AttribXue] = row.real(names[r * 4 + 3].c_str());
        }
        rows.try_emplace(row.integer("lv"), coe);
    }
    return table.finish();
}

HeroCoeOfAttrib rowOf(const std::map<int, HeroCoeTable>& rows, int key, int idx) {
    auto it = rows.find(key);
    // std::array does not check its index, so idx is tested here. An unknown key and a bad idx
    // both give zeros, which a caller cannot tell from a stored row of zeros.
    if (it == rows.end() || idx < 0 || idx >= AttribCount) return {};
    return it->second[idx];
}

} // namespace

bool HeroCoeOfLevelCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    return loadCoefficients(files, path, "", true, _rows);
}
HeroCoeOfAttrib HeroCoeOfLevelCfg::getHeroCoeOfLevel(int level, int idx) const {
    return rowOf(_rows, level, idx);
}

bool HeroCoeOfStarCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    return loadCoefficients(files, path, "Rh", false, _rows);
}
HeroCoeOfAttrib HeroCoeOfStarCfg::getHeroCoeOfStar(int star, int idx) const {
    return rowOf(_rows, star, idx);
}

// ---- level and experience ----

bool HeroLvAndExpCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows())
        if (!row.view("level").empty()) _exp.try_emplace(row.integer("level"), row.integer("heroExp"));
    return table.finish();
}

int HeroLvAndExpCfg::getHeroExp(int level) const {
    auto it = _exp.find(level);
    // Only listed levels have a value; there is no interpolation between neighbours.
    return it == _exp.end() ? 0 : it->second;
}

// ---- advancement ----

bool HeroAdvanceCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.require("heroZhaoHuan").rows()) {
        // starMin is not among the required attributes, so a row without it is still taken. Both
        // maps are filled from the same row under the same key, which keeps them in step.
        if (!row.has("value", "starMax", "shapeMax")) continue;
        _starLimits.try_emplace(row.integer("value"), row.integer("starMin"), row.integer("starMax"));
        _shapeMax.try_emplace(row.integer("value"), row.integer("shapeMax"));
    }
    for (const XmlRow row : table.require("heroAdvanceInfo").rows())
        if (row.has("star", "hunShi"))
            _conditions.try_emplace(
                row.integer("star"),
                HeroAdvanceCondition{row.integer("hunShi"), row.integer("minLv"), row.integer("tongBi")});
    return table.finish();
}

int HeroAdvanceCfg::getMaxShape(int value) const {
    auto it = _shapeMax.find(value);
    return it == _shapeMax.end() ? 0 : it->second;
}

std::pair<int, int> HeroAdvanceCfg::getStarLimit(int value) const {
    auto it = _starLimits.find(value);
    return it == _starLimits.end() ? std::pair<int, int>{0, 0} : it->second;
}

const HeroAdvanceCondition* HeroAdvanceCfg::getAdvanceCondition(int star) const {
    auto it = _conditions.find(star);
    // Null means the star has no row, so callers must test the pointer before reading the
    // condition.
    return it == _conditions.end() ? nullptr : &it->second;
}

// ---- grade letters ----

bool HeroAttributeXishuPinjie::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows())
        if (!row.view("pinjie").empty() && row.has("least", "most"))
            _ranges.try_emplace(row.text("pinjie"), row.real("least"), row.real("most"));
    return table.finish();
}

std::string HeroAttributeXishuPinjie::getPngNameByXishu(float x) const {
    static const std::map<std::string, std::string> pictures = {
        {"E", "e.png"}, {"D", "d.png"}, {"C", "c.png"},  {"B", "b.png"},
        {"A", "a.png"}, {"S", "s.png"}, {"SS", "ss.png"}};
    for (const auto& [letter, range] : _ranges) {
        // The lower bound is included and the upper one is not, so touching ranges do not both
        // match: with 1.0 to 1.5 and 1.5 to 2.0, an x of 1.5 falls in the second. Ranges are tried
        // in letter order, A to E, then S and SS, so where they overlap the earlier letter wins.
        if (range.first <= x && x < range.second) {
            auto it = pictures.find(letter);
            // A matching range whose letter has no picture ends the search with an empty name;
            // later ranges are not tried.
            return it == pictures.end() ? std::string() : it->second;
        }
    }
    return {};
}

} // namespace cscommon
