// What the battle plays for its events, and when it stops listening.

#include "BattleFixture.h"

#include "battle/flow/BattleMusicManager.h"
#include "data/capture/PveCaptureManager.h"
#include "engine/audio/AudioEngine.h"

#include <algorithm>

using namespace battletest;

// The second argument picks the numbered file for the hit kinds 1, 2 and 4 only; a missing hit and
// kind 16 each have one fixed sound, whatever the number.
TEST(BattleSounds, AttacksByHitKind) {
    const AttackInfo head{false, 1}, body{false, 2}, horse{false, 4}, block{false, 16}, hull{false, 512};
    EXPECT_EQ(BattleMusicManager::attackSound(nullptr, 3), "music/kanKong.ogg"); // a detection without a hit
    EXPECT_EQ(BattleMusicManager::attackSound(&head, 7), "music/baoJi7.ogg");
    EXPECT_EQ(BattleMusicManager::attackSound(&body, 1), "music/baoJi1.ogg");
    EXPECT_EQ(BattleMusicManager::attackSound(&horse, 4), "music/baoJi4.ogg");
    EXPECT_EQ(BattleMusicManager::attackSound(&block, 2), "music/Block_Single.ogg"); // weapon on weapon
    EXPECT_EQ(BattleMusicManager::attackSound(&hull, 2), "");
}

TEST(BattleSounds, EveryBlowSoundIsAmongThosePreloadedAndExists) {
    // The search paths are set up as for the real assets, because the last loop resolves every
    // preloaded name to a file.
    eng::FileUtils::getInstance()->reset(assetDir());
    for (const auto& folder : cscommon::assetFolders())
        if (!folder.empty()) eng::FileUtils::getInstance()->addSearchPath(folder);
    const std::vector<std::string> preloaded = BattleMusicManager::battleSounds();
    const auto listed = [&](const std::string& s) {
        return std::find(preloaded.begin(), preloaded.end(), s) != preloaded.end();
    };
    const AttackInfo head{false, 1}, block{false, 16};
    // The numbers run from 1 to kCritSounds inclusive. This ties attackSound to battleSounds: a
    // file name changed in only one of them fails here.
    for (int crit = 1; crit <= BattleMusicManager::kCritSounds; ++crit)
        EXPECT_TRUE(listed(BattleMusicManager::attackSound(&head, crit))) << crit;
    EXPECT_TRUE(listed(BattleMusicManager::attackSound(&block, 1)));
    EXPECT_TRUE(listed(BattleMusicManager::attackSound(nullptr, 1)));
    for (const std::string& sound : preloaded)
        EXPECT_NE(eng::AudioEngine::resolveSoundPath(sound), "") << sound;
}

class BattleSoundsOnABus : public ::testing::Test {
protected:
    // These are singletons shared by the whole test program; a capture hero id left set would
    // change what stop does in a later test.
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
    // With a capture hero set, stop leaves the listeners in place. The test sees this only through
    // registeFunc: false means that the manager is still registered, and true after the second
    // stop means that the listeners had gone and were registered anew.
    music->stop();
    EXPECT_FALSE(music->registeFunc());
    PveCaptureManager::getInstance()->setCaptureHeroId("");
    music->stop();
    EXPECT_TRUE(music->registeFunc());
}
