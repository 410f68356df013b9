/*
 * Checks how a win condition's text is cut into a leading number, the two characters after it and
 * the remainder.
 */
#include <gtest/gtest.h>

#include "battle/pve/WinConditionText.h"

namespace {

TEST(WinConditionText, NumberTwoCharactersAndRestCutOnCharacterBounds) {
    struct Case {
        const char* text;
        const char* number;
        const char* middle;
        const char* rest;
    };
    // Each Chinese character here takes three bytes, so a middle of two spans six, and counting
    // bytes would cut one apart. In the ASCII row the two are a space and a letter.
    const Case cases[] = {
        {"10\xe5\x9b\x9e\xe5\x90\x88\xe5\x86\x85", "10", "\xe5\x9b\x9e\xe5\x90\x88", "\xe5\x86\x85"},
        {"5\xe5\x9b\x9e\xe5\x90\x88", "5", "\xe5\x9b\x9e\xe5\x90\x88", ""}, // one digit: no split character
        {"3 rounds to hold", "3", " r", "ounds to hold"},
        {"7", "7", "", ""},                           // shorter than the layout
        {"Reach the safe", "", "", "Reach the safe"}, // no number: shown whole
        {"\xe5\x9b\x9e 1", "", "", "\xe5\x9b\x9e 1"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const WinConditionText out = WinConditionText::split(c.text);
        EXPECT_EQ(out.number, c.number) << c.text;
        EXPECT_EQ(out.middle, c.middle) << c.text;
        EXPECT_EQ(out.rest, c.rest) << c.text;
    }
}

} // namespace
