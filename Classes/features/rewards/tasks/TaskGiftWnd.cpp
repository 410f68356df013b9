/*
 * Shows a set of gifts in a popup, three cells to a row, and brings them in one after another.
 * init finds the widgets and keeps a row as the list's model, so it has to succeed before
 * setGoodsInfos can size the list, fill the cells and start revealFrom. From then on revealFrom
 * calls itself through a delayed action until _cells is used up.
 */
#include "features/rewards/tasks/TaskGiftWnd.h"

#include <algorithm>
#include <cctype>

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"

namespace {
constexpr float kRevealSeconds = 0.1f;
constexpr std::size_t kScrollFromCell = 4;
} // namespace

eng::Ptr<TaskGiftWnd> TaskGiftWnd::create() {
    return make<TaskGiftWnd>();
}

bool TaskGiftWnd::init() {
    _root = find<eng::Node>("0");
    _panel = find<eng::ImageView>("Image_1");
    _panel->setTouchEnabled(true);
    _ensure = findIn<eng::Button>(_panel, "Button_1_3");
    auto* box = findIn<eng::ImageView>(_panel, "Image_1_1");
    _desc = findIn<eng::Text>(box, "Label_1_1_3");
    _list = findIn<eng::ListView>(box, "ListView_61");
    for (eng::Node* node : {_root, static_cast<eng::Node*>(_panel), static_cast<eng::Node*>(_ensure)})
        listen(node);
    auto* row = dynamic_cast<eng::Widget*>(_list->getChildByName("Panel_62"));
    if (!row) {
        find<eng::Widget>("Panel_62");
        return false;
    }
    _list->setItemModel(row);
    // Kept for revealFrom, which turns a row number into a scroll distance with it.
    _rowHeight = row->getContentSize().height;
    setLocalZOrder(WndBase::_zOrder + 100);
    return true;
}

void TaskGiftWnd::setTaskDesc(const std::string& text) {
    _desc->setString(text);
}

std::string TaskGiftWnd::pictureOf(const std::string& key) {
    std::string lower = key;
    // The lower-case copy serves only the comparisons, so "EXP" and "exp" get the same picture,
    // while an unlisted key keeps its own case in the file name. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string name = key + ".png";
    if (lower == "tongbi") name = "djJB.png";
    if (lower == "yuanbao") name = "djYB.png";
    if (lower == "tili") name = "djLC.png";
    if (lower == "naili") name = "ltTXL.png";
    if (lower == "exp") name = "zdslJingYanTu.png";
    GameTools::checkSpriteName(name);
    return name;
}

void TaskGiftWnd::setCellInfo(eng::ImageView* cell, const std::string& key, int amount) {
    // The cell's last digit leads to its children: Image_1_1_4 holds Image_1_1_4_1 and
    // Label_1_1_4_2. This works for single-digit endings only.
    const std::string n = cell->getName().substr(cell->getName().size() - 1);
    findIn<eng::ImageView>(cell, "Image_1_1_" + n + "_1")->loadTexture(pictureOf(key));
    findIn<eng::Text>(cell, "Label_1_1_" + n + "_2")->setString(std::to_string(amount));
}

void TaskGiftWnd::setGoodsInfos(const std::map<std::string, int>& gifts) {
    // Adding 2 rounds up for rows of three, the number of cells named below: 4 gifts give 6 / 3 =
    // 2 rows, and none give 0, which empties the list.
    const std::size_t rows = (gifts.size() + 2) / kCellsPerRow;
    while (_list->getItemCount() < rows)
        _list->pushBackDefaultItem();
    while (_list->getItemCount() > rows)
        _list->removeLastItem();
    _cells.clear();
    for (const auto& row : _list->getItems()) {
        for (const char* name : {"Image_1_1_4", "Image_1_1_5", "Image_1_1_6"}) {
            auto* cell = findIn<eng::ImageView>(row.get(), name);
            cell->setVisible(false);
            _cells.push_back(cell);
        }
    }
    std::size_t index = 0;
    for (const auto& [key, amount] : gifts)
        setCellInfo(_cells[index++], key, amount);
    // Drops the spare cells of the last row, which stay hidden, so the reveal ends at the last
    // gift.
    _cells.resize(gifts.size());
    _list->refreshView();
    revealFrom(0);
}

// The cells show one after another; from the fourth on the list first scrolls down to the cell's row.
void TaskGiftWnd::revealFrom(std::size_t index) {
    if (index >= _cells.size()) return;
    if (index >= kScrollFromCell) {
        const float inner = _list->getInnerContainerSize().height;
        const float view = _list->getContentSize().height;
        const long row = static_cast<long>((index + 2) / kCellsPerRow) - 1;
        // The test also keeps the divisor above zero. The offset is a share of the scrollable
        // height: row 1 at height 100, with 400 inside a view of 150, gives 100 / 250, or 40
        // percent.
        if (inner > view)
            _list->scrollToPercentVertical(static_cast<float>(row) * _rowHeight / (inner - view) * 100.0f,
                                           kRevealSeconds, true);
    }
    eng::ImageView* cell = _cells[index];
    cell->setVisible(true);
    cell->runAction(eng::Sequence::create(
        {eng::Delay::create(kRevealSeconds), eng::Call::create([this, index] { revealFrom(index + 1); })}));
}

void TaskGiftWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _panel) return;
    close(true);
}
