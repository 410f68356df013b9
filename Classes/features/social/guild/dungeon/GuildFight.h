#pragma once
// A guild fight: the card battle of a dungeon grade against the guild's bosses, fought with the bosses'
// shared blood and the player's card formation, and its end, which goes to the server whatever way the
// battle ended before the result layer shows the damage dealt.

#include <vector>

class CardBattleSceneDef;
struct GuildBossInfo;

namespace guildfight {

// The server's boss records give the scene's enemies of the same sequence their blood (current and
// maximum) and their two attacks (each as value and maximum); a boss the guild has already felled, the
// main boss excepted, stays out of the fight, and so do the scene's own heroes of the player's side.
// `mainBoss` is set to the main boss's sequence. This is where the card battle's boss data is corrected
// (correctHeroBaseData): the battle is built from the scene.
void applyBosses(CardBattleSceneDef& scene, const std::vector<GuildBossInfo>& bosses, int& mainBoss);

// Builds and shows the fight of that grade; false (and nothing changes) when its stage or formation
// cannot be had.
bool startBattle(int grade);

// Installs what the rest of the game asks of the guild dungeon: the push of the server's boss blood into
// the running fight and the battle HUD's damage panel. Called once at start-up.
void install();

} // namespace guildfight
