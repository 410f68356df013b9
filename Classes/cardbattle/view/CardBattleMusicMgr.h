#pragma once

// The card battle's music: the boss music in an elite or boss stage of the campaign, the card battle's
// own otherwise, and the victory sound of a won stage.
class CardBattleMusicMgr {
public:
    static constexpr const char* kBattleMusic = "kaiPaiFight.ogg";
    static constexpr const char* kBossMusic = "bossGuan.ogg";
    static constexpr const char* kWinSound = "music/Victory.ogg";

    static void start();
    // The music stops where the battle sends its result; the manager keeps nothing of its own to stop.
    static void stop() {}
    static void playWinSound_Card();
};
