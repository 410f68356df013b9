/*
 * Holds the single set of hooks that features fill and handlers call, and can report by name which
 * of them are filled.
 */
#include "data/DataHooks.h"

DataHooks& dataHooks() {
    static DataHooks hooks;
    return hooks;
}

void forEachDataHook(const DataHooks& hooks, const std::function<void(const char*, bool)>& visit) {
// Turns the member's own spelling into the reported name; the cast is false for an empty
// std::function, so an unset resumePvp is visited as "resumePvp", false.
#define KV_HOOK(name) visit(#name, static_cast<bool>(hooks.name))
    KV_HOOK(reconnectType);
    KV_HOOK(savedGameState);
    KV_HOOK(resumePvp);
    KV_HOOK(firstRequests);
    KV_HOOK(reportRole);
    KV_HOOK(enterGame);
    KV_HOOK(tutorialOver);
    KV_HOOK(endTutorial);
    KV_HOOK(soulStoneGuide);
    KV_HOOK(heroAdvanceGuide);
    KV_HOOK(levelGuides);
    KV_HOOK(tavernOpen);
    KV_HOOK(showNewHeroTip);
    KV_HOOK(heroGained);
    KV_HOOK(heroCollected);
    KV_HOOK(heroLevelChanged);
    KV_HOOK(heroesJoined);
    KV_HOOK(floatingTip);
    KV_HOOK(expWithinLevel);
    KV_HOOK(expForNextLevel);
#undef KV_HOOK
    // Every hook is a std::function of the same size: a hook added above without its line here fails.
    static_assert(sizeof(DataHooks) == 20 * sizeof(std::function<void()>), "list every hook above");
}
