#pragma once
// A guild dungeon's fight as the card battle sees it: the bosses' blood is shared by the whole guild, so
// every blow a boss takes goes to the server at once, blood the other members took off comes back and is
// shown as hits, and the fight is won as soon as the main boss falls. The dungeon's state is
// GuildCopyManager; these are the few points where the battle meets it.
#include <map>

#include "engine/scene/Node.h"

class _CARD_BATTLE_HERO_INFO;

namespace cardguild {

// A guild fight runs (from its challenge to its result).
bool running();

// A hero's blood went from `before` to `after`. A boss's loss, in whole points, is reported at once, hit
// by hit; the player's own heroes and blood the server itself pushed report nothing.
void onBloodChanged(const _CARD_BATTLE_HERO_INFO& hero, float before, float after);

// The enemy card standing at the main boss's place is dead.
bool mainBossDead();

// Blood the server reported, by boss place: each boss card that has more is lowered to it, and the
// difference is shown as a hit. Stops at the first place the battle holds no card for.
void applyServerBlood(const std::map<int, int>& blood);

// At a round's end and at the start of the player's control: blood pushed meanwhile is applied.
void syncBlood();

// A duel against that boss begins: its blows are reported for the boss's place.
void enterDuel(const _CARD_BATTLE_HERO_INFO& boss);
// The duel could not be entered after all.
void duelNotEntered();
// Back from the duel: the time-over or the boss's death that came during it now ends the card battle.
void afterDuel();

// While it lives, blood changes are the server's or a duel's result and are not reported again.
class ServerBloodScope {
public:
    ServerBloodScope();
    ~ServerBloodScope();
    ServerBloodScope(const ServerBloodScope&) = delete;
    ServerBloodScope& operator=(const ServerBloodScope&) = delete;

private:
    bool _was = false;
};

// The panel that shows the other members' hits during the fight; null outside a guild fight.
eng::Ptr<eng::Node> makeDamagePanel();

} // namespace cardguild
