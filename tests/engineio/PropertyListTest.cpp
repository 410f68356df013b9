/*
 * Checks the property list reader and writer and the locale-free number helpers beside them. One
 * sample document covers the value kinds and is read, queried, written and read again. The common
 * rule is leniency: absent or malformed input gives zero, empty text or an empty map, while the
 * point and rectangle parsers report failure through their return value.
 */
#include "Support.h"

#include "engine/files/FileUtils.h"
#include "engine/plist/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Points and rectangles are stored as plain strings. The entry "broken" is sound XML whose number
// is not one, so it spoils its own value and not the whole document.
const char* const Sample = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>isSensor</key><integer>1</integer>
  <key>density</key><real>2.5</real>
  <key>name</key><string>stone</string>
  <key>anchor</key><string>{0.5,-12.25}</string>
  <key>rect</key><string>{{2,4},{30,40}}</string>
  <key>flag</key><true/>
  <key>points</key><array><string>{1,2}</string><integer>7</integer><dict><key>x</key><real>1e2</real></dict></array>
  <key>broken</key><real>abc</real>
</dict></plist>)";

TEST(PropertyList, ReadsEveryKindAndMissingValuesReadAsZero) {
    eng::PlistValue top = eng::PropertyList::parse(Sample);
    ASSERT_EQ(top.kind(), eng::PlistValue::Kind::Dict);
    EXPECT_EQ(top["isSensor"].asInt(), 1);
    EXPECT_DOUBLE_EQ(top["density"].asDouble(), 2.5);
    // Reading a real as an integer cuts the fraction: 2.5 gives 2.
    EXPECT_EQ(top["density"].asInt(), 2);
    EXPECT_EQ(top["name"].asString(), "stone");
    EXPECT_TRUE(top["flag"].asBool());
    EXPECT_EQ(top["points"].asArray().size(), 3u);
    EXPECT_EQ(top["points"][1].asInt(), 7);
    EXPECT_DOUBLE_EQ(top["points"][2]["x"].asDouble(), 100.0);
    // Missing keys, indices out of range and unparsable numbers are zero, never an error.
    EXPECT_EQ(top["missing"].asInt(), 0);
    // Looking up a key in a missing value gives another missing value, so lookups can be chained
    // without checks between them.
    EXPECT_EQ(top["missing"]["deeper"].asFloat(), 0.0f);
    EXPECT_EQ(top["points"][9].asString(), "");
    EXPECT_EQ(top["broken"].asDouble(), 0.0);
    EXPECT_EQ(top["name"].asInt(), 0);

    float x, y, w, h;
    EXPECT_TRUE(eng::parsePointText(top["anchor"].asString(), x, y));
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, -12.25f);
    // {{2,4},{30,40}} is the origin followed by the size: x 2, y 4, w 30, h 40.
    EXPECT_TRUE(eng::parseRectText(top["rect"].asString(), x, y, w, h));
    EXPECT_EQ(std::vector<float>({x, y, w, h}), std::vector<float>({2, 4, 30, 40}));
    // Both the comma and the braces are required.
    EXPECT_FALSE(eng::parsePointText("{1;2}", x, y));
    EXPECT_FALSE(eng::parsePointText("1,2", x, y));

    // Written back and read again, the values survive.
    eng::PlistValue again = eng::PropertyList::parse(eng::PropertyList::write(top));
    // Compared as a number, because the writer need not repeat the spelling 1e2.
    EXPECT_EQ(again["points"][2]["x"].asDouble(), 100.0);
    EXPECT_EQ(again["anchor"].asString(), "{0.5,-12.25}");
}

TEST(PropertyList, MissingOrBrokenFileIsAnEmptyMap) {
    testio::ScratchDir dir;
    // The tags are left open, so the file exists but does not parse; the result is the same as for
    // an absent one.
    dir.write("broken.plist", "<plist><dict><key>a</key>");
    eng::FileUtils::getInstance()->reset(dir.path());
    EXPECT_TRUE(eng::PropertyList::readDictFromFile("absent.plist").empty());
    EXPECT_TRUE(eng::PropertyList::readDictFromFile("broken.plist").empty());
    EXPECT_TRUE(eng::PropertyList::parse("not xml").isNone());
}

TEST(PropertyList, NumbersIgnoreTheLocale) {
    // The whole text has to be a number, apart from spaces around it and a leading plus. "1.5x"
    // and "3,25" therefore give 0, not the 1.5 or 3 that a prefix parse would find.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"3.25", 3.25}, {" -0.5 ", -0.5}, {"+7", 7},  {"1e-3", 0.001},
                 {"3,25", 0},    {"", 0},          {"1.5x", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(eng::parseDouble(c.text), c.value) << c.text;
    EXPECT_EQ(eng::parseInt("42"), 42);
    // Cut, not rounded: 12.9 gives 12. formatFixed() below does round: 0.6666... to three places
    // is 0.667.
    EXPECT_EQ(eng::parseInt("12.9"), 12);
    EXPECT_EQ(eng::formatFixed(2.0 / 3.0, 3), "0.667");
    EXPECT_EQ(eng::formatFixed(-1.5, 1), "-1.5");
}

} // namespace
