#pragma once
// Starting the real-time battle of a bandit camp: the camp's stage file for the chosen difficulty, the
// chosen hero for the player, and the bandits rebuilt for the player's level and the camp's strength;
// and the way back to the camps after it.

#include "cscommon/hero/WuJiangAttribute.h"

struct BattlePlayerDef;
struct JFMissionBaseInfo;

namespace jfbattle {

// On the black-tiger line the bandit chief (scene sequence 3) stands five levels above the player.
constexpr int kChiefSequence = 3;
constexpr int kChiefLevelsAbove = 5;

// How the camp strengthens its bandits: damage bonus added, agility and blood raised by a share.
struct EnemyScale {
    float hurt = 0;
    float crit = 0;
    float blood = 0;
};

int enemyLevel(int line, int sequence, int playerLevel);

// The camp's scaling on a bandit's attributes (base, AI configuration and physics already summed):
// attack from the physical or the magic attack by the bandit's kind, defence the better of the two,
// agility and blood raised. `unitsType` is the kind of the hero table ("herounitstype").
void scaleEnemy(cscommon::WuJiangAttribute& attribute, int unitsType, const EnemyScale& scale);

// The bandit of a scene definition rebuilt at its level for the player's level on that line.
void rebuildEnemy(BattlePlayerDef& enemy, int line, int playerLevel, const JFMissionBaseInfo& mission);

// The battle of the camp after the server accepted the attack; false, with nothing changed on screen,
// when the stage file is missing or unreadable, the camp has no configuration or the hero is gone.
bool startCamp(int uid, int line, int difficulty, int mission);

// Whether the bandit fight that just ended was a camp's (the card lairs are fought as chapters 200 up).
bool isCampFight();

// Home, with the camps window open over it.
void backToCamps();

} // namespace jfbattle
