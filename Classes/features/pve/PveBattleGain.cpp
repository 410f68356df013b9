/*
 * Turns a stage reward message into a PveBattleGain whose goods map is already in display order.
 * The two functions passed in resolve a uid to a goods id and that id to a quality, which selects
 * a band of keys. KeyMaker then hands out a key within the band, and the sorted map does the
 * ordering without a separate sort.
 */
#include "features/pve/PveBattleGain.h"

#include <array>
#include <string_view>

#include "cscommon/proto/CSMessage.pb.h"

namespace pvegain {
namespace {

constexpr std::array<std::string_view, 3> kSpecialSoulStones = {"hs_zhangChunHua", "hs_xiaoQiao",
                                                                "hs_taiShiCi"};
constexpr std::string_view kGeneralSoulStone = "hs_tongYong";
constexpr int kTopQuality = 6;

// Hands out keys band by band, in arrival order within each band.
class KeyMaker {
public:
    std::optional<std::int32_t> next(std::int32_t band) {
        int& used = _used[band];
        // Stopping at 500 entries keeps the bands apart: from -8000 the keys run -8000, -7998 and
        // so on to -7002, and one more would be -7000, the start of the next band.
        if (used >= kMaxEntriesPerBand) return std::nullopt;
        return band + kKeysPerEntry * used++;
    }

private:
    std::map<std::int32_t, int> _used;
};

std::int32_t bandOfQuality(int quality) {
    if (quality < 1 || quality > kTopQuality) return kOtherBand;
    // Quality 6 gives -8000, 5 gives -7000 and 1 gives -3000, just below kOtherBand at -2000.
    return kQualityBandTop + (kTopQuality - quality) * kBandWidth;
}

} // namespace

bool isSpecialSoulStone(const std::string& goodsId) {
    for (std::string_view id : kSpecialSoulStones)
        if (goodsId == id) return true;
    return false;
}

bool isGeneralSoulStone(const std::string& goodsId) {
    // Matches the text anywhere in the id, unlike the exact comparison for the special stones.
    return goodsId.find(kGeneralSoulStone) != std::string::npos;
}

PveBattleGain fromStageReward(const PveMsg_GiftExMsg& gifts, const GoodsIdOfUid& goodsIdOf,
                              const QualityOfGoods& qualityOf) {
    PveBattleGain gain;
    gain.isFirstPass = gifts.firstpass();
    gain.isThreeStarPass = gifts.threepass();
    gain.heroExp = gifts.exphero();
    gain.roleExp = gifts.exprole();
    gain.starLevel = gifts.starlevel();
    gain.copper = gifts.money();
    gain.ingots = gifts.realmoney();
    for (const auto& hero : gifts.expheros())
        gain.heroExps.try_emplace(hero.heroid(), hero.exps());

    // One KeyMaker serves the whole reward; a new one per entry would repeat keys, and emplace
    // would drop the later goods.
    KeyMaker keys;
    for (const auto& entry : gifts.goodses()) {
        const std::int32_t uid = entry.goodses();
        const std::optional<std::string> goodsId = goodsIdOf(uid);
        if (!goodsId) {
            // Goods the backpack doesn't hold are still listed, under their uid, after the known
            // qualities.
            if (auto key = keys.next(kOtherBand))
                gain.goods.emplace(*key, PveBattleGain::Item{uid, entry.num()});
            continue;
        }
        if (isSpecialSoulStone(*goodsId)) {
            gain.specialSoulStoneId = *goodsId;
            gain.specialSoulStoneCount = entry.num();
            continue;
        }
        if (isGeneralSoulStone(*goodsId)) {
            auto key = keys.next(kGeneralSoulStoneBand);
            if (!key) continue;
            // Two stones show as two marks of one each; a larger amount is one entry with all of it.
            if (entry.num() == 2) {
                gain.goods.emplace(*key, PveBattleGain::Item{uid, 1});
                // The second key is free because each entry reserves two.
                gain.goods.emplace(*key + 1, PveBattleGain::Item{uid, 1});
            } else {
                // An amount of zero or less still shows as one stone.
                gain.goods.emplace(*key, PveBattleGain::Item{uid, entry.num() > 2 ? entry.num() : 1});
            }
            continue;
        }
        if (auto key = keys.next(bandOfQuality(qualityOf(*goodsId))))
            gain.goods.emplace(*key, PveBattleGain::Item{uid, entry.num()});
    }
    return gain;
}

} // namespace pvegain
