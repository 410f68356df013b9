/*
 * Checks how a reward list is sorted for display, how picture names are formed and when the list
 * scrolls. The functions get all they need as arguments, so no scene is involved.
 */
#include "ui/goods/RewardList.h"

#include <gtest/gtest.h>

namespace {

// The grade lookup handed to displayListOf. An id without a grade gives nullopt and sorts behind
// the graded goods.
std::optional<int> gradeOf(const std::string& id) {
    if (id == "zb_sword") return 6;
    if (id == "dj_pill") return 1;
    return std::nullopt;
}

} // namespace

TEST(RewardList, HeroesFirstThenGoodsByGradeThenTheRest) {
    // wj_caoCao leads as tx_caoCao, grade 6 comes before grade 1, and tili follows as zjmLC. JB
    // becomes the copper sum and is not an entry.
    const auto list = rewards::displayListOf(
        {{"dj_pill", 3}, {"tili", 20}, {"wj_caoCao", 1}, {"zb_sword", 1}, {"JB", 500}, {"realMoney", 0}},
        gradeOf);
    std::vector<std::string> order;
    for (const auto& [key, entry] : list.entries)
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<std::string>{"tx_caoCao", "zb_sword", "dj_pill", "zjmLC"}));
    EXPECT_EQ(list.copper, 500);
    EXPECT_EQ(list.ingots, 0);

    const auto moneyOnly = rewards::displayListOf({{"JB", 500}, {"realMoney", 0}}, gradeOf);
    EXPECT_TRUE(moneyOnly.entries.empty());
    EXPECT_EQ(moneyOnly.copper, 500);
}

TEST(RewardList, PictureNames) {
    EXPECT_EQ(rewards::pictureOfEntry("xs_fan_3"), "xs_fan.png");
    EXPECT_EQ(rewards::pictureOfEntry("zb_sword"), "zb_sword.png");
    EXPECT_EQ(rewards::pictureOfEntry("xs_"), "xs_.png");
    EXPECT_EQ(rewards::pictureOfGenericGoods("TongBi"), "djJB.png");
    EXPECT_EQ(rewards::pictureOfGenericGoods("zb_sword"), "zb_sword.png");
    EXPECT_FALSE(rewards::listScrollPercent(6, 100, 900, 400));
    // 900 exceeds 400 by 500, and 100 of 500 is 20 percent.
    EXPECT_FLOAT_EQ(*rewards::listScrollPercent(7, 100, 900, 400), 20.0f);
}
