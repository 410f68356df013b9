// Picture names formed from ids, and the conversions between goods-id prefixes.
#include "ui/GameTools.h"

#include <array>
#include <cctype>

namespace {

// Length of the derived prefixes "hs_", "jn_", "js_", "zb_".
constexpr std::size_t kDerivedPrefix = 3;

// Changes only A to Z, byte by byte and independent of the locale, so bytes of other characters
// pass through unchanged.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The id without its derived prefix, its first remaining letter changed as asked; "" when nothing remains.
std::string swapPrefix(const std::string& id, const char* prefix, int caseChange) {
    // An id no longer than the prefix gives an empty string, which also guarantees that rest[0]
    // exists below.
    if (id.size() <= kDerivedPrefix) return {};
    std::string rest = id.substr(kDerivedPrefix);
    char& first = rest[0];
    // A positive caseChange raises the first letter, a negative one lowers it and 0 keeps it. The
    // old prefix is cut by length and not compared: "zb_abc" with "jn_" and 1 gives "jn_Abc".
    if (caseChange > 0 && first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
    if (caseChange < 0 && first >= 'A' && first <= 'Z') first = static_cast<char>(first - 'A' + 'a');
    return prefix + rest;
}

// Boxes count from 1; other numbers than 1 to 3 give an empty name. The suffix goes between kind
// and extension, so box 2 with "Hui" gives "fbBaoXiangYinHui.png".
std::string boxPicture(int box, const char* suffix) {
    static const std::array<const char*, 3> kinds = {"Mu", "Yin", "Jin"};
    if (box < 1 || box > static_cast<int>(kinds.size())) return {};
    return std::string("fbBaoXiang") + kinds[box - 1] + suffix + ".png";
}

} // namespace

std::string GameTools::getHeroShapeSpriteName(const std::string& heroId, int shape) {
    return heroId + std::to_string(shape) + ".png";
}

std::string GameTools::getHeroBlackSpriteName(const std::string& heroId, int shape) {
    return heroId + std::to_string(shape) + "_black.png";
}

// The shape plays no part, so all shapes of a hero share one picture.
std::string GameTools::getHeroHeaderName(const std::string& heroId, int /*shape*/) {
    return "tx_" + heroId + ".png";
}

std::string GameTools::getHeroPlistName(const std::string& heroId, int shape) {
    return heroId + std::to_string(shape) + ".plist";
}

std::string GameTools::getHeroTypeSpriteName(int /*type*/) {
    return kEmptyPicture;
}

// Equals the id from getSoulStoneId plus ".png"; the two must keep the same prefix.
std::string GameTools::getSoulStoneSpriteName(const std::string& heroId) {
    return "hs_" + heroId + ".png";
}

std::string GameTools::getPveBoxNormalSpriteName(int box) {
    return boxPicture(box, "");
}
std::string GameTools::getPveBoxGraySpriteName(int box) {
    return boxPicture(box, "Hui");
}
std::string GameTools::getPveBoxOpenedSpriteName(int box) {
    return boxPicture(box, "Kai");
}

// Only the first two letters decide, in either case, and something must follow them: "ZB_x" is
// equipment, a bare "zb" is GoodsNone. Skill ids with "jn" have no goods type and also give
// GoodsNone.
int GameTools::getGoodsTypeByGoodsId(const std::string& goodsId) {
    if (goodsId.size() <= 2) return GoodsNone;
    const std::string prefix = lowerAscii(goodsId.substr(0, 2));
    if (prefix == "zb") return GoodsEquip;
    if (prefix == "hs") return GoodsSoulStone;
    if (prefix == "dj") return GoodsProp;
    if (prefix == "cl") return GoodsMaterial;
    if (prefix == "js") return GoodsSkillBook;
    return GoodsNone;
}

// The type is the 1-based position in the list, so reordering the names changes the returned
// numbers. The whole id must match, in any case: "Mu" gives 3, an unknown name 0.
int GameTools::getMaterialTypeByTypeId(const std::string& typeId) {
    static const std::array<const char*, 10> names = {"jin", "gong", "mu", "bu",    "pi",
                                                      "zhu", "zhi",  "mo", "kuang", "xian"};
    const std::string lower = lowerAscii(typeId);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (lower == names[i]) return static_cast<int>(i) + 1;
    return 0;
}

std::string GameTools::getSoulStoneId(const std::string& heroId) {
    return "hs_" + heroId;
}

// Undoes getSoulStoneId by cutting three characters, without checking which prefix they form.
std::string GameTools::getHeroIdBySoulStone(const std::string& soulStoneId) {
    return soulStoneId.size() <= kDerivedPrefix ? std::string() : soulStoneId.substr(kDerivedPrefix);
}

// Raises the first letter after the prefix, and getEquimentIdBySkill lowers it again: "zb_abc"
// becomes "jn_Abc" and then "zb_abc". An equipment id that already has a capital there doesn't
// survive the round trip.
std::string GameTools::getSkillIdByEquiment(const std::string& equipId) {
    return swapPrefix(equipId, "jn_", 1);
}

std::string GameTools::getEquimentIdBySkill(const std::string& skillId) {
    return swapPrefix(skillId, "zb_", -1);
}

// Skill and book ids share the same letter case, so only the prefix changes, here and in the
// reverse conversion below.
std::string GameTools::getSkillBookIdBySkillId(const std::string& skillId) {
    return swapPrefix(skillId, "js_", 0);
}

std::string GameTools::getSkillIdBySkillBoolId(const std::string& skillBookId) {
    return swapPrefix(skillBookId, "jn_", 0);
}
