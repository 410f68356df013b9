#include "battle/core/BattleParts.h"

namespace {
BattleGroundView*& groundSlot() {
    static BattleGroundView* ground = nullptr;
    return ground;
}
BattleHudView*& hudSlot() {
    static BattleHudView* hud = nullptr;
    return hud;
}
} // namespace

BattleGroundView* BattleGroundView::current() {
    return groundSlot();
}

BattleGroundView::BattleGroundView() {
    groundSlot() = this;
}

BattleGroundView::~BattleGroundView() {
    if (groundSlot() == this) groundSlot() = nullptr;
}

BattleHudView* BattleHudView::current() {
    return hudSlot();
}

BattleHudView::BattleHudView() {
    hudSlot() = this;
}

BattleHudView::~BattleHudView() {
    if (hudSlot() == this) hudSlot() = nullptr;
}

BattleParts& battleParts() {
    static BattleParts parts;
    return parts;
}
