#pragma once

#include "cscommon/hero/WuJiangAttribute.h"

#include <memory>
#include <string>

class BattlePlayerDef;
class CardBattlePlayerDef;
class CardBattleSceneDef;
class TollgateInfo;
class _CARD_BATTLE_HERO_INFO;

// Builds the one-scene real-time battles that a card battle hands its duels and capture fights to, and
// pushes them over the card battle, which resumes beneath them when they pop.
//
//   auto stage = CardDuelDefs::buildDuel(scene, enemyLevel, *enemy, *own, CardDuelDefs::Owner::Challenge);
//   if (!CardDuelDefs::enter(std::move(stage), 0)) { /* the card battle goes on without its duel */ }
class CardDuelDefs {
public:
    // Who starts the duel: the fight window after an accepted challenge (blood may fall to -1), or the
    // player's hero (the card definition keeps its own lowest blood).
    enum class Owner {
        Challenge,
        Active
    };

    static constexpr int kEasyDuels = 8;        // the first duels meet a weakened enemy
    static constexpr float kCaptureWeak = 0.2f; // the tutorial's capture heroes enter at a fifth
    static constexpr float kDuelTransition = 0.0f;
    static constexpr float kCaptureTransition = 0.01f;

    // The duel of two heroes of the running card battle, in the scene's order of its hero definitions.
    // Applies the easy start of the player's first duels (counting the duel) unless `guildCopy`; records
    // both heroes' blood for the way back. Null when neither hero has a definition in the scene.
    static std::unique_ptr<TollgateInfo> buildDuel(const CardBattleSceneDef& scene, int enemyLevel,
                                                   const _CARD_BATTLE_HERO_INFO& first,
                                                   const _CARD_BATTLE_HERO_INFO& second, Owner owner,
                                                   bool guildCopy);
    // The capture fight of the player's hero against the stage's capture hero, without a round limit.
    static std::unique_ptr<TollgateInfo> buildCapture(const CardBattleSceneDef& scene, int enemyLevel,
                                                      const _CARD_BATTLE_HERO_INFO& self,
                                                      const std::string& captureHeroId, int captureLevel,
                                                      int captureStar);
    // The capture fight's two fighters: the player's hero at the scene's player place, with its card state,
    // and the capture hero at the enemy place (a fifth of its blood, attack and defence for the tutorial's
    // weak capture heroes).
    static BattlePlayerDef setBattlePlayerDefInfo_self(const CardBattlePlayerDef& def,
                                                       const _CARD_BATTLE_HERO_INFO& hero, float x, float y);
    static BattlePlayerDef setBattlePlayerDefInfo_enemy(float x, float y, const std::string& captureHeroId,
                                                        int captureLevel, int captureStar);
    // The capture hero's record from the tables: its level and star, no critical chance, blood to -1.
    static void initCapHeroInfo(BattlePlayerDef& out, const std::string& captureHeroId, int captureLevel,
                                int captureStar);
    // The player's fighter of a capture fight: a random living hero of team 1001; in the tutorial's capture
    // stage the hero "zhangChunHua" while she lives. Null when every hero has fallen.
    static _CARD_BATTLE_HERO_INFO* getSelfHeroInfo_Cap(bool tutorialCaptureStage);

    // Builds the battle scene of the stage record and pushes it over the running scene behind a transition
    // of that length. False, with nothing pushed, when the battle cannot be built.
    static bool enter(std::unique_ptr<TollgateInfo> stage, float transitionSeconds);

    // Multiplies value, max and min by the factor, then keeps the value within [min, max].
    static void scale(cscommon::FThreshold& t, float factor);
    // The strength of the enemy in the player's duel number `count` (from 0): 10 % ... 90 %, then full.
    static float easyStartFactor(int count);

    // One fighter: the card definition's hero record with the runtime hero's blood, attack and defence.
    static BattlePlayerDef fighterOf(const CardBattlePlayerDef& def, const _CARD_BATTLE_HERO_INFO& hero,
                                     float xueMin);
};
