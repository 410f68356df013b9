// The bandit camps' battle: how a camp strengthens its bandits, and every camp's stage file read as the
// battle reads it, with its bandits rebuilt for the player.
#include <gtest/gtest.h>

#include "battle/core/BattleDefs.h"
#include "battle/core/BattleSceneDef.h"
#include "cscommon/formula/FormulaManager.h"
#include "data/stage/TollgateInfo.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/bandit/JFCampBattle.h"
#include "support/StarterTables.h"

namespace {

using cscommon::FThreshold;

// Each threshold is written as value, maximum, minimum. The numbers differ between the two attacks
// and between the two defences, so a test can tell which of them was taken, and fang starts at 1
// to show that it is replaced.
cscommon::WuJiangAttribute bandit() {
    cscommon::WuJiangAttribute a;
    a.data.xue = {1000, 1000, 0};
    a.data.minjie = {20, 20, 5};
    a.data.atn = {150, 160, 10};
    a.data.apn = {90, 95, 5};
    a.data.addef = {40, 40, 0};
    a.data.apdef = {55, 55, 0};
    a.data.fang = {1, 1, 1};
    a.data.attackDamageBonus = {0.1f, 0.3f, 0};
    return a;
}

void expectThreshold(const FThreshold& t, float value, float max, float min, const char* what) {
    EXPECT_FLOAT_EQ(t.value, value) << what;
    EXPECT_FLOAT_EQ(t.max, max) << what;
    EXPECT_FLOAT_EQ(t.min, min) << what;
}

TEST(BanditCamp, TheCampScalesItsBandits) {
    cscommon::WuJiangAttribute a = bandit();
    // Blood becomes 1000 * 1.5 = 1500 and agility 20 * 1.25 = 25, value and maximum alike, while
    // their minimums are set anew to -1 and 0. Defence takes the 55 of apdef over the 40 of addef.
    jfbattle::scaleEnemy(a, 3, {.hurt = 0.5f, .crit = 0.25f, .blood = 0.5f});
    expectThreshold(a.data.xue, 1500, 1500, -1, "blood");
    expectThreshold(a.data.minjie, 25, 25, 0, "agility");
    expectThreshold(a.data.fang, 55, 55, 0, "defence: the better of the two");
    expectThreshold(a.data.gong, 90, 95, 5, "attack of a magic kind: the magic attack whole");
    // 0.1 + 0.5 would be 0.6, but the bandit's maximum is 0.3.
    EXPECT_FLOAT_EQ(a.data.attackDamageBonus.value, 0.3f) << "the bonus stops at its maximum";

    // These kinds take atn whole, minimum included, where kind 3 above took apn.
    for (int physical : {1, 2, 6}) {
        cscommon::WuJiangAttribute p = bandit();
        jfbattle::scaleEnemy(p, physical, {.hurt = 0.1f});
        expectThreshold(p.data.gong, 150, 160, 10, "attack of a physical kind");
        // 0.1 + 0.1 stays under the maximum of 0.3, so here the sum itself shows.
        EXPECT_FLOAT_EQ(p.data.attackDamageBonus.value, 0.2f);
        // The minimum becomes -1 even when the camp adds no blood.
        expectThreshold(p.data.xue, 1000, 1000, -1, "no blood share");
    }
}

TEST(BanditCamp, OnlyTheBlackTigerChiefStandsAbove) {
    struct Case {
        // Only line and sequence 3 together add the five levels: the second and third cases change
        // the sequence, the last one the line.
        int line, sequence, level;
    } cases[] = {
        {JiaoFeiHeiHu, 3, 35}, {JiaoFeiHeiHu, 1, 30}, {JiaoFeiHeiHu, 4, 30}, {JiaoFeiQingLong, 3, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(jfbattle::enemyLevel(c.line, c.sequence, 30), c.level) << c.line << "/" << c.sequence;
}

class BanditCampContent : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test's body but still run TearDown, so the
    // tests may use config without checking it.
    void SetUp() override {
        ASSERT_TRUE(startertables::load());
        ASSERT_NE(cscommon::FormulaManager::create(files), nullptr);
        BattleSceneDef::installStageHooks();
        config = JFModelBaseConfig::createWithXml(files, "jiaofei/jiaoFei.xml");
        ASSERT_NE(config, nullptr);
    }
    // Takes down in the reverse order of SetUp. The managers and tables are shared by the whole
    // process and would otherwise reach the next test.
    void TearDown() override {
        JFModelBaseConfig::destroy();
        cscommon::FormulaManager::destroy();
        startertables::unload();
    }
    cscommon::FolderFiles files = startertables::bakedFiles();
    // Not owned: the object belongs to JFModelBaseConfig and goes with its destroy().
    JFModelBaseConfig* config = nullptr;
};

// Every difficulty of every camp is a battle of the player against bandits, who come out alive and at the
// player's level (the black tiger chief five above) however the file writes them.
TEST_F(BanditCampContent, EveryCampIsABattleOfRebuiltBandits) {
    constexpr int kPlayerLevel = 12;
    // Two lines, three stages and three difficulties make 18 stage files.
    for (int line : {JiaoFeiHeiHu, JiaoFeiQingLong})
        for (int stage = 1; stage <= 3; ++stage)
            for (int difficulty : {JFEasy, JFHard, JFCrazy}) {
                const std::string file = config->getMissionFileName(line, difficulty, stage);
                // Puts the file's name into each failure below, as the checks themselves do not
                // say which camp they were on.
                SCOPED_TRACE(file);
                std::unique_ptr<TollgateInfo> read = TollgateInfo::createWithXml(file, false);
                ASSERT_NE(read, nullptr);
                // Without a scene the loop below would check nothing and the test would pass.
                ASSERT_FALSE(read->scenes.empty());
                // Looked up by line and stage alone, so the three difficulties of a camp share
                // this entry.
                const JFMissionBaseInfo* camp = config->getMissionBaseInfo(line, stage);
                ASSERT_NE(camp, nullptr);
                for (const auto& scene : read->scenes) {
                    int own = 0, bandits = 0;
                    for (BattlePlayerDef& player : scene->players) {
                        if (player.team == TeamSelf) ++own;
                        // Players of other teams are neither rebuilt nor checked.
                        if (player.team != TeamCapturable) continue;
                        ++bandits;
                        jfbattle::rebuildEnemy(player, line, kPlayerLevel, *camp);
                        // With the player at 12 the black tiger chief must come out at 17 and the
                        // others at 12. The rule itself is pinned by
                        // OnlyTheBlackTigerChiefStandsAbove.
                        EXPECT_EQ(player.hero.level,
                                  jfbattle::enemyLevel(line, player.sequence, kPlayerLevel));
                        EXPECT_EQ(player.hero.star, -1) << "the id still names the figure";
                        // Blood and attack above zero show that the rebuilt attributes were really
                        // filled in.
                        EXPECT_GT(player.hero.attribute.data.xue.value, 0) << player.hero.id;
                        EXPECT_GT(player.hero.attribute.data.gong.value, 0) << player.hero.id;
                    }
                    EXPECT_EQ(own, 1);
                    // Counted per scene, so a later scene without bandits fails as well.
                    EXPECT_GT(bandits, 0);
                }
            }
}

TEST_F(BanditCampContent, TheStageCacheKeepsTheFirstReadOfAKnownCamp) {
    auto first = std::make_shared<TollgateInfo>();
    config->addTollgateInfo(JiaoFeiHeiHu, JFHard, 1, first);
    // A second object under the same key, so the pointer comparison below can tell which of the
    // two was kept.
    config->addTollgateInfo(JiaoFeiHeiHu, JFHard, 1, std::make_shared<TollgateInfo>());
    // There is no camp at stage 9, so this must not make an entry.
    config->addTollgateInfo(JiaoFeiHeiHu, JFHard, 9, std::make_shared<TollgateInfo>());
    config->addTollgateInfo(JiaoFeiHeiHu, JFEasy, 1, nullptr);
    EXPECT_EQ(config->getTollgateInfo(JiaoFeiHeiHu, JFHard, 1), first.get());
    EXPECT_EQ(config->getTollgateInfo(JiaoFeiHeiHu, JFHard, 9), nullptr);
    EXPECT_EQ(config->getTollgateInfo(JiaoFeiHeiHu, JFEasy, 1), nullptr);
    // The same difficulty and stage on the other line stays empty, which shows that the line is
    // part of the key.
    EXPECT_EQ(config->getTollgateInfo(JiaoFeiQingLong, JFHard, 1), nullptr);
}

} // namespace
