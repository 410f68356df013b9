// The rule files of the card skills and buffs: their words, and what a definition keeps or refuses.
#include "CardRuleKit.h"

#include <gtest/gtest.h>

using namespace cardtest;

// The word tables return different enum types. Each row wraps its parser in a lambda without
// captures, which converts to a plain function pointer, and casts the result to int, so one loop
// can check them all.
TEST(CardRuleWords, EveryTableInAnyCaseWithItsFallback) {
    struct Case {
        const char* word;
        int (*parse)(const char*);
        int expect;
    } cases[] = {
        {"7000", [](const char* w) { return CardWords::priority(w); }, 7},
        {"7500", [](const char* w) { return CardWords::priority(w); }, 1},
        {"1000", [](const char* w) { return CardWords::priority(w); }, 1},
        {"StackTimes", [](const char* w) { return static_cast<int>(CardWords::stackType(w)); }, kStackTimes},
        {"REMOVEANDADD", [](const char* w) { return static_cast<int>(CardWords::stackType(w)); },
         kStackReplace},
        {"other", [](const char* w) { return static_cast<int>(CardWords::stackType(w)); }, kStackRefresh},
        {"DeBuff", [](const char* w) { return static_cast<int>(CardWords::buffType(w)); }, kBuffTypeDebuff},
        {"state", [](const char* w) { return static_cast<int>(CardWords::buffType(w)); }, kBuffTypeOther},
        {"WuLi", [](const char* w) { return static_cast<int>(CardWords::unitType(w)); }, kUnitPhysical},
        {"fa", [](const char* w) { return static_cast<int>(CardWords::unitType(w)); }, kUnitMagic},
        {"Attack_IgnoreSleep", [](const char* w) { return static_cast<int>(CardWords::attribute(w)); },
         kAttrAttackIgnoreSleep},
        {"param", [](const char* w) { return static_cast<int>(CardWords::attribute(w)); }, kAttrNone},
        {"BAOJI_Lowest", [](const char* w) { return static_cast<int>(CardWords::targetAim(w)); }, 1016},
        {"Face_Back", [](const char* w) { return static_cast<int>(CardWords::targetAim(w)); }, kAimFaceBack},
        {"Friends", [](const char* w) { return static_cast<int>(CardWords::targetType(w)); }, kTargetFriends},
        {"Resurrection", [](const char* w) { return static_cast<int>(CardWords::skillForm(w)); },
         kFormResurrection},
        {"-12abc", CardWords::number, -12},
        {"x5", CardWords::number, 0},
    };
    // Priority takes whole thousands: "7000" gives 7, while "7500" falls back to 1. Plain numbers
    // are read up to the first character that does not fit, so "-12abc" gives -12 and "x5", with
    // nothing readable in front, gives 0. Unknown words end in their table's fallback and do not
    // fail.
    for (const auto& c : cases)
        EXPECT_EQ(c.parse(c.word), c.expect) << c.word;
}

// A definition is put together from two sources: the file itself and the entry that lists it. The
// assertions follow one skill into the buff and the inner skill it lists and check which source
// each setting came from.
TEST(CardRuleFiles, WhatADefinitionKeepsFromItsFilesAndItsListing) {
    RuleKit kit;
    // A skill that lists itself (recorded, not loaded again), a buff with its listing's settings, and a
    // skill listed by it that loads as the skill list would.
    kit.skill(
        "cjn_loop", "active",
        R"(<Target type="enemy"/><Damage valueType="percent"/>)"
        R"(<Buffs><B id="cjn_loop" probability="40"/>)"
        R"(<B id="cbuff_mark" probability="30" lifecycle="2" overloop="TRUE" overlooptimes="3" stackType="stacktimes" priority="7000"/>)"
        R"(<B id="cjn_inner" type="passive" lifecycle="-10" skillForm="treatment" probability="60"/></Buffs>)"
        R"(<Others><O/><O damageBonus="25"/></Others>)");
    kit.buff("cbuff_mark", "debuff",
             R"(<OthersE><E attrId="speed" valueType="relative" value="-5"/></OthersE>)");
    // Just the file is provided, without an entry in the skill list. The inner skill can therefore
    // be found later solely because cjn_loop lists it.
    kit.content.put("skillCard/cjn_inner.xml",
                    R"(<s id="cjn_inner"><Conditions/><Target/><Damage/><Effects/></s>)");
    ASSERT_TRUE(kit.load());
    auto* defs = Card_SkillDefManager::getInstance();
    // Ids are found whatever their letter case.
    const Card_skillDef* loop = defs->getCardSkillDef("CJN_LOOP");
    ASSERT_NE(loop, nullptr);
    // "type" without "aim" takes neither; a Damage without a value is no damage record.
    EXPECT_EQ(loop->target.type, kTargetNone);
    EXPECT_EQ(loop->target.aim, kAimNone);
    EXPECT_FALSE(loop->damage.has_value());
    // Listed skills are kept as an id with its probability, the skill itself included. The buff
    // entry goes to subBuffs instead, so three entries make two here and one there.
    EXPECT_EQ(loop->subSkills, (std::map<std::string, int>{{"cjn_inner", 60}, {"cjn_loop", 40}}));
    ASSERT_EQ(loop->subBuffs.size(), 1u);
    const Card_BuffDef& mark = *loop->subBuffs.at(0);
    // The type is the buff's own; probability, lifecycle, stacking and priority below were written
    // in the listing.
    EXPECT_EQ(mark.type, kBuffTypeDebuff);
    EXPECT_EQ(mark.probability, 30);
    EXPECT_EQ(mark.lifecycle, 2);
    EXPECT_TRUE(mark.overloop);
    EXPECT_EQ(mark.overlooptimes, 3);
    EXPECT_EQ(mark.stackType, kStackTimes);
    EXPECT_EQ(mark.priority, 7);
    EXPECT_EQ(mark.othersEffects.at(0).attrId, kAttrSpeed);
    // An Others child without any of its five attributes takes no index.
    ASSERT_EQ(loop->others.size(), 1u);
    // The empty O came first in the file, yet the second one sits at index 0.
    EXPECT_EQ(loop->others.at(0).damageBonus, 25);
    const Card_skillDef* inner = defs->getCardSkillDef("cjn_inner");
    ASSERT_NE(inner, nullptr);
    // Type, lifecycle and form are taken from the B entry that listed the skill, since its file
    // states none of them.
    EXPECT_EQ(inner->skillType, kSkillPassive);
    EXPECT_EQ(inner->lifecycle, -10);
    EXPECT_EQ(inner->skillForm, kFormTreatment);
}

// The first half tries one defect at a time to separate what drops a whole skill from what merely
// costs it its buffs. The second half checks how a defect affects the rest of the skill list.
TEST(CardRuleFiles, RefusedFilesAndTheListThatStops) {
    struct Case {
        const char* what;
        std::string skillParts, buffFile;
        bool loads;
    } cases[] = {
        {"a skill file without Buffs", "", "", true},
        {"a skill listing a buff file without Buffs", R"(<Buffs><B id="cbuff_bare"/></Buffs>)",
         R"(<b id="cbuff_bare"><Conditions/><Target/><Damage/><Effects/></b>)", true},
        {"an effect without its value", R"(<Effects><E attrId="wugong" valueType="percent"/></Effects>)", "",
         false},
        {"a buff entry without id", R"(<Buffs><B probability="5"/></Buffs>)", "", true},
    };
    for (const auto& c : cases) {
        RuleKit kit;
        kit.skill("cjn_case", "active", c.skillParts);
        // The file is stored raw, without the kit's buff helper, so that it really lacks a Buffs
        // part.
        if (!c.buffFile.empty()) kit.content.put("skillCard/CardBuff/cbuff_bare.xml", c.buffFile);
        // The result is not checked because one of the cases is meant to fail; whether the skill
        // can be found afterwards decides.
        kit.load();
        const Card_skillDef* def = Card_SkillDefManager::getInstance()->getCardSkillDef("cjn_case");
        EXPECT_EQ(def != nullptr, c.loads) << c.what;
        // A skill whose Buffs reader fails still loads; the entries after the failure are not read.
        if (def) {
            EXPECT_TRUE(def->subBuffs.empty()) << c.what;
        }
    }
    // Two entries differing in letter case register one skill; a failing entry stops the list there and
    // keeps what was read before it.
    RuleKit kit;
    kit.skill("cjn_first", "active", "<Damage value=\"10\"/>");
    // This entry has the same id but for its case, with another type and value. The checks for 10
    // and active below show that the first entry wins.
    kit.skill("CJN_First", "passive", "<Damage value=\"99\"/>");
    // The entry goes into the list without a file behind it, and that is what makes the load fail.
    kit.list += R"(<s id="cjn_missing" type="active" lifecycle="0" skillForm="damage"/>)";
    kit.skill("cjn_after", "active", "");
    EXPECT_FALSE(kit.load());
    auto* defs = Card_SkillDefManager::getInstance();
    ASSERT_NE(defs->getCardSkillDef("cjn_FIRST"), nullptr);
    EXPECT_EQ(defs->getCardSkillDef("cjn_first")->damageValue(), 10);
    EXPECT_EQ(defs->getCardSkillDef("cjn_first")->skillType, kSkillActive);
    // cjn_after is sound in itself but stands behind the failing entry, so it is never reached.
    // cjn_first stays usable although load returned false.
    EXPECT_EQ(defs->getCardSkillDef("cjn_after"), nullptr);
}
