#include "cardbattle/view/CardWinRules.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace cardwin;

namespace {
// Uid n holds goods "g<n>"; uids above 100 are gone from the backpack.
std::optional<std::string> goodsOf(std::int32_t uid) {
    if (uid > 100) return std::nullopt;
    return fmt::format("g{}", uid);
}

std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> goodsOfUids(std::vector<std::int32_t> uids) {
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> goods;
    std::int32_t key = -50; // keys arrive out of order: the map's order is the page's order
    for (std::int32_t uid : uids)
        goods[key += 7] = {uid, uid * 10};
    return goods;
}
} // namespace

TEST(CardWinRules, GoodsTakeSlotsInKeyOrderSkippingTheMissingAndStopAtThePageEnd) {
    struct Case {
        std::vector<std::int32_t> uids;
        bool ingots;
        std::vector<int> expectedUids;
    } cases[] = {
        {{1, 2, 3, 4, 5}, true, {1, 2, 3}}, // beside the ingots three fit
        {{1, 2, 3}, false, {1, 2, 3}},      // no ingots: all three
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, false, {1, 2, 3, 4, 5, 6, 7}},
        {{1, 101, 2, 102, 3, 4}, true, {1, 2, 3}}, // a missing uid leaves no hole
        {{101, 102}, false, {}},
    };
    for (const Case& c : cases) {
        const auto slots = placeGoods(goodsOfUids(c.uids), c.ingots, goodsOf);
        ASSERT_EQ(slots.size(), c.expectedUids.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].slot, static_cast<int>(i) + 1);
            EXPECT_EQ(slots[i].uid, c.expectedUids[i]);
            EXPECT_EQ(slots[i].goodsId, fmt::format("g{}", c.expectedUids[i]));
            EXPECT_EQ(slots[i].count, c.expectedUids[i] * 10);
        }
    }
}

TEST(CardWinRules, StarsButtonsAndBadges) {
    for (auto [score, lit] : {std::pair{0, 0}, {-1, 0}, {2, 2}, {3, 3}, {5, 3}})
        EXPECT_EQ(starsLit(score), lit) << score;
    EXPECT_TRUE(buttonsRise(0, 3));
    EXPECT_TRUE(buttonsRise(0, 4));
    EXPECT_FALSE(buttonsRise(0, 5));
    EXPECT_FALSE(buttonsRise(30, 3)); // the ingots keep the second row
    EXPECT_TRUE(showsGeneralBadge("hs_tongYong3", 1));
    EXPECT_TRUE(showsGeneralBadge("hs_tongYong", 2));
    EXPECT_FALSE(showsGeneralBadge("hs_tongYong3", 3));
    EXPECT_FALSE(showsGeneralBadge("hs_guanYu", 1));
}

TEST(CardWinRules, SoulStonesStillMissingForTheNextStar) {
    // 40 for the next star from 20 now: 20 to go, less the hero's own and the general stones.
    EXPECT_EQ(soulStonesMissing(40, 20, 12, 5), 3);
    EXPECT_EQ(soulStonesMissing(40, 20, 30, 0), 0);
    EXPECT_EQ(soulStonesMissing(40, 20, 15, 9), 0);
    EXPECT_EQ(soulStonesMissing(0, 0, 0, 0), 0); // no next star in the table
}
