/*
 * Opens four exploration and fief windows straight from a server answer, without walking through
 * the game's own screens. Three of the functions share one helper that asks for the heroes and
 * hands the opening step over as the success callback; the fief sends its own request in the same
 * pattern. A true result says only that the request went out and the wait was set up: the window
 * opens later, inside the callback, and a window that cannot be created there is not reported.
 */
#include "ExploreGallery.h"

#include "data/tables/ChapterTables.h"
#include "engine/scene/Director.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/discovery/wnd/DisInvestmentWnd.h"
#include "features/explore/discovery/wnd/DiscoveryWnd.h"
#include "features/explore/discovery/wnd/DiscoveryWnd_New.h"
#include "features/explore/fief/FiefDataInteract.h"
#include "features/explore/fief/wnd/FiefWnd.h"
#include "ui/WaitingFor.h"

namespace drive {
namespace {

constexpr int kFirstChapter = 1;

int firstEliteMission(int chapter) {
    return ChapterCfg::getInstance()->getFirstEliteMission(chapter);
}

// Asks for the exploring heroes, which the server sends after the buildings and explorations.
bool afterHeroes(std::function<void()> then) {
    // A send that fails returns before a wait exists, so the callback is dropped without running.
    if (!DiscoveryInteract::getInstance()->sendAskHeroInfos()) return false;
    return WaitingFor::show({.success = DataChange::DiscoveryHeroesReceived, .onSuccess = std::move(then)}) !=
           nullptr;
}

} // namespace

bool showExplorationMap() {
    return afterHeroes([] {
        DiscoveryMgr* explore = DiscoveryMgr::getInstance();
        // The shared manager is changed inside the callback, so a request that fails leaves its
        // chapter and mission as they were.
        explore->heroListChanged = false;
        explore->curChapter = kFirstChapter;
        explore->curMission = firstEliteMission(kFirstChapter);
        if (auto wnd = DiscoveryWnd_New::create(kFirstChapter)) {
            wnd->setCallFunc([] {});
            wnd->open();
        }
    });
}

bool showSingleDiscovery() {
    return afterHeroes([] {
        if (auto wnd = DiscoveryWnd::create(kFirstChapter)) wnd->open();
    });
}

bool showInvestment() {
    return afterHeroes([] {
        DiscoveryMgr* explore = DiscoveryMgr::getInstance();
        explore->curChapter = kFirstChapter;
        explore->curMission = firstEliteMission(kFirstChapter);
        const DisBuildInfo* building =
            DisBuildMgr::getInstance()->get(explore->curChapter, explore->curMission);
        auto wnd = DisInvestmentWnd::create();
        if (!wnd) return;
        // Without a building for this mission the popup still opens, showing level 1 and no money.
        wnd->setInvestmentInfo(building ? building->level : 1, building ? building->gameMoney : 0);
        wnd->setCallFunc([] {});
        wnd->open();
    });
}

bool showFief() {
    if (!FiefDataInteract::getInstance()->sendUpdateMsg()) return false;
    return WaitingFor::show({.success = DataChange::FiefReceived, .onSuccess = [] {
                                 if (auto wnd = FiefWnd::create()) wnd->open();
                             }}) != nullptr;
}

} // namespace drive
