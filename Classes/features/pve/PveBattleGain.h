#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

class PveMsg_GiftExMsg;
class XuezhanMsg;
class JiaofeiMsg;

// What a finished PvE battle gained, as the server reported it. The handlers fill it and hand a copy
// to the battle statistics, from which every result window reads. A plain value record.
struct PveBattleGain {
    // One gained item: the backpack uid of the goods and its amount.
    using Item = std::pair<std::int32_t, std::int32_t>;

    bool isFirstPass = false;
    bool isThreeStarPass = false;
    std::int32_t heroExp = 0;
    std::map<std::string, std::int32_t> heroExps; // hero id -> exp, first entry of a hero wins
    std::int32_t roleExp = 0;
    std::int32_t starLevel = 0;
    std::int32_t copper = 0;
    // Display key -> item. The map's order is the order the result windows show the goods in.
    std::map<std::int32_t, Item> goods;
    std::int32_t ingots = 0;
    // A named hero soul stone that the result windows show apart from the goods list.
    std::string specialSoulStoneId;
    std::int32_t specialSoulStoneCount = -1;
};

// Looks up the goods of a backpack uid for the gain builder: the goods id, or nothing when the
// backpack does not hold that uid.
using GoodsIdOfUid = std::function<std::optional<std::string>(std::int32_t uid)>;
// The quality (grade) of a goods id, 1 to 6 for known goods.
using QualityOfGoods = std::function<int(const std::string& goodsId)>;

namespace pvegain {

// Display bands of a stage reward, lowest key first: general soul stones, then goods by falling
// quality, then everything else (unknown quality, or not in the backpack). Within a band the goods
// keep their arrival order. Every key lies above -9999, which the card win layer keeps for itself.
inline constexpr std::int32_t kBandWidth = 1000;
inline constexpr std::int32_t kGeneralSoulStoneBand = -9000;
inline constexpr std::int32_t kQualityBandTop = -8000; // quality 6; each lower quality one band higher
inline constexpr std::int32_t kOtherBand = -2000;
// Two keys per arriving entry, so that a general soul stone of amount 2 can show as two marks.
inline constexpr std::int32_t kKeysPerEntry = 2;
// A band holds kBandWidth / kKeysPerEntry entries; later ones are dropped rather than spill over.
inline constexpr std::int32_t kMaxEntriesPerBand = kBandWidth / kKeysPerEntry;

// The soul stones of three heroes are never listed with the goods; the last one met is shown apart.
bool isSpecialSoulStone(const std::string& goodsId);
bool isGeneralSoulStone(const std::string& goodsId);

// The gain of a campaign stage's END reply (also the answer to a sweep).
PveBattleGain fromStageReward(const PveMsg_GiftExMsg& gifts, const GoodsIdOfUid& goodsIdOf,
                              const QualityOfGoods& qualityOf);

} // namespace pvegain
