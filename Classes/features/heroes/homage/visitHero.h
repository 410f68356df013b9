#pragma once
// Homage: the player picks one of his heroes to pay homage to; when the countdown has run out he
// collects that hero's soul stones, and a new countdown begins. While the stones wait to be collected
// the choice stays locked.

#include "ui/WndBase.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class WuJiangInfo;

class visitHero : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_CanBai.csb";
    static constexpr int kCollectTag = 252554;
    static constexpr int kCellsPerRow = 4;
    static constexpr unsigned kWaitSeconds = 20;
    static constexpr int kTipChangeHero = 16000;
    static constexpr const char* kCollectSound = "music/SoulStone_Collect.ogg";
    static constexpr const char* kCollectEffect = "tx_hsHuoDeTiao.csb";

    // Null while the shrine is closed (the player is told why).
    static eng::Ptr<visitHero> create();
    visitHero() : WndBase(kLayout) {}
    ~visitHero() override;

    // "%02d : %02d : %02d" of hours, minutes and seconds.
    static std::string timeText(int seconds);

    const std::string& shownHeroId() const { return _shownId; }
    bool collectEnabled() const;
    int cellCount() const { return static_cast<int>(_cells.size()); }

private:
    struct Cell {
        eng::ImageView* root = nullptr;
        eng::ImageView* selected = nullptr; // "Image_6_2"
        eng::Text* name = nullptr;          // "Label_6_1_6"
        eng::Text* count = nullptr;         // "Label_6_3_1"
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void initShow();
    void getListInfo();
    void switchListInfo();
    void resetShow();
    void showListInfo();
    void updateSelect();
    void updateTime();
    void showTimeOver();
    void onTime();
    bool heroChoiceOpen() const;
    void onBtnHero(const std::string& heroId);
    void chooseHero(const std::string& heroId);
    void onBtnRev();
    void playCollected();
    const Cell* cellOf(const std::string& heroId) const;
    std::string heroOfWidget(eng::Widget* widget) const;

    std::vector<WuJiangInfo*> _heroes;
    std::string _shownId = "0";
    std::string _previousId = "0";
    std::map<int, Cell> _cells;
    std::map<std::string, Cell> _cellOfHero;
    eng::ImageView* _panel = nullptr;
    eng::Text* _time = nullptr;
    eng::Button* _collect = nullptr;
    eng::Button* _close = nullptr;
    eng::ListView* _list = nullptr;
    eng::Widget* _popup = nullptr;
    eng::Widget* _popupBar = nullptr;
    eng::Text* _popupLead = nullptr;
    eng::Text* _popupName = nullptr;
    eng::Text* _popupTail = nullptr;
};
