/*
 * Shows received goods on a sheet sized to its rows, one window at a time. showGoods opens a list
 * at once or, while another is open on the running scene, queues it; closing the open one runs its
 * callback and then brings up the next. The constructor sorts the goods into a display list, and
 * init turns that into rows, fills the cells and shrinks the sheet. The queue and the pointer to
 * the shown window are static, shared by all lists, and that pointer owns nothing.
 */
#include "ui/goods/GoodsShowWnd.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr int kCellsPerRow = 3;
constexpr float kGlowScale = 0.9f;
// The sheet fits its rows: at most this many show at once (more scroll), with this gap between the
// rows, the money chips and the button.
constexpr int kRowsInView = 2;
constexpr float kFitGap = 16;

// No value means the goods table lacks the id, which is different from any grade. Both the sorting
// of the list and the choice of a frame rest on this.
std::optional<int> gradeOfGoods(const std::string& id) {
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    if (!goods->getGoodsInfo(id)) return std::nullopt;
    return goods->getGoodsPinJie(id);
}

// Goods stand in the frame of their grade; what the goods tables do not know (a hero's soul, money)
// shows bare.
void showFrame(eng::ImageView& picture, const std::string& id) {
    eng::ImageView* frame = nullptr;
    // rfind with start 0 matches at the beginning only, so this is a prefix test: "frame_4"
    // passes, "my_frame_4" does not. If several children match, the last one counts.
    for (eng::Node* child : picture.getChildren())
        if (child->getName().rfind("frame_", 0) == 0) frame = dynamic_cast<eng::ImageView*>(child);
    if (!frame) return;
    const std::optional<int> grade = gradeOfGoods(id);
    frame->setVisible(grade.has_value());
    if (grade) UICommonInterface::setImgBgOfGoods(*grade, frame, GameTools::getGoodsTypeByGoodsId(id));
}

} // namespace

GoodsShowWnd* GoodsShowWnd::showGoods(const std::string& title, const std::map<std::string, int>& goods,
                                      std::function<void()> onClose) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    // Nothing is queued in these cases and the callback is not run; a caller that needs it must
    // look at the null result.
    if (goods.empty() || !scene) return nullptr;
    if (listOpenOn(scene)) {
        wait(title, goods, std::move(onClose));
        return nullptr;
    }
    eng::Ptr<GoodsShowWnd> wnd = create(title, goods);
    if (!wnd) return nullptr;
    wnd->setCallFunc(std::move(onClose));
    scene->addChild(wnd, _zOrder + kWaitingAbove);
    wnd->open();
    // Set only once the window is in the scene and opened, the two things listOpenOn checks. The
    // scene holds the window after the local pointer goes.
    _shown = wnd.get();
    return wnd.get();
}

bool GoodsShowWnd::listOpenOn(const eng::Scene* scene) {
    // A list left behind on a scene that has gone keeps nobody waiting.
    return scene && _shown && _shown->isOpened() && _shown->getParent() == scene;
}

std::deque<GoodsShowWnd::Waiting>& GoodsShowWnd::waiting() {
    static std::deque<Waiting> lists;
    return lists;
}

void GoodsShowWnd::wait(const std::string& title, const std::map<std::string, int>& goods,
                        std::function<void()> onClose) {
    auto& lists = waiting();
    // With eight lists waiting, a ninth is merged into the eighth, and its callback joins that
    // list's others.
    if (lists.size() < kMaxWaiting) {
        lists.push_back({title, goods, {}});
    } else {
        // Gathered into the last list: its title stays, the amounts add up (short of overflowing).
        for (const auto& [id, count] : goods) {
            int& sum = lists.back().goods[id];
            // Added in 64 bits, then clamped: 2,000,000,000 + 500,000,000 is stored as
            // 2,147,483,647 instead of overflowing. An id new to the list starts from 0.
            const long long total = static_cast<long long>(sum) + count;
            sum = static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
        }
    }
    // Empty functions are left out, so runAll can call the stored ones without checking.
    if (onClose) lists.back().onClose.push_back(std::move(onClose));
}

void GoodsShowWnd::showNextWaiting() {
    auto& lists = waiting();
    // The test is repeated each round, because a callback run below may itself have opened a list.
    while (!lists.empty() && !listOpenOn(eng::Director::get().getRunningScene())) {
        Waiting next = std::move(lists.front());
        // Taken off the queue before it is shown or its callbacks run, so nothing they start can
        // meet the same list again.
        lists.pop_front();
        // Shared because runAll is copied into the window and also kept here. Just one of the two
        // copies is used: the window's if the list opens, the local one if it does not.
        auto callbacks = std::make_shared<std::vector<std::function<void()>>>(std::move(next.onClose));
        auto runAll = [callbacks] {
            for (const auto& callback : *callbacks)
                callback();
        };
        if (showGoods(next.title, next.goods, callbacks->empty() ? std::function<void()>() : runAll)) return;
        // No scene to show it on: the list is dropped, but what waited for its close still runs.
        runAll();
    }
}

GoodsShowWnd::~GoodsShowWnd() {
    // The comparison matters when a newer list is already shown: an old window destroyed late must
    // not clear its pointer.
    if (_shown == this) _shown = nullptr;
}

void GoodsShowWnd::close(bool remove) {
    // A second call, for instance from within the callback, returns at once, so the callback does
    // not run twice.
    if (std::exchange(_closing, true)) return;
    // Closing may drop the scene's reference; this one keeps the object alive for the lines after
    // it.
    eng::Ptr<GoodsShowWnd> keep(this);
    // Runs while this window still counts as open, so rewards the callback shows on the same scene
    // join the queue behind those already waiting.
    if (_onClose) _onClose();
    WndBase::close(remove);
    if (_shown == this) _shown = nullptr;
    showNextWaiting();
}

eng::Ptr<GoodsShowWnd> GoodsShowWnd::create(const std::string& title,
                                            const std::map<std::string, int>& goods) {
    return make<GoodsShowWnd>(title, goods);
}

GoodsShowWnd::GoodsShowWnd(std::string title, const std::map<std::string, int>& goods)
    : WndBase(kLayout, Placement::ByCreator), _title(std::move(title)) {
    // Built in the constructor because init already needs the number of entries to make its rows.
    initGoods(goods);
}

void GoodsShowWnd::initGoods(const std::map<std::string, int>& goods) {
    _list = rewards::displayListOf(goods, gradeOfGoods);
}

void GoodsShowWnd::setCallFunc(std::function<void()> callback) {
    if (callback) _onClose = std::move(callback);
}

bool GoodsShowWnd::init() {
    eng::ImageView* paper = find<eng::ImageView>("Image_1_1");
    _titleText = findIn<eng::Text>(paper, "Label_1_1_3");
    _listView = findIn<eng::ListView>(paper, "ListView_61");
    findIn<eng::ImageView>(paper, "Image_1_1_1")->ignoreContentAdaptWithSize(true);
    _take = find<eng::Button>("Button_1_3");
    _close = find<eng::Button>("Button_1");
    listen(_take);
    listen(_close);
    _glow = find<eng::ImageView>("Image_2");
    _copperBox = find<eng::ImageView>("Image_1_1_6_0");
    _copper = findIn<eng::Text>(_copperBox, "Label_1_1_6_2");
    _ingotBox = find<eng::ImageView>("Image_1_1_6_0_1");
    _ingots = findIn<eng::Text>(_ingotBox, "Label_1_1_6_3");
    _copperBox->setVisible(false);
    _ingotBox->setVisible(false);

    _paper = paper;
    _paperHeight = paper->getContentSize().height;
    // Depths are measured from the top of the untouched layout, before fitToRows changes the
    // height. A title at y 560 on a sheet of 600 is 40 deep, and goes to y 380 when the sheet
    // shrinks to 420.
    const float top = paper->getContentSize().height;
    for (eng::Node* head : {static_cast<eng::Node*>(findIn<eng::ImageView>(paper, "Image_1_1_1")),
                            static_cast<eng::Node*>(_titleText)})
        _head.emplace_back(head, top - head->getPosition().y);
    _listTop = top - _listView->getBoundingBox().maxY();
    _buttonTop = _take->getBoundingBox().maxY();
    const float paperTop = paper->getBoundingBox().maxY();
    _glowAbove = _glow->getPosition().y - paperTop;
    _closeAbove = _close->getPosition().y - paperTop;

    // The order counts: the rows must exist before their cells are hidden and filled, and the
    // fitting needs both the row count and which money boxes are visible.
    visitGoodsList();
    resetShow();
    show();
    fitToRows();
    UICommonInterface::bgStarShow(_glow, kGlowScale);
    setUIShowType(UIShowType::GoodsShow);
    return true;
}

void GoodsShowWnd::visitGoodsList() {
    eng::Widget* row = findIn<eng::Widget>(_listView, "Panel_62");
    _listView->setItemModel(row);
    _listView->setScrollBarEnabled(false);
    const int n = static_cast<int>(_list.entries.size());
    if (n > 0) {
        // The layout brings the first row, so only the others are added: 3 entries add none, 7 add
        // (7 - 1) / 3 = 2, making three rows.
        for (int i = 0; i < (n - 1) / kCellsPerRow; ++i)
            _listView->pushBackDefaultItem();
    } else {
        _listView->removeAllItems();
    }
    if (n > kCellsPerRow) _listView->setScrollBarEnabled(true);
    for (size_t r = 0; r < _listView->getItemCount(); ++r) {
        eng::Widget* item = _listView->getItem(r);
        for (int c = 0; c < kCellsPerRow && c < static_cast<int>(item->getChildrenCount()); ++c) {
            auto* picture = dynamic_cast<eng::ImageView*>(item->getChildren()[static_cast<size_t>(c)].get());
            if (!picture) continue;
            // Labels are numbered from 4 within each row: the first cell's is "Label_1_1_4_2".
            // Cells are keyed across rows, so the third cell of the second row has key 1 * 3 + 2 =
            // 5.
            auto* count = findIn<eng::Text>(picture, fmt::format("Label_1_1_{}_2", c + 4));
            _cells[static_cast<int>(r) * kCellsPerRow + c] = {picture, count};
        }
    }
}

void GoodsShowWnd::resetShow() {
    _titleText->setString("");
    // Cells that get no entry stay hidden, such as the last two of a row when four goods are
    // shown.
    for (auto& [position, cell] : _cells)
        cell.first->setVisible(false);
}

void GoodsShowWnd::show() {
    _titleText->setString(uitext::withLineBreaks(_title));

    auto cell = _cells.begin();
    // A single reward sits in the middle cell.
    if (_list.entries.size() == 1 && cell != _cells.end()) ++cell;
    // Entries come by ascending key, so heroes and high grades, which have negative keys, fill the
    // first cells.
    for (const auto& [key, entry] : _list.entries) {
        if (cell == _cells.end()) break;
        auto [picture, count] = cell->second;
        std::string name = rewards::pictureOfEntry(entry.first);
        GameTools::checkSpriteName(name);
        picture->loadTexture(name);
        UICommonInterface::correctGoodSize(picture, kCellPictureSize);
        picture->setVisible(true);
        showFrame(*picture, entry.first);
        count->setString(fmt::format("x{}", entry.second));
        ++cell;
    }
    if (_list.copper > 0) {
        _copperBox->setVisible(true);
        _copper->setString(fmt::format("x{}", _list.copper));
    }
    if (_list.ingots > 0) {
        _ingotBox->setVisible(true);
        _ingots->setString(fmt::format("x{}", _list.ingots));
    }
    // True when just one kind of money is shown; its box then moves to the lone place. With both,
    // each keeps its place from the layout.
    if (_copperBox->isVisible() != _ingotBox->isVisible())
        (_copperBox->isVisible() ? _copperBox : _ingotBox)->setPositionX(kLoneBoxX);
}

// The sheet as tall as the rows it shows, the money chips under them and the button: a single row is
// a short sheet. The head keeps its place under the top edge, the button at the bottom, and the glow and
// the close button follow the top edge.
void GoodsShowWnd::fitToRows() {
    const int rows = std::min(static_cast<int>(_listView->getItemCount()), kRowsInView);
    const eng::Widget* model = _listView->getItemCount() > 0 ? _listView->getItem(0) : nullptr;
    const float rowHeight = model ? model->getContentSize().height : 0;
    const float listHeight = rows > 0 ? rows * rowHeight + (rows - 1) * _listView->getItemsMargin() : 0;
    const bool money = _copperBox->isVisible() || _ingotBox->isVisible();
    const float chips = _copperBox->getContentSize().height;
    // With a list top of 120, two rows of 150 and a margin of 10, chips of 40 and a button top of
    // 90, the height is 120 + 310 + 56 + 16 + 90 = 592. The layout's own height is the upper
    // limit.
    const float height =
        std::min(_paperHeight, _listTop + listHeight + (money ? kFitGap + chips : 0) + kFitGap + _buttonTop);

    _paper->setContentSize({_paper->getContentSize().width, height});
    for (auto& [node, below] : _head)
        node->setPositionY(height - below);
    _listView->setContentSize({_listView->getContentSize().width, listHeight});
    // Puts the list's top edge at its old depth for any anchor: in a sheet of 592 with depth 120
    // and list height 310, anchor 0 gives y 162 and anchor 1 gives y 472.
    _listView->setPositionY(height - _listTop - listHeight * (1 - _listView->getAnchorPoint().y));
    // Laid out first, so that the jump to the top works with the new size.
    _listView->doLayout();
    _listView->jumpToTop();

    // Read after the resize, since the anchor decides how far each edge has moved. Chips, glow and
    // close button are placed from these edges.
    const eng::Rect sheet = _paper->getBoundingBox();
    const float chipsAt = sheet.minY() + _buttonTop + kFitGap + chips / 2;
    for (eng::ImageView* box : {_copperBox, _ingotBox})
        box->setPositionY(chipsAt);
    _glow->setPositionY(sheet.maxY() + _glowAbove);
    _close->setPositionY(sheet.maxY() + _closeAbove);
}

float GoodsShowWnd::sheetHeight() const {
    return _paper->getContentSize().height;
}

void GoodsShowWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _take || widget == _close) close(true);
}
