/*
 * Checks the GameTools helpers that turn ids into types, other ids and picture names, and that
 * handle times, level curves, arena stages and tagged text. Nearly all are plain functions given
 * small tables or strings, so inputs and expected values stand side by side and the tests need no
 * order. Hero and role levels follow different rules at the same thresholds, and the tests keep
 * the two apart. Only the last test needs the UI fixture, because it reads the text dictionary and
 * looks up pictures among the assets.
 */
#include "UiFixture.h"

#include "ui/GameTools.h"

#include <gtest/gtest.h>

namespace {

// Here tm_year holds the full year and tm_mon runs from 1, unlike the standard library's meaning
// of std::tm. Such a value must not go to mktime or strftime without conversion.
std::tm displayDate(int year, int month, int day, int hour = 0, int minute = 0) {
    std::tm t{};
    t.tm_year = year;
    t.tm_mon = month;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// Starts from an empty list, so the result holds the runs of this one text alone.
std::vector<KVRichTextInfo> runsOf(const std::string& text) {
    std::vector<KVRichTextInfo> runs;
    GameTools::getRichChange(text, runs);
    return runs;
}

// Pairs of level and the total experience at which it starts: level 2 spans 100 to 299, and level
// 3 is the last.
const LevelTable kLevels = {{1, 0}, {2, 100}, {3, 300}};

} // namespace

TEST(GameTools, GoodsTypeFromIdPrefix) {
    // The two-letter prefix counts in either case, but only with its underscore: "zb" alone has no
    // type while "ZB_1" is 1. Unknown prefixes and the empty id give 0.
    const std::pair<const char*, int> cases[] = {
        {"zb", 0},    {"ZB_1", 1},    {"zb_jian", 1}, {"dj_x", 2}, {"hs_caoCao", 3},
        {"cl_mu", 4}, {"Js_book", 5}, {"xs_a_1", 0},  {"", 0},     {"qq_1", 0},
    };
    for (const auto& [id, type] : cases)
        EXPECT_EQ(GameTools::getGoodsTypeByGoodsId(id), type) << id;
    EXPECT_EQ(GameTools::getMaterialTypeByTypeId("KUANG"), 9);
    EXPECT_EQ(GameTools::getMaterialTypeByTypeId("xian"), 10);
    // The whole word has to match; a known name with a letter added gives 0.
    EXPECT_EQ(GameTools::getMaterialTypeByTypeId("jinx"), 0);
}

TEST(GameTools, IdConversionsKeepShortIdsEmpty) {
    EXPECT_EQ(GameTools::getHeroIdBySoulStone("hs_caoCao"), "caoCao");
    EXPECT_EQ(GameTools::getHeroIdBySoulStone("hs_"), "");
    EXPECT_EQ(GameTools::getSoulStoneId("liuBei"), "hs_liuBei");
    // Going from equipment to skill raises the first letter after the prefix, and the way back
    // lowers it. A digit there stays as it is, as in "9x". Skill and book ids swap only the
    // prefix.
    EXPECT_EQ(GameTools::getSkillIdByEquiment("zb_qingLong"), "jn_QingLong");
    EXPECT_EQ(GameTools::getEquimentIdBySkill("jn_QingLong"), "zb_qingLong");
    EXPECT_EQ(GameTools::getSkillBookIdBySkillId("jn_Fire"), "js_Fire");
    EXPECT_EQ(GameTools::getSkillIdBySkillBoolId("js_Fire"), "jn_Fire");
    EXPECT_EQ(GameTools::getSkillIdByEquiment("zb_"), "");
    EXPECT_EQ(GameTools::getSkillIdByEquiment("zb_9x"), "jn_9x");
}

TEST(GameTools, PictureNames) {
    EXPECT_EQ(GameTools::getHeroShapeSpriteName("caoCao", 2), "caoCao2.png");
    EXPECT_EQ(GameTools::getHeroBlackSpriteName("caoCao", 2), "caoCao2_black.png");
    // The header picture does not depend on the shape, so the 2 leaves no trace in the name.
    EXPECT_EQ(GameTools::getHeroHeaderName("caoCao", 2), "tx_caoCao.png");
    EXPECT_EQ(GameTools::getHeroPlistName("caoCao", 1), "caoCao1.plist");
    EXPECT_EQ(GameTools::getPveBoxGraySpriteName(2), "fbBaoXiangYinHui.png");
    EXPECT_EQ(GameTools::getPveBoxOpenedSpriteName(3), "fbBaoXiangJinKai.png");
    // An unknown box kind gives an empty name, whereas the unknown hero types below give the
    // placeholder picture.
    EXPECT_EQ(GameTools::getPveBoxNormalSpriteName(4), "");
    for (int type : {0, 1, 4, 7, 12})
        EXPECT_EQ(GameTools::getHeroTypeSpriteName(type), "xxxxx.png");
}

TEST(GameTools, TimeFormats) {
    // Hours are not carried into days: 90061 = 25 * 3600 + 60 + 1. getDayTimeBySecond splits the
    // same number into one day, one hour, one minute and one second.
    EXPECT_EQ(GameTools::convertSecondToString(90061), "25:01:01");
    EXPECT_EQ(GameTools::convertSecondToString(59), "00:00:59");
    EXPECT_EQ(GameTools::getDayTimeBySecond(90061), (DayTime{1, 1, 1, 1}));
    EXPECT_EQ(GameTools::convertDyTimeToString(0, 0, 0, "d", "h", "m"), "0m");
    // Only the largest unit that is not zero is written, and smaller ones are dropped, not
    // rounded. With no days or hours the minutes are written whatever they are, even 0 or
    // negative.
    EXPECT_EQ(GameTools::convertDyTimeToString(2, 5, 9, "d", "h", "m"), "2d");
    EXPECT_EQ(GameTools::convertDyTimeToString(0, 5, 9, "d", "h", "m"), "5h");
    EXPECT_EQ(GameTools::convertDyTimeToString(0, 0, -3, "d", "h", "m"), "-3m");
}

// The count is of whole days, with 1 January 2015 as 0. For 1 March 2016 that is 365 + 31 + 29 =
// 425; for 2101 it is 86 * 365 = 31390 plus 21 leap days.
TEST(GameTools, DayCountsFromFirstJanuary2015) {
    EXPECT_EQ(GameTools::getMinusDayTo201511(displayDate(2015, 1, 1)), 0);
    EXPECT_EQ(GameTools::getMinusDayTo201511(displayDate(2016, 3, 1)), 425);
    // 2100 is no leap year.
    EXPECT_EQ(GameTools::getMinusDayTo201511(displayDate(2101, 1, 1)), 31411);
    // A year before 2015 does not count backwards: the result is just the day's place within 2010.
    EXPECT_EQ(GameTools::getMinusDayTo201511(displayDate(2010, 1, 2)), 1);
    // Across a month end, seconds ignored.
    EXPECT_EQ(GameTools::getMinusMinuteTime(displayDate(2016, 2, 29, 23, 50), displayDate(2016, 3, 1, 0, 10)),
              20);
}

TEST(GameTools, TimeStampOfStringRoundTrips) {
    // Both directions use the same clock convention, so the fields come back the same whatever
    // time zone the machine is set to.
    const long long stamp = GameTools::getTimeStampFromString("2024-02-29 12:30:15");
    const std::tm back = GameTools::getCurrentTimeByTimeStamp(stamp);
    EXPECT_EQ(back.tm_year, 2024);
    EXPECT_EQ(back.tm_mon, 2);
    EXPECT_EQ(back.tm_mday, 29);
    EXPECT_EQ(back.tm_hour * 3600 + back.tm_min * 60 + back.tm_sec, 12 * 3600 + 30 * 60 + 15);
    // Text that cannot be parsed gives a zero year, which callers can tell from a real date.
    EXPECT_EQ(GameTools::getTimeFromString("not a time").tm_year, 0);
}

TEST(GameTools, LevelCurves) {
    struct Case {
        // A role needs more than a level's start, a hero only as much: at 100 the hero is level 2
        // and the role still 1; at 101 both are 2.
        int exp, hero, role;
    };
    // A hero with exactly a level's start is at that level, also for the last level.
    for (const Case c : {Case{0, 1, 1}, Case{50, 1, 1}, Case{100, 2, 1}, Case{101, 2, 2}, Case{299, 2, 2},
                         Case{300, 3, 2}, Case{500, 3, 3}, Case{-5, 1, 1}}) {
        EXPECT_EQ(GameTools::calculateHeroTargetLevel(kLevels, c.exp), c.hero) << c.exp;
        EXPECT_EQ(GameTools::calculateRoleTargetLevel(kLevels, c.exp), c.role) << c.exp;
    }
    EXPECT_EQ(GameTools::calculateHeroTargetLevel(LevelTable{}, 10), 1);
    // The need is the distance between two starts, 300 - 100, not what is left from the current
    // experience.
    EXPECT_EQ(GameTools::calculateExpNeedOfNextLevel(kLevels, 2), 200);
    EXPECT_EQ(GameTools::calculateExpNeedOfNextLevel(kLevels, 3), GameTools::kNoNextLevel);
    EXPECT_FLOAT_EQ(GameTools::calculateExpPercentOfLevel(kLevels, 3, 500), 1.0f);
    // Experience 200 at level 2 is (200 - 100) / (300 - 100), half the bar. An unknown level gives
    // an empty bar for heroes but a full one for roles.
    EXPECT_FLOAT_EQ(GameTools::calculateExpPercentOfLevel(kLevels, 2, 200), 0.5f);
    EXPECT_FLOAT_EQ(GameTools::calculateExpPercentOfLevel(kLevels, 9, 200), 0.0f);
    EXPECT_FLOAT_EQ(GameTools::calculateRoleExpPercentOfLevel(kLevels, 9, 200), 1.0f);
    // With 50 in hand at a level starting at 100, the hero version stops at 0 while the role
    // version keeps the -50.
    EXPECT_EQ(GameTools::calculateCurExpOfLevel(kLevels, 2, 50), 0);
    EXPECT_EQ(GameTools::calculateRoleCurExpOfLevel(kLevels, 2, 50), -50);
    EXPECT_EQ(GameTools::calculateCurExpOfLevel(kLevels, 7, 50), 0);
}

TEST(GameTools, ArenaStages) {
    JJCStageTable table;
    // Each pair of stage and level maps to a score range with both ends included; levelsOfStage
    // says how many levels a stage has before the next begins.
    table.scoreRanges = {{{1, 1}, {0, 99}},    {{1, 2}, {100, 199}}, {{2, 1}, {200, 299}},
                         {{2, 2}, {300, 399}}, {{2, 3}, {400, 499}}, {{3, 1}, {500, 999}}};
    table.levelsOfStage = {{1, 2}, {2, 3}, {3, 1}};
    EXPECT_EQ(GameTools::calculateJJCStage(table, 250), JJCStage(2, 1));
    // A score outside every range falls back to the first stage, even when it is far above the
    // top.
    EXPECT_EQ(GameTools::calculateJJCStage(table, 5000), JJCStage(1, 1));
    EXPECT_EQ(GameTools::calculateJJCScoreOfStage(table, {2, 1}, 250), 50);
    EXPECT_EQ(GameTools::calculateJJCScoreOfStage(table, {2, 1}, 150), 0);
    // The need is the range's last score minus its first, 399 - 300 = 99. An unknown stage gives a
    // number too large to reach.
    EXPECT_EQ(GameTools::calculateJJCScoreNeedOfNextStage(table, {2, 2}), 99);
    EXPECT_EQ(GameTools::calculateJJCScoreNeedOfNextStage(table, {9, 9}), 900000);

    // The level rises until the stage's count is used up, then the next stage starts at level 1.
    // After {3, 1} comes {4, 1}, though the table has no stage 4; with an empty table the stage
    // stays as it was.
    const std::pair<JJCStage, JJCStage> steps[] = {
        {{1, 1}, {1, 2}}, {{1, 2}, {2, 1}}, {{2, 1}, {2, 2}},
        {{2, 2}, {2, 3}}, {{2, 3}, {3, 1}}, {{3, 1}, {4, 1}},
    };
    for (const auto& [from, to] : steps)
        EXPECT_EQ(GameTools::calculateJJCNextStage(table, from), to) << from.first << "," << from.second;
    EXPECT_EQ(GameTools::calculateJJCNextStage(JJCStageTable{}, {2, 1}), JJCStage(2, 1));
}

TEST(GameTools, RichTextRuns) {
    using R = KVRichTextInfo;
    struct Case {
        const char* text;
        std::vector<R> runs;
    };
    // A tag yields a run with its quoted value, then its body as a separate plain run; the closing
    // tag yields none. Neighbouring plain runs are not joined, so "red" and "def" stay apart.
    const Case cases[] = {
        {"abc<color '255,0,0'>red</color>def",
         {{R::Plain, "abc"}, {R::Color, "255,0,0"}, {R::Plain, "red"}, {R::Plain, "def"}}},
        {"<color '1,2,3'>x</color>", {{R::Color, "1,2,3"}, {R::Plain, "x"}}},
        {"<link 'home'>go</link><slider '5'>s</slider>",
         {{R::Link, "home"}, {R::Plain, "go"}, {R::Slider, "5"}, {R::Plain, "s"}}},
        // No blank before the quotes: the name runs on, so the kind is colour.
        {"<link'home'>go</link>", {{R::Color, "home"}, {R::Plain, "go"}}},
        {"plain only", {{R::Plain, "plain only"}}},
        {"", {}},
        // Broken tags become plain text and end the parse.
        {"a<color '1,2,3'>never closed", {{R::Plain, "a"}, {R::Plain, "<color '1,2,3'>never closed"}}},
        {"<color '1,2,3'", {{R::Plain, "<color '1,2,3'"}}},
        {"<b>x</b", {{R::Plain, "<b>x</b"}}},
        {"<", {{R::Plain, "<"}}},
        {"<color 'unterminated>x</c>y", {{R::Color, ""}, {R::Plain, "x"}, {R::Plain, "y"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runsOf(c.text), c.runs) << c.text;
}

namespace {
class GameToolsFiles : public UiFixture {};
} // namespace

TEST_F(GameToolsFiles, TextDictionaryAndPicturesFromTheAssets) {
    std::map<std::string, std::string> dictionary = GameTools::getI18NMap();
    EXPECT_EQ(dictionary["language"], "en");
    // checkSpriteName takes the name by reference and overwrites a missing one with the fallback,
    // so the string has to be a variable.
    std::string missing = "no_such_picture.png";
    EXPECT_FALSE(GameTools::checkSpriteName(missing));
    EXPECT_EQ(missing, GameTools::kMissingPicture);
    std::string present = GameTools::kEmptyPicture;
    EXPECT_TRUE(GameTools::checkSpriteName(present));
    EXPECT_EQ(present, GameTools::kEmptyPicture);
}
