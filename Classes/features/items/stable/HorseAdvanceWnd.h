#pragma once
// Advancing a horse raises its star by one, up to five, for stable soul stones
// and copper by the hero advance table. The window shows the horse at its star
// and at the next side by side (picture, name, stars, maximum strength and
// steering), the cost against what the player holds, and the advance button; a
// success plays the star-advance show and redraws for the new star.

#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

class AdvanceAnmLayer;
class UserInfo;

class HorseAdvanceWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_maJiu_ShengXing.csb";
    static constexpr int kTopStar = 5;
    static constexpr int kStarPlaces = 5;
    static constexpr int kPlainShow = 2;
    static constexpr unsigned kWaitSeconds = 1000;

    static eng::Ptr<HorseAdvanceWnd> create() { return make<HorseAdvanceWnd>(); }
    HorseAdvanceWnd() : WndBase(kLayout, Placement::ByCreator) {}
    ~HorseAdvanceWnd() override;

    void setHorseId(int uid);
    int horseId() const { return _horseUid; }
    void onBtnAdvance();
    void onHandleAdvanceSucc();
    AdvanceAnmLayer* animation() const { return _animation; }

private:
    // One side of the window: the horse at a star.
    struct Side {
        eng::ImageView* picture = nullptr;
        std::vector<eng::ImageView*> stars;
        eng::Text* name = nullptr;
        eng::Text* star = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void bindSide(Side& side, const char* box, int first);
    void loadHorseInfo(Side& side, int star);
    void loadCurInfo();
    void loadNextInfo();
    void clearNextInfo();
    void loadCostInfo();

    UserInfo* _user = nullptr;
    int _horseUid = -1;
    int _star = 0;
    bool _hasHorse = false;
    AdvanceAnmLayer* _animation = nullptr;
    Side _current, _next;
    eng::Widget* _background = nullptr;
    eng::Widget* _body = nullptr;
    eng::Button* _advance = nullptr;
    eng::Button* _closeButton = nullptr;
    eng::Text* _strengthNow = nullptr;
    eng::Widget* _strengthMark = nullptr;
    eng::Text* _strengthNext = nullptr;
    eng::Widget* _strengthNextText = nullptr;
    eng::Text* _steeringNow = nullptr;
    eng::Widget* _steeringMark = nullptr;
    eng::Text* _steeringNext = nullptr;
    eng::Widget* _steeringNextText = nullptr;
    eng::ImageView* _costIcon = nullptr;
    eng::Text* _stonesNeeded = nullptr;
    eng::Text* _stonesOwned = nullptr;
    eng::Text* _copperCost = nullptr;
    eng::ImageView* _copperIcon = nullptr;
};
