#pragma once
// Starting a blood-battle tollgate on the field with the run's hero and its carried blood, and the ways
// back to the mode's screens.

class TollgateInfo;
class WuJiangInfo;

namespace hrdbattle {

// The tollgate of the blood-battle chapter, loaded once into the blood battle's cache. Null when its
// file cannot be read.
TollgateInfo* tollgateOf(int chapter, int tollgate);

// Fights the tollgate on the field: in every scene the run's hero stands for the player with the
// attributes the run has carried. False when the tollgate or the hero is missing, or the battle cannot
// be built.
bool startTollgate(int chapter, int tollgate);

// A hero's blood as the blood battle shows it: during its run the carried attributes', otherwise its own
// (full) record's.
struct Blood {
    float value = 0;
    float max = 0;
};
Blood bloodOf(const WuJiangInfo& hero, bool inRun);
// The hero's own maximum blood, whatever the run has left of it.
float ownMaxBlood(const WuJiangInfo& hero);

// Makes the blood-battle scene the running one, the hero choice in front.
void openScene();

// The blood-battle scene with the frontier chapter's tollgate list in front.
void backToTollgateList();

// The blood-battle scene with the hero choice in front (after a lost tollgate).
void backToHeroChoice();

} // namespace hrdbattle
