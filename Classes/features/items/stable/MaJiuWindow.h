#pragma once
// The stable: one row per owned horse (picture in the frame of its star, name, star, strength and
// steering bonuses, the head of its rider) with a refine and an advance button, and a header with the
// stable soul stones held and the button that tames a new horse from them. It keeps no horse data of
// its own: every redraw reads HorseManager.
//
// Cells and buttons carry the uid of the horse they show (-1 when empty) in `_uids`, keyed by the widget.

#include <map>
#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class UserInfo;
struct HorseInfo;

class MaJiuWindow : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_maJiu_MaJiu.csb";
    static constexpr const char* kSoulStone = "hs_maJu";
    // Message box 12002: the horse is at the top star already.
    static constexpr int kTipTopStarBase = 12000;
    static constexpr int kTipTopStarOffset = 2;
    static constexpr int kTopStar = 4; // a horse above this star cannot advance
    static constexpr int kVisibleRows = 4;

    static eng::Ptr<MaJiuWindow> create() { return make<MaJiuWindow>(); }
    MaJiuWindow() : WndBase(kLayout) {}
    ~MaJiuWindow() override;

    void loadHorseInfos();
    void updateCurHorseInfo();
    void loadMaJuHsInfo();
    int curHorseUid() const { return _curHorseUid; }
    // The uid a cell root or button carries, -1 for none.
    int uidOf(const eng::Node* widget) const;

    // The bonus rule shared with the refine window: "+12%" or "-12%" by the integer part of |value|.
    static std::string bonusText(float value);
    static bool isNegative(float value) { return value < -0.000001f; }

private:
    struct Cell {
        eng::Widget* root = nullptr;
        eng::ImageView* frame = nullptr;
        eng::ImageView* picture = nullptr;
        eng::Text* name = nullptr;
        eng::Text* star = nullptr;
        eng::ImageView* strengthArrow = nullptr;
        eng::Text* strength = nullptr;
        eng::ImageView* steeringArrow = nullptr;
        eng::Text* steering = nullptr;
        eng::ImageView* riderFrame = nullptr;
        eng::ImageView* riderHead = nullptr;
        eng::Button* refine = nullptr;
        eng::Button* advance = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void bindCell(eng::Widget* root);
    void setCellInfo(Cell& cell, const HorseInfo& horse);
    void setBonus(eng::ImageView* arrow, eng::Text* text, float value);
    void setUid(const eng::Node* widget, int uid) { _uids[widget] = uid; }
    bool isRefine(const eng::Widget* widget) const;
    bool isAdvance(const eng::Widget* widget) const;
    bool isRiderFrame(const eng::Widget* widget) const;
    void onRefine(eng::Widget* button);
    void onAdvance(eng::Widget* button);
    void onSynthesis();

    UserInfo* _user = nullptr;
    int _curHorseUid = -1;
    int _rowHeight = 0;
    std::vector<Cell> _cells;
    std::map<const eng::Node*, int> _uids;
    eng::Widget* _background = nullptr;
    eng::Widget* _body = nullptr;
    eng::Button* _quit = nullptr;
    eng::Button* _synthesis = nullptr;
    eng::Text* _soulStones = nullptr;
    eng::ListView* _list = nullptr;
};

// The question before a horse is tamed from stable soul stones; confirming sends the request and closes
// at once: the stable redraws when the new horse arrives.
class HorseOfGain : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_maJiu_HeChengTiShi.csb";
    static eng::Ptr<HorseOfGain> create() { return make<HorseOfGain>(); }
    HorseOfGain() : WndBase(kLayout, Placement::ByCreator) {}

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    eng::Widget* _body = nullptr;
    eng::Button* _confirm = nullptr;
    eng::Button* _cancel = nullptr;
};
