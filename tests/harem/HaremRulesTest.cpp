// How a lady takes a choice, how full the favour bar is, and how names and texts are shaped.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "features/harem/wnd/HaremRules.h"

namespace {

using harem::Reactions;

// Gears and marks of one turn type (10) by option; every other option has gear 1 and no mark.
Reactions reactionsOf(std::map<int, int> gears, std::map<int, int> marks) {
    return {[gears](int, int option) { return gears.count(option) ? gears.at(option) : 1; },
            [marks](int, int option) { return marks.count(option) ? marks.at(option) : 0; }};
}

TEST(HaremRules, TheDiceMoveALevelByOneAndTheLevelStaysBetweenOneAndThirteen) {
    struct Case {
        int gear, mark, roll, level;
    };
    const Case cases[] = {
        {5, 2, 1, 7},   {5, 2, 2, 7}, {5, 2, 3, 6}, {5, 2, 4, 8}, // half unmoved, a quarter each way
        {13, 2, 4, 13},                                           // at the top
        {0, 0, 3, 1},                                             // at the bottom
    };
    for (const Case& c : cases)
        EXPECT_EQ(harem::reactionLevel(reactionsOf({{2, c.gear}}, {{2, c.mark}}), 10, 2, false, c.roll),
                  c.level)
            << c.gear << "+" << c.mark << " roll " << c.roll;
}

TEST(HaremRules, TheIncenseGivesTheBestLevelOfTheTurnWhateverIsChosen) {
    const auto reactions = reactionsOf({{1, 4}, {5, 9}, {9, 2}}, {{5, 3}, {9, 1}});
    for (int chosen : {1, 5, 9})
        EXPECT_EQ(harem::reactionLevel(reactions, 10, chosen, true, 4), 12) << chosen; // no dice either
    // A chosen gear above every other option's gear and mark is kept.
    EXPECT_EQ(harem::reactionLevel(reactionsOf({{3, 13}}, {}), 10, 3, true, 3), 13);
}

TEST(HaremRules, TheBarIsEmptyByTheShareStillToWinAndATotalEqualToTheTargetWins) {
    EXPECT_FLOAT_EQ(harem::barTarget(50, 100), 50);
    EXPECT_FLOAT_EQ(harem::barTarget(100, 100), 0);
    EXPECT_FLOAT_EQ(harem::barTarget(130, 100), 0);
    EXPECT_FLOAT_EQ(harem::barTarget(0, 100), 100);
    EXPECT_TRUE(harem::reachesTarget(100, 100));
    EXPECT_TRUE(harem::reachesTarget(100.5f, 100));
    EXPECT_FALSE(harem::reachesTarget(99.9f, 100));
    const std::pair<float, int> stages[] = {{0, 1}, {33, 1}, {33.5f, 2}, {66, 2}, {99.9f, 3}, {100, 4}};
    for (const auto& [filled, stage] : stages)
        EXPECT_EQ(harem::faceStage(filled), stage) << filled;
}

TEST(HaremRules, TheHeartBarFillsItsFirstPictureToHalfTheTopThenTheSecond) {
    struct Case {
        float intimacy, top, percent;
        bool second;
    };
    const Case cases[] = {{50, 200, 50, false},
                          {100, 200, 100, false},
                          {150, 200, 50, true},
                          {0.5f, 0, 50, false},
                          {1.5f, -4, 50, true}};
    for (const Case& c : cases) {
        const harem::HeartBar bar = harem::heartBar(c.intimacy, c.top);
        EXPECT_FLOAT_EQ(bar.percent, c.percent) << c.intimacy << " of " << c.top;
        EXPECT_EQ(bar.second, c.second) << c.intimacy << " of " << c.top;
    }
}

TEST(HaremRules, CluesCountDownToTheComingMidnightsOrWholeDaysAfterALadyReadyToBeSentFor) {
    // At 13:20:05 of the server's day.
    EXPECT_EQ(harem::clueCountdown(1, true, 13, 20, 5), "10:39:54");
    EXPECT_EQ(harem::clueCountdown(2, true, 13, 20, 5), "34:39:54");
    EXPECT_EQ(harem::clueCountdown(3, true, 13, 20, 5), "58:39:54");
    EXPECT_EQ(harem::clueCountdown(1, false, 13, 20, 5), "24:00:00");
    EXPECT_EQ(harem::clueCountdown(3, false, 13, 20, 5), "72:00:00");
    EXPECT_EQ(harem::clueCountdown(1, true, 23, 59, 60), "00:00:00"); // a leap second reads as the last one
}

TEST(HaremRules, TextsAreFilledInTurnAndNeverReadAsFormats) {
    EXPECT_EQ(harem::fillText("Give %s to %s", {"a Lily", "Diao Chan"}), "Give a Lily to Diao Chan");
    EXPECT_EQ(harem::fillText("%s: prosperity +%d", {"The dreamer", "20"}), "The dreamer: prosperity +20");
    EXPECT_EQ(harem::fillText("100% sure, %s", {"%s%n"}), "100% sure, %s%n");
    EXPECT_EQ(harem::fillText("No words", {"x"}), "No words");
    EXPECT_EQ(harem::fillText("%s and %s", {"one"}), "one and %s");
}

TEST(HaremRules, NamesAreCutAndSpacedByCharactersNotBytes) {
    // "貂蝉" is two characters of three bytes each; "ä" is one of two bytes.
    EXPECT_EQ(harem::spacedName("貂蝉"), "貂  蝉");
    EXPECT_EQ(harem::spacedName("孙尚香"), "孙  尚  香");
    EXPECT_EQ(harem::spacedName("Diao Chan"), "Diao Chan");
    EXPECT_EQ(harem::spacedTitle("聊天"), "聊 天");
    EXPECT_EQ(harem::spacedTitle("Chat"), "Chat");
    EXPECT_EQ(harem::spacedTitle("äöü"), "äöü"); // six bytes, but no two wide characters: left whole
    EXPECT_EQ(harem::givenName("貂蝉"), "蝉");
    EXPECT_EQ(harem::givenName("Diao Chan"), "Chan");
    EXPECT_EQ(harem::givenName("Mei"), "Mei");
    EXPECT_EQ(harem::givenName(""), "");
    EXPECT_EQ(harem::characterCount("貂蝉 ä"), 4u);
    EXPECT_EQ(harem::spacedName("\xE8\xB2"), "\xE8\xB2"); // a cut character does not read past the end
}

} // namespace
