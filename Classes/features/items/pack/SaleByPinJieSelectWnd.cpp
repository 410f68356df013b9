/*
 * Turns the ticks of five grade boxes into one bulk sale request for the goods kind of the current
 * page. init pairs each box with its tick image, a touch flips the visibility of that image, and
 * that visibility is the sole record of what is chosen. On a successful answer the same grades are
 * taken out of the local backpack, listeners are told, and the window closes.
 */
#include "features/items/pack/SaleByPinJieSelectWnd.h"

#include <fmt/format.h>

#include "core/DataChangeNotification.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/net/GoodsDataInteract.h"
#include "engine/ui/Widget.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"
#include "ui/group/CellValue.h"

namespace {

// The goods kind a backpack page shows (0 soul stones, 1 skill books, 2 props, 3 equipment).
int goodsTypeOfPage(int page) {
    switch (page) {
    case 0:
        return cscommon::GoodsSoulStone;
    case 1:
        return cscommon::GoodsSkillBook;
    case 2:
        return cscommon::GoodsProp;
    case 3:
        return cscommon::GoodsEquipment;
    default:
        return cscommon::GoodsNone;
    }
}

} // namespace

bool SaleByPinJieSelectWnd::init() {
    listen(find<eng::Widget>("0"));
    _panel = find<eng::Widget>("Image_1");
    _panel->setTouchEnabled(true);
    listen(_panel);
    listen(findIn<eng::Widget>(_panel, "Button_1"));
    _cancel = findIn<eng::Widget>(_panel, "Button_28");
    _sell = findIn<eng::Widget>(_panel, "Button_30");
    listen(_cancel);
    listen(_sell);
    eng::Node* boxes = findIn<eng::Node>(_panel, "Image_3");
    for (int grade = 1; grade <= kGrades; ++grade) {
        // The image numbers run three ahead of the grade: grade 1 is "Image_4" with the tick
        // "Image_4_1", grade 5 is "Image_8" with "Image_8_1".
        auto* box = findIn<eng::Widget>(boxes, fmt::format("Image_{}", grade + 3));
        auto* tick = findIn<eng::Widget>(box, fmt::format("Image_{}_1", grade + 3));
        setCellValue(box, grade);
        // tickedGrades reads the grade back from the tick, so the tick needs the value as well as
        // the box.
        setCellValue(tick, grade);
        box->setTouchEnabled(true);
        tick->setVisible(false);
        listen(box);
        _ticks[box] = tick;
    }
    return true;
}

std::set<int> SaleByPinJieSelectWnd::tickedGrades() const {
    std::set<int> grades;
    // The map is ordered by pointer, not by grade; the returned set is what puts the grades in
    // order.
    for (const auto& [box, tick] : _ticks)
        if (tick->isVisible()) grades.insert(cellValue(tick));
    return grades;
}

void SaleByPinJieSelectWnd::onTouchEnded(eng::Widget* widget) {
    // A tap on the panel itself is swallowed by an empty branch. Without it, the tap would reach
    // the last branch, which closes the window for the background and "Button_1".
    if (widget == _cancel) {
        playClickSound();
        close(true);
    } else if (widget == _sell) {
        onBtnSale();
    } else if (widget == _panel) {
    } else if (_ticks.count(widget)) {
        onBtnSelect(widget);
    } else {
        close(true);
    }
}

void SaleByPinJieSelectWnd::onBtnSelect(eng::Widget* box) {
    playClickSound();
    eng::Widget* tick = _ticks[box];
    tick->setVisible(!tick->isVisible());
}

void SaleByPinJieSelectWnd::onBtnSale() {
    // Grades and kind are fixed here and captured by value, so the success handler removes what
    // was sent even if the ticks or the page change during the wait.
    const std::set<int> grades = tickedGrades();
    const int goodsType = goodsTypeOfPage(_page);
    playClickSound();
    GoodsDataInteract::getInstance()->sendSaleGoodsByPinJie(grades, goodsType);
    WaitingFor::show({.owner = this,
                      .success = DataChange::GoodsSoldByGrade,
                      .onSuccess = [this, grades, goodsType] { onHandleSaleSucc(grades, goodsType); },
                      .failure = WaitingFor::kCommonFailure,
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

void SaleByPinJieSelectWnd::onHandleSaleSucc(const std::set<int>& grades, int goodsType) {
    for (int grade : grades)
        backPack().removeItem(static_cast<cscommon::GoodsType>(goodsType), grade);
    // Sent once after all grades are removed, so listeners don't redraw for a half-updated
    // backpack.
    DataChangeNotification::getInstance()->notification(DataChange::BackpackChanged);
    close(true);
}
