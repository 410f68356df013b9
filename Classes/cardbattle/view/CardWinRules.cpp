/*
 * Pure rules for the result page, free of widgets: numbers and ids in, a decision out.
 */
#include "cardbattle/view/CardWinRules.h"

#include <algorithm>

namespace cardwin {
namespace {
constexpr const char* kGeneralSoulStone = "hs_tongYong";
constexpr int kBadgeSlots = 2;
} // namespace

std::vector<GoodsSlot> placeGoods(const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>& goods,
                                  bool ingotsShown, const GoodsIdOfUid& goodsIdOf) {
    const int last = ingotsShown ? kSlotsBesideIngots : kSlotsWithoutIngots;
    std::vector<GoodsSlot> slots;
    for (const auto& [key, item] : goods) {
        if (static_cast<int>(slots.size()) >= last) break;
        const std::optional<std::string> id = goodsIdOf ? goodsIdOf(item.first) : std::nullopt;
        // An unknown uid uses up no slot, so the numbers stay without gaps: with the second of
        // three goods unknown, the others get 1 and 2.
        if (!id) continue;
        slots.push_back({static_cast<int>(slots.size()) + 1, item.first, *id, item.second});
    }
    return slots;
}

int starsLit(int score) {
    return std::clamp(score, 0, kMaxStars);
}

bool buttonsRise(int ingots, std::size_t goodsWon) {
    return ingots < 1 && goodsWon <= static_cast<std::size_t>(kGoodsOfOneRow);
}

int soulStonesMissing(int needForNextStar, int needForStar, int owned, int generalOwned) {
    // Needs of 80 and 30 with 60 stones owned give -10, which is returned as 0 missing.
    return std::max(0, needForNextStar - needForStar - owned - generalOwned);
}

bool showsGeneralBadge(const std::string& goodsId, int slot) {
    // The name may stand anywhere in the id, not only at its start.
    return slot >= 1 && slot <= kBadgeSlots && goodsId.find(kGeneralSoulStone) != std::string::npos;
}

} // namespace cardwin
