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
inline constexpr int kNoIngots = 1000;
inline constexpr int kNoAnswer = 13;

// Tip kCampaignBase + offset.
void show(Offset offset);
// Any other tip by its own number.
void showTip(int tip);

} // namespace pvetips
