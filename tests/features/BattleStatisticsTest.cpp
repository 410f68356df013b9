/*
 * Checks the PvE and PvP battle statistics by calling their setters and reading the results back,
 * with no network or window involved. The PvE tests build scene records and a duel's blood values.
 * The PvP test also needs a callback that is shared by the whole class, so it installs one before
 * its first score and removes it afterwards. A last test turns win condition words into enum
 * values.
 */
#include <gtest/gtest.h>

#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"

namespace {

TEST(PveBattleStatistics, ScenesKeepTheirRecordsAndEnemiesOnce) {
    PveBattleStatistics stats;
    EXPECT_EQ(stats.getBloodLeftPercent(), 0.0f);
    EXPECT_EQ(stats.getScore(), -1);
    stats.setSceneTime(1, 30); // not inserted: nothing
    stats.insertScene(1);
    stats.setSceneTime(1, 40);
    stats.insertEnemy(1, 7);
    stats.insertEnemy(1, 7);
    // A second insert must not reset the scene: the time 40 and the enemy 7 stored before it are
    // read back below.
    stats.insertScene(1); // keeps the record
    stats.insertScene(2);
    stats.insertEnemy(2, 9);
    stats.setSceneBloodLeftPercent(2, 0.25f);

    EXPECT_EQ(stats.getBloodLeftPercent(), 0.25f);
    const auto lose = stats.getLoseOrTieStatistics();
    EXPECT_EQ(lose.first, 2);
    EXPECT_EQ(lose.second, std::vector<int>{9});
    ASSERT_EQ(stats.getWinStatistics().size(), 2u);
    // The list is appended to on each call, so the order of these lines matters: the first call
    // gives 2 entries, the second 4. The front entry stays scene 1 however often the list grows.
    EXPECT_EQ(stats.getWinStatistics().size(), 4u) << "built again without a cleanup, scenes repeat";
    EXPECT_EQ(stats.getWinStatistics().front().second.time, 40);
    EXPECT_EQ(stats.getWinStatistics().front().second.killedEnemies, std::vector<int>{7});
    stats.cleanup();
    EXPECT_EQ(stats.getBloodLeftPercent(), 0.0f);
}

TEST(PveBattleStatistics, DuelBloodAndGainTakeOver) {
    PveBattleStatistics stats;
    stats.setSelfBloodInfo({3, {120, 200}});
    // The argument is the new blood value, not a difference: 120 becomes -1, and the change
    // reported is 120 - (-1) = 121. The maximum of 200 is untouched.
    stats.changeSelfBloodInfo(-1);
    EXPECT_EQ(stats.getSelfBloodInfo(), (std::pair{-1, 200}));
    EXPECT_EQ(stats.getSelfBloodChange(), 121);
    EXPECT_EQ(stats.getSelfIndex(), 3);

    PveBattleGain gain;
    gain.isFirstPass = true;
    gain.heroExps["liuBei"] = 10;
    gain.copper = 500;
    gain.goods[1] = {11, 2};
    stats.initBattleGain(gain);
    const auto kept = stats.getBattleGain();
    EXPECT_FALSE(kept.isFirstPass);
    EXPECT_TRUE(kept.heroExps.empty());
    EXPECT_EQ(kept.copper, 500);
    EXPECT_EQ(kept.goods.at(1).second, 2);
}

TEST(PvpBattleStatistics, ScoresPlayTheKillEffectAndRecordTheFirstChange) {
    std::vector<int> effects;
    // The callback is static and holds a reference to the local vector, so it has to be removed
    // before this test returns.
    PvpBattleStatistics::setKillEffect([&](int kills) { effects.push_back(kills); });
    PvpBattleStatistics stats;
    stats.setRoleScore_PWS(7, 0, 100);
    EXPECT_TRUE(effects.empty());
    stats.setRoleScore_PWS(7, 1, 150);
    EXPECT_EQ(effects, std::vector<int>{1});
    EXPECT_EQ(stats.roleScoreChanges.at(7), (std::pair{0, 100})) << "the first change stays";
    stats.roleScoreChanges.clear();
    // The change is measured against the last stored score: 170 - 150 = 20, and the kills stay at
    // 1, so 0. The 150 was therefore stored even though its own change was not recorded.
    stats.setRoleScore_PWS(7, 1, 170);
    EXPECT_EQ(stats.roleScoreChanges.at(7), (std::pair{0, 20}));
    EXPECT_EQ(stats.getRoleScore_PWS(8), (std::pair{0, 0}));
    PvpBattleStatistics::setKillEffect(nullptr);

    stats.addHero_Watch({"a.png", "Ma Chao", 4});
    // A hero already on the list is not added twice, and deleting an unknown id changes nothing.
    stats.addHero_Watch({"b.png", "Ma Chao", 4});
    stats.deleteHero_Watch(99);
    EXPECT_EQ(stats.getHero_Watch().size(), 1u);
    stats.addBattleRoleInfo_PWS({"a.png", "Ma Dai", 5});
    // For the same role id the later entry wins.
    stats.addBattleRoleInfo_PWS({"c.png", "Ma Teng", 5});
    EXPECT_EQ(stats.getIconByRoleId(5).name, "Ma Teng");
    EXPECT_EQ(stats.getFrontInfo_ExitFight().attackerId, -1);

    stats.setBattleEndType(BattleEndType::Win);
    // Beginning a battle clears the end type left by the previous one.
    stats.setBattleBeginState(true);
    EXPECT_FALSE(stats.isBattleEndTypeInit());
}

TEST(BattleTypes, WinTypeWords) {
    EXPECT_EQ(cscommon::createWinTypeWithString("KillEnemy"), cscommon::BattleWinType::KillEnemy);
    // A lower-case first letter is accepted, while an unknown word falls back to None.
    EXPECT_EQ(cscommon::createWinTypeWithString("roundLimit"), cscommon::BattleWinType::RoundLimit);
    EXPECT_EQ(cscommon::createWinTypeWithString("fly"), cscommon::BattleWinType::None);
}

} // namespace
