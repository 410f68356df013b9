#pragma once
// Starting a campaign stage's card battle once the server accepted its begin, and the way back to the
// chapter after a result.

namespace pvebattle {

// Records the stage and the hero and role before the battle, puts the card formation into the stage's
// first card scene and replaces the running scene with the card battle. False when the stage cannot
// be read or the battle cannot be built.
bool startCardStage(int chapter, int mission);

// Back to the chapter scene with that chapter's detail in front.
void backToChapter(int chapter);

} // namespace pvebattle
