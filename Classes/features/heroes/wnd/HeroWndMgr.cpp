/*
 * Joins the hero list, as main window, and the hero detail into one window group. Opening shows
 * the group in the running scene and then sets the menu page; quitting depends on the current
 * window: the list leaves the group, the detail goes back to the list or, after a jump, leaves
 * too.
 */
#include "features/heroes/wnd/HeroWndMgr.h"

#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/heroes/wnd/HeroListWnd.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"
#include "ui/menu/GeneralMenuMgr.h"

#include <map>

namespace {
constexpr int kHeroBuilding = 4; // IsBuildOpen entry of the heroes building
} // namespace

HeroWndMgr::HeroWndMgr() : WndGroup({.building = kHeroBuilding, .title = GenWndTitleType::Heroes}) {}

bool HeroWndMgr::initGroup() {
    eng::Ptr<HeroListWnd> list = HeroListWnd::create();
    if (!list) return false;
    setMainWnd(list, kListZ);
    return true;
}

bool HeroWndMgr::openInRunningScene() {
    HeroWndMgr* group = getInstance();
    if (!group || !group->show(eng::Director::get().getRunningScene())) return false;
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Heroes);
    return true;
}

bool HeroWndMgr::openHeroDetail(int uid, HeroDetailPageType page) {
    if (!openInRunningScene()) return false;
    // Not checked for null, since openInRunningScene has just succeeded with this instance.
    HeroWndMgr* group = peekInstance();
    HeroDetailWnd* detail = group->getHeroDetailWnd();
    if (!detail) return false;
    group->enterDetail();
    detail->setHeroUid(uid);
    detail->setVisible(true);
    std::map<int, WuJiangInfo*> all;
    int position = 0;
    // Positions follow the manager's own map order; the list's sorting is not applied here.
    for (const auto& [heroUid, hero] : wuJiangManager().getWuJiangInfos())
        all[position++] = hero.get();
    detail->updateHeros(all);
    detail->showPage(page);
    return true;
}

HeroListWnd* HeroWndMgr::heroListWnd() const {
    return static_cast<HeroListWnd*>(mainWnd());
}

HeroDetailWnd* HeroWndMgr::getHeroDetailWnd() {
    return static_cast<HeroDetailWnd*>(
        ensureDetailWnd([] { return eng::Ptr<WndBase>(HeroDetailWnd::create()); }, kDetailZ));
}

// Hiding the list also stops its fill and its data listening. Needs the main window to exist.
void HeroWndMgr::enterDetail() {
    mainWnd()->setVisible(false);
    setCurWnd(kDetailWnd);
}

void HeroWndMgr::onQuit() {
    if (curWnd() == kMainWnd)
        onQuitHeroList();
    else
        onQuitHeroDetail();
}

void HeroWndMgr::onQuitHeroList() {
    quitGroup();
}

void HeroWndMgr::onQuitHeroDetail() {
    UISwitchMgr* router = UISwitchMgr::getInstance();
    // The jump mark is cleared before leaving, so that the next quit from the detail returns to
    // the list.
    if (router->_isJumpToHero) {
        router->_isJumpToHero = 0;
        router->_curTarget = UISwitchTargetType::None;
        quitGroup();
        return;
    }
    showMainWnd();
}
