#pragma once
// A page of the hero detail window (HeroDetailWnd): one hero's attributes, equipment, stars or fetters.
//
// How a page plugs in: derive from HeroDetailPage, give the class a static create() that builds the page
// with Placement::ByCreator (the detail window adds it as its child), and let the detail window's page
// factory (HeroDetailWnd::makePage) make it for its HeroDetailPageType. The detail window then
//   - sets the back-pointer (setParentWnd) right after create, and hides the page with setVisible(false);
//   - gives the current hero with setHeroUid before every showing, and calls onUpdateData when the hero
//     changes while the page shows;
//   - shows and hides it with setVisible: shown, the page registers its events and loads; hidden, it lets
//     them go.
// A page calls switchToPreHero / switchToNextHero on its parent for its arrows and for a sideways swipe
// of more than kSwipe points (swipedTo tells which), and passes its arrow buttons to
// HeroDetailWnd::setNextJianTouArm in its init.

#include "cscommon/hero/WuJiangAttribute.h"
#include "ui/WndBase.h"

#include <string>

namespace eng {
class Widget;
}

class HeroDetailWnd;
class WuJiangInfo;

enum class HeroDetailPageType : int {
    Info = 0,
    Equip = 1,
    Star = 2,
    Fetters = 3,
};

class HeroDetailPage : public WndBase {
public:
    static constexpr float kSwipe = 25.0f; // a touch that moves farther sideways turns to another hero
    static constexpr int kNoHero = -1;

    // Records the uid only; onUpdateData (or the next showing) draws it.
    virtual void setHeroUid(int uid) { _heroUid = uid; }
    // Redraws the page for the recorded uid.
    virtual void onUpdateData() = 0;

    // A page is shown and hidden inside its detail window rather than opened and closed.
    bool isOpened() const override { return isVisible(); }
    // A page is never closed on its own: closing it (the back key) steps back as the menu's back button.
    void close(bool remove = true) override;

    void setParentWnd(HeroDetailWnd* parent) { _parentWnd = parent; }
    HeroDetailWnd* parentWnd() const { return _parentWnd; }
    int heroUid() const { return _heroUid; }
    // The owned hero of the recorded uid, or null.
    WuJiangInfo* hero() const;
    // The attributes a page shows for a hero: the server's numbers, or, for a record that came without
    // them, the numbers the formulas give for its level and stars (as its battles use).
    static cscommon::HeroDataAttribute sheetOf(const WuJiangInfo& hero);
    static bool hasServerNumbers(const WuJiangInfo& hero);

protected:
    explicit HeroDetailPage(std::string layout) : WndBase(std::move(layout), Placement::ByCreator) {}

    // Where a touch on the widget began, for the swipe test of swipedTo.
    void rememberTouchStart(const eng::Widget* widget);
    // -1: the touch ending on the widget moved more than kSwipe to the right since rememberTouchStart (the
    // previous hero); 1: more than kSwipe to the left (the next hero); 0: neither.
    int swipedTo(const eng::Widget* widget) const;
    // Turns to the previous (-1) or next (1) hero through the parent; nothing for 0 or without one.
    void turnHero(int direction) const;

    // The detail window holding the page: the page is its child, so it never outlives it.
    HeroDetailWnd* _parentWnd = nullptr;
    int _heroUid = kNoHero;

private:
    float _touchStartX = 0;
};
