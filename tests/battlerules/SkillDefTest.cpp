// Skill and buff definitions are outside data: every part is read as the files say, a broken or looping
// file fails its definition, and the starter definitions build every skill and buff of the family.
#include "RuleFiles.h"
#include "support/SourceTree.h"

#include "cscommon/battle/BuffFamily.h"
#include "cscommon/battle/Skill.h"
#include "cscommon/battle/SkillDefManager.h"
#include "cscommon/battle/SkillFamily.h"
#include "cscommon/table/AssetFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace cscommon;
using namespace ruletest;

namespace {

// A test fills the in-memory files, calls load() and then looks at the definitions through the
// shared manager. Destroying the manager afterwards gives the next test an empty one, with its
// settings back at their starting values. The reference is taken anew for each test, because the
// test framework builds a new fixture object every time; it must not be used after TearDown().
struct Definitions : ::testing::Test {
    testsupport::MemoryFiles files;
    SkillDefManager& defs = *SkillDefManager::getInstance();

    bool load() { return defs.initSkillConfigs(files, "skill/", "skill/buffs/"); }
    void TearDown() override { SkillDefManager::destroy(); }
};

TEST_F(Definitions, EveryPartIsReadAsWritten) {
    // This buff's own file gives lifecycle 2, 10 percent damage and an effect of -5. The
    // references further down override some of these, so the checks can tell the file's values
    // from the overrides.
    addBuff(files, "buff_liuXue", "lifecycle=\"2\" buffType=\"DEBUFF\" buffEffectType=\"LiuXue\"",
            damage("percent", 10), effect(0, "Offence", "relative", -5));
    addBuff(files, "buff_wuDi", "lifecycle=\"1\" buffType=\"buff\" overlap=\"TRUE\"",
            "<Damage valueType=\"absolute\"/>");
    // Skill type and lifecycle come from the list, not from the skill's own file.
    addSkill(files, "jn_chuanYun", 3, damage("percent", 50, 10),
             sub("buff_liuXue", 60, "damageValueType=\"absolute\" damageValue=\"25\"") +
                 sub("buff_wuDi", 100));
    // This call makes the list entry; the file it writes is replaced just below, so the order of
    // the two steps matters.
    addSkill(files, "JN_DUOPO", 1);
    files.files["skill/JN_DUOPO.xml"] = R"(<skill id="JN_DUOPO" lifecycle="0" overlap="true">
        <Conditions>
          <u type="active" sourceType="attribute" attrId="energy" judge="atLeast" value="30.5"/>
          <t type="passive" sourceType="event" eventType="ROUND_END"/>
        </Conditions>
        <Target type="ENEMYS" num="-1"/><Damage/><Effects/>
        <Buffs>
          <b id="buff_liuXue" probability="40" lifecycle="5"><c index="0" value="-9"/><c index="7" value="99"/></b>
          <b id="buff_liuXue" probability="20"/>
        </Buffs>
        <Correlation/>
      </skill>)";
    // Only two settings are given, to show that one left out keeps its starting value.
    files.files["skill/HuiBiGuLiConfig.xml"] =
        "<c><attackHead value=\"20\"/><attackedBody value=\"-300\"/></c>";
    ASSERT_TRUE(load());
    EXPECT_EQ(defs.attackHead, 20);
    EXPECT_EQ(defs.attackedBody, -300);
    EXPECT_EQ(defs.attackBody, 0); // absent: unchanged

    // The lookup ignores case: the skill was stored as jn_chuanYun and is asked for in another
    // spelling.
    const SkillDef* chuanYun = defs.getSkillDef("JN_chuanyun");
    ASSERT_NE(chuanYun, nullptr);
    EXPECT_NE(dynamic_cast<const ChuanYunDef*>(chuanYun), nullptr);
    // The list says 3 and the skill's own file says 0, so 3 proves that the list wins.
    EXPECT_EQ(chuanYun->lifecycle, 3);
    EXPECT_EQ(chuanYun->skillType, BattleSkillActive);
    ASSERT_TRUE(chuanYun->damage);
    EXPECT_EQ(chuanYun->damage->value, 50);
    EXPECT_EQ(chuanYun->damage->delta, 10);
    ASSERT_EQ(chuanYun->subs.size(), 2u);
    // Sub-buffs are keyed by their position among the references, starting at 0. The reference
    // supplies the probability of 60 and replaces the file's 10 percent damage with an absolute
    // 25, while the effect still comes from the buff's file.
    const BuffDef& bleeding = *chuanYun->subs.at(0);
    EXPECT_EQ(bleeding.probability, 60);
    EXPECT_EQ(bleeding.buffType, BuffTypeHarmful);
    EXPECT_EQ(bleeding.buffEffectType, BuffEffectLiuXue);
    EXPECT_EQ(bleeding.overlapTimes, 1);
    EXPECT_FALSE(bleeding.overlap);
    ASSERT_TRUE(bleeding.damage); // set by the reference of the piercing skill
    EXPECT_EQ(bleeding.damage->valueType, ValueAbsolute);
    EXPECT_EQ(bleeding.damage->value, 25);
    EXPECT_EQ(bleeding.effects.at(0)->attrId, AttrOffence);
    const BuffDef& wuDi = *chuanYun->subs.at(1);
    EXPECT_TRUE(wuDi.overlap);
    EXPECT_FALSE(wuDi.damage); // a damage element without value
    // An empty conditions element gives no condition, so callers must be ready for null.
    EXPECT_EQ(chuanYun->getConditionOfUse(), nullptr);

    // Only the exact id makes the piercing definition; the case-folded one is plain, and never overlaps.
    const SkillDef* duoPo = defs.getSkillDef("jn_duoPo");
    ASSERT_NE(duoPo, nullptr);
    EXPECT_EQ(dynamic_cast<const ChuanYunDef*>(duoPo), nullptr);
    // The file does say overlap="true", but for a skill that attribute has no effect; for a buff
    // it counts, as with buff_wuDi above.
    EXPECT_FALSE(duoPo->overlap);
    EXPECT_EQ(duoPo->target->type, TargetEnemys);
    EXPECT_EQ(duoPo->target->num, -1);
    // The active condition is the one for use and the passive one is the trigger. The enum words
    // are matched whatever their case, as ENEMYS and ROUND_END show.
    ASSERT_NE(duoPo->getConditionOfUse(), nullptr);
    EXPECT_FLOAT_EQ(duoPo->getConditionOfUse()->value, 30.5f);
    EXPECT_EQ(duoPo->getConditionOfUse()->attrId, AttrEnergy);
    EXPECT_EQ(duoPo->getConditionOfUse()->judge, JudgeAtLeast);
    EXPECT_EQ(duoPo->getConditionOfTrigger()->eventType, EventRoundEnd);
    // One buff file referred to twice: two definitions, each with its own overrides.
    ASSERT_EQ(duoPo->subs.size(), 2u);
    // The first reference turns lifecycle 2 into 5 and the effect at index 0 from -5 into -9. The
    // second must still show 2 and -5, which would fail if both shared one definition object.
    EXPECT_EQ(duoPo->subs.at(0)->lifecycle, 5);
    EXPECT_EQ(duoPo->subs.at(0)->effects.at(0)->value, -9);
    EXPECT_EQ(duoPo->subs.at(0)->effects.size(), 1u); // index 7 matched nothing
    EXPECT_EQ(duoPo->subs.at(1)->lifecycle, 2);
    EXPECT_EQ(duoPo->subs.at(1)->effects.at(0)->value, -5);
    EXPECT_EQ(duoPo->subs.at(1)->probability, 20);
    EXPECT_EQ(defs.getSkillDef("jn_unknown"), nullptr);
}

TEST_F(Definitions, BrokenFilesFailTheirDefinition) {
    // A complete minimal buff, used both to cut broken texts from and as the counterpart that must
    // load at the end.
    const std::string good = definition("buff", "id=\"buff_wuDi\" lifecycle=\"1\"");
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no lifecycle", definition("buff", "id=\"buff_wuDi\"")},
        {"no Correlation", good.substr(0, good.find("<Correlation/>")) + "</buff>"},
        {"a condition without source",
         definition("buff", "id=\"b\" lifecycle=\"1\"")
             .replace(good.find("<Conditions/>"), 13, "<Conditions><c type=\"active\"/></Conditions>")},
        {"an unknown source",
         definition("buff", "id=\"b\" lifecycle=\"1\"")
             .replace(good.find("<Conditions/>"), 13,
                      "<Conditions><c type=\"active\" sourceType=\"weather\"/></Conditions>")},
        {"enemys without range",
         definition("buff", "id=\"b\" lifecycle=\"1\"", "", "", "", "<Target type=\"enemys\" num=\"2\"/>")},
        {"an effect without value", definition("buff", "id=\"b\" lifecycle=\"1\"", "",
                                               "<e index=\"0\" attrId=\"offence\" valueType=\"percent\"/>")},
        {"a missing sub-buff", definition("buff", "id=\"b\" lifecycle=\"1\"", "", "", sub("buff_none", 100))},
        {"malformed", "<buff id=\"b\" lifecycle=\"1\"><Conditions>"},
    };
    for (const Case& c : cases) {
        // The buff is read directly by its path, without the manager or a skill list. It is the
        // only file in memory, so the reference to buff_none finds nothing.
        testsupport::MemoryFiles one{{"skill/buffs/buff_x.xml", c.text}};
        EXPECT_EQ(BuffDef::createWithXMLFile(one, "skill/buffs/buff_x.xml"), nullptr) << c.what;
    }
    // The unbroken text must load by the same route; otherwise a reader that refused everything
    // would pass the loop above.
    testsupport::MemoryFiles one{{"skill/buffs/buff_x.xml", good}};
    EXPECT_NE(BuffDef::createWithXMLFile(one, "skill/buffs/buff_x.xml"), nullptr);
}

// Covers a loop through a second file and a file that names itself. Creating a buff also builds
// the buffs it refers to, so without a stop at a file still being read this would recurse without
// end.
TEST_F(Definitions, ABuffThatRefersToItselfFails) {
    addBuff(files, "buff_a", "lifecycle=\"1\"", "", "", sub("buff_b", 100));
    addBuff(files, "buff_b", "lifecycle=\"1\"", "", "", sub("buff_a", 100)); // a -> b -> a
    addBuff(files, "buff_self", "lifecycle=\"1\"", "", "", sub("buff_self", 100));
    addBuff(files, "buff_leaf", "lifecycle=\"1\"");
    // Two references to one leaf must be allowed, so it is not enough to remember every file ever
    // read and refuse it the second time.
    addBuff(files, "buff_twice", "lifecycle=\"1\"", "", "", sub("buff_leaf", 100) + sub("buff_leaf", 50));
    for (const char* id : {"buff_a", "buff_b", "buff_self"})
        EXPECT_EQ(BuffDef::createWithXMLFile(files, std::string("skill/buffs/") + id + ".xml"), nullptr)
            << id;
    // The same file twice side by side is no loop.
    EXPECT_NE(BuffDef::createWithXMLFile(files, "skill/buffs/buff_twice.xml"), nullptr);
}

TEST_F(Definitions, ALoadStopsAtTheFirstBrokenSkill) {
    addSkill(files, "jn_one", 1);
    addSkill(files, "jn_two", 1);
    addSkill(files, "jn_three", 1);
    // The list still names jn_two, so the load fails in the middle, with one good skill before it
    // and one after.
    files.files.erase("skill/jn_two.xml");
    files.files["skill/HuiBiGuLiConfig.xml"] = "<c><attackHead value=\"20\"/></c>";
    EXPECT_FALSE(load());
    // A failed load is not rolled back: what was read before the failure stays available, so the
    // caller has to heed the result.
    EXPECT_NE(defs.getSkillDef("jn_one"), nullptr);
    EXPECT_EQ(defs.getSkillDef("jn_three"), nullptr);
    EXPECT_EQ(defs.attackHead, 0); // not read after a failed load

    // An entry without lifecycle fails the list too; a missing list fails at once.
    files.files["skill/skills.xml"] = "<skills><s id=\"jn_one\" type=\"active\"/></skills>";
    EXPECT_FALSE(load());
    // The size of 0 also shows that a new load first drops the jn_one left by the previous
    // attempt, even when it then fails itself.
    EXPECT_EQ(defs.size(), 0u);
    files.files.erase("skill/skills.xml");
    EXPECT_FALSE(load());
}

TEST_F(Definitions, StarterDefinitionsBuildTheWholeFamily) {
    const char* dir = std::getenv("KV_ASSET_DIR");
    // The environment variable chooses the asset folder; when it is unset or empty, the source
    // tree's folder is used.
    FolderFiles baked(dir && *dir ? dir : testsupport::assetDir(), assetFolders());
    ASSERT_TRUE(defs.initSkillConfigs(baked, "skill/", "skill/buffs/"));
    EXPECT_GT(defs.attackHead, 0);
    // The check is a plain function pointer, which a lambda can become only as long as it captures
    // nothing.
    struct Case {
        const char* id;
        bool (*is)(const Skill&);
    };
    const Case cases[] = {
        {"jn_huiBiGuLi", [](const Skill& s) { return dynamic_cast<const HuiBiGuLi*>(&s) != nullptr; }},
        {"jn_zhiFeiJi", [](const Skill& s) { return dynamic_cast<const ZhiFeiJi*>(&s) != nullptr; }},
        {"jn_qingXin", [](const Skill& s) { return dynamic_cast<const QingXin*>(&s) != nullptr; }},
        {"jn_quSan", [](const Skill& s) { return dynamic_cast<const QuSan*>(&s) != nullptr; }},
        {"jn_chuanYun", [](const Skill& s) { return dynamic_cast<const ChuanYun*>(&s) != nullptr; }},
        {"jn_duoPo", [](const Skill& s) { return dynamic_cast<const DuoPo*>(&s) != nullptr; }},
        {"jn_wuShuangLuanWu",
         [](const Skill& s) { return dynamic_cast<const WuShuangLuanWu*>(&s) != nullptr; }},
        {"jn_miaoShouHuiChun",
         [](const Skill& s) { return dynamic_cast<const MiaoShouHuiChun*>(&s) != nullptr; }},
        {"jn_leiMing", [](const Skill& s) { return dynamic_cast<const LeiMing*>(&s) != nullptr; }},
        {"jn_shanDian", [](const Skill& s) { return dynamic_cast<const ShanDian*>(&s) != nullptr; }},
        {"jn_erCiXingDong", [](const Skill& s) { return dynamic_cast<const ErCiXingDong*>(&s) != nullptr; }},
        {"jn_buMie", [](const Skill& s) { return dynamic_cast<const BuMie*>(&s) != nullptr; }},
        {"jn_poFeng", [](const Skill& s) { return dynamic_cast<const PoFeng*>(&s) != nullptr; }},
        {"jn_emergencyTreatment",
         [](const Skill& s) { return dynamic_cast<const EmergencyTreatment*>(&s) != nullptr; }},
        {"jn_tieBuShan", [](const Skill& s) { return dynamic_cast<const TieBuShan*>(&s) != nullptr; }},
    };
    for (const Case& c : cases) {
        // Skills are built from the definitions loaded above, so the load must come first. The
        // cast then checks the class chosen for the id, which a non-null result alone would not
        // show.
        std::shared_ptr<Skill> skill = Skill::create(c.id, 1);
        ASSERT_NE(skill, nullptr) << c.id;
        EXPECT_TRUE(c.is(*skill)) << c.id;
        // Every buff a starter skill hands on has its class.
        for (const auto& [position, buff] : skill->definition()->subs)
            EXPECT_NE(Buff::buildBuff(buff.get()), nullptr) << c.id << " hands on " << buff->id;
    }
    // The generic skills of the client's skill buttons have definitions too.
    for (const char* id : {"jn_fengXi", "jn_huiMaQiang", "jn_yeManChongZhuang"})
        EXPECT_NE(dynamic_cast<SkillCommon*>(Skill::create(id, 1).get()), nullptr) << id;
    // The 15 skills in the table and the 3 generic ones make 18. A starter skill added to the
    // assets fails here until it is listed in this test too.
    EXPECT_EQ(defs.size(), std::size(cases) + 3);
}

} // namespace
