#pragma once
// What other features of the sandbox may do to the lord's court.

namespace sandbox {
struct Account;
class Context;

namespace harem {
// Favour won for the lady of that uid away from her (a training trip to her hall): carried into her next
// visit, up to her visit's target. The client hears of her new record. The points added; none for a lady
// not at court.
int addCarriedFavour(Context& ctx, Account& account, int uid, int points);
} // namespace harem
} // namespace sandbox
