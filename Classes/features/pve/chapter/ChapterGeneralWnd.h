#pragma once
// The campaign's top bar over the chapter scene: back, the stamina with its maximum, copper and ingots
// with their glows and exchanges, the page buttons of the features the town has opened with their red
// points, and a button that shows while a finished training trip waits to be looked at.

#include <functional>
#include <map>
#include <utility>

#include "engine/base/Geometry.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Timeline;
} // namespace eng

class ChapterGeneralWnd : public WndBase {
public:
    // A page of the chapter scene: shown and hidden in place, so it is open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    // The page buttons: home, heroes, backpack, tasks, relations.
    enum ChapterGenMenuPageType : int {
        PageHome = 1,
        PageHeroes = 2,
        PageBackpack = 3,
        PageTasks = 4,
        PageRelations = 5,
    };
    static constexpr const char* kNodeName = "chapterGeneralWnd";
    static constexpr int kTripTag = 15500;
    static constexpr float kDropSeconds = 0.15f;
    static constexpr float kDropScaleY = 1.2f;

    static eng::Ptr<ChapterGeneralWnd> create() { return make<ChapterGeneralWnd>(); }
    ChapterGeneralWnd();

    void setQuitCallBack(std::function<void()> callback) { _quit = std::move(callback); }
    eng::Button* getBtn(ChapterGenMenuPageType page) const;
    // The page buttons shown, in page order.
    bool isPageShown(ChapterGenMenuPageType page) const { return _shown.contains(page); }
    void switchToPage(ChapterGenMenuPageType page);
    void loadUserInfo();
    void onShowGeneralMenu();
    void updateRedPoints();
    // The finished training trip shown on the trip button, (-1, -1) while none is.
    std::pair<int, int> shownTrip() const { return _trip; }

    void onEnter() override;

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void showRedPoint(int page, bool on);
    void updateHeroRedPoint();
    void updateTaskRedPoint();
    void updateRelationRedPoint();
    void onGotoTask();
    void onGotoRelation();
    void initArm_discoveryState();
    void timeCnt();
    void setDiscoveryInfo(std::pair<int, int> trip);
    void hideDiscoveryArm();

    std::function<void()> _quit;
    eng::Button* _back = nullptr;
    eng::Button* _buyStamina = nullptr;
    eng::Button* _buyCopper = nullptr;
    eng::Button* _tripButton = nullptr;
    eng::Node* _tripMark = nullptr;
    eng::Timeline* _tripTimeline = nullptr;
    std::pair<int, int> _trip{-1, -1};
    eng::Vec2 _copperAt, _ingotsAt;
    std::map<int, eng::Button*> _pages;
    std::map<int, eng::ImageView*> _redPoints;
    std::map<int, eng::Button*> _shown;
    std::map<int, eng::Vec2> _slots; // each page button's laid-out place, saved once
};
