#pragma once
// The battle's music and the sounds of attacks, collisions and deaths, chosen by listening to the battle's
// event bus. Effects play once, at pitch 1, pan 0 and gain 1.

#include "battle/core/BattleDefs.h"

#include <memory>
#include <string>
#include <vector>

class BattleMusicManager {
public:
    static constexpr int kCritSounds = 7;
    static constexpr const char* kStartSound = "Battle_Start.ogg";
    static constexpr const char* kMissSound = "music/kanKong.ogg";
    static constexpr const char* kBlockSound = "music/Block_Single.ogg";
    static constexpr const char* kCritSound = "music/baoJi{}.ogg"; // 1 .. kCritSounds
    static constexpr const char* kCollisionSound = "hit.ogg";

    static BattleMusicManager* create(BattleType type);
    static BattleMusicManager* getInstance();
    static void destroy();

    explicit BattleMusicManager(BattleType type) : _type(type) {}
    ~BattleMusicManager();
    BattleMusicManager(const BattleMusicManager&) = delete;
    BattleMusicManager& operator=(const BattleMusicManager&) = delete;

    bool init();
    bool registeFunc();
    void unrigisteFunc();
    // Stops what plays and starts the battle music: the PvP fight music, the capture music after a won
    // capture, else the duel music.
    void start();
    // The home music again; the listeners stay while a capture hero is pending.
    void stop();
    void playEffect_kaiZhan();
    void playMusic_captureHero() {}

    // The sound of an attack event; "" for none.
    static std::string attackSound(const AttackInfo* info, int critDraw);
    // Every sound the battle's blows may make.
    static std::vector<std::string> battleSounds();

private:
    void onAttack(void* info);
    void onCollision(void* info);
    void resetLaunchMusic();

    BattleType _type;
};
