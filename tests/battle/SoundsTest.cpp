// What the battle plays for its events, and when it stops listening.

#include "BattleFixture.h"

#include "battle/flow/BattleMusicManager.h"
#include "data/capture/PveCaptureManager.h"

using namespace battletest;

TEST(BattleSounds, AttacksByHitKind) {
    const AttackInfo head{false, 1}, body{false, 2}, horse{false, 4}, block{false, 16}, hull{false, 512};
    EXPECT_EQ(BattleMusicManager::attackSound(nullptr, 3), "music/kanKong.ogg"); // a detection without a hit
    EXPECT_EQ(BattleMusicManager::attackSound(&head, 7), "music/baoJi7.ogg");
    EXPECT_EQ(BattleMusicManager::attackSound(&body, 1), "music/baoJi1.ogg");
    EXPECT_EQ(BattleMusicManager::attackSound(&horse, 4), "music/baoJi4.ogg");
    EXPECT_EQ(BattleMusicManager::attackSound(&block, 2), "music/Block_Single.ogg"); // weapon on weapon
    EXPECT_EQ(BattleMusicManager::attackSound(&hull, 2), "");
}

class BattleSoundsOnABus : public ::testing::Test {
protected:
    void TearDown() override {
        BattleMusicManager::destroy();
        PveCaptureManager::getInstance()->setCaptureHeroId("");
        BattleNotification::destory();
    }
};

TEST_F(BattleSoundsOnABus, StoppingKeepsTheListenersWhileACaptureHeroIsPending) {
    ASSERT_NE(BattleMusicManager::create(BattleType::Pve), nullptr);
    // Registering again is refused while the manager still listens.
    auto* music = BattleMusicManager::getInstance();
    PveCaptureManager::getInstance()->setCaptureHeroId("caoCao");
    music->stop();
    EXPECT_FALSE(music->registeFunc());
    PveCaptureManager::getInstance()->setCaptureHeroId("");
    music->stop();
    EXPECT_TRUE(music->registeFunc());
}
