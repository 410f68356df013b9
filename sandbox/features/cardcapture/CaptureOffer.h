#pragma once
// Which hero a player may claim after a capture: only one that the stage he has just won offers, and only
// once for that win. The campaign feature notes every end; the capture request reads and spends it.

#include <string>

namespace sandbox {
struct Account;
class World;
} // namespace sandbox

namespace sandbox::capture {

// A won stage opens the claim for its capture hero; any other end closes it.
void noteStageEnd(Account& account, int chapter, int mission, bool won);
// Whether the hero may be claimed now: the last end was a win of a stage whose capture offers him.
bool mayClaim(const World& world, const Account& account, const std::string& heroId);
// The claim is used up (a hero is captured once per win).
void spendClaim(Account& account);

} // namespace sandbox::capture
