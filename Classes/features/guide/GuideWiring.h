#pragma once
// Installs the tutorial where the rest of the game asks for it: the open-window list's guide checks, the
// end of the login's data load, the guides that new goods and heroes bring, the card battle's opening,
// checks and launch lesson, and the field battle's operation guide.

namespace guidewiring {
void install();
// A guide that the soul stones or heroes now make possible, queued while the tutorial runs.
void queueSoulStoneGuide();
void queueHeroAdvanceGuide();
} // namespace guidewiring
