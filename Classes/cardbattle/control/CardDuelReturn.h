#pragma once

#include <string>

// What a duel fought from the card battle hands back to it.
struct CardDuelResult {
    int selfUid = -1;
    int enemyUid = -1;
    int selfBloodChange = 0; // blood at the duel's start minus blood at its end: positive is blood lost
    int enemyBloodChange = 0;
    int winTip = 0; // 1 the player's hero won, -1 it lost, 0 the duel was left
};

// Takes a duel's outcome back into the card battle: the blood both heroes lost or gained, the winner's
// bonus, and the round the duel interrupted; and the price of a challenge that failed.
class CardDuelReturn {
public:
    static constexpr int kChallengeSuccess = 80; // percent of the player's duels that are entered
    static constexpr int kBonusLow = 5, kBonusHigh = 10;
    static constexpr int kFailLow = -6, kFailHigh = -2;

    static void applyBlood(const CardDuelResult& result);
    // The winner uses one of the four duel results with a stack count of 5 to 10. Answers the roll (1 to
    // 4) and the count; roll 0 when the duel was left or tied, or the winner is gone.
    struct Bonus {
        int roll = 0;
        int stacks = 0;
        bool ownHero = false;
    };
    static Bonus grantBonus(const CardDuelResult& result);
    // Goes on with the round the duel interrupted.
    static void resume();
    // A refused duel shakes the enemy it was offered to: it uses one of the four duel results (roll 1 to
    // 4) with a stack count of -6 to -2. Answers the roll and the count; roll 0 when the hero is gone.
    struct Penalty {
        int roll = 0;
        int stacks = 0;
    };
    static Penalty penalise(int targetUid);
    // The duel result of a roll of 1 to 4.
    static const char* resultSkill(int roll);
};
