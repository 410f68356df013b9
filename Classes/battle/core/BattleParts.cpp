/*
 * Keeps one slot each for the live field view and the live HUD view, and one table of factories
 * that other areas fill for the battle core. Building a view puts it in its slot, destroying it
 * empties the slot again, and current() reads it, so callers get null while no such view lives.
 * The table is reached through battleParts(), and forEachBattlePart walks it to tell which entries
 * are filled.
 */
#include "battle/core/BattleParts.h"
#include "battle/core/BattlePartsIndex.h"

namespace {
// Returns the pointer itself by reference, so the constructor and destructor can write through it.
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
    // Runs before the derived constructor, so current() already returns a view whose overrides
    // cannot be called yet.
    groundSlot() = this;
}

BattleGroundView::~BattleGroundView() {
    // If a new field is built before the old one is destroyed, the slot already holds the new one
    // and must keep it.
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

// Built on the first call, so factories can be installed from another file's static initialisation
// whatever the order.
BattleParts& battleParts() {
    static BattleParts parts;
    return parts;
}

// The bool is true when the entry holds a callable; nothing is called here. The list is written by
// hand, so a new BattleParts field needs its own line to be reported.
void forEachBattlePart(const BattleParts& parts,
                       const std::function<void(const char* name, bool installed)>& visit) {
    visit("makeFlow", static_cast<bool>(parts.makeFlow));
    visit("makeNetUserManager", static_cast<bool>(parts.makeNetUserManager));
    visit("makeAiController", static_cast<bool>(parts.makeAiController));
    visit("makeAutoFight", static_cast<bool>(parts.makeAutoFight));
    visit("makeItems", static_cast<bool>(parts.makeItems));
    visit("makeUnits", static_cast<bool>(parts.makeUnits));
    visit("makeItemControls", static_cast<bool>(parts.makeItemControls));
    visit("makeUnitControls", static_cast<bool>(parts.makeUnitControls));
    visit("makeBackdrop", static_cast<bool>(parts.makeBackdrop));
    visit("makeGround", static_cast<bool>(parts.makeGround));
    visit("makeEffectsLayer", static_cast<bool>(parts.makeEffectsLayer));
    visit("makeHud", static_cast<bool>(parts.makeHud));
    visit("makeBloodBar", static_cast<bool>(parts.makeBloodBar));
    visit("renameBloodBar", static_cast<bool>(parts.renameBloodBar));
    visit("takeEmoticons", static_cast<bool>(parts.takeEmoticons));
    visit("arenaMatchKind", static_cast<bool>(parts.arenaMatchKind));
    visit("makeSkill", static_cast<bool>(parts.makeSkill));
    visit("startUnitBuilders", static_cast<bool>(parts.startUnitBuilders));
    visit("stopUnitBuilders", static_cast<bool>(parts.stopUnitBuilders));
    visit("sendSelfCrash", static_cast<bool>(parts.sendSelfCrash));
    visit("sendCrashInfo", static_cast<bool>(parts.sendCrashInfo));
    visit("sendSelfAttack", static_cast<bool>(parts.sendSelfAttack));
    visit("isAllAI", static_cast<bool>(parts.isAllAI));
    visit("addCapHeroOpeningWhite", static_cast<bool>(parts.addCapHeroOpeningWhite));
}
