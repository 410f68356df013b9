#pragma once

#include <functional>
#include <utility>

namespace eng {
class Node;
}

// What the card battle asks of the novice guide. The scene fills it from the guide progress when it is
// built and empties it when it goes; outside the guided battles every answer is "no".
class CardBattleGuide {
public:
    static constexpr int kDuelGuide = 220;        // the first duel lesson, in the first stage
    static constexpr int kDuelOpensGuide = 10004; // the duel's announcement in the sixth stage
    static constexpr std::pair<int, int> kDuelOpensMission{1, 6};
    static constexpr const char* kGuidedChallenger = "huangJinNvBingA"; // the only drum of the lesson

    struct State {
        bool guideOver = true;         // the novice tutorial is over
        bool guide220Played = true;    // the first duel lesson was played
        bool guide10004Played = true;  // the duel's announcement was shown
        bool mission11Finished = true; // the first mission of chapter 1 is finished
        bool mission12Finished = true;
        bool mission13Finished = true;
        std::pair<int, int> mission; // the stage being fought (chapter, mission)
        // The guide in progress and its step; read when they are needed, since the lesson moves on
        // during the battle.
        std::function<int()> currentGuide;
        std::function<int()> currentGuideStep;
    };

    // What the tutorial installs: the opening over a starting battle (true when it shows; start begins
    // the battle once it is over), the guide check of a battle moment where the player acts, and the
    // launch lesson stepped into from the lesson's accepted challenge (true when it took over).
    struct Hooks {
        std::function<bool(eng::Node* battle, std::function<void()> start)> opening;
        std::function<void(eng::Node* battle)> check;
        std::function<bool()> dashLesson;
    };
    static Hooks& hooks() {
        static Hooks installed;
        return installed;
    }

    static State& state() {
        static State current;
        return current;
    }
    static void reset() { state() = State{}; }
    // The first guided battle: no damage spread, no sub-buffs, fixed AI choices.
    static bool inFirstGuidedBattle() { return !state().guideOver && !state().guide220Played; }
    static bool inFirstMissionTutorial() { return inFirstGuidedBattle() && !state().mission11Finished; }
    // The duel lesson is on screen: its drum sounds for one enemy only.
    static bool inDuelLesson() { return !state().guideOver && guideNow() == kDuelGuide; }
    // The lesson's duel is entered once the lesson has come back to the battle.
    static bool duelLessonWaitsToEnter() {
        constexpr int kEnterStep = 3;
        return inDuelLesson() && state().currentGuideStep && state().currentGuideStep() == kEnterStep;
    }
    // The first battle is won: the inner court's opening is announced before the result goes out.
    static bool announcesInnerCourt() { return inFirstMissionTutorial(); }
    // The sixth stage opens with the announcement of duels, once.
    static bool announcesDuels() {
        return !state().guideOver && !state().guide10004Played && state().mission == kDuelOpensMission;
    }

private:
    static int guideNow() { return state().currentGuide ? state().currentGuide() : -1; }
};
