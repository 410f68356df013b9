#pragma once
// The capture fight's opening: the enemy who may be taken alive blinks, and says his line in a speech
// bubble above him for a few seconds.

namespace pvebattle {

// Blinks the capture hero's body and shows the stage's opening line, when the stage has one.
void addCapHeroOpeningWhite();

} // namespace pvebattle
