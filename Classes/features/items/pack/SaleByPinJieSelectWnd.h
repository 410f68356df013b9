#pragma once
// The small window in which the player ticks the grades of equipment to sell at once; every unlocked
// piece of a ticked grade goes.

#include "ui/WndBase.h"

#include <map>
#include <set>

namespace eng {
class Widget;
}

class SaleByPinJieSelectWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_beiBao_chuShou.csb";
    static constexpr int kGrades = 5;

    static eng::Ptr<SaleByPinJieSelectWnd> create() { return make<SaleByPinJieSelectWnd>(); }
    SaleByPinJieSelectWnd() : WndBase(kLayout) {}

    void setPage(int page) { _page = page; }
    // The grades ticked now, in ascending order.
    std::set<int> tickedGrades() const;
    void onBtnSelect(eng::Widget* box);
    void onBtnSale();
    void onHandleSaleSucc(const std::set<int>& grades, int goodsType);

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;

    int _page = 0;
    eng::Widget* _panel = nullptr;
    eng::Widget* _cancel = nullptr;
    eng::Widget* _sell = nullptr;
    std::map<eng::Widget*, eng::Widget*> _ticks; // check box -> its tick
};
