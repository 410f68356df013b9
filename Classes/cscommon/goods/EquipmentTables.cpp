/*
 * Loads the equipment, suit, strengthening and synthesis tables from XML and answers lookups on
 * them. Each loader walks the rows once and fills maps or lists keyed by the numbers or ids the
 * lookups use, and its result comes from the table's finish(). Where a map entry is added with
 * try_emplace, the first row for a key wins. Lookups report a miss by null, -1 or a default value,
 * depending on the return type, and returned pointers lead into the loaded tables, so they last
 * only as long as the entries do.
 */
#include "cscommon/goods/EquipmentTables.h"

#include "cscommon/table/XmlTable.h"

#include <fmt/format.h>

namespace cscommon {

// Translates the table's position number into a slot. Numbers outside 1 to 5 give EquipNone, and
// the item is still stored.
EquimentType csEquipmentCfg::slotFromWeiZhi(int weiZhi) {
    switch (weiZhi) {
    case 1:
        return EquipWeapon;
    case 2:
        return EquipClothes;
    case 3:
        return EquipHelmet;
    case 4:
        return EquipBelt;
    case 5:
        return EquipMount;
    default:
        return EquipNone;
    }
}

// Translates the table's number into the main attribute, which later forms part of the index key;
// anything outside 1 to 4 gives AttribNone.
HeroAttribIdx csEquipmentCfg::mainFromZhiYe(int zhiYe) {
    switch (zhiYe) {
    case 1:
        return AttribGong;
    case 2:
        return AttribFang;
    case 3:
        return AttribXue;
    case 4:
        return AttribCrit;
    default:
        return AttribNone;
    }
}

bool csEquipmentCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        // Rows without an id, weiZhi or zhiYe are passed over and the loop goes on, as opposed to
        // the strict check in GoodsStrengthenCfg::loadBase.
        if (row.view("id").empty() || !row.has("weiZhi", "zhiYe")) continue;
        csGoodsInfo info;
        info.id = row.text("id");
        info.pinJie = row.integer("xingJi");
        info.level = row.integer("dengJi");
        info.name = row.text("name");
        info.desc = row.text("desc");
        info.ji = row.text("ji");
        info.slot = slotFromWeiZhi(row.integer("weiZhi"));
        info.mainAttribute = mainFromZhiYe(row.integer("zhiYe"));
        info.effect[csEquimentEffect::Gong] = row.real("gong");
        info.effect[csEquimentEffect::Fang] = row.real("fang");
        info.effect[csEquimentEffect::Bao] = row.real("bao");
        info.effect[csEquimentEffect::Xue] = row.real("xue");
        info.effect[csEquimentEffect::Li] = row.real("li");
        info.effect[csEquimentEffect::Zhuan] = row.real("zhuanMin");
        info.effect[csEquimentEffect::TanXing] = row.real("tanXingMin");
        info.goodsType = GoodsEquipment;
        // The key is copied out first, so it does not depend on an info that is being moved from.
        std::string key = info.id;
        _items.try_emplace(std::move(key), std::move(info));
    }
    // The index holds addresses of entries in _items, so it is built after the last insertion.
    // Code that changes _items elsewhere has to rebuild it as well.
    initEquipmentMap();
    return table.finish();
}

// Items that share slot, main attribute and pinJie compete for one index place, and the last one
// in _items order gets it. The others can still be found by id.
void csEquipmentCfg::initEquipmentMap() {
    _index.clear();
    for (const auto& [id, info] : _items)
        _index[{info.slot, info.mainAttribute, info.pinJie}] = &info;
}

const csGoodsInfo* csEquipmentCfg::getGoodsInfo(std::string_view id) const {
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : &it->second;
}

EquimentType csEquipmentCfg::getEquipType(std::string_view id) const {
    const csGoodsInfo* info = getGoodsInfo(id);
    return info ? info->slot : EquipNone;
}

HeroAttribIdx csEquipmentCfg::getEquipHeroType(std::string_view id) const {
    const csGoodsInfo* info = getGoodsInfo(id);
    return info ? info->mainAttribute : AttribNone;
}

csEquimentEffect csEquipmentCfg::getEquipEffect(std::string_view id) const {
    const csGoodsInfo* info = getGoodsInfo(id);
    return info ? info->effect : csEquimentEffect{};
}

int csEquipmentCfg::getMaxStrengthenTimes(std::string_view id) const {
    const csGoodsInfo* info = getGoodsInfo(id);
    return info ? info->maxStrengthenTimes : 0;
}

// The xingJi argument is matched against pinJie, which the loader fills from the xingJi attribute.
// The unnamed last argument has no effect on the result.
const csGoodsInfo* csEquipmentCfg::getEquipment(EquimentType slot, HeroAttribIdx main, int xingJi,
                                                int) const {
    auto it = _index.find({slot, main, xingJi});
    return it == _index.end() ? nullptr : it->second;
}

// ---- suits ----

bool ZhuangBeiSuitInfo::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    bool started = false;
    for (const XmlRow row : table.rows()) {
        // Rows before the first "head" are ignored. After it the element name no longer matters,
        // only the presence of suitid.
        started = started || row.name() == "head";
        if (!started || !row.has("suitid")) continue;
        SUIT_INFO_CFG suit;
        suit.suitid = row.integer("suitid");
        // Reads equipid_1_str to equipid_4_str. Blank ones are left out, so equipIds may be
        // shorter than four and an index in it does not tell the attribute's number.
        for (int i = 1; i <= 4; ++i) {
            std::string attr = fmt::format("equipid_{}_str", i);
            std::string_view id = row.view(attr.c_str());
            if (!id.empty()) suit.equipIds.emplace_back(id);
        }
        // The first "type" child supplies desc1, and the child right after it, whatever its name,
        // supplies desc2. If "type" is the last child, desc2 keeps its default.
        bool afterType = false;
        bool haveType = false;
        for (const XmlRow part : row.rows()) {
            if (afterType) {
                suit.desc2 = part.text("desc");
                break;
            }
            if (!haveType && part.name() == "type") {
                suit.desc1 = part.text("desc");
                haveType = afterType = true;
            }
        }
        _suits.try_emplace(suit.suitid, std::move(suit));
    }
    return table.finish();
}

// Returns a copy; an unknown id gives a default-constructed suit, not an error.
SUIT_INFO_CFG ZhuangBeiSuitInfo::getSuitInfoById(int id) const {
    auto it = _suits.find(id);
    return it == _suits.end() ? SUIT_INFO_CFG{} : it->second;
}

// Searches suit by suit, so an item listed in several suits yields the first of them in _suits
// order.
SUIT_INFO_CFG ZhuangBeiSuitInfo::getSuitInfoByEquipId(std::string_view equipId) const {
    for (const auto& [id, suit] : _suits)
        for (const std::string& e : suit.equipIds)
            if (e == equipId) return suit;
    return {};
}

// Suit ids are built from the level's tens: level 35 gives band 3 and ids 301 to 304, and level 5
// gives ids 1 to 4. Ids without a suit are skipped, so the result may be empty.
std::vector<SUIT_INFO_CFG> ZhuangBeiSuitInfo::getSuitInfoByEquipLevel(int level) const {
    std::vector<SUIT_INFO_CFG> suits;
    const int band = level / 10;
    for (int i = 1; i <= 4; ++i) {
        auto it = _suits.find(band * 100 + i);
        if (it != _suits.end()) suits.push_back(it->second);
    }
    return suits;
}

// ---- strengthening by experience ----

bool EquipStrengthenCfgNew::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    _maxUpPowerTime = table.require("equipMaxUpPowerTime").integer("time");
    // A run of "equipQuality" (then "equipExp") siblings, stopping at the first element of another name.
    enum class Run {
        // The state only moves forward. Once another element has ended the run, later
        // "equipQuality" rows are ignored.
        Before,
        Quality,
        AfterQuality
    } quality = Run::Before;
    // Tracked apart from the quality run, so the two runs may appear in either order in the file.
    enum class ExpRun {
        Before,
        Exp,
        After
    } exp = ExpRun::Before;
    for (const XmlRow row : table.rows()) {
        const bool isQuality = row.name() == "equipQuality";
        if (quality == Run::Before && isQuality)
            quality = Run::Quality;
        else if (quality == Run::Quality && !isQuality)
            quality = Run::AfterQuality;
        // Tested after the state was updated, so the row that opens the run is itself read.
        if (quality == Run::Quality && row.has("quality")) {
            // Two rows with the same quality share one inner map, and for a repeated prowerTime
            // the earlier cost stays.
            auto& byTime = _costs[row.integer("quality")];
            bool started = false;
            for (const XmlRow info : row.rows()) {
                started = started || info.name() == "info";
                // The pair holds the experience first and the money second; getCostExp and
                // getCostMoney rely on that order.
                if (started && info.has("prowerTime", "upLevelExp", "gameMoney"))
                    byTime.try_emplace(info.integer("prowerTime"), info.integer("upLevelExp"),
                                       info.integer("gameMoney"));
            }
        }
        const bool isExp = row.name() == "equipExp";
        if (exp == ExpRun::Before && isExp)
            exp = ExpRun::Exp;
        else if (exp == ExpRun::Exp && !isExp)
            exp = ExpRun::After;
        if (exp == ExpRun::Exp && row.has("equipLevel")) {
            // This map is keyed by equipment level first and quality second, whereas the costs
            // have quality on the outside.
            auto& byQuality = _restExp[row.integer("equipLevel")];
            bool started = false;
            for (const XmlRow node : row.rows()) {
                started = started || node.name() == "node";
                if (started && node.has("quality", "exp"))
                    byQuality.try_emplace(node.integer("quality"), node.integer("exp"));
            }
        }
    }
    return table.finish();
}

// -1 means that there is no entry for the quality or the time, so callers can tell it from a cost
// of 0.
int EquipStrengthenCfgNew::getCostExp(int quality, int prowerTime) const {
    auto q = _costs.find(quality);
    if (q == _costs.end()) return -1;
    auto t = q->second.find(prowerTime);
    return t == q->second.end() ? -1 : t->second.first;
}

int EquipStrengthenCfgNew::getCostMoney(int quality, int prowerTime) const {
    auto q = _costs.find(quality);
    if (q == _costs.end()) return -1;
    auto t = q->second.find(prowerTime);
    return t == q->second.end() ? -1 : t->second.second;
}

int EquipStrengthenCfgNew::getRestExp(int equipLevel, int quality) const {
    auto l = _restExp.find(equipLevel);
    if (l == _restExp.end()) return -1;
    auto q = l->second.find(quality);
    return q == l->second.end() ? -1 : q->second;
}

// ---- strengthening with stones ----

bool GoodsStrengthenCfg::load(const ContentFiles& files, std::string_view basePath,
                              std::string_view ratioPath) {
    // The ratio file is opened only when the base file loaded, so a failure in the first leaves
    // the ratios as they were.
    return loadBase(files, basePath) && loadRatio(files, ratioPath);
}

bool GoodsStrengthenCfg::loadBase(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    XmlRow power = table.require("equipPower");
    // The attribute is checked only on an element that was found, so a missing <equipPower> does
    // not also get this message.
    if (power && !power.has("maxPowerTime")) power.fail("<equipPower> lacks maxPowerTime");
    _maxPowerTimes = power.integer("maxPowerTime");
    bool started = false;
    for (const XmlRow row : table.rows()) {
        started = started || row.name() == "equip";
        if (!started) continue;
        // From the first "equip" on, every row must carry all seven attributes, whatever its name.
        // The first incomplete one ends the loop, and the entries before it stay in the maps.
        if (!row.has("id", "mainprotype", "mainupgrudstage", "equipPowerMoney", "standardVal",
                     "quality_1_Down", "quality_5_Up")) {
            row.fail("an equip entry lacks one of its seven attributes");
            break;
        }
        StrengthenBaseCfg base{row.text("id"), row.integer("mainprotype"), row.real("mainupgrudstage"),
                               row.integer("equipPowerMoney")};
        const float standard = row.real("standardVal");
        // Stores the lower and upper bound as absolute values: a standardVal of 200 with factors
        // 0.8 and 1.2 gives 160 and 240. This uses base.id, so it must come before base is moved
        // into _baseCfg.
        _equipAttr_differentQuality.try_emplace(base.id, row.real("quality_1_Down") * standard,
                                                row.real("quality_5_Up") * standard);
        std::string key = base.id;
        _baseCfg.try_emplace(std::move(key), std::move(base));
    }
    return table.finish();
}

// Collects the stone ids by level and the odds by value, then joins the two under the same grade
// number.
bool GoodsStrengthenCfg::loadRatio(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    std::vector<std::string> stones[GradeCount];
    for (const XmlRow level : table.require("zhuangBeiJie2QiangHuaShi").rows()) {
        const int l = level.integer("level");
        // The range check protects the array access below; levels outside 1 to GradeCount are
        // skipped.
        if (!level.has("level") || l < 1 || l > GradeCount) continue;
        for (const XmlRow stone : level.rows())
            stones[l - 1].push_back(stone.text("id"));
    }
    std::map<int, std::vector<StrengthenRatioCfg>> byValue;
    for (const XmlRow odds : table.require("qiangHuaOdds").rows()) {
        if (!odds.has("value")) continue;
        // Blocks with the same value add to one list, they do not replace each other.
        auto& list = byValue[odds.integer("value")];
        bool started = false;
        for (const XmlRow entry : odds.rows()) {
            started = started || entry.name() == "qiangHuaLevel";
            if (!started) continue;
            // The position in the list is the strengthening level that getNeed() looks up, so the
            // order of the entries in the file matters and dropping one would shift all later
            // levels.
            StrengthenRatioCfg ratio;
            ratio.stoneCount = entry.integer("stoneCount");
            ratio.lostOdds = entry.real("lostOdds");
            ratio.lostTo5 = entry.real("lostTo5");
            ratio.lostTo0 = entry.real("lostTo0");
            ratio.lostToNull = entry.real("lostToNull");
            list.push_back(std::move(ratio));
        }
    }
    // Grades without odds are set to an empty list, so nothing from an earlier load remains.
    // Values outside the grade range are dropped here.
    for (int g = 1; g <= GradeCount; ++g) {
        auto it = byValue.find(g);
        _ratioCfg[g - 1] = it == byValue.end() ? std::vector<StrengthenRatioCfg>{} : it->second;
        // The stones belong to the grade, so each of its levels gets its own copy of the same
        // list.
        for (StrengthenRatioCfg& ratio : _ratioCfg[g - 1])
            ratio.stoneIds = stones[g - 1];
    }
    return table.finish();
}

const StrengthenBaseCfg* GoodsStrengthenCfg::getBase(std::string_view id) const {
    auto it = _baseCfg.find(id);
    return it == _baseCfg.end() ? nullptr : &it->second;
}

// Gives the lower and upper bound worked out in loadBase(), or -1 for both when the id is unknown.
std::pair<float, float> GoodsStrengthenCfg::getEquipAttrRundomByStrId(std::string_view id) const {
    auto it = _equipAttr_differentQuality.find(id);
    return it == _equipAttr_differentQuality.end() ? std::pair<float, float>{-1, -1} : it->second;
}

// Both arguments count from 1: grade 2, level 3 reads _ratioCfg[1][2]. The lower bound on level is
// checked before the cast, because a negative number would turn into a huge unsigned one.
const StrengthenRatioCfg* GoodsStrengthenCfg::getNeed(int grade, int level) const {
    if (grade < 1 || grade > GradeCount || level < 1) return nullptr;
    const auto& list = _ratioCfg[grade - 1];
    return static_cast<size_t>(level) > list.size() ? nullptr : &list[level - 1];
}

// ---- synthesis ----

bool GoodsSynthesisCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows("heCheng")) {
        if (!row.has("id", "price")) continue;
        SynthesisDataInfo recipe;
        recipe.id = row.text("id");
        recipe.price = row.integer("price");
        // Children lacking id or Count are ignored. A material listed twice keeps its first count;
        // the counts are not added up.
        for (const XmlRow material : row.rows())
            if (material.has("id", "Count"))
                recipe.materials.try_emplace(material.text("id"), material.integer("Count"));
        // As in the equipment table, the key is a separate copy because the recipe is moved in the
        // same call.
        std::string key = recipe.id;
        _recipes.try_emplace(std::move(key), std::move(recipe));
    }
    return table.finish();
}

// Null means that no recipe has this id; a recipe without materials is still returned, with an
// empty list.
const SynthesisDataInfo* GoodsSynthesisCfg::getSynthesisInfo(std::string_view id) const {
    auto it = _recipes.find(id);
    return it == _recipes.end() ? nullptr : &it->second;
}

} // namespace cscommon
