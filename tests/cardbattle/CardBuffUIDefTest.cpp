// The buff display files: what a display holds, and a clear error with file and line for every file that
// cannot be read.
#include "cardbattle/buffshow/CardBuffUIDef.h"
#include "cardbattle/core/CardContent.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Fixture that feeds the buff display reader from the files map instead of the disk. A test may
// edit the map up to the moment it calls initBuffClientConfigs, because the content reader looks
// each name up when it is asked.
class BuffDisplayFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The reader captures this fixture and looks names up exactly, letter case included. A
        // name not in the map returns false, which the loader reports as a missing file.
        cardbattle::setContentReader([this](const std::string& name, std::string& text) {
            auto it = files.find(name);
            if (it == files.end()) return false;
            text = it->second;
            return true;
        });
        // The manager is a singleton, so it is dropped here; otherwise the displays and the error
        // of an earlier load would still be there in the next one.
        CardBuffUIDefMgr::destroy();
        // The two ids differ in letter case alone. Each has a file of its own with a different
        // statePic, so the icon found later tells which of the two was kept.
        files["b/cardBuffs_client.xml"] = R"(<buffs>
  <buff id="cbuff_a_client"/>
  <buff id="CBUFF_A_CLIENT"/>
</buffs>)";
        // The words mix letter cases on purpose (END, TRUE). The two moving arms are alike except
        // that the first has no posType, which makes it incomplete.
        files["b/cbuff_a_client.xml"] = R"(<buff id="cbuff_a_client" statePic="page/a.png">
  <animatesGet>
    <animate filename="g.csb" animationName="get" armType="begin" loop="false" posType="single" soundFileName="s.ogg"/>
    <animate filename="aura.csb" animationName="loop" armType="END" loop="TRUE" posType="single" isIcon="true"/>
  </animatesGet>
  <animatesTrg>
    <animate filename="f.csb" animationName="fly" armType="moving" loop="true"/>
    <animate filename="f.csb" animationName="fly" armType="moving" loop="true" posType="jiangJunLing"/>
  </animatesTrg>
</buff>)";
        files["b/CBUFF_A_CLIENT.xml"] = R"(<buff id="CBUFF_A_CLIENT" statePic="page/other.png"/>)";
    }
    // The reader is cleared because it points into this fixture, which is gone after the test.
    void TearDown() override {
        cardbattle::setContentReader({});
        CardBuffUIDefMgr::destroy();
    }
    std::map<std::string, std::string> files;
};

} // namespace

TEST(CardBuffUIDefWords, ArmAndPlaceWordsInAnyCaseWithTheirFallbacks) {
    // Words are compared without regard to letter case, and a word that is not known, such as
    // "fly", falls back to kBuffArmNone rather than failing.
    for (auto [word, type] : {std::pair{"begin", kBuffArmBegin},
                              {"Moving", kBuffArmMoving},
                              {"END", kBuffArmEnd},
                              {"", kBuffArmNone},
                              {"fly", kBuffArmNone}})
        EXPECT_EQ(CardBuffUIDef::armTypeOf(word), type) << word;
    for (auto [word, pos] : {std::pair{"single", kBuffPosSingle},
                             {"LINE", kBuffPosLine},
                             {"column", kBuffPosColumn},
                             {"All", kBuffPosAll},
                             {"center", kBuffPosCenter},
                             {"jiangJunLing", kBuffPosJiangJunLing},
                             {"singleOne", kBuffPosNone}})
        EXPECT_EQ(CardBuffUIDef::posTypeOf(word), pos) << word;
    EXPECT_TRUE(CardBuffUIDef::loopOf("True"));
    // A number is not a boolean word here: "1" counts as false, so a file has to spell out true.
    EXPECT_FALSE(CardBuffUIDef::loopOf("1"));
}

TEST_F(BuffDisplayFiles, ADisplayKeepsItsIconAndItsCompleteAnimationsInOrder) {
    auto* defs = CardBuffUIDefMgr::getInstance();
    // The root is put straight in front of the name, so it has to end with its slash: "b/" and
    // cbuff_a_client give b/cbuff_a_client.xml.
    ASSERT_TRUE(defs->initBuffClientConfigs("b/")) << defs->error()->text();
    EXPECT_EQ(CardBuffUIDef::card_configFileRoot, "b/");
    // The id listed twice in another letter case keeps its first display.
    ASSERT_EQ(defs->size(), 1u);
    // A third spelling, used neither in the list nor in the files, shows that the lookup ignores
    // letter case too.
    const CardBuffUIDef* def = defs->getBuffDef("Cbuff_A_Client");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->statePic(), "page/a.png");

    const CardBuffAnimates get = def->getCardAnimatesGetDef();
    ASSERT_EQ(get.size(), 2u);
    EXPECT_EQ(get.at(0).armType, kBuffArmBegin);
    EXPECT_EQ(get.at(0).soundFileName, "s.ogg");
    EXPECT_FALSE(get.at(0).loop);
    EXPECT_FALSE(get.at(0).isIcon);
    EXPECT_EQ(get.at(1).armType, kBuffArmEnd);
    EXPECT_TRUE(get.at(1).loop);
    EXPECT_TRUE(get.at(1).isIcon);
    // The moving arm without its place is left out and takes no index.
    const CardBuffAnimates trg = def->getCardAnimatesTrgDef();
    // Of the two moving arms in the file one is left, so index 0 is the file's second entry, the
    // one placed at jiangJunLing.
    ASSERT_EQ(trg.size(), 1u);
    EXPECT_EQ(trg.at(0).posType, kBuffPosJiangJunLing);
    EXPECT_TRUE(def->getCardAnimatesRemoveDef().empty());
    // An unknown id gives null, so callers have to test the pointer, while an absent animation
    // group, as for animatesRemove above, gives an empty list.
    EXPECT_EQ(defs->getBuffDef("cbuff_b_client"), nullptr);
}

TEST_F(BuffDisplayFiles, AFileThatCannotBeReadFailsWithItsFileAndLine) {
    // One broken file among otherwise sound ones, and the error it has to produce.
    struct Case {
        const char* what;
        std::string file;
        std::string text; // empty: the file is taken away
        std::string failingFile;
        // Lines count from 1. Zero stands for an error of the file as a whole, such as a missing
        // one, where there is no line to point at.
        int line;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing list", "b/cardBuffs_client.xml", "", "b/cardBuffs_client.xml", 0, "missing"},
        {"empty list", "b/cardBuffs_client.xml", "  \n", "b/cardBuffs_client.xml", 0, "empty"},
        {"cut list", "b/cardBuffs_client.xml", "<buffs>\n  <buff id=\"cbuff_a_", "b/cardBuffs_client.xml", 2,
         ""},
        {"entry without id", "b/cardBuffs_client.xml", "<buffs>\n\n  <buff/>\n</buffs>",
         "b/cardBuffs_client.xml", 3, "id"},
        {"missing display", "b/cbuff_a_client.xml", "", "b/cbuff_a_client.xml", 0, "missing"},
        {"cut display", "b/cbuff_a_client.xml", "<buff id=\"cbuff_a_client\">\n<animatesGet>\n<animate",
         "b/cbuff_a_client.xml", 3, ""},
        {"display without id", "b/cbuff_a_client.xml", "<buff statePic=\"a.png\"/>", "b/cbuff_a_client.xml",
         1, "id"},
    };
    for (const Case& c : cases) {
        // Called again for each case, since gtest runs it once per test. It restores the files the
        // case before changed and destroys the manager, so one file at a time is broken.
        SetUp();
        if (c.text.empty())
            files.erase(c.file);
        else
            files[c.file] = c.text;
        // Fetched inside the loop because SetUp has just destroyed the instance the previous round
        // used.
        auto* defs = CardBuffUIDefMgr::getInstance();
        EXPECT_FALSE(defs->initBuffClientConfigs("b/")) << c.what;
        ASSERT_TRUE(defs->error().has_value()) << c.what;
        EXPECT_EQ(defs->error()->file, c.failingFile) << c.what;
        EXPECT_EQ(defs->error()->line, c.line) << c.what << ": " << defs->error()->text();
        EXPECT_NE(defs->error()->reason.find(c.reason), std::string::npos)
            << c.what << ": " << defs->error()->text();
        // Holds for a broken display as well as a broken list: the display that fails is the first
        // one listed, so nothing has been stored before it.
        EXPECT_EQ(defs->size(), 0u) << c.what;
    }
}

// Loading is not rolled back. The first display is stored, the second has no file, and the call
// returns false with the first still to be found.
TEST_F(BuffDisplayFiles, DisplaysReadBeforeAFailureStay) {
    files["b/cardBuffs_client.xml"] =
        R"(<buffs><buff id="cbuff_a_client"/><buff id="cbuff_gone_client"/></buffs>)";
    auto* defs = CardBuffUIDefMgr::getInstance();
    EXPECT_FALSE(defs->initBuffClientConfigs("b/"));
    EXPECT_NE(defs->getBuffDef("cbuff_a_client"), nullptr);
    EXPECT_EQ(defs->error()->file, "b/cbuff_gone_client.xml");
}
