/*
 * Pins down the arithmetic behind the result layer with plain numbers, so no scene or widget is
 * needed. The cases sit on the edges where a rule changes its answer, such as 4 and 5 goods.
 */
#include <gtest/gtest.h>

#include "features/pve/result/WinLayerRules.h"

TEST(WinLayerRules, RowsHoldFourGoodsEach) {
    // The count rounds up: 8 goods fill two rows and a ninth opens a third.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}};
    for (auto [goods, rows] : cases)
        EXPECT_EQ(winrules::rowsFor(goods), rows) << goods;
}

TEST(WinLayerRules, OnlyTheNinthCellAndLaterScrollTheList) {
    // Three rows of 115 in a list of 230: the scroll range is one row.
    for (int index = 0; index < 9; ++index)
        EXPECT_LT(winrules::scrollPercent(index, 115, 345, 230), 0);
    // The range is 345 - 230 = 115, and one row of 115 uses all of it. A negative result, as for
    // the indices above, means no scrolling.
    EXPECT_FLOAT_EQ(winrules::scrollPercent(9, 115, 345, 230), 100);
    // Five rows: the third row is half-way down the range.
    EXPECT_FLOAT_EQ(winrules::scrollPercent(9, 115, 575, 230), 100.0f / 3);
    // A list that does not overflow never scrolls.
    EXPECT_LT(winrules::scrollPercent(12, 115, 230, 230), 0);
}

TEST(WinLayerRules, ButtonsRiseIntoEmptyRows) {
    // With no goods in the first count the lift is one and a half times the 100 passed in,
    // whatever the second count is.
    EXPECT_FLOAT_EQ(winrules::buttonLift(0, 0, 100), 150);
    EXPECT_FLOAT_EQ(winrules::buttonLift(0, 5, 100), 150);
    EXPECT_FLOAT_EQ(winrules::buttonLift(1, 0, 100), 100);
    EXPECT_FLOAT_EQ(winrules::buttonLift(4, 0, 100), 100);
    // A single item in the second count is enough to cancel the lift that (4, 0) gets.
    EXPECT_FLOAT_EQ(winrules::buttonLift(4, 1, 100), 0);
    EXPECT_FLOAT_EQ(winrules::buttonLift(5, 0, 100), 0);
}

TEST(WinLayerRules, GeneralSoulStoneMarks) {
    // One stone marks the first place, or on three stars the second; two mark both places and
    // three mark neither.
    const winrules::Marks one = winrules::soulStoneMarks(1, 2);
    EXPECT_TRUE(one.first);
    EXPECT_FALSE(one.second);
    const winrules::Marks oneOnThreeStars = winrules::soulStoneMarks(1, 3);
    EXPECT_FALSE(oneOnThreeStars.first);
    EXPECT_TRUE(oneOnThreeStars.second && oneOnThreeStars.firstInSecondPlace);
    const winrules::Marks two = winrules::soulStoneMarks(2, 3);
    EXPECT_TRUE(two.first && two.second);
    EXPECT_FALSE(two.firstInSecondPlace);
    const winrules::Marks three = winrules::soulStoneMarks(3, 1);
    EXPECT_FALSE(three.first || three.second);
}
