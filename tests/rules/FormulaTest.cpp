// The formula evaluator parses texts from outside data: the values must match the server's grammar, and no
// text may crash it.
#include "cscommon/battle/Random.h"
#include "cscommon/formula/FormulaBinTree.h"
#include "cscommon/formula/FormulaManager.h"
#include "cscommon/formula/FormulaText.h"
#include "cscommon/table/AssetFolders.h"
#include "support/MemoryFiles.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using cscommon::evaluateFormula;

namespace {

// One formula text and the value expected of it, shared by the tables of the first two tests.
struct Case {
    const char* text;
    float value;
};

// Equal operators group from the left: 2-3-4 is -5 and 8/2/2 is 2. After a closing bracket the
// next operator takes everything to its left, so 2+(3+4)*5 is (2+7)*5 = 45 and 1+(2)*3 is 9. These
// differ from ordinary arithmetic and must stay so to match the server. A second decimal point is
// skipped: 1.2.5 reads as 1.25.
TEST(FormulaEvaluation, PrecedenceNumbersAndTheGroupRule) {
    const Case cases[] = {
        {"3.25", 3.25f},     {"1.2.5", 1.25f}, {" 2 +  3 ", 5.f},   {"(2+3)*4", 20.f}, {"2*3+4*5", 26.f},
        {"2-3-4", -5.f},     {"10-2-3", 5.f},  {"2*3*4", 24.f},     {"8/2/2", 2.f},    {"(1+2)*(3+4)", 21.f},
        {"2+3*(4+5)", 29.f}, {"((2))", 2.f},   {"2+(3+4)*5", 45.f}, {"1+(2)*3", 9.f},  {"7", 7.f},
        {"1+2*3-4/2", 5.f},  {"", 0.f},        {"  ", 0.f},         {"0.5*4", 2.f},    {"12/(1+2)", 4.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(evaluateFormula(c.text), c.value) << c.text;
}

TEST(FormulaEvaluation, BrokenTextsStopOrCountAsZeroWithoutCrashing) {
    // A missing operand counts as 0 on either side, so 4+ gives 4 and 5* gives 0. Brackets still
    // open at the end count as closed, and a surplus closing one does no harm.
    const Case cases[] = {
        {"level*2", 0.f},               // an unreplaced name first: empty tree
        {"2+3x", 5.f},                  // parsing ends at the first letter
        {"2+3,4", 5.f},   {"-3", -3.f}, // the missing left operand counts 0
        {"2*-3", -3.f},                 // "-" takes 2*0 as its left
        {"4+", 4.f},      {"5*", 0.f},    {"()", 0.f}, {"()+2", 2.f}, {"2+()", 2.f},
        {"(((1+2", 3.f},  {"1+2))", 3.f}, {"+", 0.f},  {".", 0.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(evaluateFormula(c.text), c.value) << c.text;

    // Hostile sizes stay bounded: deep nesting, long chains, endless fraction digits.
    EXPECT_TRUE(std::isfinite(evaluateFormula(std::string(100000, '(') + "1")));
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i)
        chain += "+1";
    // Only the sign is checked: the point is that a chain of 100,001 ones comes back at all, where
    // one stack frame per operator could overflow.
    EXPECT_GT(evaluateFormula(chain), 0.f);
    // Sixty digits would need a divisor of 10^60, beyond the largest float of about 3.4e38, so the
    // digits cannot simply be collected and divided at the end.
    EXPECT_NEAR(evaluateFormula("0." + std::string(60, '3')), 1.f / 3.f, 1e-6f);
    EXPECT_TRUE(std::isinf(evaluateFormula("1/0")));
}

// Results are cut toward zero. Converting a float that does not fit to int is undefined in C++, so
// infinity and NaN are expected as 0, and a finite value that is too large, such as 1e30, as
// INT_MAX.
TEST(FormulaEvaluation, TruncationOfResults) {
    EXPECT_EQ(cscommon::truncateResult(7.9f), 7);
    EXPECT_EQ(cscommon::truncateResult(-7.9f), -7);
    EXPECT_EQ(cscommon::truncateResult(evaluateFormula("1/0")), 0);
    EXPECT_EQ(cscommon::truncateResult(evaluateFormula("0/0")), 0);
    EXPECT_EQ(cscommon::truncateResult(evaluateFormula("*/")), 0); // 0/0 from two missing operands
    EXPECT_EQ(cscommon::truncateResult(evaluateFormula("5/")), 0);
    EXPECT_EQ(cscommon::truncateResult(1e30f), INT_MAX);
}

TEST(FormulaText, ReplaceAndSplitInTheCLocaleWhateverTheProcessLocale) {
    // A locale with a decimal comma must not leak into the printed values.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the returned pointer.
    const std::string saved = old ? old : "C";
    // On a machine without this locale the call fails and changes nothing; the checks then run
    // under the locale already set.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    std::string text = "gong*star+gong";
    // A float is printed with three decimals, an int as it is. The finished text gives 12.5*7+12.5
    // = 100.
    cscommon::replace_all(text, "gong", 12.5f);
    EXPECT_EQ(text, "12.500*star+12.500");
    cscommon::replace_all(text, "star", 7);
    EXPECT_EQ(text, "12.500*7+12.500");
    EXPECT_FLOAT_EQ(evaluateFormula(text), 100.f);
    std::string self = "a";
    cscommon::replace_all(self, "", 1); // an empty name changes nothing
    EXPECT_EQ(self, "a");
    std::string huge = "x";
    cscommon::replace_all(huge, "x", 3e38f);
    // 3e38 has 39 digits before the point, followed by the point and three decimals: 43 characters
    // that must fit whatever the number is printed into.
    EXPECT_EQ(huge.size(), 39u + 4u);
    // The locale belongs to the whole process, so it is put back before anything else runs.
    std::setlocale(LC_NUMERIC, saved.c_str());

    std::vector<std::string> pieces;
    // Empty pieces, between two separators or after the last one, are dropped.
    cscommon::split("1,,2,", ",", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"1", "2"}));
    pieces.clear();
    cscommon::split("", ",", pieces);
    EXPECT_TRUE(pieces.empty());
}

TEST(FormulaText, IntervalAndChanceGroups) {
    // A fixed seed makes the draws repeat from run to run.
    cscommon::seedRandom(7);
    struct GroupCase {
        const char* text;
        const char* interval; // after the interval groups
        const char* chance;   // after the chance groups as well
        bool flag;
    };
    // The groups are chosen so that the outcome does not depend on the draw: intervals have equal
    // ends, and chance groups have 0 as their second number. The third number is taken when the
    // draw is at most the first, otherwise the fourth. Interval results carry six decimals, unlike
    // the three of replace_all.
    const GroupCase cases[] = {
        {"[1,1]", "1.000000", "1.000000", false},
        {"2*[3,3]+[1,1]", "2*3.000000+1.000000", "2*3.000000+1.000000", false},
        {"{1,0,5,6}", "{1,0,5,6}", "5.000000", true}, // a draw of 0 is at most 1
        {"{0,0,5,6}*{1,0,2,3}", "{0,0,5,6}*{1,0,2,3}", "5.000000*2.000000", true},
        {"{-1,0,5,6}", "{-1,0,5,6}", "6.000000", false}, // never at most -1
        {"[1,2,3]", "", "", false},                      // three numbers empty the text
        {"[1,2", "", "", false},                         // no closing bracket
        {"]1,2[", "", "", false},                        // closed before it opens
        {"{1,2,3}", "{1,2,3}", "", false},
        {"{1,0,5,6}+{1", "{1,0,5,6}+{1", "", false}, // a flag set before a broken group is lost
        {"[x,y]", "0.000000", "0.000000", false},    // unreadable numbers are 0
    };
    for (const GroupCase& c : cases) {
        std::string text = c.text;
        cscommon::cacule_all_interval_val(text);
        EXPECT_EQ(text, c.interval) << c.text;
        // This call rewrites the text as well as returning the flag, so the interval result has to
        // be compared before it and the chance result after it.
        EXPECT_EQ(cscommon::cacule_all_random_chance_val(text), c.flag) << c.text;
        EXPECT_EQ(text, c.chance) << c.text;
    }
    // With different ends the value is random, so only the bounds are checked. The text is made
    // anew each time because the call replaces the group in it.
    for (int i = 0; i < 50; ++i) {
        std::string text = "[2,4]";
        cscommon::cacule_all_interval_val(text);
        const float v = evaluateFormula(text);
        EXPECT_GE(v, 2.f);
        EXPECT_LE(v, 4.f);
    }
}

std::string attributeFile(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<heroAttribute>\n" + body + "</heroAttribute>\n";
}

// The order of the elements matters to the failed-load test, which removes the herocrash line by
// its exact text and expects the entries after it to be missing. The division by zero in
// headCondition is deliberate.
const char* kFull = R"xml(<gongFormula value="gong*param3*(1+star*0.1)"/>
<fangFormula value="fang+star"/>
<xueFormula value="xue*2"/>
<baoFormula value="bao"/>
<damageFormula value="gonga*gonga/(gonga+fangb)*{mina,0,2,1}"/>
<headDamageRatio value="1.5"/>
<horseDamageRatio value="0.5"/>
<herocrash value="0.25"/>
<weaponCondition value="level*2+star"/>
<armorCondition value="level/3"/>
<headCondition value="level/0"/>
<jewelCondition value="star-level"/>
<zbGongFormula value="zbLevel*4+zbPinJie*10"/>
<zbFangFormula value="zbLevel*3"/>
<zbXueFormula value="zbLevel*20"/>
<zbBaoFormula value="zbPinJie*2"/>
)xml";

class FormulaManagerTest : public ::testing::Test {
protected:
    // The manager is shared by the whole process; destroying it keeps one test's formulas from
    // reaching the next.
    void TearDown() override { cscommon::FormulaManager::destroy(); }
};

TEST_F(FormulaManagerTest, LoadsAndEvaluatesEveryFormula) {
    testsupport::MemoryFiles files{{cscommon::FormulaManager::kFile, attributeFile(kFull)}};
    cscommon::FormulaManager* m = cscommon::FormulaManager::create(files);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m, cscommon::FormulaManager::getInstance());
    EXPECT_FLOAT_EQ(m->headDamageRatio(), 1.5f);
    EXPECT_FLOAT_EQ(m->horseDamageRatio(), 0.5f);
    EXPECT_FLOAT_EQ(m->heroCrashRatio(), 0.25f);
    EXPECT_EQ(m->baoFormula(), "bao");

    // Level 5 and zbPinJie 2 give 5*4+2*10 = 40, then 5*3 = 15, 5*20 = 100 and 2*2 = 4. Parry has
    // no formula in the file and gives 0.
    EXPECT_FLOAT_EQ(m->calculateEquipAttrib(5, 2, cscommon::AttribGong), 40.f);
    EXPECT_FLOAT_EQ(m->calculateEquipAttrib(5, 2, cscommon::AttribFang), 15.f);
    EXPECT_FLOAT_EQ(m->calculateEquipAttrib(5, 2, cscommon::AttribXue), 100.f);
    EXPECT_FLOAT_EQ(m->calculateEquipAttrib(5, 2, cscommon::AttribCrit), 4.f);
    EXPECT_FLOAT_EQ(m->calculateEquipAttrib(5, 2, cscommon::AttribParry), 0.f);

    // The level comes first, then the star: 10*2+3 = 23. For the jewel, star 3 less level 2 leaves
    // 1.
    EXPECT_EQ(m->calculateWeaponCondition(10, 3), 23);
    EXPECT_EQ(m->calculateArmorCondition(10, 3), 3); // 3.33 toward zero
    EXPECT_EQ(m->calculateHeadCondition(10, 3), 0);  // a division by zero
    EXPECT_EQ(m->calculateJewelCondition(2, 3), 1);

    // Worked example: 100*100/(100+60) = 62.5, doubled by the certain chance group.
    const auto [damage, crit] = m->calculateDamage(100, 0, 5, 0, 60, 0);
    // The third argument fills mina, making the group {5,0,2,1}: a draw of 0 is at most 5, so the
    // factor is 2 and the hit is critical.
    EXPECT_FLOAT_EQ(damage, 125.f);
    EXPECT_TRUE(crit);

    // gong 20, star 2, param3 1.5: 20*1.5*(1+0.2) = 36. Only the first standard name is replaced.
    EXPECT_FLOAT_EQ(
        cscommon::FormulaManager::calculateHeroAttribByStandard("gong*param3*(1+star*0.1)", 2, 20, 1.5f),
        36.f);
    // fang becomes 4 while xue stays a name, where parsing stops; the missing right operand counts
    // as 0.
    EXPECT_FLOAT_EQ(cscommon::FormulaManager::calculateHeroAttribByStandard("fang+xue", 0, 4, 0), 4.f);
    EXPECT_FLOAT_EQ(cscommon::FormulaManager::calculateHeroAttrib("level*2+star+param3", 3, 10, 0.5f), 23.5f);
    EXPECT_FLOAT_EQ(
        m->calculateHeroAttrib(1, 1, "nobody", cscommon::AttribNone, cscommon::AttribSpeed, false), 0.f);
}

// The entries are read in file order up to the missing one. The damage formula and both ratios
// before it keep their values, while the conditions and equipment formulas after it stay empty and
// evaluate to 0.
TEST_F(FormulaManagerTest, AFailedLoadKeepsWhatWasReadAndStaysReachable) {
    std::string body = kFull;
    body.erase(body.find("<herocrash"), std::string("<herocrash value=\"0.25\"/>\n").size());
    testsupport::MemoryFiles files{{cscommon::FormulaManager::kFile, attributeFile(body)}};
    EXPECT_EQ(cscommon::FormulaManager::create(files), nullptr);
    // create() returned null, yet getInstance() still hands out the partly loaded object.
    cscommon::FormulaManager* m = cscommon::FormulaManager::getInstance();
    EXPECT_FALSE(m->damageFormula().empty());
    EXPECT_FLOAT_EQ(m->headDamageRatio(), 1.5f);
    EXPECT_FLOAT_EQ(m->horseDamageRatio(), 0.5f);
    EXPECT_FLOAT_EQ(m->heroCrashRatio(), 0.f);
    EXPECT_FLOAT_EQ(m->calculateEquipAttrib(5, 2, cscommon::AttribGong), 0.f); // never loaded
    EXPECT_EQ(m->calculateWeaponCondition(10, 3), 0);

    // No file at all and XML that breaks off are both refused with null.
    testsupport::MemoryFiles none;
    EXPECT_EQ(cscommon::FormulaManager::create(none), nullptr);
    testsupport::MemoryFiles broken{{cscommon::FormulaManager::kFile, "<heroAttribute><gong"}};
    EXPECT_EQ(cscommon::FormulaManager::create(broken), nullptr);
}

TEST_F(FormulaManagerTest, StarterFormulasLoad) {
    const char* dir = std::getenv("KV_ASSET_DIR");
    // An unset or empty KV_ASSET_DIR falls back to the assets of the source tree.
    cscommon::FolderFiles baked(dir && *dir ? dir : testsupport::assetDir(), cscommon::assetFolders());
    cscommon::FormulaManager* m = cscommon::FormulaManager::create(baked);
    ASSERT_NE(m, nullptr);
    // 100*100/(100+60) = 62.5 between 0.95 and 1.05 times, critical or not.
    const float damage = m->calculateDamage(100, 0, 0, 0, 60, 0).first;
    // The factors 0.999 and 1.001 leave room for rounding, giving about 59.3 to 98.5. The upper
    // bound includes 1.5 for a critical hit, as the draw is not fixed here.
    EXPECT_GE(damage, 62.5f * 0.95f * 0.999f);
    EXPECT_LE(damage, 62.5f * 1.05f * 1.5f * 1.001f);
    EXPECT_GT(m->calculateEquipAttrib(1, 1, cscommon::AttribGong), 0.f);
}

} // namespace
