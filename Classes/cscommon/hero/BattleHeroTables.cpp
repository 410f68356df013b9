/*
 * Loads hero tables from XML and answers lookups with a fallback when a key is unknown. Data per
 * hero and star is stored under the id directly followed by the star; loaders take the star as
 * text while getters format it from an int, so both spellings must agree. The configuration and
 * physics loaders keep nothing themselves and write into a record that the caller passes in. The
 * tables must be loaded before use, and where rows are stored by key the first one wins.
 */
#include "cscommon/hero/BattleHeroTables.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/table/XmlTable.h"

#include <fmt/format.h>

namespace cscommon {

namespace {
// Id "abc" with star 3 gives "abc3". A star written as "03" in a file would be stored as "abc03"
// and not be found through this key. No separator is added, so ids ending in a digit could make
// two keys coincide.
std::string starKey(std::string_view id, int star) {
    return fmt::format("{}{}", id, star);
}

// V has a default because a fallback of {} gives the compiler nothing to deduce from; the mapped
// type is then used and {} becomes a default-constructed value. The result is a copy.
template <typename Map, typename V = typename Map::mapped_type>
V findOr(const Map& map, std::string_view key, V fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
} // namespace

// ---- names ----

bool cHeroBaseCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows("wuJiang")) {
        if (row.view("id").empty()) continue;
        // The values are given by position, so their order has to follow cHeroBaseInfo.
        cHeroBaseInfo hero{row.text("id"), row.text("name"), row.text("desc"), row.text("sex")};
        std::string key = hero.id;
        _heroes.try_emplace(std::move(key), std::move(hero));
    }
    return table.finish();
}

const cHeroBaseInfo* cHeroBaseCfg::find(std::string_view id) const {
    auto it = _heroes.find(id);
    return it == _heroes.end() ? nullptr : &it->second;
}
std::string cHeroBaseCfg::getHeroName(std::string_view id) const {
    return find(id) ? find(id)->name : "";
}
std::string cHeroBaseCfg::getHeroDesc(std::string_view id) const {
    return find(id) ? find(id)->desc : "";
}
std::string cHeroBaseCfg::getHeroSex(std::string_view id) const {
    return find(id) ? find(id)->sex : "";
}

// ---- expressions ----

namespace {
// Each pair of columns is taken together or not at all: a row with beginIndex but no endIndex
// leaves both indices at their defaults.
void readFrames(const XmlRow& row, HeroExpressInfo& info) {
    if (row.has("filename", "framename")) {
        info.filename = row.text("filename");
        info.framename = row.text("framename");
    }
    if (row.has("beginIndex", "endIndex")) {
        info.beginIndex = row.integer("beginIndex");
        info.endIndex = row.integer("endIndex");
    }
}
} // namespace

bool cHeroExpressCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow hero : table.rows("hero")) {
        if (!hero.has("id")) continue;
        for (const XmlRow expr : hero.rows("expression")) {
            if (!expr.has("star", "filename", "framename")) continue;
            const std::string key = std::string(hero.view("id")) + std::string(expr.view("star"));
            HeroExpressInfo info;
            readFrames(expr, info);
            _express.try_emplace(key, info);
            for (const XmlRow hurt : expr.rows()) {
                // The element name picks the map for the hurt frames. They are stored under the
                // key of the enclosing expression, so one key serves all four lookups. Other child
                // elements are ignored.
                auto* target = hurt.name() == "BodyHurt"     ? &_body
                               : hurt.name() == "HeaderHurt" ? &_head
                               : hurt.name() == "HorseHurt"  ? &_horse
                                                             : nullptr;
                if (!target) continue;
                HeroExpressInfo hurtInfo;
                readFrames(hurt, hurtInfo);
                // The entry is stored even if the element had no usable columns, and a second
                // element of the same name under this expression has no effect.
                target->try_emplace(key, hurtInfo);
            }
        }
    }
    return table.finish();
}

HeroExpressInfo cHeroExpressCfg::getHeroExpressId(std::string_view key) const {
    return findOr(_express, key, {});
}
HeroExpressInfo cHeroExpressCfg::getHeroExpressId(std::string_view id, int star) const {
    return getHeroExpressId(starKey(id, star));
}
HeroExpressInfo cHeroExpressCfg::getBodeyHurtExpressId(std::string_view key) const {
    return findOr(_body, key, {});
}
HeroExpressInfo cHeroExpressCfg::getHeaderHurtExpressId(std::string_view key) const {
    return findOr(_head, key, {});
}
HeroExpressInfo cHeroExpressCfg::getHorseHurtExpressId(std::string_view key) const {
    return findOr(_horse, key, {});
}

// ---- power extras ----

bool cHeroPowerExtraCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        // A row with both name and power is taken as a power entry even if it also carries
        // powerXiShu. For the factor the last row wins, unlike the powers.
        if (row.has("name", "power"))
            _power.try_emplace(row.text("name"), row.integer("power"));
        else if (row.has("powerXiShu"))
            _powerXiShu = row.real("powerXiShu");
    }
    return table.finish();
}

int cHeroPowerExtraCfg::getHeroPowerExtra(std::string_view name) const {
    auto it = _power.find(name);
    if (it == _power.end()) return UnknownPower;
    // The factor is applied at lookup rather than while loading, so its row may stand anywhere in
    // the file. The product is truncated toward zero: 15 with a factor of 0.5 gives 7.
    // UnknownPower is returned unscaled.
    return static_cast<int>(static_cast<float>(it->second) * _powerXiShu);
}

// ---- anchors and scales ----

bool cHeroAnchorCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("id", "star", "anchorX", "anchorY", "scale")) continue;
        const std::string key = std::string(row.view("id")) + std::string(row.view("star"));
        // The vertical anchor is mirrored while loading, so 0.25 in the file is stored as 0.75.
        // Callers receive the mirrored value and must not flip it again.
        _anchors.try_emplace(key, static_cast<float>(row.number("anchorX")),
                             static_cast<float>(1.0 - row.number("anchorY")));
        _scales.try_emplace(key, row.integer("scale"));
    }
    return table.finish();
}

bool cHeroAnchorCfg::initPhyScaleWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows())
        if (row.has("id", "star", "scale"))
            _phyScales.try_emplace(std::string(row.view("id")) + std::string(row.view("star")),
                                   row.integer("scale"));
    return table.finish();
}

std::pair<float, float> cHeroAnchorCfg::getHeroAnchor(std::string_view key) const {
    // The fallback is a plain (0, 0), without the mirroring applied to loaded anchors.
    return findOr(_anchors, key, std::pair<float, float>{0.f, 0.f});
}
std::pair<float, float> cHeroAnchorCfg::getHeroAnchor(std::string_view id, int star) const {
    return getHeroAnchor(starKey(id, star));
}
int cHeroAnchorCfg::getHeroScale(std::string_view id, int star) const {
    return findOr(_scales, starKey(id, star), DefaultScale);
}
// Physics scales have their own map and loader, so a hero listed only among the display scales
// gets DefaultScale here.
int cHeroAnchorCfg::getHeroPhyScale(std::string_view id, int star) const {
    return findOr(_phyScales, starKey(id, star), DefaultScale);
}

// ---- soul-stone synthesis ----

bool cHeroSynthesis::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows())
        if (row.has("pinJie", "needNum")) _needNum.try_emplace(row.integer("pinJie"), row.integer("needNum"));
    return table.finish();
}

int cHeroSynthesis::getHSNeedNumByPinJie(int pinJie) const {
    auto it = _needNum.find(pinJie);
    return it == _needNum.end() ? DefaultNeed : it->second;
}

int cHeroSynthesis::getHSNeedNumById(std::string_view goodsId, const csSoulStoneCfg& stones) const {
    const csGoodsInfo* stone = stones.getGoodsInfo(goodsId);
    // Goes from stone to grade to amount. An unknown stone and a grade without a row both end in
    // DefaultNeed, so the result does not show which link was missing.
    return stone ? getHSNeedNumByPinJie(stone->pinJie) : DefaultNeed;
}

int cHeroSynthesis::getHSNeedNumById(std::string_view goodsId) const {
    // Uses the shared goods catalogue, whose soul stones must be loaded by then; otherwise the
    // answer is DefaultNeed.
    return getHSNeedNumById(goodsId, csGoodsCfg::getInstance()->soulStones());
}

// ---- configuration and physics records ----

namespace {

// Ties an XML element name to the threshold index that WuJiangAttribute::at() expects.
struct NamedThreshold {
    const char* name;
    int index; // T0-T26
};

bool loadNamed(const ContentFiles& files, std::string_view path, WuJiangAttribute& record,
               std::initializer_list<NamedThreshold> names) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        for (const NamedThreshold& n : names) {
            if (row.name() != n.name) continue;
            FThreshold& t = record.at(n.index);
            // The current value is passed as the fallback, so an absent column keeps what the
            // record already held. A row that gives only value changes value and leaves max and
            // min alone, which lets a file override part of a prepared record.
            t.value = row.real("value", t.value);
            t.max = row.real("max", t.max);
            t.min = row.real("min", t.min);
        }
    }
    return table.finish();
}

} // namespace

bool cHeroConfigAttribCfg::initWithXMLFile(const ContentFiles& files, std::string_view path,
                                           WuJiangAttribute& record) {
    return loadNamed(files, path, record,
                     {{"attackDamageBonus", 4},
                      {"skillDamageBonus", 5},
                      {"anger", 6},
                      {"angerIncreaseSpeed", 7},
                      {"angerIncreaseDeltaOffender", 8},
                      {"angerIncreaseDeltaDefender", 9},
                      {"angerIncreaseDeltaEnergy", 10}});
}

bool cHeroPhysicAttribCfg::initWithXMLFile(const ContentFiles& files, std::string_view path,
                                           WuJiangAttribute& record) {
    // Each name carries its own index, so the order of this list is free. These indices do not
    // overlap with the 4 to 10 of the configuration loader, so both can fill the same record in
    // either order.
    return loadNamed(files, path, record,
                     {{"density", 24},
                      {"restitution", 23},
                      {"linearDamping", 26},
                      {"angularDamping", 25},
                      {"power", 19},
                      {"powerGain", 21},
                      {"steering", 22}});
}

// ---- base attributes by level ----

bool LevelAttributeCfg::initWithXMLFile(const ContentFiles& files, std::string_view path, bool withBao) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows("level")) {
        // The value column is the level number and becomes the key below.
        if (!row.has("value")) continue;
        WuJiangAttribute a;
        // An absent column repeats the last value read before it in the same row (-1 before any).
        float v = -1;
        if (row.has("gong")) v = row.real("gong");
        a.data.gong = {v, v, 0};
        if (row.has("fang")) v = row.real("fang");
        a.data.fang = {v, v, 0};
        // Without withBao the column is ignored even when present: minjie keeps its default and v
        // is not updated. For gong 10, fang 4, bao 6 and no xue, the xue value becomes 6 with
        // withBao and 4 without.
        if (withBao && row.has("bao")) {
            v = row.real("bao");
            a.data.minjie = {v, v, 0};
        }
        if (row.has("xue")) v = row.real("xue");
        // The third number is -1 here but 0 for the other attributes, so these assignments cannot
        // simply be merged.
        a.data.xue = {v, v, -1};
        _levels.try_emplace(row.integer("value"), a);
    }
    return table.finish();
}

WuJiangAttribute LevelAttributeCfg::getAttrib(int level) const {
    auto it = _levels.find(level);
    // An unlisted level gives a default record; there is no fallback to the nearest level.
    return it == _levels.end() ? WuJiangAttribute{} : it->second;
}

} // namespace cscommon
