/*
 * Checks the lookups that turn grades, types and levels into picture names, text ids, sound names
 * and colours, and the functions that format money and break up message text. The tests pass fixed
 * arguments to free functions and compare the results, so they use no fixture and run no frames.
 * Where a lookup does not know its argument, the expected value pins that function's own fallback:
 * an empty string, a zero id or a default picture.
 */
#include "ui/common/Vocabulary.h"
#include "ui/MessageText.h"
#include "ui/UIText.h"

#include <gtest/gtest.h>

TEST(Vocabulary, FramesDifferBetweenImageAndButton) {
    // The fallbacks differ: grades 0 and 7 give an image the frame of grade 1, while grade 0 gives
    // a button xxxxx.png. The soul stone type overrides the grade: grade 4 gives xuiWPK4.png with
    // type 1 but xxxxx.png here.
    EXPECT_EQ(vocab::goodsFrameOfImage(0, 1), "xuiWPK1.png");
    EXPECT_EQ(vocab::goodsFrameOfImage(7, 1), "xuiWPK1.png");
    EXPECT_EQ(vocab::goodsFrameOfImage(4, 1), "xuiWPK4.png");
    EXPECT_EQ(vocab::goodsFrameOfImage(4, vocab::kSoulStoneType), "xxxxx.png");
    EXPECT_EQ(vocab::goodsFrameOfButton(0), "xxxxx.png");
    EXPECT_EQ(vocab::goodsFrameOfButton(6), "xuiWPK6.png");
    EXPECT_EQ(vocab::heroCardBackground(9), "heroBg1.png");
    const std::pair<int, const char*> marks[] = {{1, "jgLVBS.png"}, {2, "jgLVBS.png"}, {10, "jgLVBS.png"},
                                                 {6, "jgHSBS.png"}, {7, ""},           {9, ""}};
    for (const auto& [grade, mark] : marks)
        EXPECT_EQ(vocab::soulStoneMark(grade), mark) << grade;
    EXPECT_EQ(vocab::heroUnitTypePicture(8), "bu.png");
    EXPECT_EQ(vocab::attributePicture(6), "wjZX.png");
    EXPECT_EQ(vocab::attributePicture(8), "");
    EXPECT_EQ(vocab::goodsNameColour(0), (vocab::Rgb{33, 33, 37}));
    EXPECT_EQ(vocab::goodsNameColour(6), (vocab::Rgb{255, 0, 0}));
}

TEST(Vocabulary, TextsAndSounds) {
    EXPECT_EQ(vocab::gradeTextId(6), 78);
    EXPECT_EQ(vocab::gradeTextId(0), 0);
    EXPECT_EQ(vocab::equipAttributeNameTextId(12), 10226);
    // These ids share one fallback text, unlike gradeTextId(), which answers an unknown grade with
    // 0.
    for (int unknown : {1, 2, 4, 13})
        EXPECT_EQ(vocab::equipAttributeNameTextId(unknown), 10217) << unknown;
    EXPECT_EQ(vocab::musicFile(6), "background.ogg");
    EXPECT_EQ(vocab::musicFile(12), "");
    // The number is not copied straight into the name: 9 gives file 6, while 3 gives file 3.
    EXPECT_EQ(vocab::killSound(9), "pwsKill_6.ogg");
    EXPECT_EQ(vocab::killSound(3), "pwsKill_3.ogg");
    EXPECT_EQ(vocab::cardBattleSound(3), "");
    // The fraction picks the numbered variant: 0.33333334 still gives 1, 0.5 gives 2 and 0.7 gives
    // 3.
    EXPECT_EQ(vocab::hurtSound(1, 0.33333334), "shouShangNv1.ogg");
    EXPECT_EQ(vocab::hurtSound(0, 0.5), "shouShangNan2.ogg");
    EXPECT_EQ(vocab::hurtSound(0, 0.7), "shouShangNan3.ogg");
    EXPECT_EQ(vocab::attackSound("wuligongji", 0.5), "wuligongji1.ogg");
    EXPECT_FLOAT_EQ(vocab::volumeOfLevel(1), 0.15f);
    EXPECT_FLOAT_EQ(vocab::volumeOfLevel(4), 0.0f);
}

TEST(Vocabulary, MoneyText) {
    // With the flag set, amounts from 100000 are written in ten-thousands with one decimal, cut
    // and not rounded: 105990 / 10000 = 10.599 becomes 10.5.
    EXPECT_EQ(vocab::moneyValueText(99999, true), "99999");
    EXPECT_EQ(vocab::moneyValueText(100000, true), "10.0");
    EXPECT_EQ(vocab::moneyValueText(105990, true), "10.5");
    EXPECT_EQ(vocab::moneyValueText(123456, true), "12.3");
    // Without a unit text the whole amount is written, whatever its size.
    EXPECT_EQ(vocab::moneyValueText(123456, false), "123456");
    EXPECT_EQ(vocab::moneyValueText(99.9f, false), "99");
}

TEST(MessageText, Layouts) {
    using L = msgtext::Layout;
    struct Case {
        std::string text;
        L::Mode mode;
        std::string first, second;
        bool left;
    };
    // 35 characters make a line long enough to turn the text left-aligned; "one^~^two" stays as it
    // is.
    const std::string longLine(35, 'a');
    const Case cases[] = {
        {"Leave the game?", L::OneField, "Leave the game?", "", false},
        {"Title^!^Body text", L::TwoFields, "Title", "Body text", true},
        {"one^~^two", L::OneField, "one\ntwo", "", false},
        {longLine + "^~^two", L::OneField, longLine + "\ntwo", "", true},
        {"line one\nline two\nthree", L::Scrolling, "line one\nline two\nthree", "", false},
        // Breaks closer than four characters count once.
        {"a\nb\nc", L::OneField, "a\nb\nc", "", false},
        // A break marker does not count; the text stays in one field.
        {"line\n^~^more", L::OneField, "line\n\nmore", "", false},
        {longLine + "\nshort", L::OneField, longLine + "\nshort", "", true},
    };
    for (const auto& c : cases) {
        const L got = msgtext::layoutOf(c.text);
        EXPECT_EQ(got.mode, c.mode) << c.text;
        EXPECT_EQ(got.first, c.first) << c.text;
        EXPECT_EQ(got.second, c.second) << c.text;
        EXPECT_EQ(got.leftAligned, c.left) << c.text;
    }
    EXPECT_EQ(msgtext::battleLines("one"), (std::vector<std::string>{"one"}));
    EXPECT_EQ(msgtext::battleLines("a^~^b"), (std::vector<std::string>{"a", "b"}));
    // At most three lines come out, so the third keeps the rest with its mark unconverted.
    EXPECT_EQ(msgtext::battleLines("a^~^b^~^c^~^d"), (std::vector<std::string>{"a", "b", "c^~^d"}));
    EXPECT_EQ(msgtext::lineBreaks("a\nb\n"), 2);
    // Every mark, or the first only (the later ones then stand as they are).
    EXPECT_EQ(uitext::withLineBreaks("a^~^b^~^^~^"), "a\nb\n\n");
    EXPECT_EQ(uitext::withLineBreaks("a^~b"), "a^~b");
    EXPECT_EQ(uitext::withFirstLineBreak("^~^a^~^b"), "\na^~^b");
}
