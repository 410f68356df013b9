#include "battle/hud/HudInstall.h"

#include "battle/core/BattleParts.h"
#include "battle/flow/Battle.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/field/BattleGround.h"

namespace battlehud {
namespace {

BattleType runningType() {
    Battle* battle = Battle::getInstance();
    return battle ? battle->getBattleType() : BattleType::Pve;
}

} // namespace

void install() {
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
}

} // namespace battlehud
