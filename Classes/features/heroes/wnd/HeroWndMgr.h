#pragma once
// The hero group: the list of the player's heroes by grade (HeroListWnd), the detail of one hero with its
// pages (HeroDetailWnd, made on first use) and the common top menu (title kind Heroes). The menu's back
// button goes from the detail to the list, or out of the group when the detail was opened for a caller
// that wants its screen back (the router's _isJumpToHero), and from the list out of the group.
//
//     if (HeroWndMgr::openInRunningScene()) ...                       // the list, as the town opens it
//     HeroWndMgr::openHeroDetail(uid, HeroDetailPageType::Star);      // one hero's page, from elsewhere

#include "features/heroes/wnd/HeroDetailPage.h"
#include "ui/group/WndGroup.h"

class HeroDetailWnd;
class HeroListWnd;

class HeroWndMgr : public WndGroup<HeroWndMgr> {
public:
    static constexpr int kListZ = 1;
    static constexpr int kDetailZ = 10;

    HeroWndMgr();

    // Shows the group under the running scene with the menu on the heroes page. False when the group
    // cannot be built or its building is closed (after the building's message).
    static bool openInRunningScene();
    // Opens one hero's page over the list from outside the group: the group shows, the detail walks all
    // owned heroes and shows the page. False when the group cannot show; the hero must be owned.
    static bool openHeroDetail(int uid, HeroDetailPageType page);

    HeroListWnd* heroListWnd() const;
    // The detail window, made on first use; null when it cannot be built.
    HeroDetailWnd* getHeroDetailWnd();
    // The detail window comes to the front over the list (the list is hidden, _curWnd 1).
    void enterDetail();

    void onQuit() override;
    void onQuitHeroList();
    void onQuitHeroDetail();

private:
    bool initGroup() override;
};
