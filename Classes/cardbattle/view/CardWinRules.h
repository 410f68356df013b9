#pragma once
// The arithmetic of the card victory page, apart from its widgets: which goods take which slot, how many
// stars light, whether the buttons rise, and how many soul stones a hero still lacks.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cardwin {

// Beside the first-clear ingots only three goods fit in the first row; without them the page shows seven.
inline constexpr int kSlotsBesideIngots = 3;
inline constexpr int kSlotsWithoutIngots = 7;
// With no ingots and at most one row of goods the buttons rise into the empty second row.
inline constexpr int kGoodsOfOneRow = 4;
inline constexpr float kButtonRise = 110;
inline constexpr int kMaxStars = 3;

// One filled slot: its number (1-based), the backpack uid, the goods id and the count shown.
struct GoodsSlot {
    int slot = 0;
    std::int32_t uid = 0;
    std::string goodsId;
    std::int32_t count = 0;
};

// The goods id of a backpack uid, or nothing when the backpack no longer holds it.
using GoodsIdOfUid = std::function<std::optional<std::string>(std::int32_t uid)>;

// Walks the goods in display-key order; a uid missing from the backpack takes no slot, and filling stops
// once the last slot of the page is used.
std::vector<GoodsSlot> placeGoods(const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>& goods,
                                  bool ingotsShown, const GoodsIdOfUid& goodsIdOf);

int starsLit(int score);
bool buttonsRise(int ingots, std::size_t goodsWon);

// Soul stones still needed for the next star: the step between the two advance conditions, less the
// hero's own stones and the general stones of his grade; never below 0.
int soulStonesMissing(int needForNextStar, int needForStar, int owned, int generalOwned);

// A general soul stone shows its badge in the first two slots only.
bool showsGeneralBadge(const std::string& goodsId, int slot);

} // namespace cardwin
