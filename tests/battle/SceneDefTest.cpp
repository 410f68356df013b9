// Reading a real-time scene from a stage file.

#include "battle/core/BattleSceneDef.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace {

struct Parsed {
    // True only when the text parses as XML and initWithXMLElem also accepts its root element.
    bool ok = false;
    BattleSceneDef def;
};

// On malformed XML it returns early with ok still false and def untouched, so a test cannot tell a
// syntax error from a refused scene by ok alone.
Parsed parse(const char* xml) {
    tinyxml2::XMLDocument doc;
    Parsed out;
    if (doc.Parse(xml) != tinyxml2::XML_SUCCESS) return out;
    out.ok = out.def.initWithXMLElem(doc.RootElement());
    return out;
}

// Several entries are incomplete on purpose: one dialogue line has no text and another no speaker,
// enemy 3 has no lv, and the last item has an x that is no number. Each drives one of the reader's
// rules for missing or bad values, so completing an entry changes the counts expected below.
constexpr const char* kScene = R"(
<scene sequence="2" bgImage="zc002" winType="KillEnemy" sunState="TRUE" aiType="Chase" round="8" initSun="30">
  <startDialog>
    <object id="guanYu" text="Stand firm!"/>
    <object id="caoCao"/>
    <object text="no speaker"/>
  </startDialog>
  <players><player x="300" y="400"/></players>
  <enemys>
    <enemy sequence="1" id="caoCao1" lv="0" x="900" y="900" isKey="true"/>
    <enemy sequence="2" id="xuChu1" lv="12" x="1000" y="700"/>
    <enemy sequence="3" id="dianWei1" x="1100" y="600"/>
    <enemy sequence="4" id="zhangLiao1" lv="5" x="1100" y="500"/>
  </enemys>
  <items><item id="shield" x="500" y="500" rotate="45"/><item id="barrel" x="600" y="600"/><item id="bad" x="oops" y="1"/></items>
</scene>)";

} // namespace

TEST(SceneDef, ReadsRulesPlayersItemsAndDialogue) {
    const Parsed p = parse(kScene);
    ASSERT_TRUE(p.ok);
    const BattleSceneDef& d = p.def;
    EXPECT_EQ(d.sequence, 2);
    EXPECT_EQ(d.background.name, "zc002");
    EXPECT_EQ(d.winType, 1);
    EXPECT_TRUE(d.sunState);
    EXPECT_EQ(d.aiType, 2);
    EXPECT_EQ(d.round, 8);
    EXPECT_EQ(d.initSun, 30);
    // The scene gives no attribute for this one; -1 marks it as not set.
    EXPECT_EQ(d.timeOfRnd, -1);
    // The third enemy lacks its level: the list ends there.
    ASSERT_EQ(d.players.size(), 3u);
    // The own player comes first and the enemies follow in file order: 1 player + 2 enemies = 3.
    // Enemy 4 is complete but stands after the break, so it is not read either.
    EXPECT_EQ(d.players[0].team, TeamSelf);
    EXPECT_EQ(d.players[1].team, TeamCapturable);
    EXPECT_EQ(d.players[1].hero.level, 1); // level 0 counts as 1
    EXPECT_EQ(d.players[1].elementId, -1);
    EXPECT_TRUE(d.players[1].isKey);
    EXPECT_FLOAT_EQ(d.players[1].angle, 180);
    EXPECT_EQ(d.players[2].hero.id, "xuChu1");
    EXPECT_EQ(d.players[2].hero.star, -1);
    // A bad item is skipped without ending the list, unlike an enemy without a level: 2 of the 3
    // items remain. The barrel gives no rotate and gets 0.
    ASSERT_EQ(d.items.size(), 2u);
    EXPECT_FLOAT_EQ(d.items[0].rotate, 45);
    EXPECT_FLOAT_EQ(d.items[1].rotate, 0);
    // The line without a speaker is dropped, while the one without a text is kept and gets a
    // filler.
    ASSERT_EQ(d.startDialogue.size(), 2u);
    EXPECT_EQ(d.startDialogue[0].text, "Stand firm!");
    EXPECT_EQ(d.startDialogue[1].text, "\xE3\x80\x82\xE3\x80\x82\xE3\x80\x82"); // three full stops, in UTF-8
}

TEST(SceneDef, RequiredPartsAndWordConversions) {
    // Each of these four scenes lacks exactly one required part: the enemys, the players, the
    // sequence, then the bgImage. Empty lists are enough, as the plain scene below shows.
    EXPECT_FALSE(parse(R"(<scene sequence="1" bgImage="zc001"><players/></scene>)").ok);
    EXPECT_FALSE(parse(R"(<scene sequence="1" bgImage="zc001"><enemys/></scene>)").ok);
    EXPECT_FALSE(parse(R"(<scene bgImage="zc001"><players/><enemys/></scene>)").ok);
    EXPECT_FALSE(parse(R"(<scene sequence="1"><players/><enemys/></scene>)").ok);
    const Parsed plain =
        parse(R"(<scene sequence="1" bgImage="zc001" sunState="off"><players/><enemys/></scene>)");
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(plain.def.sunState);
    EXPECT_TRUE(parse(R"(<scene sequence="1" bgImage="zc001"><players/><enemys/></scene>)").def.sunState);
    // The last word matches nothing and falls back to 1, the same type as "normal".
    const std::pair<const char*, int> ai[] = {
        {"TaoTuo", 0}, {"normal", 1}, {"deathmatch", 3}, {"OBJECT", 4}, {"?", 1}};
    for (const auto& [word, type] : ai)
        EXPECT_EQ(BattleSceneDef::createAiTypeWithString(word), type) << word;
    EXPECT_EQ(BattleSceneDef::createSunStateWithString("ON"), 0);
    EXPECT_EQ(BattleSceneDef::createSunStateWithString("yes"), 1);
}

// Writing through b's bonded hero must not reach a. If the copy shared that object, a would read
// "liuBei" after the change. Passing null clears the fetters of the one definition it is called
// on.
TEST(SceneDef, CopiesKeepTheirOwnFetters) {
    BattlePlayerDef a;
    WuJiangInfo bonded;
    bonded.id = "zhangFei";
    const HeroFettersResult result(FettersResultType::Change, bonded);
    a.setHeroFettersResult(&result);
    BattlePlayerDef b = a;
    ASSERT_TRUE(b.fetters && b.fetters->bonded);
    b.fetters->bonded->id = "liuBei";
    EXPECT_EQ(a.fetters->bonded->id, "zhangFei");
    b.setHeroFettersResult(nullptr);
    EXPECT_FALSE(b.fetters.has_value());
    EXPECT_TRUE(a.fetters.has_value());
}
