/*
 * Holds the single shared table of HUD parts, created on first use.
 */
#include "battle/hud/HudParts.h"

BattleHudParts& battleHudParts() {
    static BattleHudParts parts;
    return parts;
}
