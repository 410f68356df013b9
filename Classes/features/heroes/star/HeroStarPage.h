#pragma once
// The star page of the hero detail: the hero at his present star and at the next, what the next star
// costs (soul stones, hero level, copper) with each need coloured by whether it is met, and the button
// that raises him. A rise plays the star show; when it is over the shown numbers count up to the new
// ones. An unmet need opens the popup that names it and leads to where it is fulfilled.

#include "cscommon/hero/WuJiangAttribute.h"
#include "features/heroes/wnd/HeroDetailPage.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

class AdvanceAnmLayer;
class UserInfo;

class HeroStarPage : public HeroDetailPage {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_shenXing.csb";
    static constexpr int kAdvanceTag = 38002;
    static constexpr int kRows = 5;
    static constexpr int kStars = 5;
    static constexpr float kCountSeconds = 2.0f;
    static constexpr int kTipBase = 3000;
    static constexpr int kTipTopStar = 9; // tip 3000 + 9
    static constexpr int kPopupZ = 101;

    static eng::Ptr<HeroStarPage> create() { return make<HeroStarPage>(); }
    HeroStarPage() : HeroDetailPage(kLayout) {}
    ~HeroStarPage() override;

    void onUpdateData() override;
    void setVisible(bool visible) override;
    // The back key reaches the page as the front window: the detail window goes back for it.
    void close(bool remove = true) override;
    void update(float dt) override;

    // The soul stones the next star takes: own used, general used, and whether they suffice.
    struct StoneCheck {
        bool met = false;
        int own = 0;
        int general = 0;
        int need = 0;
    };
    StoneCheck isSoulStoneMeet() const;
    bool isLevelMeet() const;
    bool isCopperMeet() const;
    bool isConditionMeet() const;
    bool advanceInFlight() const { return _inFlight; }
    eng::Button* advanceButton() const { return _advance; }
    AdvanceAnmLayer* animation() const { return _anim; }
    eng::Text* valueText(int row) const { return row >= 0 && row < kRows ? _rows[row].value : nullptr; }
    eng::Text* increaseText(int row) const { return row >= 0 && row < kRows ? _rows[row].increase : nullptr; }
    // The advance button's tap.
    void onBtnAdvance();

private:
    struct Row {
        eng::Text* value = nullptr;
        eng::Widget* holder = nullptr;
        eng::Text* increase = nullptr;
    };
    struct Picture {
        eng::ImageView* image = nullptr;
        bool saved = false;
        eng::Vec2 position;
    };

    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchMoved(eng::Widget*) override {}
    void onTouchCanceled(eng::Widget*) override {}

    void loadCurStarInfo();
    void loadNextStarInfo();
    void loadConditionInfo();
    void placePicture(Picture& picture, const std::string& name, eng::Vec2 anchor);
    void onHandleAdvanceSucc();
    void onHandleAdvanceFail();
    void holdNewHeroTips(bool hold);
    static std::array<int, kRows> valuesOf(const cscommon::HeroDataAttribute& data);

    UserInfo* _userInfo = nullptr;
    std::string _soulStoneId;
    bool _inFlight = false;
    bool _refresh = false;
    Picture _cur, _next;
    std::array<Row, kRows> _rows{};
    std::array<int, kRows> _shownValues{};
    std::array<int, kRows> _heroValues{};
    std::array<int, kRows> _shownIncrease{};
    std::array<int, kRows> _newIncrease{};
    std::vector<std::string> _pictures;
    eng::Vec2 _oldAnchor;
    AdvanceAnmLayer* _anim = nullptr;

    eng::Button* _prev = nullptr;
    eng::Button* _nextBtn = nullptr;
    eng::Button* _advance = nullptr;
    eng::Widget* _panel = nullptr;
    eng::Widget* _attrPanel = nullptr;
    eng::ImageView* _curFull = nullptr;
    eng::ImageView* _nextFull = nullptr;
    std::array<eng::ImageView*, kStars> _curStars{};
    std::array<eng::ImageView*, kStars> _nextStars{};
    eng::Text* _curName = nullptr;
    eng::ImageView* _nextHeader = nullptr;
    eng::Text* _nextName = nullptr;
    eng::Widget* _stoneBlock = nullptr;
    eng::ImageView* _ownStone = nullptr;
    eng::Text* _ownCount = nullptr;
    eng::ImageView* _generalStone = nullptr;
    eng::Text* _generalCount = nullptr;
    eng::Text* _stonesUsed = nullptr;
    eng::Text* _stonesNeeded = nullptr;
    eng::Widget* _levelBlock = nullptr;
    eng::Text* _levelNeeded = nullptr;
    eng::Widget* _copperBlock = nullptr;
    eng::Text* _copperNeeded = nullptr;
    eng::ImageView* _copperIcon = nullptr;
    eng::ImageView* _glowCur = nullptr;
    eng::ImageView* _glowNext = nullptr;
};
