#pragma once
// The backpack: the goods the player owns, one page for each of four goods kinds, in rows of five
// cells. A page can be sorted; on the equipment page the player locks and unlocks pieces and sells
// every unlocked piece of chosen grades. A tap on a cell opens the goods detail.

#include "ui/WndBase.h"
#include "ui/group/ProgressiveFill.h"

#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class GoodsInfo;

enum BackPackPageType : int {
    PackSoulStones = 0,
    PackSkillBooks = 1,
    PackProps = 2,
    PackEquipment = 3,
};

class BackPackWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_beiBao_yiJi.csb";
    static constexpr int kPages = 4;
    static constexpr int kCellsPerRow = 5;
    static constexpr int kFirstCell = 7;    // cells are "Button_7" to "Button_11" in a row
    static constexpr int kCellsAtOnce = 25; // five rows show in the frame a page opens
    static constexpr int kNoGoods = -1;     // a cell's value when it shows nothing
    static constexpr const char* kHiddenProp = "dj_faXingCeShi"; // a test item the backpack never shows

    static eng::Ptr<BackPackWnd> create() { return make<BackPackWnd>(); }
    BackPackWnd();
    ~BackPackWnd() override;

    void setVisible(bool visible) override;
    // Shown and hidden inside its group rather than opened and closed.
    bool isOpened() const override { return _shown; }
    // The backpack is not closed on its own: closing it (the back key) leaves the group.
    void close(bool remove = true) override;

    void loadGoodsInfos();
    void loadGoodsInfos(BackPackPageType page);
    BackPackPageType currentPage() const { return _page; }
    bool inLockMode() const { return _lockMode == 1; }
    // A copy of the page's map from display position to item; empty outside 0 to 3.
    std::map<int, GoodsInfo*> getCurGoodsInfo(int page) const;
    // Cells showing goods now (the journeys and tests count the progressive fill with it).
    int cellsShown() const;
    // Rows of the page's list, and cells bound so far (a row's cells are bound when the fill reaches it).
    int rows() const;
    int cellsBound() const { return static_cast<int>(_cells.size()); }

    void onBtnSort();
    void onBtnSale();
    void onBtnLock();
    void onEnsureLock();
    void onHandleEnsureLockSucc();

    void addGoodsNeedLock(int uid) { _toLock.insert(uid); }
    void delGoodsNeedLock(int uid) { _toLock.erase(uid); }
    void addGoodsNeedUnLock(int uid) { _toUnlock.insert(uid); }
    void delGoodsNeedUnLock(int uid) { _toUnlock.erase(uid); }
    void clearGoodsNeedLock() { _toLock.clear(); }
    void clearGoodsNeedUnLock() { _toUnlock.clear(); }
    const std::set<int>& goodsNeedLock() const { return _toLock; }
    const std::set<int>& goodsNeedUnLock() const { return _toUnlock; }

private:
    struct Cell {
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::Text* name = nullptr;
        eng::Text* count = nullptr;
        eng::ImageView* lockMark = nullptr;
        eng::ImageView* badge = nullptr;
        eng::Text* level = nullptr;
    };

    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    bool registeFunc();
    void unregisteFunc();
    void rebuildPages();
    void resetList();
    bool loadGoodsInfo(int position);
    void getListItemInfo(int row);
    void setCellInfo(Cell& cell, const GoodsInfo& goods);
    void updateBtnState();
    void switchLockBtnState();
    void onBtnPageSwitch(eng::Button* button);
    void onBtnGoods(eng::Button* button);
    const Cell* cellOf(const eng::Widget* widget) const;
    eng::Node* findOutsideList(eng::Node* node, std::string_view name) const;

    BackPackPageType _page = PackSoulStones;
    int _lockMode = 0;
    std::map<int, GoodsInfo*> _maps[kPages + 1]; // the pages, then the materials (built, never shown)
    std::set<int> _toLock, _toUnlock;
    eng::Button* _sort = nullptr;
    eng::Button* _sell = nullptr;
    eng::Button* _lock = nullptr;
    eng::ListView* _list = nullptr;
    eng::Ptr<eng::Widget> _rowTemplate;
    std::vector<eng::Button*> _pageButtons;
    std::vector<Cell> _cells; // bound cells in display order, five a row
    ProgressiveFill _fill{"packFill"};
    bool _registered = false;
    bool _shown = false;
};
