/*
 * Shows the backpack one page at a time and lets the player sort, sell, lock or inspect goods.
 * rebuildPages numbers the pack's goods per page in _maps, loadGoodsInfos sizes the list and
 * starts _fill, and loadGoodsInfo builds and fills the cell for a position. A cell carries the uid
 * of its goods, and a tap looks the goods up again by it. In lock mode taps merely collect uids,
 * which onEnsureLock sends together when the mode ends. setVisible registers the listeners on
 * showing and drops them, with any running fill, on hiding.
 */
#include "features/items/pack/BackPackWnd.h"

#include <fmt/format.h>

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/GoodsDataInteract.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/home/GuidesMgr.h"
#include "features/items/pack/PackWndMgr.h"
#include "features/items/pack/SaleByPinJieSelectWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"
#include "ui/group/CellValue.h"

namespace {

constexpr const char* kPageOn = "rwYQ3.png";
constexpr const char* kPageOff = "rwYQ1.png";
constexpr const char* kLockOn = "xinAN6.png"; // the lock button while the player picks goods
constexpr const char* kLockOff = "xinAN4.png";
constexpr const char* kSoulStoneGround = "jnpTouMingTuPian.png";
constexpr const char* kHorseStone = "hs_maJu";
constexpr const char* kGeneralStone = "tongYong";
constexpr std::size_t kLongName = 15; // bytes; a longer name with "(" breaks before it
constexpr int kSynthGuide = 440;
constexpr int kSynthGuideTag = 44000;
// Indexed by page. A page marked None has no show type of its own, and updateBtnState then keeps
// the one set before.
constexpr UIShowType kPageShowTypes[BackPackWnd::kPages] = {
    UIShowType::BackPackPage1, UIShowType::None, UIShowType::BackPackPage2, UIShowType::BackPackPage3};

cscommon::GoodsType goodsTypeOfPage(int page) {
    switch (page) {
    case PackSoulStones:
        return cscommon::GoodsSoulStone;
    case PackSkillBooks:
        return cscommon::GoodsSkillBook;
    case PackProps:
        return cscommon::GoodsProp;
    case PackEquipment:
        return cscommon::GoodsEquipment;
    default:
        return cscommon::GoodsNone;
    }
}

// Breaks before the first bracket if the name is over kLongName bytes or belongs to equipment: the
// 11 bytes of Sword(Rare) stay on one line for a prop but split before (Rare) for equipment.
std::string cellName(const std::string& name, bool equipment) {
    const std::size_t bracket = name.find('(');
    if (bracket == std::string::npos || !(name.size() > kLongName || equipment)) return name;
    return name.substr(0, bracket) + "\n" + name.substr(bracket);
}

} // namespace

BackPackWnd::BackPackWnd() : WndBase(kLayout, Placement::ByCreator) {}

BackPackWnd::~BackPackWnd() {
    unregisteFunc();
}

// The sort button shares its name with the fourth cell of a row: it is looked for outside the list.
eng::Node* BackPackWnd::findOutsideList(eng::Node* node, std::string_view name) const {
    // Depth-first search that steps over the whole _list subtree, so _list must be set before this
    // is called.
    for (const auto& child : node->getChildren()) {
        if (child.get() == _list) continue;
        if (child->getName() == name) return child.get();
        if (eng::Node* found = findOutsideList(child.get(), name)) return found;
    }
    return nullptr;
}

bool BackPackWnd::init() {
    eng::Node* root = findNode("0");
    _list = findIn<eng::ListView>(root, "ListView_1");
    _sort = dynamic_cast<eng::Button*>(findOutsideList(root, "Button_10"));
    if (!_sort) _sort = findIn<eng::Button>(nullptr, "Button_10");
    findIn<eng::Widget>(_sort, "Image_10_2")->setVisible(false);
    _sell = findIn<eng::Button>(root, "Button_72");
    _lock = findIn<eng::Button>(root, "Button_73");
    for (eng::Button* button : {_sort, _sell, _lock})
        listen(button);
    for (int page = 0; page < kPages; ++page) {
        auto* button = findIn<eng::Button>(root, fmt::format("Button_{}", page + 1));
        setCellValue(button, page);
        findIn<eng::Widget>(button, fmt::format("Image_{}_2", page + 1))->setVisible(false);
        listen(button);
        _pageButtons.push_back(button);
    }
    eng::Widget* model = findIn<eng::Widget>(_list, "Panel_1");
    // The complete row is held here before removeAllItems takes it out of the list, so it can
    // still be cloned.
    _rowTemplate = eng::Ptr<eng::Widget>(model);
    for (int k = 0; k < kCellsPerRow; ++k)
        findIn<eng::Widget>(model, fmt::format("Button_{}", kFirstCell + k))->setVisible(false);
    // The list itself adds only bare rows. Their cells are cloned from _rowTemplate in
    // getListItemInfo when a position first needs them, so a long page does not build all its
    // cells up front.
    eng::Ptr<eng::Widget> emptyRow = model->clone();
    emptyRow->removeAllChildren();
    _list->removeAllItems();
    _list->setItemModel(emptyRow.get());
    return true;
}

void BackPackWnd::visitNode(eng::Node*, const std::string&, int) {}

// The flag keeps repeated setVisible(true) calls from registering the listeners twice, which would
// reload the page twice per change.
bool BackPackWnd::registeFunc() {
    if (_registered) return true;
    _registered = true;
    listenTo(DataChange::BackpackChanged, [this] { loadGoodsInfos(); });
    listenTo(DataChange::BackpackShowFirstPage, [this] { loadGoodsInfos(PackSoulStones); });
    return true;
}

void BackPackWnd::unregisteFunc() {
    if (!_registered) return;
    _registered = false;
    stopListening();
}

void BackPackWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    UIShowMgr* list = UIShowMgr::peekInstance();
    if (visible) {
        registeFunc();
        loadGoodsInfos();
        _shown = true;
        // The weak pointer covers a window destroyed before the callback runs. The show type is
        // read inside the callback, so a page switched in the meantime is the one announced.
        eng::WeakPtr<BackPackWnd> self(this);
        scheduleOnce(
            [self](float) {
                if (BackPackWnd* wnd = self.get())
                    UIShowMgr::getInstance()->setCurUIType(wnd->getUIShowType(), wnd, true);
            },
            0, "packShown");
        return;
    }
    // Leaves lock mode first, so that marks the player has made are still sent when the window is
    // hidden.
    onEnsureLock();
    _shown = false;
    unregisteFunc();
    _fill.stop();
    for (const Cell& cell : _cells)
        cell.button->stopAllActions();
    if (list) list->removeUIType(getUIShowType(), this, false);
}

// The flag is ignored: this window does not close itself but asks the group to quit, and without a
// group nothing happens.
void BackPackWnd::close(bool) {
    if (PackWndMgr* group = PackWndMgr::peekInstance()) group->onQuit();
}

void BackPackWnd::rebuildPages() {
    const UserBackPackManager& pack = backPack();
    const UserBackPackManager::ItemList* lists[kPages + 1] = {
        &pack.getSoulStoneInfos(), &pack.getSkillBookInfos(), &pack.getPropInfos(), &pack.getEquimentInfos(),
        &pack.getMaterialInfos()};
    // Runs one past the last page: the extra entry holds the materials, which have no page button
    // and are refused by getCurGoodsInfo.
    for (int page = 0; page <= kPages; ++page) {
        _maps[page].clear();
        int position = 0;
        for (const auto& item : *lists[page]) {
            // A hidden prop takes no position, so the numbers stay gapless: A, hidden, B become 0
            // and 1. resetList and loadGoodsInfo rely on this to turn a position into a row and a
            // cell.
            if (page == PackProps && item->id == kHiddenProp) continue;
            // Plain pointers into the pack, valid only while it keeps the goods; hence the rebuild
            // on every BackpackChanged.
            _maps[page][position++] = item.get();
        }
    }
}

void BackPackWnd::loadGoodsInfos() {
    rebuildPages();
    loadGoodsInfos(_page);
}

void BackPackWnd::loadGoodsInfos(BackPackPageType page) {
    if (page == _page) {
        if (!isOpened()) updateBtnState();
    } else {
        _page = page;
        updateBtnState();
    }
    _sell->setVisible(false);
    _lock->setVisible(false);
    resetList();
    _list->jumpToTop();
    if (_page == PackEquipment) {
        _lock->setVisible(true);
        // Lock and sell belong to the equipment page alone. switchLockBtnState decides about the
        // sell button, which stays hidden while goods are being picked.
        switchLockBtnState();
    }
    const int count = static_cast<int>(_maps[_page].size());
    _fill.start(
        *this, count, [this](int n) { return loadGoodsInfo(n); }, kCellsAtOnce);
}

void BackPackWnd::resetList() {
    // Rounds up to whole rows: if a row held 4 cells, 9 goods would need (9 + 3) / 4 = 3.
    const std::size_t rows = (_maps[_page].size() + kCellsPerRow - 1) / kCellsPerRow;
    while (_list->getItemCount() > rows) {
        // bound is the number of cells in the rows that stay. The cells go before their row, as
        // they hold plain pointers into it. A row not yet filled has no cells, and the test then
        // keeps resize from growing the vector with empty ones.
        const std::size_t bound = (_list->getItemCount() - 1) * kCellsPerRow;
        if (_cells.size() > bound) _cells.resize(bound);
        _list->removeLastItem();
    }
    while (_list->getItemCount() < rows) {
        _list->pushBackDefaultItem();
        // Copies of one model share its name: each row is named by its place, so that it can be told apart.
        _list->getItem(_list->getItemCount() - 1)->setName(fmt::format("row_{}", _list->getItemCount() - 1));
    }
    for (Cell& cell : _cells) {
        cell.button->setVisible(false);
        setCellValue(cell.button, kNoGoods);
    }
}

// Appends one row's cells to _cells, so rows must be built in order: cell k of a row has to land
// at index row * kCellsPerRow + k, where loadGoodsInfo looks for it.
void BackPackWnd::getListItemInfo(int row) {
    eng::Widget* item = _list->getItem(static_cast<std::size_t>(row));
    if (!item) return;
    eng::Ptr<eng::Widget> cells = _rowTemplate->clone();
    cells->setAnchorPoint({0, 0});
    cells->setPosition({0, 0});
    item->addChild(cells);
    for (int k = 0; k < kCellsPerRow; ++k) {
        const int n = kFirstCell + k;
        auto* button = findIn<eng::Button>(cells.get(), fmt::format("Button_{}", n));
        Cell cell;
        cell.button = button;
        cell.icon = findIn<eng::ImageView>(button, fmt::format("Image_{}_1", n));
        cell.name = findIn<eng::Text>(button, fmt::format("Label_{}_3", n));
        cell.count = findIn<eng::Text>(button, fmt::format("Label_{}_4", n));
        cell.lockMark = findIn<eng::ImageView>(button, fmt::format("Image_{}_5", n));
        cell.badge = findIn<eng::ImageView>(button, "Image_3");
        cell.level = findIn<eng::Text>(cell.badge, "Text_11_6");
        cell.level->setVisible(false);
        button->setVisible(false);
        setCellValue(button, kNoGoods);
        listen(button);
        _cells.push_back(cell);
    }
}

bool BackPackWnd::loadGoodsInfo(int position) {
    const auto& page = _maps[_page];
    const auto found = page.find(position);
    if (found == page.end()) return false;
    if (position >= static_cast<int>(_cells.size())) getListItemInfo(position / kCellsPerRow);
    // Still too few cells means the row was missing or not the next one in order; returning false
    // avoids an index past the end.
    if (position >= static_cast<int>(_cells.size())) return false;
    Cell& cell = _cells[static_cast<std::size_t>(position)];
    setCellInfo(cell, *found->second);
    cell.button->setVisible(true);
    return true;
}

// A cell is reused for other goods, so the tag is reset and both branches set the level and badge,
// leaving nothing of the previous goods behind.
void BackPackWnd::setCellInfo(Cell& cell, const GoodsInfo& goods) {
    const auto* catalogue = cscommon::csGoodsCfg::getInstance();
    setCellValue(cell.button, goods.uid);
    cell.button->setTag(eng::Node::kInvalidTag);
    const bool equipment = goods.gdsType == cscommon::GoodsEquipment;
    cell.name->setString(cellName(catalogue->getGoodsName(goods.id), equipment));
    int quality = catalogue->getGoodsPinJie(goods.id);
    if (equipment) {
        const auto& piece = static_cast<const ZhuangBeiInfo&>(goods);
        cell.level->setString(fmt::format("+{}", piece.power));
        cell.level->setVisible(piece.power >= 1);
        cell.badge->setVisible(piece.power >= 1);
        quality = piece.effect.equipType;
    } else {
        cell.level->setString("");
        cell.level->setVisible(false);
        cell.badge->setVisible(false);
    }
    UICommonInterface::setBtnBgOfGoods(quality, cell.button, goods.gdsType);
    const bool soulStone = goods.gdsType == cscommon::GoodsSoulStone;
    if (soulStone) cell.button->loadTextureNormal(kSoulStoneGround);
    std::string icon = goods.id + ".png";
    GameTools::checkSpriteName(icon);
    cell.icon->loadTexture(icon);
    cell.icon->setVisible(true);
    if (soulStone)
        cell.icon->setContentSize(cell.button->getContentSize());
    else
        UICommonInterface::correctGoodSize(cell.icon, 100);
    cell.count->setString(fmt::format("{}", goods.count));
    cell.count->setLocalZOrder(cell.icon->getLocalZOrder() + 1);
    // Stones of a hero the player does not own show progress, such as 12/30, with the need taken
    // from the stone's grade. The two special kinds are ruled out before any hero is looked up for
    // them.
    if (soulStone && goods.id != kHorseStone && goods.id.find(kGeneralStone) == std::string::npos &&
        !wuJiangManager().getWuJiangById(GameTools::getHeroIdBySoulStone(goods.id))) {
        const int need = cscommon::cHeroCfg::getInstance()->synthesis.getHSNeedNumByPinJie(goods.grade);
        cell.count->setString(fmt::format("{}/{}", goods.count, need));
    }
    cell.lockMark->setVisible(goods.isLock);
    // During the novice guide the cell with the wanted stone gets a fixed tag; the reset at the
    // top removes it when the cell is reused.
    if (!NoviceGuide::_guideOver && GuidesMgr::getInstance()->getNextGuideIndex() == kSynthGuide &&
        goods.id == GuidesMgr::getInstance()->synthSoulStoneId)
        cell.button->setTag(kSynthGuideTag);
}

void BackPackWnd::updateBtnState() {
    for (int page = 0; page < kPages; ++page)
        _pageButtons[static_cast<std::size_t>(page)]->loadTextureNormal(page == _page ? kPageOn : kPageOff);
    const UIShowType type = kPageShowTypes[_page];
    if (type == UIShowType::None) return;
    setUIShowType(type);
    if (!isOpened()) return;
    UIShowMgr* list = UIShowMgr::getInstance();
    for (UIShowType other : kPageShowTypes)
        if (other != type && other != UIShowType::None) list->removeUIType(other, this, false);
    list->setCurUIType(type, this, true);
}

void BackPackWnd::switchLockBtnState() {
    _lock->loadTextureNormal(_lockMode == 1 ? kLockOn : kLockOff);
    _sell->setVisible(_lockMode != 1);
}

std::map<int, GoodsInfo*> BackPackWnd::getCurGoodsInfo(int page) const {
    if (page < 0 || page >= kPages) return {};
    return _maps[page];
}

int BackPackWnd::cellsShown() const {
    int shown = 0;
    for (const Cell& cell : _cells)
        if (cell.button->isVisible() && cellValue(cell.button) != kNoGoods) ++shown;
    return shown;
}

int BackPackWnd::rows() const {
    return static_cast<int>(_list->getItemCount());
}

// The pointer is good only until _cells next grows or shrinks; use it at once and do not store it.
const BackPackWnd::Cell* BackPackWnd::cellOf(const eng::Widget* widget) const {
    for (const Cell& cell : _cells)
        if (cell.button == widget) return &cell;
    return nullptr;
}

void BackPackWnd::onTouchBegan(eng::Widget* widget) {
    for (eng::Button* page : _pageButtons)
        if (widget == page) {
            UICommonInterface::playEffectOfpageTurn();
            return;
        }
    playClickSound();
}

void BackPackWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _sort) return onBtnSort();
    if (widget == _sell) return onBtnSale();
    if (widget == _lock) return onBtnLock();
    for (eng::Button* page : _pageButtons)
        if (widget == page) return onBtnPageSwitch(page);
    if (const Cell* cell = cellOf(widget)) onBtnGoods(cell->button);
}

void BackPackWnd::onBtnSort() {
    backPack().sortGoods(goodsTypeOfPage(_page));
    // _maps still holds the old order after the sort, and loadGoodsInfos(page) does not rebuild
    // it.
    rebuildPages();
    loadGoodsInfos(_page);
}

void BackPackWnd::onBtnSale() {
    eng::Ptr<SaleByPinJieSelectWnd> sale = SaleByPinJieSelectWnd::create();
    if (!sale) return;
    sale->setPage(_page);
    sale->setLocalZOrder(WndBase::_zOrder + 10000);
    sale->open();
}

void BackPackWnd::onBtnLock() {
    if (_lockMode == 0) {
        _lockMode = 1;
        // Marks left from a request that failed or got no answer are dropped here, since otherwise
        // only a success clears them.
        clearGoodsNeedLock();
        clearGoodsNeedUnLock();
        switchLockBtnState();
        return;
    }
    onEnsureLock();
}

void BackPackWnd::onEnsureLock() {
    if (_lockMode == 0) return;
    _lockMode = 0;
    if (!_toLock.empty() || !_toUnlock.empty()) {
        // Both lists are kept after sending, because onHandleEnsureLockSucc applies them once the
        // answer comes.
        GoodsDataInteract::getInstance()->sendLockGoods(_toLock, _toUnlock);
        WaitingFor::show({.owner = this,
                          .success = DataChange::GoodsLockAnswered,
                          .onSuccess = [this] { onHandleEnsureLockSucc(); },
                          .failure = WaitingFor::kCommonFailure,
                          .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
    }
    switchLockBtnState();
}

void BackPackWnd::onHandleEnsureLockSucc() {
    // The lock flags change only now, after the server's agreement; goods that have left the pack
    // meanwhile are skipped.
    for (int uid : _toLock)
        if (GoodsInfo* item = backPack().getGoodsInfo(uid)) item->isLock = true;
    for (int uid : _toUnlock)
        if (GoodsInfo* item = backPack().getGoodsInfo(uid)) item->isLock = false;
    clearGoodsNeedLock();
    clearGoodsNeedUnLock();
}

void BackPackWnd::onBtnPageSwitch(eng::Button* button) {
    const int page = cellValue(button);
    if (page == _page || page < 0 || page >= kPages) return;
    // Must come before the switch, while _page still names the equipment page: it ends lock mode
    // and sends its marks.
    if (_page == PackEquipment) onEnsureLock();
    loadGoodsInfos(static_cast<BackPackPageType>(page));
}

void BackPackWnd::onBtnGoods(eng::Button* button) {
    const int uid = cellValue(button);
    const GoodsInfo* item = backPack().getGoodsInfo(uid);
    if (!item) return;
    if (_lockMode == 1) {
        const Cell* cell = cellOf(button);
        // The lists hold only differences from isLock. Tapping a locked piece once hides the mark
        // and adds it to the unlock list; a second tap shows the mark and takes it off again, so
        // nothing is sent for it.
        const bool marked = !cell->lockMark->isVisible();
        cell->lockMark->setVisible(marked);
        if (item->isLock)
            marked ? delGoodsNeedUnLock(uid) : addGoodsNeedUnLock(uid);
        else
            marked ? addGoodsNeedLock(uid) : delGoodsNeedLock(uid);
        return;
    }
    if (PackWndMgr* group = PackWndMgr::peekInstance()) group->showGoodsDetail(uid);
}
