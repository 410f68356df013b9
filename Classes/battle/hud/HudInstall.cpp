// Installs the battle's backdrop, field and HUD in the core's part factories when the game's code is
// loaded.
#include "battle/core/BattleParts.h"
#include "battle/flow/Battle.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/field/BattleGround.h"

namespace {

BattleType runningType() {
    Battle* battle = Battle::getInstance();
    return battle ? battle->getBattleType() : BattleType::Pve;
}

const bool kInstalled = [] {
    BattleParts& parts = battleParts();
    parts.makeBackdrop = [](const BattleBackGroundDef&) -> eng::Ptr<eng::Node> {
        return BattleBackgroudLayer::create();
    };
    // Only ranked rooms shrink their field: they alone have a battle range.
    parts.makeGround = [](const BattleBackGroundDef& bg) -> eng::Ptr<eng::Node> {
        const BattleType type = runningType();
        return BattleGround::createWithBgDef(&bg, type == BattleType::RankedRoom, type);
    };
    parts.makeHud = [](BattleType type) -> eng::Ptr<eng::Node> { return BattleControlLayer::create(type); };
    return true;
}();

} // namespace
