/*
 * Checks the client's table loaders against small XML texts held in memory. Each test fills a
 * MemoryFiles, loads local table objects from it and queries them, so no state passes from one
 * test to another. The texts mix complete rows with incomplete, repeated and overlapping ones, and
 * the expectations fix which rows are dropped, which end the reading and which fail the load. They
 * also fix the answer for an unknown key, which callers rely on instead of an error.
 */
#include "cscommon/role/csRoleCfg.h"
#include "data/tables/BattleCfg.h"
#include "data/tables/CeShiCfg.h"
#include "data/tables/ChapterTables.h"
#include "data/tables/PveCaptureCfg.h"
#include "data/tables/SkillsCfg.h"
#include "data/tables/csTipsCfg.h"
#include "support/MemoryFiles.h"

#include <gtest/gtest.h>

using testsupport::MemoryFiles;

namespace {
std::string chapter(int seq, const char* missions) {
    return "<chapter sequence=\"" + std::to_string(seq) + "\" title=\"t\" bgPic=\"b\">" + missions +
           "</chapter>";
}
// Carries every attribute a mission needs to be kept, so the tests that use it depend on the
// chapter number alone.
constexpr const char* Mission1 = R"(<m sequence="1" gqType="0" title="a" xml="x" icon="i" x="1" y="2"/>)";
} // namespace

TEST(ChapterTables, EachModeKeepsItsChapters) {
    // One chapter from each hundred, so every mode shows which of them it takes. The modes
    // overlap: 350 belongs to the blood battle, the bandits and the guild copy alike.
    MemoryFiles files{{"chapters.xml", "<r>" + chapter(50, Mission1) + chapter(150, Mission1) +
                                           chapter(250, Mission1) + chapter(350, Mission1) + "</r>"}};
    ChapterMap campaign, blood, bandit, guild;
    ASSERT_TRUE(loadChapters(files, "chapters.xml", ChapterMode::Campaign, campaign));
    ASSERT_TRUE(loadChapters(files, "chapters.xml", ChapterMode::BloodBattle, blood));
    ASSERT_TRUE(loadChapters(files, "chapters.xml", ChapterMode::Bandit, bandit));
    ASSERT_TRUE(loadChapters(files, "chapters.xml", ChapterMode::GuildCopy, guild));
    auto keys = [](const ChapterMap& m) {
        std::vector<int> k;
        for (const auto& [seq, c] : m)
            k.push_back(seq);
        return k;
    };
    EXPECT_EQ(keys(campaign), std::vector<int>{50});
    EXPECT_EQ(keys(blood), (std::vector<int>{50, 150, 250, 350})); // the blood battle offers every chapter
    EXPECT_EQ(keys(bandit), (std::vector<int>{250, 350}));
    EXPECT_EQ(keys(guild), std::vector<int>{350});
}

TEST(ChapterTables, MissionsEliteStagesAndNextChapter) {
    // Chapter 3 holds an ordinary mission, an elite one (gqType 1) and one that lacks its icon.
    // Chapter 4 starts at mission 2, which leaves it without a first mission to go on to.
    MemoryFiles files{
        {"c.xml", "<r>" + chapter(3, R"(<m sequence="1" gqType="0" title="a" xml="x" icon="i" x="1" y="2"/>
                                     <m sequence="2" gqType="1" title="a" xml="x" icon="i" x="1" y="2"/>
                                     <m sequence="3" gqType="0" title="a" xml="x" x="1" y="2"/>)") +
                      chapter(4, R"(<m sequence="2" gqType="0" title="a" xml="x" icon="i" x="1" y="2"/>)") +
                      "</r>"}};
    ChapterCfg cfg;
    ASSERT_TRUE(cfg.initWithXMLFile(files, "c.xml"));
    EXPECT_EQ(cfg.getMissions(3).size(), 2u); // the mission without an icon is dropped
    EXPECT_EQ(cfg.getFirstEliteMission(3), 2);
    EXPECT_EQ(cfg.getFirstEliteMission(9), -1);
    EXPECT_EQ(cfg.getNextChapter(3), (std::pair<int, int>{-1, -1})); // chapter 4 has no mission 1
    bool starsOk = false;
    // The condition captures starsOk by reference, so setting the flag later changes the answers
    // without installing it again. It accepts chapter 4 only, which shows that finishing chapter 3
    // asks about the chapter after it.
    cfg.setStarCondition([&](int chapter) { return chapter == 4 && starsOk; });
    EXPECT_FALSE(cfg.isCurChapterFinished(3, 1));
    EXPECT_FALSE(cfg.isCurChapterFinished(3, 2));
    starsOk = true;
    EXPECT_TRUE(cfg.isCurChapterFinished(3, 1)); // only an elite stage left, then the stars of chapter 4
    EXPECT_FALSE(cfg.isCurChapterFinished(7, 1));
}

TEST(ChapterTables, SuitsByDayResetsAndClearanceRewards) {
    MemoryFiles files{
        {"jf.xml",
         R"(<r><equipSuitInfoByDay><d whatday="7"><s suit="a" name="A"/><s suit="b"/></d></equipSuitInfoByDay></r>)"},
        {"reset.xml",
         R"(<r><t type="1" freeTime="2"><c value="1" yuanBao="10"/><c value="2" yuanBao="20"/></t></r>)"},
        {"xz.xml",
         R"(<r><minLevel value="8"/><chapters><chapter wuJiangLvMin="1" wuJiangLvMax="30" sequence="2"/>
            <chapter wuJiangLvMin="1" wuJiangLvMax="20" sequence="1"><d douJuId="x" gaiLv="5" count="1"/></chapter>
            </chapters></r>)"},
        {"xzbad.xml", R"(<r><chapters/></r>)"}};
    CardJFChapterCfg jf;
    ASSERT_TRUE(jf.initSuitInfoWithXMLFile(files, "jf.xml"));
    // The file's day 7 is asked for as day 0. Suit b has no name and is dropped, which leaves one.
    EXPECT_EQ(jf.getDayOfSuitInfo(0).size(), 1u);
    EXPECT_TRUE(jf.getDayOfSuitInfo(3).empty());
    ResetAndCostCfg reset;
    ASSERT_TRUE(reset.initWithXMLFile(files, "reset.xml"));
    // The second reset of type 1 costs 20, from the row with value 2. Type 5 is not listed and has
    // no free resets.
    EXPECT_EQ(reset.getResetCost(1, 2), 20);
    EXPECT_EQ(reset.getMaxResetTimes(1), 2);
    EXPECT_EQ(reset.getFreeTimes(5), 0);
    XZTongGuanCfg xz;
    ASSERT_TRUE(xz.initWithXMLFile(files, "xz.xml"));
    // Level 10 lies in both 1-30 and 1-20. The range 1-20 sorts first and wins, although it comes
    // second in the file.
    EXPECT_EQ(xz.getXZTongGuanInfo(10)->sequence, 1); // overlapping ranges: the smaller key
    EXPECT_EQ(xz.getXZTongGuanInfo(99), nullptr);
    EXPECT_FALSE(XZTongGuanCfg().initWithXMLFile(files, "xzbad.xml"));
}

TEST(ClientTables, SkillsRolesBattleTipsAndShowcase) {
    MemoryFiles files{
        {"skill.xml",
         R"(<r><s id="jn_a" name="A" type="Active"><l level="2" value="two"/></s><s id="jn_b" name="B" type="active"/></r>)"},
        {"state.xml", R"(<r><s id="Stun" statePic="stun.png"/></r>)"},
        {"statebad.xml", R"(<r><s statePic="x.png"/></r>)"},
        {"refresh.xml", R"(<r><t type="0" value="5"/><t type="1"/><t type="1" value="9"/></r>)"},
        {"role.xml", R"(<r><liangCao max="200"/><tieXueLing max="10"/></r>)"},
        {"levels.xml", R"(<r><l level="3" tiLiMax="40"/></r>)"},
        {"bg.xml", R"(<r><node name="BgOne"><animates><animate name="a" x="1" y="2" placeTop="True"/>
            <animate name="b" x="1"/><animate name="c" x="1" y="2" placeTop="true"/></animates></node></r>)"},
        {"pendulum.xml", R"(<p minDistance="1" calcDelta="2"/>)"},
        {"tips.xml",
         R"(<r><b begin="1000"><t index="5" value="first"/></b><b begin="1004"><t index="1" value="second"/></b></r>)"},
        {"ceshi.xml",
         R"(<r><hero><node id="guanYu" num="1"/></hero><goods><node id="dj_a" num="3"/></goods></r>)"}};
    SkillBaseCfg skills;
    ASSERT_TRUE(skills.initWithXMLFile(files, "skill.xml"));
    EXPECT_EQ(skills.getSkillType("jn_a"), cscommon::SkillPassive); // only "active" in lower case is active
    EXPECT_EQ(skills.getSkillType("jn_b"), cscommon::SkillActive);
    EXPECT_EQ(skills.getSkillDesc("jn_a", 2), "two");
    EXPECT_EQ(skills.getSkillDesc("jn_a", 3), "");
    SkillStatePicCfg states;
    ASSERT_TRUE(states.initWithXMLFile(files, "state.xml"));
    // The id is stored in lower case but the lookup does not convert its argument, so callers must
    // pass "stun" and not the file's "Stun".
    EXPECT_EQ(states.getStatePic("stun"), "stun.png");
    EXPECT_EQ(states.getStatePic("Stun"), "");
    // A state without an id fails the whole load instead of being skipped.
    EXPECT_FALSE(SkillStatePicCfg().initWithXMLFile(files, "statebad.xml"));
    SkillRefreshCfg refresh;
    ASSERT_TRUE(refresh.initWithXMLFile(files, "refresh.xml"));
    // The type 1 row without a value is not counted, so the second refresh is the third row of the
    // file: 9 ingots.
    EXPECT_EQ(refresh.getRefreshCost(2), (std::pair{cscommon::MoneyIngot, 9}));
    EXPECT_EQ(refresh.getRefreshCost(1).first, cscommon::MoneyCopper);

    EXPECT_FALSE(cscommon::RoleBaseCfg().initWithXMLFile(files, "role.xml")); // no card formation
    cscommon::RoleManualAndEndulance manual;
    ASSERT_TRUE(manual.initWithXMLFile(files, "levels.xml"));
    // A level row may be partial: tiLiMax is read, and the recovery limit it does not give reads
    // as 0.
    EXPECT_EQ(manual.getMaxManual(3), 40);
    EXPECT_EQ(manual.getMaxRecoverEndulace(3), 0);

    BgAnimateCfg bg;
    ASSERT_TRUE(bg.initWithXMLFile(files, "bg.xml"));
    // Animation b has no y and is dropped, so the second entry is c. placeTop is true only for the
    // exact text "true"; the "True" of a does not count. The node name is stored in lower case, as
    // the state ids are.
    auto list = bg.getBgAnimates("bgone");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].placeTop);
    EXPECT_TRUE(list[1].placeTop);
    EXPECT_TRUE(bg.getBgAnimates("BgOne").empty());
    EXPECT_FALSE(PendulumCfg().initWithXMLFile(files, "pendulum.xml"));

    csTipsCfg tips;
    ASSERT_TRUE(tips.initWithXMLFile(files, "tips.xml"));
    // A tip's number is the begin of its block plus its index: 1000 + 5 and 1004 + 1 are both
    // 1005, so the two texts compete for one number.
    EXPECT_EQ(tips.getTips(1000, 5), "first"); // the first text of a number wins
    EXPECT_EQ(tips.getTips(7), "");

    CeShiCfg ceshi;
    EXPECT_FALSE(ceshi.initWithXMLFile(files, "ceshi.xml")); // no realMoney
    // The load has failed, yet the rows read before that stay in the table, so a false result does
    // not mean an empty one. Heroes share the map with the goods, under their id with "wj_" in
    // front.
    EXPECT_EQ(ceshi.getCeShiGoods(), (std::map<std::string, int>{{"dj_a", 3}, {"wj_guanYu", 1}}));
}

TEST(CaptureTables, RollsPicksAndOpenings) {
    MemoryFiles files{
        {"normal.xml",
         R"(<r><chapters><c value="1" capturePro="30"><h heroId="a" heroShape="2" capSuccPro="60"
            enterPro="40" heroLv="3"/><h heroId="b" heroShape="1" capSuccPro="10" enterPro="100" heroLv="4"/></c>
            <c value="2"/><c value="3" capturePro="5"/></chapters><chapterDialogue/></r>)"},
        {"nodialogue.xml", R"(<r><chapters/></r>)"},
        {"elite.xml", R"(<r><c value="1"><m value="5" heroId="e" heroShape="3" capSuccPro="50" capturePro="20"
            heroLv="9" enterPro="1" capDialogue="Yield!"/></c></r>)"}};
    PveCaptureNormalCfg normal;
    ASSERT_TRUE(normal.initWithXmlFile(files, "normal.xml"));
    EXPECT_EQ(normal.getCapProNormal(1), 30);
    // The load itself still succeeds, so a chapter missing its chance silently hides the ones
    // after it.
    EXPECT_EQ(normal.getCapProNormal(3), 0); // reading stopped at the chapter without capturePro
    // enterPro is an upper bound for the roll, not a weight: up to 40 gives a, 41 to 100 gives b,
    // and 101 gives nobody. Added up as weights, 40 + 100 would have let 101 reach b.
    EXPECT_EQ(normal.getCurHeroId_Lv(1, 40).first, "a");
    EXPECT_EQ(normal.getCurHeroId_Lv(1, 41).first, "b");
    EXPECT_EQ(normal.getCurHeroId_Lv(1, 101).first, "");
    // The sprite id is the hero id followed by its shape, here a and 2. An unknown hero has shape
    // 1 but no sprite id.
    EXPECT_EQ(normal.getCurHeroSpriteId("a"), "a2");
    EXPECT_EQ(normal.getCurHeroShape("zz"), 1);
    EXPECT_EQ(normal.getCurHeroSpriteId("zz"), "");
    int rolls = 0;
    // Counts its calls and checks that the range is not reversed, as a range over an empty list
    // could be.
    auto roll = [&](int lo, int hi) {
        ++rolls;
        EXPECT_LE(lo, hi);
        return lo;
    };
    EXPECT_EQ(normal.getCurHeroOpeningWhite(roll), ""); // no lines: no roll at all
    EXPECT_EQ(rolls, 0);
    // The chapterDialogue element must be present, though it may be empty as in normal.xml.
    EXPECT_FALSE(PveCaptureNormalCfg().initWithXmlFile(files, "nodialogue.xml"));
    PveCaptureEliteCfg elite;
    ASSERT_TRUE(elite.initWithXMLFile(files, "elite.xml"));
    // Elite captures are keyed by chapter and mission together, and the opening line stands in the
    // mission's own row, so no roll is needed.
    EXPECT_EQ(elite.getCapProElite({1, 5}), 20);
    EXPECT_EQ(elite.getCurHeroOpeningWhite({1, 5}), "Yield!");
    EXPECT_EQ(elite.getCurHeroId_Lv({1, 5}), (std::pair<std::string, int>{"e", 9}));
}
