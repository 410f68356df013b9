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
    static constexpr int kChallengeSuccess = 80; // percent of duel challenges that are entered
    static constexpr int kBonusLow = 5, kBonusHigh = 10;
    static constexpr int kFailLow = -6, kFailHigh = -2;

    static void applyBlood(const CardDuelResult& result);
    // The winner uses one of the four duel-result skills with a stack count of 5 to 10; answers its id,
    // empty when the duel was left.
    static std::string grantBonus(const CardDuelResult& result);
    // Goes on with the round the duel interrupted.
    static void resume();
    // A failed challenge costs the challenger 2 to 6 % of its blood; the round then goes on.
    static void failChallenge(int attackerUid);
};
