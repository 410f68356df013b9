// The rules the exploration windows compute for themselves: the share of copper the investment popup
// starts at, the distance and landscape of a running exploration, a building's mark and countdown, the
// hero list's rows, and the filling of the texts' places.
#include <gtest/gtest.h>

#include "features/explore/discovery/wnd/DisInvestmentWnd.h"
#include "features/explore/discovery/wnd/DiscoveryDetailWnd.h"
#include "features/explore/discovery/wnd/DiscoveryWnd_New.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/fief/wnd/FiefChangeHeroWnd.h"
#include "features/explore/fief/wnd/FiefWnd.h"

namespace {

TEST(ExploreWindows, TheInvestmentStartsAtTheLargestAffordableStep) {
    struct Case {
        int own, need, percent;
    };
    for (const Case& c : {Case{730, 1000, 70}, Case{1000, 1000, 100}, Case{5000, 1000, 100}, Case{3, 1000, 0},
                          Case{999, 1000, 95}, Case{0, 0, 100}, Case{49, 1000, 0}, Case{50, 1000, 5}})
        EXPECT_EQ(DisInvestmentWnd::affordablePercent(c.own, c.need), c.percent) << c.own << " of " << c.need;
}

TEST(ExploreWindows, ARunningExplorationShowsItsDistanceAndTheLandscapeOfTheHour) {
    // With 100 as the second argument the distance is the first times the third: 50 x 3 = 150 and
    // 10 x 3 = 30. The smaller results carry one decimal, the 150 none.
    EXPECT_EQ(DiscoveryDetailWnd::mileageText(50, 100, 3), "150");
    EXPECT_EQ(DiscoveryDetailWnd::mileageText(10, 100, 3), "30.0");
    EXPECT_EQ(DiscoveryDetailWnd::mileageText(1, 100, 3), "3.0");
    // A negative first value is shown as zero distance, not as a negative one.
    EXPECT_EQ(DiscoveryDetailWnd::mileageText(-5, 100, 3), "0.0");
    EXPECT_EQ(DiscoveryDetailWnd::mileageText(50, 0, 3), "0.0"); // no scale in the table
    struct Band {
        int hour;
        DisDayTimeType type;
    };
    // Both edges of each band are tested: 8 to 12 is morning, 13 to 18 is afternoon, and the
    // remaining hours are night, across midnight.
    for (const Band& b :
         {Band{7, DisDayTimeType::Night}, Band{8, DisDayTimeType::Morning}, Band{12, DisDayTimeType::Morning},
          Band{13, DisDayTimeType::Afternoon}, Band{18, DisDayTimeType::Afternoon},
          Band{19, DisDayTimeType::Night}, Band{0, DisDayTimeType::Night}})
        EXPECT_EQ(DiscoveryDetailWnd::dayTimeOf(b.hour), b.type) << b.hour;
}

TEST(ExploreWindows, ABuildingsMarkFollowsItsUpgradeThenItsExploration) {
    // An output flag. The states checked first must leave it false; Dead is the one that sets it.
    bool keep = false;
    // The first argument decides before the exploration state does. 600 means an upgrade is still
    // running, 1 and 0 mean it is finished, and -1 means there is none, so that the state picks
    // the mark.
    EXPECT_EQ(DiscoveryWnd_New::markOf(600, DiscoveryState::Exploring, keep),
              DiscoveryWnd_New::MarkUpgrading);
    EXPECT_EQ(DiscoveryWnd_New::markOf(1, DiscoveryState::Exploring, keep), DiscoveryWnd_New::MarkUpgraded);
    EXPECT_EQ(DiscoveryWnd_New::markOf(0, DiscoveryState::None, keep), DiscoveryWnd_New::MarkUpgraded);
    EXPECT_EQ(DiscoveryWnd_New::markOf(-1, DiscoveryState::Exploring, keep), DiscoveryWnd_New::MarkExploring);
    EXPECT_EQ(DiscoveryWnd_New::markOf(-1, DiscoveryState::Back, keep), DiscoveryWnd_New::MarkReturning);
    EXPECT_EQ(DiscoveryWnd_New::markOf(-1, DiscoveryState::InCity, keep), DiscoveryWnd_New::MarkArrived);
    EXPECT_EQ(DiscoveryWnd_New::markOf(-1, DiscoveryState::None, keep), DiscoveryWnd_New::MarkNone);
    EXPECT_FALSE(keep);
    DiscoveryWnd_New::markOf(-1, DiscoveryState::Dead, keep);
    EXPECT_TRUE(keep);
    // Minutes are rounded up, so 59 seconds still show 1 and not 0, while 600 is exactly 10.
    EXPECT_EQ(DiscoveryWnd_New::countdownMinutes(59), 1);
    EXPECT_EQ(DiscoveryWnd_New::countdownMinutes(600), 10);
    // Three buildings fit in a row: 7 need a third row, 6 fill two. An empty list still gets one
    // row.
    EXPECT_EQ(DiscoveryWnd_New::rowsFor(7), 3);
    EXPECT_EQ(DiscoveryWnd_New::rowsFor(6), 2);
    EXPECT_EQ(DiscoveryWnd_New::rowsFor(0), 1);
}

TEST(ExploreWindows, ATextsPlacesAreFilledInOrderAndNothingElseIsRead) {
    EXPECT_EQ(explore::fillText("Clear stage %d-%d to open it.", {1, 5}), "Clear stage 1-5 to open it.");
    // A place without a value is left blank; nothing is read beyond the values given.
    EXPECT_EQ(explore::fillText("At the %s it may find %s.", {std::string("Outpost")}),
              "At the Outpost it may find .");
    // A percent sign that starts no place is kept, and inserted text is not scanned again, so a
    // value of "%d" comes out as it went in.
    EXPECT_EQ(explore::fillText("100% of %s", {std::string("%d")}), "100% of %d");
    EXPECT_EQ(explore::fillText("%", {}), "%");
}

TEST(ExploreWindows, TheFiefCountsToTheHourAndWrapsItsGrades) {
    // The countdown runs to 59:59, not to the full hour: 59 - 15 = 44 minutes and 59 - 20 = 39
    // seconds. The last second of the hour therefore shows 00:00.
    EXPECT_EQ(FiefWnd::toNextHour(15, 20), "44:39");
    EXPECT_EQ(FiefWnd::toNextHour(59, 59), "00:00");
    // Grades run from 2 to 6 and wrap at both ends.
    EXPECT_EQ(FiefWnd::previousGrade(2), 6);
    EXPECT_EQ(FiefWnd::nextGrade(6), 2);
    EXPECT_EQ(FiefWnd::nextGrade(3), 4);
    // Four heroes need no extra row and the fifth opens one. Fewer than four must not give a
    // negative count.
    EXPECT_EQ(FiefChangeHeroWnd::extraRows(4), 0);
    EXPECT_EQ(FiefChangeHeroWnd::extraRows(5), 1);
    EXPECT_EQ(FiefChangeHeroWnd::extraRows(1), 0);
}

TEST(ExploreWindows, AnAppointmentKeepsTheOfficesMoneyAndAMoveLeavesTheOldOffice) {
    // The two maps mirror each other, office to hero with money and hero to office, so an
    // appointment has to update both.
    FiefDataManager::OfficeHolders holders{{"wang", {"caoCao", 300}}, {"cheqi", {"guanYu", 50}}};
    std::map<std::string, std::string> offices{{"caoCao", "wang"}, {"guanYu", "cheqi"}};
    // Guan Yu moves to the Prince's office: Cao Cao leaves it, its 300 stay, the chariot office is empty.
    FiefChangeHeroWnd::applyAppointment(holders, offices, "wang", "guanYu", "cheqi");
    // The vacated office loses its whole entry, including its 50; the money does not follow Guan
    // Yu.
    EXPECT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders["wang"], (std::pair<std::string, int>{"guanYu", 300}));
    EXPECT_EQ(offices, (std::map<std::string, std::string>{{"guanYu", "wang"}}));
    // A free hero to a vacant office starts it at nothing.
    FiefChangeHeroWnd::applyAppointment(holders, offices, "duwei", "huaXiong", "");
    EXPECT_EQ(holders["duwei"], (std::pair<std::string, int>{"huaXiong", 0}));
    EXPECT_EQ(offices["huaXiong"], "duwei");
}

} // namespace
