#pragma once
// Starting a blood-battle tollgate with the run's hero and its carried blood, sending the outcome to the
// server, and the way back to the tollgate list.

class TollgateInfo;
class WuJiangInfo;

namespace hrdbattle {

// The tollgate of the blood-battle chapter, loaded once into the blood battle's cache. Null when its
// file cannot be read.
TollgateInfo* tollgateOf(int chapter, int tollgate);

// Fights the tollgate: its card scenes when it has them, otherwise its field scenes. The run's hero
// stands alone for the player with the blood the server keeps for it. False when the tollgate or the
// hero is missing, or the battle cannot be built.
bool startTollgate(int chapter, int tollgate);

// A hero's blood as the blood battle shows it: the maximum of its own record (of its card when the record
// has none) and the share the server keeps during its run.
struct Blood {
    float value = 0;
    float max = 0;
};
Blood bloodOf(const WuJiangInfo& hero, bool inRun);

// The blood the server should keep, in percent of the hero's maximum, from what the card battle left.
float bloodPercentLeft(float bloodLeft, float maxBlood);

// Makes the blood-battle scene the running one, the hero choice in front.
void openScene();

// The blood-battle scene with the frontier chapter's tollgate list in front.
void backToTollgateList();

// The blood-battle scene with the hero choice in front (after a lost tollgate).
void backToHeroChoice();

} // namespace hrdbattle
