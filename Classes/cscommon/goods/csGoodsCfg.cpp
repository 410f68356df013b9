/*
 * Resolves a goods id to its kind by prefix and forwards the lookup to the table of that kind. The
 * field getters build on getGoodsInfo and fall back to 0 or an empty string when there is no
 * record. Names and descriptions of concubine items bypass the tables and come from the installed
 * callback. Nothing here loads data, so the tables have to be filled through their accessors
 * first.
 */
#include "cscommon/goods/csGoodsCfg.h"

#include <cctype>

namespace cscommon {

GoodsType csGoodsCfg::getGoodsTypeByGoodsId(std::string_view id) {
    // Besides guarding id[0] and id[1], this rejects a bare prefix: "zb" alone has no kind, while
    // "zb1" is equipment.
    if (id.size() <= 2) return GoodsNone;
    // Only the kind test ignores case. The id goes on to the table unchanged, so "DJ_x" counts as
    // a prop but does not match a record stored as "dj_x".
    std::string prefix{static_cast<char>(std::tolower(static_cast<unsigned char>(id[0]))),
                       static_cast<char>(std::tolower(static_cast<unsigned char>(id[1])))};
    if (prefix == "zb") return GoodsEquipment;
    if (prefix == "hs") return GoodsSoulStone;
    if (prefix == "dj") return GoodsProp;
    if (prefix == "cl") return GoodsMaterial;
    if (prefix == "js") return GoodsSkillBook;
    if (prefix == "xs") return GoodsConcubineItem;
    return GoodsNone;
}

const csGoodsInfo* csGoodsCfg::getGoodsInfo(std::string_view id) const {
    switch (getGoodsTypeByGoodsId(id)) {
    case GoodsEquipment:
        return _equipment.getGoodsInfo(id);
    case GoodsProp:
        return _props.getGoodsInfo(id);
    case GoodsSoulStone:
        return _soulStones.getGoodsInfo(id);
    case GoodsMaterial:
        return _materials.getGoodsInfo(id);
    case GoodsSkillBook:
        return _skillBooks.getGoodsInfo(id);
    // Concubine items land here as well, so the numeric getters return 0 for them; their records
    // are reached through haremProps(). General soul stones need no case of their own, because
    // their loader also fills a soul-stone table.
    default:
        return nullptr;
    }
}

// Generates one int getter per field. A 0 can mean an unknown id as well as a field that is really
// 0, so callers that must tell them apart should use getGoodsInfo.
#define KV_GOODS_FIELD(getter, field)                                                                        \
    int csGoodsCfg::getter(std::string_view id) const {                                                      \
        const csGoodsInfo* info = getGoodsInfo(id);                                                          \
        return info ? info->field : 0;                                                                       \
    }
KV_GOODS_FIELD(getGoodsPinJie, pinJie)
KV_GOODS_FIELD(getGoodsLevel, level)
KV_GOODS_FIELD(getGoodsEffect, effectVal)
KV_GOODS_FIELD(getGoodsPriceOfCopper, gameMoney)
KV_GOODS_FIELD(getGoodsPriceStepOfCopper, gameMoneyStep)
KV_GOODS_FIELD(getGoodsPriceOfIngot, realMoney)
KV_GOODS_FIELD(getGoodsPriceStepOfIngot, realMoneyStep)
#undef KV_GOODS_FIELD

std::string csGoodsCfg::concubineItemText(std::string_view id, bool description) const {
    // The concubine's key runs from the fourth character to the next "_" after it.
    constexpr size_t KeyStart = 3;
    // Calling an empty std::function throws, hence the check for an installed callback. The length
    // check guarantees a key of at least one character.
    if (!_concubineItemText || id.size() <= KeyStart) return {};
    const size_t end = id.find('_', KeyStart + 1);
    // For "xs_abc_x3" the next underscore is at index 6, so the key is the 3 characters "abc" and
    // the number is 3. Without a further underscore the key is the whole rest of the id.
    const std::string_view key = id.substr(KeyStart, end == std::string_view::npos ? end : end - KeyStart);
    const char last = id.back();
    // Only the final character counts: an id ending in "12" gives 2, and one ending in a letter
    // gives 0.
    const int number = last >= '0' && last <= '9' ? last - '0' : 0;
    return _concubineItemText(key, number, description);
}

std::string csGoodsCfg::getGoodsName(std::string_view id) const {
    // This has to be tested before the table lookup, since getGoodsInfo returns null for concubine
    // items and the name would come out empty.
    if (id.find("xs_") != std::string_view::npos) return concubineItemText(id, false);
    const csGoodsInfo* info = getGoodsInfo(id);
    return info ? info->name : std::string();
}

std::string csGoodsCfg::getGoodsDesc(std::string_view id) const {
    if (id.find("xs_") != std::string_view::npos) return concubineItemText(id, true);
    const csGoodsInfo* info = getGoodsInfo(id);
    return info ? info->desc : std::string();
}

std::string csGoodsCfg::getJingYanDanId(int kind) {
    switch (kind) {
    case 0:
        return "dj_jingYanL";
    case 1:
        return "dj_jingYanM";
    case 2:
        return "dj_jingYanS";
    case 3:
        return "dj_jingYanPlayerB";
    default:
        return {};
    }
}

std::string csGoodsCfg::getBloodBagId(int kind) {
    switch (kind) {
    case 0:
        return "dj_xueBaoL";
    case 1:
        return "dj_xueBaoM";
    case 2:
        return "dj_xueBaoS";
    case 10:
        return "dj_xuePing";
    default:
        return {};
    }
}

// Kinds run from S to L here, the reverse of getJingYanDanId and getBloodBagId, where kind 0 is
// the L item.
std::string csGoodsCfg::getTreasureMapId(int kind) {
    switch (kind) {
    case 0:
        return "dj_menPiaoS";
    case 1:
        return "dj_menPiaoM";
    case 2:
        return "dj_menPiaoL";
    default:
        return {};
    }
}

bool csGoodsCfg::isGoodsQiangHuaShi(std::string_view id) {
    return id == "dj_qiangHuaL" || id == "dj_qiangHuaM" || id == "dj_qiangHuaS" || id == "dj_qiangHuaB";
}

} // namespace cscommon
