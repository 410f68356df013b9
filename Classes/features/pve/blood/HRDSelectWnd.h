#pragma once
// The blood battle's hero choice and the state of the run: the chosen hero at full height with its
// stars, the blood it carries, the gates passed, the reset right and the clearance rewards of its
// level, the grid of owned heroes, and the buttons to fight on and to reset the run.

#include <map>
#include <string>

#include "ui/WndBase.h"

namespace eng {
class Armature;
class Button;
class ImageView;
class ListView;
class LoadingBar;
class Text;
} // namespace eng
class WuJiangInfo;

class HRDSelectWnd : public WndBase {
public:
    static constexpr int kNoHero = -1;
    static constexpr int kCellsPerRow = 4;
    static constexpr int kCellsAtOnce = 7; // later cells fill one a frame
    static constexpr int kDropSlots = 4;
    static constexpr int kStars = 5;
    static constexpr int kFrameZ = 100;

    static eng::Ptr<HRDSelectWnd> create() { return make<HRDSelectWnd>(); }
    HRDSelectWnd();
    ~HRDSelectWnd() override;

    void setVisible(bool visible) override;
    // Shown in its scene counts as open.
    bool isOpened() const override { return isRunning() && isVisible(); }
    void onUpdate();
    void onGotoFB();
    void onReset();
    void onHeroCellTouch(eng::Widget* cell);

    // For the journeys and tests: the selected uid, the cells built, the drop shares shown.
    int selectedUid() const { return _selectedUid; }
    int cellsShown() const;

private:
    struct Cell {
        eng::ImageView* frame = nullptr;
        eng::ImageView* head = nullptr;
        eng::Text* name = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onXZStartSucc();
    void onXZStartFail();
    void onXZResetSucc();
    void onXZResetFail();
    void onBtnRule();

    void loadCurHeroInfo();
    void loadBloodInfo();
    void loadRecordInfo();
    void loadResetInfo();
    void loadProbability();
    void loadHeroInfos();
    void LoadHeroInfo(int position);
    void buildRow(int row);
    void updateSelectState();
    const WuJiangInfo* selectedHero() const;

    int _selectedUid = kNoHero;
    std::map<int, const WuJiangInfo*> _heroes; // grid position (1..n) -> hero
    std::map<int, Cell> _cells;                // grid position -> its cell
    bool _gridBuilt = false;
    eng::Ptr<eng::Armature> _frame; // the selection frame, moved from cell to cell
    std::map<std::string, int> _shares;
    bool _bodyPlaced = false;
    eng::Vec2 _bodyAt; // the figure's laid-out point

    eng::Button* _go = nullptr;
    eng::Button* _reset = nullptr;
    eng::Button* _rule = nullptr;
    eng::ImageView* _body = nullptr;
    eng::Text* _name = nullptr;
    eng::ImageView* _namePlate = nullptr;
    eng::Text* _level = nullptr;
    eng::ImageView* _stars[kStars] = {};
    eng::LoadingBar* _blood = nullptr;
    eng::Text* _bloodNow = nullptr;
    eng::Text* _bloodMax = nullptr;
    eng::Text* _passed = nullptr;
    eng::Text* _gates = nullptr;
    eng::Text* _resetsLeft = nullptr;
    eng::Text* _resets = nullptr;
    eng::ImageView* _drops[kDropSlots] = {};
    eng::Text* _dropTexts[kDropSlots] = {};
    eng::ListView* _grid = nullptr;
};
