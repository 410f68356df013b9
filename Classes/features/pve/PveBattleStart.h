#pragma once
// Starting a campaign stage's card battle once the server accepted its begin, and the way back to the
// chapter after a result.

class CardBattleSceneDef;
class TollgateInfo;

namespace eng {
class Node;
}

namespace pvebattle {

// Records the stage and the hero and role before the battle, puts the card formation into the stage's
// first card scene and replaces the running scene with the card battle. False when the stage cannot
// be read or the battle cannot be built.
bool startCardStage(int chapter, int mission);

// The stage fought again from a result page, once the server accepted its begin: the finished battle gives
// way to a plain veil on which the new one is built, with the formation of now and a fresh capture roll.
// False when the stage cannot be read.
bool startStageAgain(int chapter, int mission);

// The first stage as the tutorial's battle, once the server accepted its begin: until the formation
// lesson has been played it is fought by three lent heroes of level 1 with ten tokens, afterwards by the
// player's own formation like any stage. False when the stage or the battle cannot be built.
bool startFirstGuideStage();

// Runs a first-stage card scene that the tutorial has set up itself, with the stage's ordinary result.
bool runGuidedStage(CardBattleSceneDef& scene, TollgateInfo* stage);

// Back to the chapter scene with that chapter's detail in front.
void backToChapter(int chapter);

// The card bandit lairs run as stage chapters 200 to 209, the difficulty as the mission.
inline constexpr int kFirstCardBanditChapter = 200;
inline constexpr int kLastCardBanditChapter = 209;
inline bool isCardBanditChapter(int chapter) {
    return chapter >= kFirstCardBanditChapter && chapter <= kLastCardBanditChapter;
}

// Fights a card bandit lair again from a result page: the same lair and difficulty, once the server allows
// it. Refuses with the stamina tip when the lair costs more than the lord has; an unsent request shows
// the no-answer tip. The wait belongs to the owner.
void againCardBandit(eng::Node* owner, int chapter, int mission);

// The card bandit lair's begin accepted from a result page: the lair's battle is built behind the veil.
void onResponseJiaoFeiSucc(int chapter, int mission);

} // namespace pvebattle
