#pragma once

#include <functional>
#include <string>

// What a duel hands back to the card battle and what the duel-result skills read: the stack count of the
// bonus (5 to 10 after a won duel, -6 to -2 after a failed challenge), and the show of the bonus on a card.
class CardDuelState {
public:
    static int& buffStackTimes() {
        static int value = 0;
        return value;
    }
    // Shows the duel bonus text over a hero card; the card view installs it.
    static std::function<void(int uid, const std::string& skillId, int value)>& duelText() {
        static std::function<void(int, const std::string&, int)> show;
        return show;
    }
    static void playDuelText(int uid, const std::string& skillId, int value) {
        if (duelText()) duelText()(uid, skillId, value);
    }
};
