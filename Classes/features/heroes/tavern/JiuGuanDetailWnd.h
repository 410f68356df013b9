#pragma once
// One recruiting route in detail: up to four of its heroes in cells, and the chosen one in full with his
// stars, soul stones toward the next star and what the player can do: choose the route, recruit him from
// his soul stones, buy soul stones with copper or ingots, or go and raise his star. A hidden child of the
// tavern, shown for a route or a hero.

#include "features/heroes/tavern/JGHeroInfo.h"
#include "ui/WndBase.h"

#include <functional>
#include <map>
#include <vector>

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

class JiuGuanDetailWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_jiuGuan_XianLuXiangQing.csb";
    static constexpr int kCells = 4;
    static constexpr unsigned kBuySeconds = 100;
    static constexpr unsigned kChooseSeconds = 20;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kSlideGap = 20;
    static constexpr float kStarRowWidth = 330; // the stars centre over the right half of the panel
    static constexpr float kStarRowLeft = 340;
    static constexpr float kFigureScale = 1.45f; // the figure stands as tall as its frame
    static constexpr float kFigureFloor = 16;

    static eng::Ptr<JiuGuanDetailWnd> create() { return make<JiuGuanDetailWnd>(); }
    JiuGuanDetailWnd() : WndBase(kLayout, Placement::ByCreator) {}

    // The route's current hero: its last owned one, else its last one.
    void setColInfo(int column);
    void setCodeInfo(int code);
    void setVisible(bool visible) override;
    // Shown and hidden inside the tavern rather than opened and closed: closing it (the back key) hides it.
    bool isOpened() const override { return isVisible(); }
    void close(bool remove = true) override { setVisible(false); }

    // Closes the tavern itself (the way to a hero's star page leaves it).
    std::function<void()> closeTavern;

    int currentCode() const { return _curCode; }
    const JGHeroInfo* currentRecord() const;
    // The copper and ingot price of one soul stone of the current hero as shown (0 when not offered).
    int copperShown() const { return _copperShown; }
    int ingotShown() const { return _ingotShown; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void initCurCode();
    void initHeroInfos();
    void loadHeroInfos();
    void setHeroCellInfo(eng::ImageView* cell, const JGHeroInfo& record);
    void loadCurHeroInfo();
    void showCurHeroUICtrlInfo(bool visible, int grade);
    void setOpenTipImg(const JGHeroInfo& record);
    void loadSoulStoneCost(const JGHeroInfo& record);
    void loadMoneyCost(const JGHeroInfo& record);
    void showMoneyUICtrl(int moneyType, bool visible);
    void updateBtnState(const JGHeroInfo& record);
    void onBuySucc();
    void onChooseSucc();
    void onBtnChoose();
    void onBtnBuy(int moneyType);
    void onBtnAdvance();
    void refreshCurrent();
    void setButtonsEnabled(bool on);

    int _column = -1;
    int _curCode = -1;
    int _copperShown = 0;
    int _ingotShown = 0;
    eng::Size _panelSize;
    eng::Size _stripSize;
    eng::Vec2 _panelIn, _panelOut, _stripIn, _stripOut;
    eng::Vec2 _figureFloor;
    std::map<int, JGHeroInfo> _heroInfos;
    std::vector<eng::ImageView*> _stars;
    std::vector<eng::ImageView*> _cells;
    std::map<eng::ImageView*, eng::ImageView*> _cellHeads;
    std::map<eng::ImageView*, eng::ImageView*> _cellMarks;

    eng::Widget* _root0 = nullptr;
    eng::ImageView* _openTip = nullptr;
    eng::ImageView* _panel = nullptr;
    eng::ImageView* _strip = nullptr;
    eng::Button* _choose = nullptr;
    eng::Button* _advance = nullptr;
    eng::ImageView* _figure = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _level = nullptr;
    eng::Text* _desc = nullptr;
    eng::ImageView* _deco1 = nullptr;
    eng::Text* _deco2 = nullptr;
    eng::Text* _deco3 = nullptr;
    eng::ImageView* _stone = nullptr;
    eng::ImageView* _stoneSym = nullptr;
    eng::Text* _stonesHeld = nullptr;
    eng::Text* _stonesSlash = nullptr;
    eng::Text* _stonesNeeded = nullptr;
    eng::Button* _buyCopper = nullptr;
    eng::ImageView* _copperGroup = nullptr;
    eng::ImageView* _copperIcon = nullptr;
    eng::Text* _copperAmount = nullptr;
    eng::ImageView* _between = nullptr;
    eng::Button* _buyIngot = nullptr;
    eng::ImageView* _ingotGroup = nullptr;
    eng::ImageView* _ingotIcon = nullptr;
    eng::Text* _ingotAmount = nullptr;
    eng::ImageView* _gradeBox = nullptr;
    eng::Text* _text2 = nullptr;
    eng::Text* _text3 = nullptr;
    eng::Text* _text4 = nullptr;
    eng::Text* _text5 = nullptr;
};
