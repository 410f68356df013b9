#pragma once

#include <functional>

// What the card battle asks of the novice guide. The scene fills it from the guide progress when it is
// built; outside the guided battles every answer is "no".
class CardBattleGuide {
public:
    struct State {
        bool guideOver = true;         // the novice tutorial is over
        bool guide220Played = true;    // the first duel lesson was played
        bool mission11Finished = true; // the first mission of chapter 1 is finished
        bool mission12Finished = true;
        bool mission13Finished = true;
    };

    static State& state() {
        static State current;
        return current;
    }
    // The first guided battle: no damage spread, no sub-buffs, fixed AI choices.
    static bool inFirstGuidedBattle() { return !state().guideOver && !state().guide220Played; }
    static bool inFirstMissionTutorial() { return inFirstGuidedBattle() && !state().mission11Finished; }
};
