// The war drum's chance rests on the challenged hero's rigidity: every hero of the starter content must
// leave it to chance, neither certain (275 or more) nor impossible, and the player's own heroes must
// bring their table's rigidity into the card battle.
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/duel/CardBattleFight.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "features/pve/CampaignCardHeroes.h"
#include "support/StarterTables.h"

#include <gtest/gtest.h>

namespace {

constexpr float kLeastRigidity = 20;
constexpr float kMostRigidity = 60;

struct Rigidity : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(startertables::load());
        campaignheroes::install();
    }
    void TearDown() override {
        wuJiangManager().cleanup();
        startertables::unload();
    }
};

} // namespace

TEST_F(Rigidity, EveryHeroLeavesTheDrumToChance) {
    const auto& heroes = cscommon::csHeroCfg::getInstance()->heroBase.all();
    ASSERT_FALSE(heroes.empty());
    for (const auto& [id, base] : heroes) {
        cardbattle::CardHeroBase card;
        ASSERT_TRUE(cardbattle::heroSource()->baseInfo(id, card)) << id;
        EXPECT_GE(card.bodynum, kLeastRigidity) << id;
        EXPECT_LE(card.bodynum, kMostRigidity) << id;
        EXPECT_LT(card.bodynum, CardBattleFight::kRigidityRoll) << id;
    }
}

TEST_F(Rigidity, AnOwnedHeroFightsWithItsTablesRigidity) {
    HeroMsg msg;
    msg.set_uid(7);
    msg.set_id("zhangFei");
    msg.set_level(5);
    msg.set_star(2);
    ASSERT_TRUE(wuJiangManager().addWuJiang(msg));
    CardBattlePlayerDef own;
    ASSERT_TRUE(own.initWithData(1, "zhangFei", 0));
    const float table =
        cscommon::csHeroCfg::getInstance()->heroBase.getHeroCoeOfAttrib("zhangFei")[cscommon::AttribBodynum];
    EXPECT_FLOAT_EQ(own.hero.stats.bodynum.max, table);
    EXPECT_LT(own.hero.stats.bodynum.max, CardBattleFight::kRigidityRoll);
}
