#pragma once
// Whether the welfare panel holds a reward that may be claimed now: the red point of its tabs, and of the
// welfare button of the main-screen frame.

namespace welfare {

// The first recharge, an accumulated or fixed recharge tier, a time-limited recharge, or a consumption tier
// of either kind waits to be claimed.
bool hasClaimableReward();

} // namespace welfare
