/*
 * Shows a set of goods as a list of three-cell rows that pop up one after another, followed by a
 * row of amounts. Init must run first, since it finds the widgets, sets the row model and puts a
 * copy of the amount row aside. Then setGoodsInfos sizes the list, fills the cells and starts a
 * chain in which each finished animation begins the next. The chain walks the cells in _frames, so
 * what that map holds decides what appears and when the amounts follow.
 */
#include "ui/goods/GenGoodsShowWnd.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/goods/RewardList.h"

#include <fmt/format.h>

namespace {
// The rounding in setGoodsInfos adds 2, which is this number less one, so the two must change
// together, along with the cells in the layout row.
constexpr int kCellsPerRow = 3;
constexpr int kFirstCellName = 2; // cells are "Image_2" .. "Image_4" of a row
constexpr int kZAbove = 100;
constexpr const char* kSoulStoneFrame = "jnpTouMingTuPian.png";
} // namespace

GenGoodsShowWnd::GenGoodsShowWnd() : WndBase(kLayout) {}

bool GenGoodsShowWnd::init() {
    _panel = find<eng::ImageView>("Image_0");
    _panel->setTouchEnabled(true);
    listen(_panel);
    _titleHolder = find<eng::ImageView>("Image_0_1");
    _title = findIn<eng::Text>(_titleHolder, "Label_0_2");
    _list = find<eng::ListView>("ListView_53");
    listen(_list);
    eng::Widget* model = findIn<eng::Widget>(_list, "Panel_1");
    eng::Widget* amounts = findIn<eng::Widget>(_list, "Panel_2");
    // Cloned because the list gives up its last item below; the copy stays outside the list until
    // showAmountRow adds it.
    _amountRow = amounts->clone();
    _list->setItemModel(model);
    _rowHeight = model->getContentSize().height;
    _list->removeLastItem();
    _close = find<eng::Button>("Button_1_1_suoXiao_0");
    listen(_close);
    setTitleName("");
    setGiftTitle("");
    setLocalZOrder(_zOrder + kZAbove);
    return true;
}

void GenGoodsShowWnd::setTitleName(const std::string& title) {
    _titleHolder->setVisible(!title.empty());
    _title->setVisible(!title.empty());
}

size_t GenGoodsShowWnd::rowCount() const {
    return _list->getItemCount();
}

void GenGoodsShowWnd::setGoodsInfos(const std::map<std::string, int>& goods, int first, int second, int third,
                                    int fourth) {
    _amounts[0] = first;
    _amounts[1] = second;
    _amounts[2] = third;
    _amounts[3] = fourth;
    _goods = goods;
    _amountRowShown = false;
    // Rounds up to full rows: 7 goods need 3 rows, 6 need 2 and none need 0.
    const size_t rows = (goods.size() + 2) / kCellsPerRow;
    while (_list->getItemCount() > rows)
        _list->removeLastItem();
    while (_list->getItemCount() < rows)
        _list->pushBackDefaultItem();
    buildCells();
    // Everything is hidden first, so cells without goods in the last row stay invisible.
    for (auto& [position, cell] : _frames) {
        cell.frame->setVisible(false);
        cell.count->setVisible(false);
    }
    auto cell = _frames.begin();
    // The goods map is walked in the order of its ids, and that decides which goods take which
    // cell.
    for (const auto& [id, count] : _goods) {
        if (cell == _frames.end()) break;
        setCellInfo(cell->second, id, count);
        ++cell;
    }
    // Cells past the last goods never animate.
    _frames.erase(cell, _frames.end());
    showGoodsCell(0);
}

void GenGoodsShowWnd::buildCells() {
    _frames.clear();
    for (size_t q = 0; q < _list->getItemCount(); ++q) {
        eng::Widget* row = _list->getItem(q);
        _cellSize = findIn<eng::ImageView>(row, "Image_1")->getContentSize();
        for (int k = 0; k < kCellsPerRow; ++k) {
            const int n = kFirstCellName + k;
            Cell cell;
            cell.frame = findIn<eng::ImageView>(row, fmt::format("Image_{}", n));
            cell.picture = findIn<eng::ImageView>(cell.frame, fmt::format("Image_{}_1", n));
            cell.count = findIn<eng::Text>(cell.picture, fmt::format("Label_{}_1_1", n));
            // The layout position has to be saved before setCellInfo moves the frame, because it
            // is where the pop-up animation ends.
            cell.at = cell.frame->getPosition();
            // The key counts cells in reading order: the third cell of the second row is 1 * 3 + 2
            // = 5. The map keeps that order for filling and animating.
            _frames[static_cast<int>(q) * kCellsPerRow + k] = cell;
        }
    }
}

void GenGoodsShowWnd::setCellInfo(Cell& cell, const std::string& goodsId, int count) {
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    const int type = GameTools::getGoodsTypeByGoodsId(goodsId);
    UICommonInterface::setImgBgOfGoods(goods->getGoodsPinJie(goodsId), cell.frame, type);
    if (type == GameTools::GoodsSoulStone) cell.frame->loadTexture(kSoulStoneFrame);
    // Must come after setImgBgOfGoods, which makes the frame visible; otherwise the cell would
    // show before its turn.
    cell.frame->setVisible(false);
    // The frame starts from the middle of the cell and travels to its saved place while it grows.
    cell.frame->setPosition(_cellSize.width / 2, _cellSize.height / 2);
    std::string picture = rewards::pictureOfGenericGoods(goodsId);
    GameTools::checkSpriteName(picture);
    cell.picture->loadTexture(picture);
    cell.count->setString(std::to_string(count));
}

void GenGoodsShowWnd::showGoodsCell(size_t n) {
    // Past the last cell the chain ends with the amounts. With no goods at all this happens on the
    // first call.
    if (n >= _frames.size()) {
        showAmountRow();
        return;
    }
    auto it = std::next(_frames.begin(), static_cast<long>(n));
    // The list scrolls first, so that the cell pops up within view.
    correctListPos(it->first);
    Cell& cell = it->second;
    // Scaled to 0 before it is made visible, so it is not seen at full size ahead of the
    // animation.
    cell.frame->setScale(0);
    cell.frame->setVisible(true);
    // The window may be closed while a cell is still moving. The callback then finds no window and
    // stops before it touches the count text.
    eng::WeakPtr<GenGoodsShowWnd> self(this);
    eng::Text* count = cell.count;
    cell.frame->runAction(eng::Sequence::create(
        {eng::Parallel::create(
             {eng::MoveTo::create(kPopSeconds, cell.at),
              eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(kPopSeconds, 1.0f))}),
         eng::Call::create([self, count, n] {
             GenGoodsShowWnd* wnd = self.get();
             if (!wnd) return;
             count->setVisible(true);
             wnd->showGoodsCell(n + 1);
         })}));
}

// The second amount shows first, as the layout's pictures are ordered.
void GenGoodsShowWnd::showAmountRow() {
    if (!_amounts[0] && !_amounts[1] && !_amounts[2] && !_amounts[3]) return;
    // A row that already has a parent is in the list and must not be added a second time.
    if (!_amountRow || _amountRow->getParent()) return;
    _list->pushBackCustomItem(_amountRow);
    const std::pair<const char*, int> shown[] = {
        {"Image_1_1", _amounts[1]}, {"Image_1_2", _amounts[0]}, {"Image_1_3", _amounts[2]}};
    const char* labels[] = {"Label_1_1_2", "Label_1_2_2", "Label_1_3_2"};
    for (int i = 0; i < 3; ++i) {
        auto* image = findIn<eng::ImageView>(_amountRow.get(), shown[i].first);
        // An amount below 1 hides its picture: with first 0, second 50 and third 0, only Image_1_1
        // is left, showing 50.
        image->setVisible(shown[i].second >= 1);
        if (shown[i].second >= 1)
            findIn<eng::Text>(image, labels[i])->setString(std::to_string(shown[i].second));
    }
    _amountRowShown = true;
    // Adding 2 gives a position in the row after the goods: 7 goods fill rows 0 to 2, and position
    // 9 lies in row 9 / 3 = 3, where the amounts are.
    correctListPos(static_cast<int>(_frames.size()) + 2);
}

void GenGoodsShowWnd::correctListPos(int position) {
    const float inner = _list->getInnerContainerSize().height;
    const auto percent =
        rewards::listScrollPercent(position, _rowHeight, inner, _list->getContentSize().height);
    // Without a percentage the list stays where it is.
    if (percent) _list->scrollToPercentVertical(*percent, kScrollSeconds, true);
}

void GenGoodsShowWnd::onBtnEnsure() {
    close(true);
}

// The panel keeps touches from the list behind it; the button and the list itself close the window.
void GenGoodsShowWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _panel) return;
    if (widget == _close) {
        onBtnEnsure();
        return;
    }
    close(true);
}
