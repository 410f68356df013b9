#pragma once
// Ingots a lord spends, counted for the welfare panel's consumption rewards. The features where ingots
// are spent call spent() with the amount; the consumption totals (the lasting one, and the one of the
// running consumption event) grow by it.

namespace sandbox {
struct Account;
class World;
} // namespace sandbox

namespace sandbox::welfare {

void spent(Account& account, const World& world, int ingots);

} // namespace sandbox::welfare
