/*
 * Loads three small XML texts from memory into one NewHandRewardCfg, then checks its lookups by
 * gift index, role level and guide id. The texts hold duplicate, incomplete and oddly named rows,
 * so the checks also fix which row wins and what a lookup returns when nothing was stored.
 */
#include <gtest/gtest.h>

#include "features/rewards/NewHandRewardCfg.h"
#include "support/MemoryFiles.h"

namespace {

TEST(NewHandRewardCfg, GiftsLevelRewardsAndGuideExperience) {
    testsupport::MemoryFiles files;
    // Goods "x" is listed twice, with 2 and then 5, and the first number is kept. Gift 3 lacks its
    // money and both descriptions, which makes it incomplete.
    files.files["g.xml"] = R"(<r><skip index="9" time_s="1" realmoney="0" desc1="a" desc2="b"/>
        <onlinegift index="1" time_s="60" realmoney="0" desc1="In %s" desc2="Gift"><goods id="x" num="2"/>
          <goods id="x" num="5"/><hero id="daQiao"/><realMoney num="0"/><gameMoney num="300"/></onlinegift>
        <other index="2" time_s="120" realmoney="0" desc1="In %s" desc2="Gift 2"/>
        <onlinegift index="3" time_s="9"/></r>)";
    files.files["l.xml"] = R"(<r><reward level="3"><hero id="daQiao"/><realmoney val="20"/></reward>
        <reward level="4"><arm file="up.csb" animation="play"/></reward></r>)";
    // Guide 200 is listed twice; the first row's 20 stays and the 99 is ignored.
    files.files["e.xml"] = R"(<r><node guideId="200" roleExp="20"/><node guideId="200" roleExp="99"/></r>)";
    NewHandRewardCfg cfg;
    ASSERT_TRUE(cfg.initRewardInfoWithXml(files, "g.xml"));
    ASSERT_TRUE(cfg.initRoleUpRewardWithXml(files, "l.xml"));
    ASSERT_TRUE(cfg.initGuidesExpInfoWithXml(files, "e.xml"));

    EXPECT_EQ(cfg.getNewHandRewardInfoByIndex(9).index, -1) << "rows before the first gift are not read";
    const auto first = cfg.getNewHandRewardInfoByIndex(1);
    EXPECT_EQ(first.goods.at("x"), 2);
    EXPECT_EQ(first.heroes, std::vector<std::string>{"daQiao"});
    EXPECT_EQ(first.ingotReward, 0);
    EXPECT_EQ(first.copperReward, 300);
    EXPECT_EQ(cfg.getNewHandRewardInfoByIndex(2).secondDesc, "Gift 2") << "a sibling of another name counts";
    EXPECT_EQ(cfg.getNewHandRewardInfoByIndex(3).index, -1) << "an incomplete gift is skipped";

    // Heroes and ingots share one map from name to count: a hero is stored under its id with "tx_"
    // in front and counts as 1, while realmoney goes under a fixed key with its val.
    EXPECT_EQ(cfg.getRoleUpRewardInfoByLevel(3).at("tx_daQiao"), 1);
    EXPECT_EQ(cfg.getRoleUpRewardInfoByLevel(3).at("yuanBaoLiWu"), 20);
    // A level without an arm gives a default pair, not an error.
    EXPECT_EQ(cfg.getRoleUpRewardArmInfoByLevel(3), (std::pair<std::string, std::string>{}));
    EXPECT_EQ(cfg.getRoleUpRewardArmInfoByLevel(4).first, "up.csb");
    EXPECT_EQ(cfg.getGuidesExpValueByGuideId(200), 20);
    EXPECT_EQ(cfg.getGuidesExpValueByGuideId(201), -1);
}

} // namespace
