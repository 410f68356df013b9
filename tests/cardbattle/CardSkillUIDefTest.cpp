/*
 * Checks how display files become animation definitions: the words for arm, position and loop, the
 * list file that leads to one file per skill, and what remains after a failed load. The fixture
 * serves files from a map through the content reader, so a test fills the map first and then loads
 * with a matching prefix. The definition manager is shared by the whole program, so the fixture
 * destroys it before and after its tests to keep definitions from carrying over.
 */
#include "cardbattle/view/CardSkillUIDef.h"
#include "cardbattle/core/CardContent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Display files served from memory.
class DisplayFiles : public ::testing::Test {
protected:
    // The reader looks into the map at each call, so a test can add or replace files after this
    // has run.
    void SetUp() override {
        cardbattle::setContentReader([this](const std::string& name, std::string& text) {
            auto it = files.find(name);
            if (it == files.end()) return false;
            text = it->second;
            return true;
        });
        CardSkillUIDefMgr::destroy();
    }
    void TearDown() override {
        // The reader holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        cardbattle::setContentReader({});
        CardSkillUIDefMgr::destroy();
    }
    std::map<std::string, std::string> files;
};

} // namespace

TEST(CardSkillUIDefWords, ArmAndPositionWordsInAnyCase) {
    // Only the first entry names std::pair, which is enough to deduce the type of the list. An
    // unknown word such as "x" gives kArmNone instead of an error.
    for (auto [word, type] :
         {std::pair{"begin", kArmBegin}, {"MOVING", kArmMoving}, {"End", kArmEnd}, {"x", kArmNone}})
        EXPECT_EQ(CardSkillUIDef::correctArmTypeWithString(word), type) << word;
    for (auto [word, pos] : {std::pair{"single", kArmPosSingle},
                             {"Line", kArmPosLine},
                             {"column", kArmPosColumn},
                             {"ALL", kArmPosAll},
                             {"center", kArmPosCenter},
                             {"jiangJunLing", kArmPosJiangJunLing},
                             {"singleOne", kArmPosSingleOne},
                             {"", kArmPosNone}})
        EXPECT_EQ(CardSkillUIDef::correctPosTypeWithString(word), pos) << word;
    EXPECT_TRUE(CardSkillUIDef::correctLoopWithString("TRUE"));
    // Words other than true count as false, so "yes" does not loop.
    EXPECT_FALSE(CardSkillUIDef::correctLoopWithString("yes"));
}

TEST_F(DisplayFiles, ListedDisplaysLoadAndIncompleteAnimationsTakeNoIndex) {
    files["d/cardSkills_client.xml"] = R"(<skills><skill id="cjn_a_client"/></skills>)";
    files["d/cjn_a_client.xml"] = R"(<skill id="cjn_a_client"><animates>
        <animate filename="b.csb" animationName="go" armType="begin" loop="false" posType="single"/>
        <animate filename="m.csb" animationName="go" armType="moving" loop="true"/>
        <animate filename="e.csb" animationName="hit" armType="end" loop="false" posType="single" soundFileName="s.ogg"/>
      </animates></skill>)";
    ASSERT_TRUE(CardSkillUIDefMgr::getInstance()->initSkillClientConfigs("d/"));
    // The id is written in small letters in the file, so this also shows that the lookup ignores
    // case.
    const CardSkillUIDef* def = CardSkillUIDefMgr::getInstance()->getSkillDef("CJN_A_CLIENT");
    ASSERT_NE(def, nullptr);
    const auto animates = def->getCardAnimateDef();
    // An index is given only to an accepted animation, so the third one in the file is found at 1,
    // not at 2.
    ASSERT_EQ(animates.size(), 2u); // the moving one lacks its position
    EXPECT_EQ(animates.at(0).armType, kArmBegin);
    EXPECT_EQ(animates.at(1).armType, kArmEnd);
    EXPECT_EQ(animates.at(1).soundFileName, "s.ogg");
    EXPECT_EQ(CardSkillUIDefMgr::getInstance()->getSkillDef("cjn_b_client"), nullptr);

    // What a battle loads before it starts: the accepted animations' files and sounds.
    std::set<std::string> effects, sounds;
    CardSkillUIDefMgr::getInstance()->collectAssets(effects, sounds);
    EXPECT_EQ(effects, (std::set<std::string>{"b.csb", "e.csb"}));
    // The begin animation names no sound and adds no empty entry to the set.
    EXPECT_EQ(sounds, (std::set<std::string>{"s.ogg"}));
}

TEST_F(DisplayFiles, AMissingDisplayFileFailsTheLoadButKeepsWhatWasRead) {
    files["d/cardSkills_client.xml"] =
        R"(<skills><skill id="cjn_a_client"/><skill id="cjn_gone_client"/></skills>)";
    files["d/cjn_a_client.xml"] = R"(<skill id="cjn_a_client"><animates/></skill>)";
    EXPECT_FALSE(CardSkillUIDefMgr::getInstance()->initSkillClientConfigs("d/"));
    // The first listed skill was read before the load failed on the second, and its definition
    // stays usable although the load returned false.
    EXPECT_NE(CardSkillUIDefMgr::getInstance()->getSkillDef("cjn_a_client"), nullptr);
    files["d/cardSkills_client.xml"] = R"(<skills><skill/></skills>)";
    EXPECT_FALSE(CardSkillUIDefMgr::getInstance()->initSkillClientConfigs("d/")); // an entry without id
}
