#pragma once
// The travelling merchant's windows: his goods, three to a row, with price, currency, stock, discount and
// a sold-out mark, and the time until his next day; the dialog that buys a new offer; and the dialog that
// buys pieces of one slot.

#include "ui/WndBase.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

struct MZSRGoodsInfo;

namespace merchant {

// What the merchant charges for one piece: the list price cut by the discount, truncated.
int unitPrice(int price, int discount);
// The discount badge's text ("" when there is no discount).
std::string discountText(int discount);
// The price text of a cell and whether it shows the ten-thousands mark.
std::pair<std::string, bool> cellPriceText(int price);
// The most pieces the plus button may reach, and what the maximum button gives.
bool canAddOne(int amount, int stock, int unit, int money);
int maximumAmount(int stock, int listPrice, int money);
// The hero of a "hero_" slot, or "".
std::string heroOfSlot(const std::string& goodsId);

} // namespace merchant

class MZSRWindow : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_youShang_WuPinLieBiao.csb";
    static constexpr int kCellsPerRow = 3;

    // Null while the merchant's building is closed (the player is told why).
    static eng::Ptr<MZSRWindow> create();
    MZSRWindow() : WndBase(kLayout) {}
    ~MZSRWindow() override;

    void onQiuck();
    void close(bool remove = true) override;
    int cellCount() const { return static_cast<int>(_cells.size()); }
    int rowCount() const { return _rows; }

private:
    struct Cell {
        eng::ImageView* root = nullptr;
        eng::ImageView* currency = nullptr;
        eng::Text* price = nullptr;
        eng::Text* priceUnit = nullptr;
        eng::ImageView* frame = nullptr;
        eng::ImageView* picture = nullptr;
        eng::Text* name = nullptr;
        eng::Text* stock = nullptr;
        eng::ImageView* soldOut = nullptr;
        eng::ImageView* badge = nullptr;
        eng::Text* badgeText = nullptr;
        eng::ImageView* heroMark = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void visitGoodsList();
    void loadGoodsInfos();
    void timeCnt();
    const Cell* cellOf(eng::Widget* widget) const;

    int _rows = 5;
    bool _leaving = false;
    std::vector<Cell> _cells;
    eng::Text* _countdown = nullptr;
    eng::Button* _refresh = nullptr;
    eng::ListView* _list = nullptr;
};

class MZSRRefresh : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_youShang_ShuaXin.csb";
    static constexpr int kCheckedRefreshes = 10;

    static eng::Ptr<MZSRRefresh> create() { return make<MZSRRefresh>(); }
    MZSRRefresh() : WndBase(kLayout) {}

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void loadRefreshCost();
    void updateUserMoney();
    void onRefresh();

    std::vector<eng::Widget*> _listened;
    eng::ImageView* _costIcon = nullptr;
    eng::Text* _cost = nullptr;
    eng::Text* _costUnit = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _ok = nullptr;
    eng::ImageView* _body = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
    eng::Button* _exchange = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotUnit = nullptr;
};

class MZSRWindowResult : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_youShang_WuPinXinXi.csb";

    // Null when the slot is not in the merchant's offer.
    static eng::Ptr<MZSRWindowResult> create(int slot) { return make<MZSRWindowResult>(slot); }
    explicit MZSRWindowResult(int slot) : WndBase(kLayout), _slot(slot) {}

    int amount() const { return _amount; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void reset();
    void onShow();
    void onUpdate();
    void onShowUser();
    void onBuy();
    int money() const;

    int _slot = -1;
    int _amount = 1;
    eng::Size _pictureSize;
    std::vector<eng::Widget*> _closers;
    eng::Widget* _background = nullptr;
    eng::ImageView* _body = nullptr;
    eng::ImageView* _frame = nullptr;
    eng::ImageView* _picture = nullptr;
    eng::Text* _stockBadge = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _amountText = nullptr;
    eng::Button* _plus = nullptr;
    eng::Button* _minus = nullptr;
    eng::Button* _max = nullptr;
    eng::Text* _desc = nullptr;
    eng::ImageView* _equipPanel = nullptr;
    eng::Text* _equipText = nullptr;
    eng::ImageView* _totalIcon = nullptr;
    eng::Text* _total = nullptr;
    eng::Text* _totalUnit = nullptr;
    eng::ImageView* _unitIcon = nullptr;
    eng::Text* _unit = nullptr;
    eng::Text* _stock = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
    eng::Button* _exchange = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotUnit = nullptr;
    eng::Button* _buy = nullptr;
    eng::Button* _cancel = nullptr;
};
