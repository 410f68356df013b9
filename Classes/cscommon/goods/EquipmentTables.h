/*
 * Declares tables that are filled from content files and then queried by id, slot, level, quality
 * or grade. Their maps start empty, so the init or load call has to come before the lookups. The
 * suit, stone-strengthening and synthesis tables derive from TableSingleton, while csEquipmentCfg
 * and EquipStrengthenCfgNew are plain classes that csGoodsCfg holds as members.
 */
#pragma once
// Equipment: each piece's slot, main attribute and effect; suits; the two strengthening systems; synthesis.

#include "cscommon/goods/csGoodsInfo.h"
#include "cscommon/table/ContentFiles.h"
#include "cscommon/table/TableSingleton.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace cscommon {

class csEquipmentCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);

    const csGoodsInfo* getGoodsInfo(std::string_view id) const;
    EquimentType getEquipType(std::string_view id) const;
    HeroAttribIdx getEquipHeroType(std::string_view id) const;
    csEquimentEffect getEquipEffect(std::string_view id) const;
    int getMaxStrengthenTimes(std::string_view id) const;
    const csGoodsInfo* getEquipment(EquimentType slot, HeroAttribIdx main, int xingJi, int unused = 0) const;
    const std::map<std::string, csGoodsInfo, std::less<>>& all() const { return _items; }

    // Table codes of the file: weiZhi 1-5 and zhiYe 1-4.
    static EquimentType slotFromWeiZhi(int weiZhi);
    static HeroAttribIdx mainFromZhiYe(int zhiYe);

private:
    void initEquipmentMap();
    // The transparent comparator std::less<> lets find() take a string_view without building a
    // std::string first.
    std::map<std::string, csGoodsInfo, std::less<>> _items;
    // Holds raw pointers that own nothing, so the records must outlive this index. Records kept in
    // a std::map suit this, because inserting into the map does not move existing nodes.
    std::map<std::tuple<int, int, int>, const csGoodsInfo*> _index;
};

struct SUIT_INFO_CFG {
    int suitid = 0;
    std::vector<std::string> equipIds;
    std::string desc1;
    std::string desc2;
};

class ZhuangBeiSuitInfo : public TableSingleton<ZhuangBeiSuitInfo> {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    // Returns a copy by value, so the result stays usable whatever happens to the table later; a
    // default-constructed SUIT_INFO_CFG has suitid 0.
    SUIT_INFO_CFG getSuitInfoById(int id) const;
    SUIT_INFO_CFG getSuitInfoByEquipId(std::string_view equipId) const;
    // The suits of a ten-level band: ids L*100+1 to L*100+4 with L = level / 10.
    std::vector<SUIT_INFO_CFG> getSuitInfoByEquipLevel(int level) const;
    const std::map<int, SUIT_INFO_CFG>& all() const { return _suits; }

private:
    std::map<int, SUIT_INFO_CFG> _suits;
};

// Strengthening by experience.
class EquipStrengthenCfgNew {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    int getCostExp(int quality, int prowerTime) const;
    int getCostMoney(int quality, int prowerTime) const;
    // Takes the level first and the quality second, matching the nesting of _restExp, whereas the
    // two cost getters take the quality first. All of these are plain ints, so swapped arguments
    // still compile.
    int getRestExp(int equipLevel, int quality) const;
    int maxUpPowerTime() const { return _maxUpPowerTime; }

private:
    int _maxUpPowerTime = 0;
    std::map<int, std::map<int, std::pair<int, int>>> _costs; // quality -> time -> (exp, money)
    std::map<int, std::map<int, int>> _restExp;               // equipLevel -> quality -> exp
};

struct StrengthenBaseCfg {
    std::string id;
    int mainprotype = 0;
    float mainupgrudstage = 0;
    int equipPowerMoney = 0;
};

struct StrengthenRatioCfg {
    std::vector<std::string> stoneIds;
    int stoneCount = 0;
    float lostOdds = 0;
    float lostTo5 = 0;
    float lostTo0 = 0;
    float lostToNull = 0;
};

// Strengthening with stones.
class GoodsStrengthenCfg : public TableSingleton<GoodsStrengthenCfg> {
public:
    static constexpr int GradeCount = 6;

    bool load(const ContentFiles& files, std::string_view basePath, std::string_view ratioPath);
    bool loadBase(const ContentFiles& files, std::string_view path);
    bool loadRatio(const ContentFiles& files, std::string_view path);
    const StrengthenBaseCfg* getBase(std::string_view id) const;
    std::pair<float, float> getEquipAttrRundomByStrId(std::string_view id) const;
    const StrengthenRatioCfg* getNeed(int grade, int level) const;
    int maxPowerTimes() const { return _maxPowerTimes; }

private:
    int _maxPowerTimes = 0;
    std::map<std::string, StrengthenBaseCfg, std::less<>> _baseCfg;
    std::map<std::string, std::pair<float, float>, std::less<>> _equipAttr_differentQuality;
    // One vector per grade, with valid subscripts 0 to GradeCount - 1, that is 0 to 5. Growing a
    // vector can move its entries, so a pointer to an entry is good only while its vector is not
    // extended.
    std::vector<StrengthenRatioCfg> _ratioCfg[GradeCount];
};

struct SynthesisDataInfo {
    int price = 0;
    std::string id;
    std::map<std::string, int> materials; // material id -> count
};

class GoodsSynthesisCfg : public TableSingleton<GoodsSynthesisCfg> {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    const SynthesisDataInfo* getSynthesisInfo(std::string_view id) const;
    // Copies the whole recipe map on every call. Keep the result in a variable when iterating,
    // because begin() and end() taken from two calls belong to different maps; for a single recipe
    // use getSynthesisInfo.
    std::map<std::string, SynthesisDataInfo, std::less<>> getSynthesisBaseData() const { return _recipes; }

private:
    std::map<std::string, SynthesisDataInfo, std::less<>> _recipes;
};

} // namespace cscommon
