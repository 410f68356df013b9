#pragma once
// The numbered tips of the campaign: a message box shows tip base + offset of the tips table, with
// one ensure button and no callbacks.

namespace pvetips {

inline constexpr int kCampaignBase = 5000;
enum Offset : int {
    kNoPveHero = 0,
    kNoStamina = 1,
    kNoFightsLeft = 2,
    kResetRefused = 7,
    kNotThreeStars = 8,
    kEliteLocked = 9,
};
// Tips of their own numbers.
enum Tip : int {
    kNoAnswer = 13,
    kNoMicrophone = 29,
    kNoIngots = 1000,
    kNoAnswerShort = 3,      // a blood-battle start the server refused
    kChooseBloodHero = 7001, // the blood battle needs a hero
    kBloodHeroFixed = 7004,  // the hero of a running blood battle cannot change
};

// Tip kCampaignBase + offset.
void show(Offset offset);
void showTip(Tip tip);

} // namespace pvetips
