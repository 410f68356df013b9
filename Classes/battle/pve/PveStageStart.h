#pragma once
// Starting a campaign stage of the real-time kind, once the server has accepted its begin.

class WuJiangInfo;

namespace pvebattle {

// Campaign chapters from this one on are fought on the real-time field; those before it as card battles.
// Numbers from 100 on are other modes (the card bandit lairs from 200 are card battles too).
constexpr int kFirstRealTimeChapter = 14;
constexpr int kLastCampaignChapter = 99;

inline bool isRealTimeChapter(int chapter) {
    return chapter >= kFirstRealTimeChapter && chapter <= kLastCampaignChapter;
}

// A hero record that came without its battle numbers (no blood at all) gets the numbers the formulas give
// for its level and stars; a record with numbers keeps them.
void fillFromFormulas(WuJiangInfo& hero);
// The hero as it fights on the field: in its first figure when it never chose one, with its numbers.
WuJiangInfo readyForBattle(const WuJiangInfo& hero);

// Records the stage, the hero and the role before the battle, puts today's hero into the stage's first
// scene and replaces the running scene with the battle. False when the stage or the battle cannot be made.
bool startRealTimeStage(int chapter, int mission);

} // namespace pvebattle
