#include "battle/hud/HudInstall.h"

#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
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
    // A field shrinks when its definition says it has a battle range (a live arena map the server marks
    // so); a ranked room's always does.
    parts.makeGround = [](const BattleBackGroundDef& bg) -> eng::Ptr<eng::Node> {
        const BattleType type = runningType();
        return BattleGround::createWithBgDef(&bg, bg.battleRange || type == BattleType::RankedRoom, type);
    };
    parts.makeHud = [](BattleType type) -> eng::Ptr<eng::Node> { return BattleControlLayer::create(type); };
}

} // namespace battlehud
