/*
 * Checks the hero tables, the code string that records which hero columns are open, and the
 * arithmetic on attribute records. The tables are loaded from XML texts in memory, and the
 * expectations fix their defaults, their handling of incomplete rows and the way one column can
 * fill several attributes. The code manager works over a loaded hero table, because a hero's code
 * gives its column and row. The attribute records carry a value with its upper and lower limit,
 * and the battle tables at the end return their results in them.
 */
#include "cscommon/hero/HeroTables.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "support/MemoryFiles.h"

#include <gtest/gtest.h>

using namespace cscommon;
using testsupport::MemoryFiles;

TEST(HeroTables, BaseCodesAndCoefficients) {
    MemoryFiles files{
        {"base.xml", R"(<r><wuJiang id="a" pinJie="3" code="11" sex="FeMale" dodge="0.5" attacktype="3"/>
                        <wuJiang id="b" pinJie="2" code="11" sex="Male"/><wuJiang id="c" pinJie="1" code="12"/>
                        <wuJiang id="d" code="21"/></r>)"},
        {"lv.xml",
         R"(<r><l lv="1" gGong="2.5" gFang="1" gBao="0" gXue="0" fGong="0" fFang="0" fBao="0" fXue="0"
            xGong="0" xFang="0" xBao="0" xXue="3" bGong="0" bFang="0" bBao="0" bXue="0"/><l lv="2" gGong="1"/></r>)"},
        {"star.xml", R"(<r><l lv="1" gGongRh="2.5" gFangRh="0" gBaoRh="0" gXueRh="0" fGongRh="0" fFangRh="0"
            fBaoRh="0" fXueRh="0" xGongRh="0" xFangRh="0" xBaoRh="0" xXueRh="0" bGongRh="0" bFangRh="0" bBaoRh="0"
            bXueRh="0"/></r>)"},
        {"xishu.xml",
         R"(<r><g pinjie="A" least="1.0" most="1.5"/><g pinjie="B" least="0.5" most="1.0"/></r>)"},
        {"adv.xml", R"(<r><heroZhaoHuan><v value="1" starMax="5" shapeMax="2"/></heroZhaoHuan></r>)"},
    };
    HeroBaseCfg base;
    ASSERT_TRUE(base.initWithXMLFile(files, "base.xml"));
    EXPECT_EQ(base.getHeroSex("a"), SexFemale);
    EXPECT_EQ(base.getHeroSex("b"), SexMale);
    EXPECT_EQ(base.getHeroBaseInfo("d"), nullptr); // no pinJie
    EXPECT_FLOAT_EQ(base.getHeroCoeOfAttrib("a")[AttribDodge], 0.5f);
    EXPECT_FLOAT_EQ(base.getHeroCoeOfAttrib("a")[AttribBodynum], 0.f);
    // The attacktype of 3 in the file is not taken over and reads as 0.
    EXPECT_EQ(base.getHeroBaseInfo("a")->attacktype, 0);
    EXPECT_EQ(base.getHeroIdByCode(11), "a"); // the first hero of a code wins
    // The column is the tens digit of the code. Hero b is listed too, although looking up code 11
    // gives only a.
    EXPECT_EQ(base.getHeroIdsOfCol(1), (std::set<std::string>{"a", "b", "c"}));

    HeroCoeOfLevelCfg level;
    HeroCoeOfStarCfg star;
    ASSERT_TRUE(level.initWithXMLFile(files, "lv.xml"));
    ASSERT_TRUE(star.initWithXMLFile(files, "star.xml"));
    // In a column name the first letter is the hero's main attribute and the rest the coefficient:
    // gGong answers for AttribGong, xXue for AttribXue. In the level table gGong also fills Atn
    // and Apn; in the star table gGongRh fills Gong alone.
    HeroCoeOfAttrib gong = level.getHeroCoeOfLevel(1, AttribGong);
    EXPECT_FLOAT_EQ(gong[AttribGong], 2.5f);
    EXPECT_FLOAT_EQ(gong[AttribAtn], 2.5f);
    EXPECT_FLOAT_EQ(gong[AttribApn], 2.5f);
    EXPECT_FLOAT_EQ(gong[AttribFang], 1.f);
    EXPECT_FLOAT_EQ(level.getHeroCoeOfLevel(1, AttribXue)[AttribXue], 3.f);
    EXPECT_EQ(level.getHeroCoeOfLevel(2, AttribGong), HeroCoeOfAttrib{}); // incomplete row skipped
    EXPECT_FLOAT_EQ(star.getHeroCoeOfStar(1, AttribGong)[AttribGong], 2.5f);
    EXPECT_FLOAT_EQ(star.getHeroCoeOfStar(1, AttribGong)[AttribAtn], 0.f);

    HeroAttributeXishuPinjie xishu;
    ASSERT_TRUE(xishu.initWithXMLFile(files, "xishu.xml"));
    // A grade covers least up to but not including most, so 1.0 belongs to A and not to B, and 1.5
    // to neither. The picture name is the grade in lower case.
    EXPECT_EQ(xishu.getPngNameByXishu(1.0f), "a.png");
    EXPECT_EQ(xishu.getPngNameByXishu(1.5f), "");
    EXPECT_FALSE(HeroAdvanceCfg().initWithXMLFile(files, "adv.xml")); // no heroAdvanceInfo
}

TEST(HeroOnlyCode, ParsesWritesAndOpens) {
    // The string starts with four fields of two digits: column count, selection limit, selected
    // column and the number of selections made. The packed column bits follow.
    csHeroOnlyCode record = csHeroOnlyCodeMgr::parserCodeString("0503020013");
    EXPECT_EQ(record.columnCount, 5);
    EXPECT_EQ(record.selectLimit, 3);
    EXPECT_EQ(record.selectedColumn, 2);
    EXPECT_EQ(record.columnBits, (std::vector<bool>{true, true, false, true, false, false}));
    EXPECT_EQ(csHeroOnlyCodeMgr::parserCodeStruct(record), "0503020013");
    EXPECT_EQ(csHeroOnlyCodeMgr::parserCodeString("0303"), csHeroOnlyCode{}); // too short: empty record
    // A character that is not a digit empties the whole record, not just its field.
    EXPECT_EQ(csHeroOnlyCodeMgr::parserCodeString("03x30000"), csHeroOnlyCode{});
    // A selected column beyond the bit list sets nothing.
    EXPECT_EQ(csHeroOnlyCodeMgr::parserCodeString("0203090000").columnBits,
              (std::vector<bool>{false, false}));
    // With the limit of 3 reached, the selected column and the count both return to 0. Below it,
    // as in the next line, the count goes from 1 to 2 and the column stays.
    EXPECT_EQ(csHeroOnlyCodeMgr::setNextSelect("0503020313"), "0503000013");
    EXPECT_EQ(csHeroOnlyCodeMgr::setNextSelect("0503020113"), "0503020213");
    // Many columns do not overflow the packed number.
    csHeroOnlyCode wide;
    // Sixty columns need sixty bits, so the packed number must not be held in 32 bits, nor its
    // text cut to two digits.
    wide.columnCount = 60;
    wide.columnBits.assign(60, true);
    EXPECT_EQ(csHeroOnlyCodeMgr::parserCodeString(csHeroOnlyCodeMgr::parserCodeStruct(wide)).columnBits,
              wide.columnBits);

    MemoryFiles files{{"b.xml", R"(<r><h id="a" pinJie="1" code="11"/><h id="b" pinJie="1" code="12"/>
                                     <h id="c" pinJie="1" code="21"/><h id="d" pinJie="1" code="22"/></r>)"}};
    HeroBaseCfg heroes;
    ASSERT_TRUE(heroes.initWithXMLFile(files, "b.xml"));
    // The manager is given the table's address, so heroes is loaded first and declared before it
    // to outlive it.
    csHeroOnlyCodeMgr mgr(&heroes);
    csHeroOnlyCode none =
        csHeroOnlyCodeMgr::parserCodeString("0203000001"); // column 1 open, nothing selected
    EXPECT_TRUE(mgr.isCanOpen(11, none));
    EXPECT_TRUE(mgr.isCanOpen(21, none)); // row 1 of any column with nothing selected
    // Hero 12 is in row 2, which needs its column open: column 1 is, but column 2 is not, so 22
    // stays shut.
    EXPECT_TRUE(mgr.isCanOpen(12, none));
    EXPECT_FALSE(mgr.isCanOpen(22, none));
    EXPECT_FALSE(mgr.isCanOpen(13, none)); // no such hero
    EXPECT_EQ(mgr.getProgressOfCol(2, none), (std::pair<int, int>{1, 2}));
    EXPECT_TRUE(mgr.isLastHeroOfCol(12));
    // The tens digit is the column and the units digit the row.
    EXPECT_EQ(csHeroOnlyCodeMgr::getColRowByCode(37), (std::pair<int, int>{3, 7}));
}

TEST(AttributeRecords, ClampedArithmetic) {
    using T = FThreshold;
    // Fields are value, upper limit and lower limit. Limits add up first and then bound the value:
    // 5 + 7 stays 12 under 20, but is cut to 9 under 6 + 3. A subtraction stops at the lower
    // limit, so 5 - 7 gives 0.
    EXPECT_EQ((T{5, 10, 0} + T{7, 10, 0}), (T{12, 20, 0}));
    EXPECT_EQ((T{5, 6, 0} + T{7, 3, 0}), (T{9, 9, 0}));
    EXPECT_EQ((T{0, 0, 0} + T{3, 0, 0}), (T{0, 0, 0}));
    EXPECT_EQ((T{5, 10, 0} - T{7, 0, 0}), (T{0, 10, 0}));

    WuJiangAttribute a;
    a.data.gong = {5, 10, 0};
    a.rigid.power = {1, 1, 1};
    HeroDataAttribute d;
    d.gong = {7, 10, 0};
    // Hero data reaches only the data half; the rigid half is copied unchanged.
    WuJiangAttribute sum = a + d;
    EXPECT_EQ(sum.data.gong, (T{12, 20, 0}));
    EXPECT_EQ(sum.rigid.power, a.rigid.power);
    EquimentEffect e;
    e.gong = 100; // unclamped, into all three parts
    e.zhuan = 2;  // the fifth value feeds parry
    e.tanXing = 0.5f;
    WuJiangAttribute worn = a + e;
    EXPECT_EQ(worn.data.gong, (T{105, 110, 100}));
    EXPECT_EQ(worn.data.parry, (T{2, 2, 2}));
    EXPECT_EQ(worn.rigid.restitution, (T{0.5f, 0.5f, 0.5f}));
    // Taking the equipment off restores the record exactly, which works because nothing was
    // clamped when it was put on.
    EXPECT_EQ(worn - e, a);
}

TEST(BattleHeroTables, DefaultsAndRepeatedColumns) {
    MemoryFiles files{
        {"power.xml", R"(<r><p name="a" power="1000"/><p name="b" power="7"/><p powerXiShu="1.5"/></r>)"},
        {"ai.xml", R"(<r><level value="3" fang="40"/><level value="4" gong="5" bao="7"/></r>)"},
        {"anchor.xml", R"(<r><a id="guanYu" star="3" anchorX="0.5" anchorY="0.25" scale="90"/></r>)"},
        {"cfg.xml", R"(<r><anger value="10" max="100"/><power value="9"/></r>)"},
    };
    cHeroPowerExtraCfg power;
    ASSERT_TRUE(power.initWithXMLFile(files, "power.xml"));
    // The factor of 1.5 stands in the last row and still applies to the heroes before it: 1000
    // becomes 1500. An unlisted hero gets 900.
    EXPECT_EQ(power.getHeroPowerExtra("a"), 1500);
    EXPECT_EQ(power.getHeroPowerExtra("b"), 10); // 7 * 1.5 truncated
    EXPECT_EQ(power.getHeroPowerExtra("z"), 900);

    cAiBaseAttribCfg ai;
    ASSERT_TRUE(ai.initWithXMLFile(files, "ai.xml"));
    WuJiangAttribute lv3 = ai.getAiBaseAttrib(3);
    // A column that is not given repeats the last one given before it, and is -1 when there is
    // none. Level 3 has only fang, so gong is -1 and xue takes 40. At level 4 bao fills minjie and
    // carries on into xue.
    EXPECT_EQ(lv3.data.gong, (FThreshold{-1, -1, 0}));
    EXPECT_EQ(lv3.data.fang, (FThreshold{40, 40, 0}));
    EXPECT_EQ(lv3.data.xue, (FThreshold{40, 40, -1}));
    EXPECT_EQ(ai.getAiBaseAttrib(4).data.minjie, (FThreshold{7, 7, 0}));
    EXPECT_EQ(ai.getAiBaseAttrib(4).data.xue, (FThreshold{7, 7, -1}));
    EXPECT_EQ(ai.getAiBaseAttrib(5).data.gong, FThreshold{}); // an unlisted level is all zero
    // The elite table has no crit column: its bao neither fills crit nor carries on into xue.
    cEliteAiBaseAttribCfg elite;
    ASSERT_TRUE(elite.initWithXMLFile(files, "ai.xml"));
    EXPECT_EQ(elite.getEliteAiBaseAttrib(4).data.minjie, FThreshold{});
    EXPECT_EQ(elite.getEliteAiBaseAttrib(4).data.xue, (FThreshold{5, 5, -1}));

    cHeroAnchorCfg anchors;
    ASSERT_TRUE(anchors.initWithXMLFile(files, "anchor.xml"));
    // The vertical anchor is turned over: 1 - 0.25 = 0.75. Entries are keyed by hero and star, and
    // an unlisted star has scale 100.
    EXPECT_FLOAT_EQ(anchors.getHeroAnchor("guanYu", 3).second, 0.75f);
    EXPECT_EQ(anchors.getHeroScale("guanYu", 3), 90);
    EXPECT_EQ(anchors.getHeroScale("guanYu", 4), 100);

    WuJiangAttribute config;
    ASSERT_TRUE(cHeroConfigAttribCfg::initWithXMLFile(files, "cfg.xml", config));
    // The anger row's value and max become the value and upper limit, with a lower limit of 0.
    EXPECT_EQ(config.data.anger, (FThreshold{10, 100, 0}));
    EXPECT_EQ(config.rigid.power, FThreshold{}); // not a configuration row
    // The number needed per grade is built in, so no file is loaded first.
    EXPECT_EQ(cHeroSynthesis().getHSNeedNumByPinJie(4), 150);
}
