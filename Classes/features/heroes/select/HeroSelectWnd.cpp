/*
 * Lets the player pick one hero from a scrolling list split into pages by grade, and shows the
 * picked hero's details beside it. setHeroInfos sorts the heroes into pages, getHeroBuffData
 * copies a slice of the current page into _window, and loadHeroInfos fits the list's rows to that
 * slice. Scrolling near an end of the slice moves it along the page after a short delay, so the
 * list holds only part of a long page. Each cell carries its hero's uid as its tag, and _selected
 * holds the chosen uid, which the owner's callbacks receive. The window must be set before the
 * rows are loaded, since the rows are counted from it.
 */
#include "features/heroes/select/HeroSelectWnd.h"

#include <algorithm>
#include <string>

#include "core/ChineseCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"
#include "ui/widgets/ListRows.h"
#include "ui/widgets/TextView.h"

namespace {
constexpr int kConfirmText = 51;
constexpr const char* kShiftKey = "heroShift";
constexpr const char* kScrollKey = "heroScroll";
constexpr const char* kDescFont = "Arial";
constexpr float kDescFontSize = 25;
constexpr float kDescWidth = 300, kDescHeight = 250;
// Two separate numberings: ingots are 3 for moneyShow but 1 for getMoneyAmout, so the constants of
// these two lines cannot be exchanged.
constexpr int kMoneyShowStamina = 1, kMoneyShowCopper = 2, kMoneyShowIngots = 3;
constexpr int kIngots = 1, kCopper = 2;
// The page buttons "Button_5" to "Button_10" and the grade each shows; white heroes have no page.
constexpr std::pair<int, int> kPageButtons[] = {
    {5, cscommon::PinjieAllGrades}, {6, cscommon::PinjieRed},  {7, cscommon::PinjieOrange},
    {8, cscommon::PinjiePurple},    {9, cscommon::PinjieBlue}, {10, cscommon::PinjieGreen},
};
constexpr int kGrades[] = {cscommon::PinjieRed,  cscommon::PinjieOrange, cscommon::PinjiePurple,
                           cscommon::PinjieBlue, cscommon::PinjieGreen,  cscommon::PinjieWhite};

int gradeOf(const WuJiangInfo& hero) {
    return cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(hero.id);
}

HeroSelectWnd::Candidate candidateOf(const WuJiangInfo& hero) {
    return {.uid = hero.uid, .id = hero.id, .shape = hero.shape, .grade = gradeOf(hero)};
}

// Rounds up, so that a partly filled last row counts. If a row held 4, then 9 heroes would give (9
// + 3) / 4 = 3 rows, and 0 heroes would give 0.
int rowsFor(std::size_t heroes) {
    return static_cast<int>((heroes + HeroSelectWnd::kPerRow - 1) / HeroSelectWnd::kPerRow);
}
} // namespace

eng::Ptr<HeroSelectWnd> HeroSelectWnd::create() {
    return make<HeroSelectWnd>();
}

bool HeroSelectWnd::init() {
    if (!listenTo(DataChange::RoleInfoChanged, [this] { loadUserInfo(); })) return false;
    _userInfo = &userInfo();

    for (const auto& [number, grade] : kPageButtons) {
        auto* button = find<eng::Button>("Button_" + std::to_string(number));
        _pageButtons[grade] = button;
        listen(button);
    }
    _confirm = find<eng::Button>("Button_10_suoXiao");
    _confirmText = findIn<eng::Text>(_confirm, "Text_27");
    _handbook = find<eng::Button>("Button_1");
    auto* bar = find<eng::Node>("Image_50");
    auto* staminaChip = findIn<eng::Node>(bar, "Image_50_1");
    auto* copperChip = findIn<eng::Node>(bar, "Image_50_2");
    auto* ingotChip = findIn<eng::Node>(bar, "Image_50_3");
    _staminaExchange = findIn<eng::Button>(staminaChip, "Button_47_suoXiao");
    _copperExchange = findIn<eng::Button>(copperChip, "Button_48_suoXiao");
    _quit = findIn<eng::Button>(bar, "Button_50_suoXiao");
    for (eng::Button* button : {_confirm, _handbook, _staminaExchange, _copperExchange, _quit})
        listen(button);
    _stamina = findIn<eng::Text>(staminaChip, "Label_50_1_2");
    _staminaMax = findIn<eng::Text>(staminaChip, "Label_50_1_3");
    _copper = findIn<eng::Text>(copperChip, "Label_50_2_2");
    _copperUnit = findIn<eng::Text>(copperChip, "Label_50_2_3");
    _ingots = findIn<eng::Text>(ingotChip, "Label_50_3_2");
    _ingotsUnit = findIn<eng::Text>(ingotChip, "Label_50_3_3");

    _picture = find<eng::ImageView>("Image_15");
    // Every hero's anchor differs; his feet stand on the bottom of the picture's slot.
    _pictureFloor =
        _picture->getPositionY() - _picture->getAnchorPoint().y * _picture->getContentSize().height;
    // From here on the picture's size follows its texture. The floor above is therefore taken
    // first, from the size the layout gives the slot.
    _picture->ignoreContentAdaptWithSize(true);
    auto* plate = find<eng::Node>("Image_26");
    _name = findIn<eng::Text>(plate, "Label_5");
    _level = findIn<eng::Text>(plate, "Label_5_2");
    _levelImage = findIn<eng::ImageView>(plate, "Image_5");
    for (int n = 1; n <= 5; ++n)
        _stars.push_back(find<eng::ImageView>("Image_13_" + std::to_string(n)));
    _backing = find<eng::ImageView>("Image_14");

    _list = find<eng::ListView>("ListView_1");
    _rowModel = findIn<eng::Widget>(_list, "Panel_1");
    _list->setItemModel(_rowModel);
    // The height is read while the template row is still in the list; the next line empties it.
    // All scroll arithmetic below is in multiples of this height.
    _rowHeight = _rowModel->getContentSize().height;
    _list->removeAllItems();
    // The list reports no scroll events of its own: every frame in which its content moved counts as one.
    schedule(
        [this](float) {
            if (_list->getInnerContainerPosition().y != _lastInnerY) listenHeroListEvent();
        },
        0, kScrollKey);

    // The description scrolls in a view over the text area, whose top-left corner the label marks.
    auto* area = find<eng::Text>("Label_9");
    area->setContentSize({kDescWidth, kDescHeight});
    _desc = TextView::createWithSystemFont({kDescWidth, kDescHeight}, "", kDescFont, kDescFontSize);
    if (_desc && area->getParent()) {
        _desc->setPosition(area->getPosition() - eng::Vec2{0, kDescHeight});
        area->getParent()->addChild(_desc);
    }

    // Comes after the lookups, because it writes to the labels and reads _userInfo.
    loadUserInfo();
    UICommonInterface::moneyShow(findIn<eng::ImageView>(staminaChip, "Image_3"), kMoneyShowStamina, 1);
    UICommonInterface::moneyShow(findIn<eng::ImageView>(copperChip, "Image_6"), kMoneyShowCopper, 1);
    UICommonInterface::moneyShow(findIn<eng::ImageView>(ingotChip, "Image_8"), kMoneyShowIngots, 1);
    UICommonInterface::bgHeroShow(_backing, 1, nullptr, false);
    updateCurSelectHero();
    setUIShowType(UIShowType::HeroSelect);
    return true;
}

std::size_t HeroSelectWnd::rowCount() const {
    return _list->getItemCount();
}

void HeroSelectWnd::loadUserInfo() {
    const int maxStamina = cscommon::csRoleCfg::getInstance()->manual.getMaxManual(_userInfo->level);
    _staminaMax->setString(std::to_string(maxStamina));
    _stamina->setString(std::to_string(_userInfo->getManual()));
    UICommonInterface::setMoneyTextInfo(static_cast<float>(_userInfo->getMoneyAmout(kIngots)), _ingots,
                                        _ingotsUnit, _ingots->getPosition());
    UICommonInterface::setMoneyTextInfo(static_cast<float>(_userInfo->getMoneyAmout(kCopper)), _copper,
                                        _copperUnit, _copper->getPosition());
}

void HeroSelectWnd::setHeroInfos(std::vector<WuJiangInfo*> heroes) {
    // Nulls must go before the sort, whose comparison dereferences every entry.
    std::erase(heroes, nullptr);
    // Higher grade values come first; the stable sort keeps the caller's order among heroes of
    // equal grade.
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const WuJiangInfo* a, const WuJiangInfo* b) { return gradeOf(*a) > gradeOf(*b); });
    _pages.clear();
    // Page keys are dense positions from 0, since each hero is stored under the page's size before
    // the insertion. Window moves rely on this. The entries are copies, so the pages do not point
    // into the caller's heroes. White heroes are reached through this all-grades page.
    auto& all = _pages[cscommon::PinjieAllGrades];
    for (const WuJiangInfo* hero : heroes)
        all.emplace(static_cast<int>(all.size()), candidateOf(*hero));
    for (int grade : kGrades) {
        auto& page = _pages[grade];
        for (const auto& [position, hero] : all)
            if (hero.grade == grade) page.emplace(static_cast<int>(page.size()), hero);
    }
    _page = cscommon::PinjieAllGrades;
    getHeroBuffData(0, kShownHeroes);
    loadHeroInfos(_page);
}

const std::map<int, HeroSelectWnd::Candidate>& HeroSelectWnd::pageOf(int page) const {
    static const std::map<int, Candidate> kEmpty;
    auto found = _pages.find(page);
    return found == _pages.end() ? kEmpty : found->second;
}

// Takes positions from `from` up to but not including `to`, and stops early at the end of the
// page. With 30 heroes, a request for 24 to 36 yields 24 to 29. A `from` that is not on the page
// leaves the window empty.
void HeroSelectWnd::getHeroBuffData(int from, int to) {
    _window.clear();
    const auto& page = pageOf(_page);
    if (!page.count(from)) return;
    for (auto it = page.find(from); it != page.end() && it->first < to; ++it)
        _window.insert(*it);
}

void HeroSelectWnd::setWndBaseInfo(int uid, HeroCallback onConfirm, HeroCallback onSelect,
                                   HeroCallback onQuit) {
    _selected = uid;
    _onConfirm = std::move(onConfirm);
    _onSelect = std::move(onSelect);
    _onQuit = std::move(onQuit);
    _confirmText->setString(ChineseCfg::getInstance()->getChinese(kConfirmText));
    updateCurSelectHero();
    // If the list is already filled, its first hero replaces `uid` as the selection and onSelect
    // is called at once, before this method returns. `uid` itself stays selected only when there
    // are no cells yet; a later setHeroInfos then marks it in the list.
    if (!_cells.empty()) onHeroSelect(_cells.front());
}

void HeroSelectWnd::loadHeroInfos(int page) {
    _page = page;
    const int rows = rowsFor(_window.size());
    const int have = static_cast<int>(_list->getItemCount());
    // At most one of the two numbers is above zero: rows are either added or removed to reach the
    // count, and the rest are reused.
    initHeroList(std::max(0, rows - have), std::max(0, have - rows));
    // Reused cells still show their former heroes, and the last row may have fewer heroes than
    // cells, so everything is blanked before filling.
    resetListState();
    std::size_t next = 0;
    for (const auto& [position, hero] : _window) {
        if (next >= _cells.size()) break;
        setHeroCellInfo(_cells[next++], hero);
    }
    updateSelectedImg();
    UICommonInterface::setBtnOfHeroPageSelect(_pageButtons, _page);
}

void HeroSelectWnd::initHeroList(int add, int remove) {
    // The cells and maps hold plain pointers into the rows. They are dropped before rows can be
    // removed and collected again from the rows that remain.
    _cells.clear();
    _cellHeads.clear();
    _cellMarks.clear();
    _cellNames.clear();
    const int rowNumber = listrows::rebuild(*_list, add, remove, [this](eng::Node* child, int number) {
        auto* cell = dynamic_cast<eng::ImageView*>(child);
        if (!cell || cell->getName() != "Image_" + std::to_string(number)) return;
        cell->setTag(kNoHero);
        cell->setTouchEnabled(true);
        listen(cell);
        _cells.push_back(cell);
        _cellHeads[cell] = findIn<eng::ImageView>(cell, "Image_1_1");
        _cellMarks[cell] = findIn<eng::ImageView>(cell, "Image_1_2");
        _cellNames[cell] = findIn<eng::Text>(cell, "Label_1");
    });
    _list->refreshView();
    // A list longer than the view starts at its top row.
    if (rowNumber > kVisibleRows)
        _list->setInnerContainerPosition({0, _rowHeight * (kVisibleRows - rowNumber)});
    // Both positions take the value just set, so the per-frame check does not mistake this jump
    // for a scroll by the player.
    _settledY = _lastInnerY = _list->getInnerContainerPosition().y;
    _isSettling = true;
}

void HeroSelectWnd::resetListState() {
    for (auto* cell : _cells) {
        cell->setVisible(false);
        cell->setTag(kNoHero);
        _cellHeads[cell]->setVisible(false);
        _cellMarks[cell]->setVisible(false);
        _cellNames[cell]->setString("");
    }
}

void HeroSelectWnd::setHeroCellInfo(eng::ImageView* cell, const Candidate& hero) {
    cell->setVisible(true);
    cell->setTag(hero.uid);
    UICommonInterface::setImgFrameOfHero(hero.grade, cell);
    std::string head = GameTools::getHeroHeaderName(hero.id, hero.shape);
    GameTools::checkSpriteName(head);
    _cellHeads[cell]->loadTexture(head);
    _cellHeads[cell]->setVisible(true);
    _cellNames[cell]->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(hero.id));
}

int HeroSelectWnd::cellUid(const eng::Widget* cell) const {
    return cell ? cell->getTag() : kNoHero;
}

// The mark goes by uid rather than by cell, so it follows the selected hero when a window move
// puts him in another cell, and vanishes while he is outside the window.
void HeroSelectWnd::updateSelectedImg() {
    for (auto* cell : _cells)
        _cellMarks[cell]->setVisible(_selected != kNoHero && cellUid(cell) == _selected);
}

void HeroSelectWnd::onBtnPageSelect(int page) {
    if (page == _page) return;
    _page = page;
    // The window is refilled from the new page's start before loading. The selection is left
    // alone, so the details panel keeps showing the same hero across pages.
    getHeroBuffData(0, kShownHeroes);
    loadHeroInfos(page);
    UICommonInterface::playEffectOfpageTurn();
}

// A cell without a hero clears the selection and the panel, and onSelect is not called.
void HeroSelectWnd::onHeroSelect(eng::ImageView* cell) {
    _selected = cellUid(cell);
    updateCurSelectHero();
    if (_selected != kNoHero && _onSelect) _onSelect(_selected);
}

void HeroSelectWnd::updateCurSelectHero() {
    _picture->setVisible(false);
    _name->setVisible(false);
    _level->setVisible(false);
    _levelImage->setVisible(false);
    for (auto* star : _stars)
        star->setVisible(false);
    if (_desc) _desc->setVisible(false);
    // A candidate the player no longer owns leaves the panel empty.
    const WuJiangInfo* hero = _selected == kNoHero ? nullptr : wuJiangManager().getWuJiangById(_selected);
    if (hero) {
        const auto* battleHeroes = cscommon::cHeroCfg::getInstance();
        std::string picture = GameTools::getHeroShapeSpriteName(hero->id, hero->shape);
        GameTools::checkSpriteName(picture);
        _picture->loadTexture(picture);
        const auto [ax, ay] = battleHeroes->anchors.getHeroAnchor(hero->id, hero->shape);
        _picture->setAnchorPoint({ax, ay});
        // Needs the new texture's height, so it follows loadTexture. With the floor at 20, an
        // anchor of 0.5 and a height of 400, y becomes 220, and the lower edge is 220 - 200 = 20
        // again.
        _picture->setPositionY(_pictureFloor + ay * _picture->getContentSize().height);
        _picture->setVisible(true);
        _name->setString(battleHeroes->heroBase.getHeroName(hero->id));
        _level->setString(std::to_string(hero->level));
        _name->setVisible(true);
        _level->setVisible(true);
        _levelImage->setVisible(true);
        // The stars are centred on the row that holds them.
        const eng::Node* row = _stars.front()->getParent();
        const float rowWidth = row ? row->getContentSize().width : 0;
        UICommonInterface::setStarImgsOfHero(_stars, hero->star, hero->id, true, rowWidth,
                                             _stars.front()->getPositionY(), 0, 0);
        if (_desc) {
            _desc->setLabelString(battleHeroes->heroBase.getHeroDesc(hero->id));
            _desc->setLabelColor(eng::Color4{eng::Color3::white()});
            _desc->setLabelContentOffset({0, 0});
            _desc->setVisible(true);
        }
    }
    updateSelectedImg();
}

void HeroSelectWnd::listenHeroListEvent() {
    // A non-empty window also means a non-empty page, which the begin and rbegin calls below
    // depend on. _isReady is false while a move is pending, so a second one cannot be scheduled.
    if (_window.empty() || !_isReady) return;
    const float y = _list->getInnerContainerPosition().y;
    if (_isSettling) {
        if (y == _settledY) return;
        _isSettling = false;
    }
    const int rows = static_cast<int>(_list->getItemCount());
    // The content's y runs from this negative value, with the first row at the top of the view, up
    // to 0 at the last row. With rows 100 high, 10 rows and 3 visible, top is -700, and y = -400
    // means 3 rows have passed.
    const float top = _rowHeight * static_cast<float>(kVisibleRows - rows);
    if (y < top || y > 0) return; // pulled past an end
    // Frames pulled past an end returned above without storing y, so the direction is judged
    // against the last position within the limits.
    _isMovingToEnd = y > _lastInnerY;
    _lastInnerY = y;
    // Rows scrolled past the top of a view three rows high.
    const int row = _rowHeight > 0 ? static_cast<int>((y - top) / _rowHeight) : 0;
    const int first = _window.begin()->first;
    const int last = _window.rbegin()->first;
    const int pageLast = pageOf(_page).rbegin()->first;
    int from = 0, to = 0;
    if (_isMovingToEnd) {
        if (row != kRowTowardsEnd || last == pageLast) return;
        // Keeps the last kShownHeroes - kShiftHeroes heroes and adds up to kShiftHeroes new ones;
        // `to` minus `from` is again kShownHeroes. Only a full window can get here, because a
        // shorter one already ends at the page's last hero.
        from = last - (kShownHeroes - kShiftHeroes - 1);
        to = last + kShiftHeroes + 1;
    } else {
        if (row != kRowTowardsStart || first == 0) return;
        // Cannot fall below 0: the window starts at 0 and its start moves by kShiftHeroes either
        // way, so a start other than 0 is at least that large.
        from = first - kShiftHeroes;
        to = first + kShownHeroes - kShiftHeroes;
    }
    _isReady = false;
    scheduleOnce([this, from, to](float) { delayUpdateHeroList(from, to); }, kShiftDelay, kShiftKey);
}

void HeroSelectWnd::delayUpdateHeroList(int from, int to) {
    getHeroBuffData(from, to);
    const int have = static_cast<int>(_list->getItemCount());
    // Rows above the view before the move; six of them go out (or come in) with the heroes.
    const float above =
        _list->getInnerContainerPosition().y - _rowHeight * static_cast<float>(kVisibleRows - have);
    const float shift = _rowHeight * kShiftRows;
    loadHeroInfos(_page);
    const int rows = static_cast<int>(_list->getItemCount());
    const float top = _rowHeight * static_cast<float>(kVisibleRows - rows);
    // Keeps the same heroes in view although the rows above them changed. With rows 100 high and
    // six rows moved, 650 above the view becomes 50 towards the end, and 150 becomes 750 towards
    // the start.
    _list->setInnerContainerPosition({0, top + (_isMovingToEnd ? above - shift : above + shift)});
    _settledY = _lastInnerY = _list->getInnerContainerPosition().y;
    _isReady = true;
}

void HeroSelectWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (!visible) {
        if (_desc) _desc->setVisible(false);
        if (UIShowMgr* list = UIShowMgr::peekInstance())
            list->removeUIType(UIShowType::HeroSelect, this, false);
        return;
    }
    if (_desc) {
        _desc->setVisible(true);
        _desc->setLabelContentOffset({0, 0});
    }
    // The window grows from nothing, slightly past full size and back. It is registered as the
    // current UI only when that has finished, through a weak reference in case the window is gone
    // by then.
    setScale(0);
    eng::WeakPtr<HeroSelectWnd> self(this);
    runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(kOpenSeconds, 1.0f)),
         eng::Call::create([self] {
             if (HeroSelectWnd* wnd = self.get())
                 UIShowMgr::getInstance()->setCurUIType(UIShowType::HeroSelect, wnd, true);
         })}));
}

void HeroSelectWnd::open() {
    _shown = true;
    setVisible(true);
}

void HeroSelectWnd::close(bool remove) {
    _shown = false;
    WndBase::close(remove);
}

// The page buttons and the handbook make no click sound here; a page change plays its own sound in
// onBtnPageSelect. For a widget that is not an image the cast gives null, which is never a key of
// _cellMarks.
void HeroSelectWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _confirm) UICommonInterface::playAnimateOfManyBtns(_confirm);
    if (widget == _confirm || widget == _quit || widget == _staminaExchange || widget == _copperExchange ||
        _cellMarks.count(dynamic_cast<eng::ImageView*>(widget)))
        playClickSound();
}

void HeroSelectWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _confirm) {
        // With a callback set, the window does not close itself: that is left to the owner. The
        // uid passed is kNoHero when nothing is selected. Quitting follows the same rule.
        if (_onConfirm) return _onConfirm(_selected);
        return close(true);
    }
    if (widget == _quit) {
        if (_onQuit) return _onQuit(_selected);
        return close(true);
    }
    if (widget == _staminaExchange) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::CopperToTiLi);
        return;
    }
    if (widget == _copperExchange) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
        return;
    }
    if (widget == _handbook) {
        UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::HeroCollect, _selected);
        return;
    }
    for (const auto& [grade, button] : _pageButtons)
        if (widget == button) return onBtnPageSelect(grade);
    if (auto* cell = dynamic_cast<eng::ImageView*>(widget); cell && _cellMarks.count(cell))
        onHeroSelect(cell);
}
