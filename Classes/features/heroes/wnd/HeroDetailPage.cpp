/*
 * Looks up the recorded hero, chooses the numbers it is shown with, and turns sideways touches
 * into steps to another hero. A swipe needs rememberTouchStart when the touch begins and swipedTo
 * when it ends, whose result goes to turnHero.
 */
#include "features/heroes/wnd/HeroDetailPage.h"

#include "battle/pve/PveStageStart.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/ui/Widget.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"

WuJiangInfo* HeroDetailPage::hero() const {
    return _heroUid == kNoHero ? nullptr : wuJiangManager().getWuJiangById(_heroUid);
}

void HeroDetailPage::close(bool) {
    if (HeroWndMgr* group = HeroWndMgr::peekInstance()) group->onQuit();
}

bool HeroDetailPage::hasServerNumbers(const WuJiangInfo& hero) {
    return hero.attribute.data.xue.max > 0;
}

cscommon::HeroDataAttribute HeroDetailPage::sheetOf(const WuJiangInfo& hero) {
    if (hasServerNumbers(hero)) return hero.attribute.data;
    // The formulas fill a copy, so the owned record keeps its own numbers and hasServerNumbers
    // still answers false for it.
    WuJiangInfo copy = hero;
    pvebattle::fillFromFormulas(copy);
    return copy.attribute.data;
}

void HeroDetailPage::rememberTouchStart(const eng::Widget* widget) {
    if (widget) _touchStartX = widget->getTouchBeganPosition().x;
}

int HeroDetailPage::swipedTo(const eng::Widget* widget) const {
    if (!widget) return 0;
    const float moved = widget->getTouchEndPosition().x - _touchStartX;
    // A touch from x 100 to 130 moved 30, past 25, and gives -1; one ending at 125 gives 0.
    if (moved > kSwipe) return -1;
    if (moved < -kSwipe) return 1;
    return 0;
}

void HeroDetailPage::turnHero(int direction) const {
    if (!_parentWnd) return;
    if (direction < 0) _parentWnd->switchToPreHero();
    if (direction > 0) _parentWnd->switchToNextHero();
}
