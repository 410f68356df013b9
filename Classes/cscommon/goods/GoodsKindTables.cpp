/*
 * Fills the per-kind goods maps from XML rows and answers lookups in them. A loader skips rows
 * that lack its required columns, turns the rest into records and stores them with try_emplace, so
 * a repeated id or star keeps its first entry. Nothing is cleared before loading, so a second load
 * adds to what is there. The result comes from finish() after the rows are stored, so a load that
 * returns false can still leave entries behind.
 */
#include "cscommon/goods/GoodsKindTables.h"

#include "cscommon/table/XmlTable.h"

#include <cctype>

namespace cscommon {

const csGoodsInfo* GoodsKindTable::getGoodsInfo(std::string_view id) const {
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : &it->second;
}

// For an id that is already known, try_emplace drops the new record and the returned pointer leads
// to the older one, whose fields may differ from those passed in. The pointer stays valid through
// later inserts, since map nodes do not move.
csGoodsInfo* GoodsKindTable::insert(csGoodsInfo info) {
    // A separate copy is needed because the key is moved into the map node while the record keeps
    // its own id.
    std::string key = info.id;
    return &_items.try_emplace(std::move(key), std::move(info)).first->second;
}

namespace {

// Soul stones, props and skill books share their columns.
csGoodsInfo readCommon(const XmlRow& row, int goodsType) {
    csGoodsInfo info;
    info.id = row.text("id");
    info.pinJie = row.integer("pinJie");
    info.name = row.text("name");
    info.desc = row.text("desc");
    info.goodsType = goodsType;
    return info;
}

} // namespace

bool csSoulStoneCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    // The buy price is optional: a missing or broken file leaves it at 0 (the broken one is logged).
    if (files.exists("hero/buySoul.xml")) {
        XmlTable buy = XmlTable::open(files, "hero/buySoul.xml");
        const int price = buy.child("buy").integer("value");
        // finish() is asked after the value has been read, so a number taken from a file that it
        // rejects is discarded. That failure does not fail the whole load, as the return value
        // depends on the second table alone.
        _buyPrice = buy.finish() ? price : 0;
    }
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("id")) continue;
        csGoodsInfo info = readCommon(row, GoodsSoulStone);
        info.gameMoney = row.integer("gameMoney");
        info.gameMoneyStep = row.integer("gameMoneyStep");
        info.realMoney = row.integer("realMoney");
        info.realMoneyStep = row.integer("realMoneyStep");
        insert(std::move(info));
    }
    return table.finish();
}

bool csGenHunShiCfg::initWithXMLFile(const ContentFiles& files, std::string_view path,
                                     csSoulStoneCfg& stones) {
    // The same file is read twice. The first pass stores full soul-stone records with prices in
    // stones; the second stores records here with the prices left at 0. A row without pinJie
    // therefore ends up in stones only, and if the first pass fails this table gets nothing.
    if (!stones.initWithXMLFile(files, path)) return false;
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows())
        if (row.has("id", "pinJie")) insert(readCommon(row, GoodsSoulStone));
    return table.finish();
}

int csGenHunShiCfg::getGenHunShiPinJie(std::string_view id) const {
    const csGoodsInfo* info = getGoodsInfo(id);
    // A result of 0 means either an unknown id or a stone whose grade is 0.
    return info ? info->pinJie : 0;
}

std::string csGenHunShiCfg::getGenHunShiId(int pinJie) const {
    // Scans in id order, so when several stones share a grade the one with the lowest id is
    // returned; with no match the result is an empty string.
    for (const auto& [id, info] : _items)
        if (info.pinJie == pinJie) return id;
    return {};
}

namespace {
// A free function cannot reach the protected insert(), so the callers pass in their own _items and
// the key handling of insert() is repeated here.
bool loadPropLike(const ContentFiles& files, std::string_view path, int goodsType,
                  std::map<std::string, csGoodsInfo, std::less<>>& items) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("id")) continue;
        csGoodsInfo info = readCommon(row, goodsType);
        info.effectVal = row.integer("effectVal");
        info.useFor = row.integer("useFor");
        std::string key = info.id;
        items.try_emplace(std::move(key), std::move(info));
    }
    return table.finish();
}
} // namespace

bool csPropCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    return loadPropLike(files, path, GoodsProp, _items);
}

bool csSkillBookCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    return loadPropLike(files, path, GoodsSkillBook, _items);
}

int csMaterialCfg::getMaterialTypeByTypeId(std::string_view text) {
    // The position in this list plus one is the type code, so reordering or inserting entries
    // changes the codes. For example "Mu" is lowered to "mu", found at index 2 and gives 3, while
    // "xian" gives 10.
    static constexpr std::string_view kinds[] = {"jin", "gong", "mu", "bu",    "pi",
                                                 "zhu", "zhi",  "mo", "kuang", "xian"};
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < std::size(kinds); ++i)
        if (lower == kinds[i]) return static_cast<int>(i) + 1;
    return 0;
}

bool csMaterialCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("id", "name", "pinJie") || row.view("id").empty()) continue;
        csGoodsInfo info = readCommon(row, GoodsMaterial);
        // An unrecognised category gives type 0, and the material is still stored.
        info.materialType = getMaterialTypeByTypeId(row.view("leiBie"));
        insert(std::move(info));
    }
    return table.finish();
}

bool csHaremPropCfg::initWithXmlFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows("node")) {
        if (!row.has("id")) continue;
        csGoodsInfo info;
        info.id = row.text("id");
        info.name = row.text("name");
        info.desc = row.text("desc");
        info.gameMoney = row.integer("price");
        info.isAcer = row.integer("isAcer") != 0;
        info.goodsType = GoodsConcubineItem;
        // The harem columns count only as a full set: if one of the five is missing, all five
        // fields keep their default of -1.
        if (row.has("type", "addH_bottom", "addH_top", "addM", "addT")) {
            info.type = row.integer("type");
            info.addH_bottom = row.integer("addH_bottom");
            info.addH_top = row.integer("addH_top");
            info.addM = row.integer("addM");
            info.addT = row.real("addT");
        }
        // A record without harem values has type -1 and so passes this test too. The copy has to
        // be made before the next line moves info away.
        if (info.type <= 1) _simple.try_emplace(info.id, info);
        insert(std::move(info));
    }
    return table.finish();
}

const csGoodsInfo* csHaremPropCfg::getSimplePropInfo(std::string_view id) const {
    auto it = _simple.find(id);
    return it == _simple.end() ? nullptr : &it->second;
}

bool csGoodsSalePriceCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows())
        if (row.has("xingJi", "price")) _prices.try_emplace(row.integer("xingJi"), row.integer("price"));
    return table.finish();
}

int csGoodsSalePriceCfg::getSalePrice(int xingJi) const {
    auto it = _prices.find(xingJi);
    // A star without a listed price sells for 0.
    return it == _prices.end() ? 0 : it->second;
}

} // namespace cscommon
