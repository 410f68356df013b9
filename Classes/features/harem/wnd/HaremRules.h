#pragma once
// The court's small rules, apart from the windows so that they can be checked alone: how a lady takes
// a choice in a visit, how full the favour bar is, and the few ways her name and the table texts are
// shaped for the screen.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace harem {

constexpr int kFirstTurnType = 10;
constexpr int kTurns = 7;
constexpr int kOptionSlots = 9;
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 13;
// A gear above this already is her best answer: the incense has nothing to show and is not used up.
constexpr int kIncenseUsefulGear = 12;

// Gear of (turn type, option) for her personality, and the mark the lord has learned of it.
struct Reactions {
    std::function<int(int type, int option)> gear;
    std::function<int(int type, int option)> mark;
};

// The reaction level of a choice, 1 to 13. With the incense it is the best level any option of the
// turn would give (the chosen one's gear at least); otherwise gear plus mark of the chosen option, moved
// by the dice: roll4 is a draw of 1 to 4, where 3 takes one off and 4 adds one.
int reactionLevel(const Reactions& reactions, int turnType, int chosen, bool incense, int roll4);

// Percent of the bar still empty: 0 once the total reaches the target.
float barTarget(float total, float target);
// A total that reaches the target ends the visit in success (a total equal to it does too).
bool reachesTarget(float total, float target);
// The face of the portrait for a filled percent: 1 up to a third, 2 up to two thirds, 3 below full, 4 full.
int faceStage(float filledPercent);

// The heart bar of a lady at court: the first picture fills up to half her top intimacy, the second from
// there to the top (a top of 0 or less counts as a half of 1).
struct HeartBar {
    float percent = 0;
    bool second = false;
};
HeartBar heartBar(float intimacy, float intimacyMax);

// The countdown to the k-th next clue (k from 1) at the server time of day: until the next midnight and
// the days after it while no lady ready to be sent for stands before this one in the list, whole days after.
std::string clueCountdown(int k, bool beforeAnySummonable, int hour, int minute, int second);

// The text with each "%s" and "%d" replaced in turn by the given words; the table's text is never used as
// a format string.
std::string fillText(std::string text, std::initializer_list<std::string> words);
// Number of UTF-8 characters.
std::size_t characterCount(std::string_view text);
// Her name spaced for the list: two blanks between neighbouring wide (CJK) characters; other names stand.
std::string spacedName(std::string_view name);
// A turn's title: a title of exactly two wide characters gets a blank between them.
std::string spacedTitle(std::string_view title);
// How she is named in her own answers: without the family name (the first wide character, or the first
// word of a name written in words).
std::string givenName(std::string_view name);

} // namespace harem
