/*
 * Declares the records and lookup classes that csHeroCfg groups together. Each class is filled by
 * its own initWithXMLFile and then read through const getters, which answer an unknown key with a
 * default or null. HeroCoeOfAttrib is the common shape: a hero's own coefficients use it, and the
 * level and star tables hold one for each attribute being computed.
 */
#pragma once
// The hero tables shared with the server's rules: base data by hero id, attribute coefficients by level and
// by star, experience per level, advancement, and the grade letters of coefficients.

#include "cscommon/GameTypes.h"
#include "cscommon/table/ContentFiles.h"
#include "cscommon/table/TableSingleton.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace cscommon {

// Thirteen coefficients indexed by HeroAttribIdx (slot 0 unused).
struct HeroCoeOfAttrib {
    std::array<float, AttribCount> values{};
    // An index out of range reads as 0 instead of going past the array, but direct access to
    // values has no such check.
    float operator[](int idx) const { return idx >= 0 && idx < AttribCount ? values[idx] : 0.f; }
    bool operator==(const HeroCoeOfAttrib&) const = default;
};

struct HeroBaseInfo {
    std::string id;
    int pinJie = 0;
    GameSexType sex = SexUnknown;
    std::string activeSkill;
    std::string passiveSkill;
    HeroCoeOfAttrib coefficients;
    int code = 0;          // tavern code, column * 10 + row; 0 none
    int attacktype = 0;    // 1, 2 or 0
    int herounitstype = 0; // 1-7 or 0
};

class HeroBaseCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);

    // The pointer refers to the entry inside _heroes, so it is valid only while this table lives;
    // later insertions do not move it.
    const HeroBaseInfo* getHeroBaseInfo(std::string_view id) const;
    int getHeroPinJie(std::string_view id) const;
    GameSexType getHeroSex(std::string_view id) const;
    std::string getHeroActiveSkillId(std::string_view id) const;
    std::string getHeroPassiveSkillId(std::string_view id) const;
    HeroCoeOfAttrib getHeroCoeOfAttrib(std::string_view id) const;
    int getHeroCodeById(std::string_view id) const;
    std::string getHeroIdByCode(int code) const;
    std::set<std::string> getHeroIdsOfCol(int col) const;
    std::set<std::string> getHeroIdsOfCode(int code) const;
    static GameSexType getGameSexFromString(std::string_view text);
    const std::map<std::string, HeroBaseInfo, std::less<>>& all() const { return _heroes; }

private:
    // std::less<> lets find take a string_view without building a std::string first.
    std::map<std::string, HeroBaseInfo, std::less<>> _heroes;
    // Holds nonzero codes only, each with the first hero loaded under it.
    std::map<int, std::string> _byCode;
};

// Rows indexed by the attribute being computed, columns by the attribute it depends on.
using HeroCoeTable = std::array<HeroCoeOfAttrib, AttribCount>;

class HeroCoeOfLevelCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    // idx is the attribute being computed; the result is indexed by the attributes it depends on.
    HeroCoeOfAttrib getHeroCoeOfLevel(int level, int idx) const;

private:
    std::map<int, HeroCoeTable> _rows;
};

// Unlike the level table, this one leaves the atn, apn, addef and apdef columns at 0.
class HeroCoeOfStarCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    HeroCoeOfAttrib getHeroCoeOfStar(int star, int idx) const;

private:
    std::map<int, HeroCoeTable> _rows;
};

class HeroLvAndExpCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    // Returns the figure stored for exactly this level, not a running total.
    int getHeroExp(int level) const;
    const std::map<int, int>& all() const { return _exp; }

private:
    std::map<int, int> _exp;
};

struct HeroAdvanceCondition {
    int hunShi = 0;
    int minLv = 0;
    int tongBi = 0;
};

class HeroAdvanceCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    int getMaxShape(int value) const;
    std::pair<int, int> getStarLimit(int value) const;
    const HeroAdvanceCondition* getAdvanceCondition(int star) const;

private:
    std::map<int, int> _shapeMax;
    // The lowest star comes first and the highest second, under the same key as _shapeMax.
    std::map<int, std::pair<int, int>> _starLimits;
    std::map<int, HeroAdvanceCondition> _conditions;
};

class HeroAttributeXishuPinjie {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    std::string getPngNameByXishu(float x) const;

private:
    // Sorted by letter, not by range. Each pair is the included lower bound and the excluded upper
    // bound.
    std::map<std::string, std::pair<float, float>> _ranges;
};

// No loader reads another member, so the tables can be loaded in any order. One that has not been
// loaded answers with its defaults.
class csHeroCfg : public TableSingleton<csHeroCfg> {
public:
    HeroBaseCfg heroBase;
    HeroCoeOfLevelCfg levelCoefficients;
    HeroCoeOfStarCfg starCoefficients;
    HeroLvAndExpCfg levelExp;
    HeroAdvanceCfg advance;
    HeroAttributeXishuPinjie xishuGrades;
};

} // namespace cscommon
