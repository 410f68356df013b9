#pragma once
// What a lord has done, counted for his tasks. The features where the deeds happen call count() once a
// deed has succeeded; the tasks that count that deed (their `target` in the task table) move on, and the
// client hears the changed tasks at once.

#include <string>

namespace sandbox {
class Context;
}

namespace sandbox::tasks {

// Deeds: "pve" a campaign stage won or swept, "pveHrd" a blood battle begun, "pveJf" a bandit camp
// cleared, "canBai" homage paid, "jiuGuan" a draw at the tavern, "youShang" a purchase from the travelling
// merchant, "heroList" a piece of equipment worn or strengthened, "buyCopper" and "buyForage" an exchange
// at the counting house, "level" the lord's level may have changed (its count is the level itself,
// `times` is unused).
void count(Context& ctx, const std::string& deed, int times = 1);

} // namespace sandbox::tasks
