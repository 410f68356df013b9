/*
 * Wraps the installed flow factory so that two PvE chapter types get their own battle controls;
 * other requests fall through to the factory that was there before, or to null if there was none.
 */
#include "battle/flow/ModeFlows.h"

#include "battle/core/BattleParts.h"
#include "battle/flow/BloodBattleControls.h"
#include "battle/stats/PveBattleStatistics.h"

namespace modeflows {
void install() {
    BattleParts& parts = battleParts();
    // Copied before the overwrite, so that the lambda calls the earlier factory and not itself.
    auto stageFlows = parts.makeFlow;
    parts.makeFlow = [stageFlows](BattleType type, PveChapterType chapter) -> std::unique_ptr<BattleControl> {
        if (type == BattleType::Pve && chapter == PveChapterType::BloodBattle)
            return HRDBattleControl::create();
        if (type == BattleType::Pve && chapter == PveChapterType::BanditSuppression)
            return JFBattleControl::create();
        return stageFlows ? stageFlows(type, chapter) : nullptr;
    };
}
} // namespace modeflows
