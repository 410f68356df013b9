/*
 * Joins the hero table with the player's heroes, sorts them into pages and fills the list cell by
 * cell. Making the window visible drives the work: red points are collected, entries rebuilt, rows
 * fitted to the page, then loadHeroInfo fills one cell and passes on to the next. User data means
 * two things here: a hero pointer on a cell, a grade number on a page button. _curPage,
 * _pendingPage and _loadFinished together let a page tap cut short a fill that is still running.
 * Placeholder entries die at each rebuild, so pointers to them must be found again.
 */
#include "features/heroes/handbook/HeroCollectionWnd.h"

#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/HeroDataInteract.h"
#include "data/tables/SkillsCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "features/heroes/handbook/HandbookLookups.h"
#include "features/heroes/handbook/HeroRotateCollection.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"
#include "ui/menu/ConditionManager.h"
#include "ui/menu/GeneralMenuMgr.h"
#include "ui/menu/GeneralMenuWnd.h"
#include "ui/shader/GrayShader.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

namespace handbook {

const cscommon::csHeroCfg& heroTables() {
    return *cscommon::csHeroCfg::getInstance();
}
const cscommon::cHeroCfg& battleTables() {
    return *cscommon::cHeroCfg::getInstance();
}
int stonesOwned(const std::string& heroId) {
    return backPack().getGoodsAmount(GameTools::getSoulStoneId(heroId), cscommon::GoodsSoulStone);
}
int stonesNeeded(int grade) {
    return battleTables().synthesis.getHSNeedNumByPinJie(grade);
}

} // namespace handbook

namespace {

using handbook::battleTables;
using handbook::heroTables;
using handbook::stonesNeeded;
using handbook::stonesOwned;

constexpr int kMenuZ = 100;
// Both this and kOwnZAbove are added to the window's _zOrder: init uses 100 and show uses 101, one
// step higher.
constexpr int kAboveWindows = 101;
constexpr int kOwnZAbove = 100;

// Strong reference for the time between making the window and its first show, when no parent owns
// it yet. show() drops it once the parent holds the window.
eng::Ptr<HeroCollectionWnd>& held() {
    static eng::Ptr<HeroCollectionWnd> ptr;
    return ptr;
}
// Follows the instance without keeping it alive: when a parent's destruction takes the window
// along, this reads null and getInstance builds a new one.
eng::WeakPtr<HeroCollectionWnd>& live() {
    static eng::WeakPtr<HeroCollectionWnd> ptr;
    return ptr;
}

// The grade in the hero table, which can differ from the grade field of an owned hero. Sorting
// uses this one, while the pages use the field.
int tableGrade(const std::string& heroId) {
    return heroTables().heroBase.getHeroPinJie(heroId);
}
} // namespace

// ---- the one instance ----

HeroCollectionWnd* HeroCollectionWnd::getInstance() {
    if (HeroCollectionWnd* wnd = live().get()) return wnd;
    eng::Ptr<HeroCollectionWnd> wnd = make<HeroCollectionWnd>();
    if (!wnd) return nullptr;
    live() = wnd;
    held() = wnd;
    return wnd.get();
}

HeroCollectionWnd* HeroCollectionWnd::peekInstance() {
    return live().get();
}

eng::Ptr<HeroCollectionWnd> HeroCollectionWnd::create() {
    return make<HeroCollectionWnd>();
}

void HeroCollectionWnd::destroy() {
    // The lock keeps the window alive through the two resets, so that removeFromParent still has
    // an object to work on.
    eng::Ptr<HeroCollectionWnd> wnd = live().lock();
    live().reset();
    held() = nullptr;
    if (wnd) wnd->removeFromParent();
}

HeroCollectionWnd::~HeroCollectionWnd() {
    // A window from create() must not clear the pointer to a different live instance. The second
    // test covers the case where the weak pointer already reads null while its window is being
    // destroyed.
    if (live().get() == this || !live().get()) live().reset();
    // Peeking avoids building the menu manager just to reset its page while things are being torn
    // down.
    if (GeneralMenuMgr* pages = GeneralMenuMgr::peekInstance()) pages->setPage(GenMenuPageType::None);
    clearHeroInfo();
}

// ---- start ----

bool HeroCollectionWnd::init() {
    setLocalZOrder(_zOrder + kOwnZAbove);
    eng::Ptr<GeneralMenuWnd> menu = GeneralMenuWnd::create();
    if (!menu) return false;
    menu->setTitleType(GenWndTitleType::Handbook);
    // The menu is a child of this window, so a strong capture would make the two keep each other
    // alive. With the weak one the callback does nothing once the window is gone.
    eng::WeakPtr<HeroCollectionWnd> self(this);
    menu->setQuitCallBack([self] {
        if (HeroCollectionWnd* wnd = self.get()) wnd->onQuit();
    });
    addChild(menu, kMenuZ);
    _userInfo = &userInfo();
    // The row in the layout is only a pattern; visitNode has cloned it into _rowModel by now, and
    // resetList adds the rows really needed.
    if (_list) _list->removeAllItems();
    setUIShowType(UIShowType::HeroCollection);

    auto& data = eng::ArmatureDataManager::get();
    data.addArmatureFileInfo(kFrameFile);
    _frame = eng::Armature::create(eng::ArmatureDataManager::armatureName(kFrameFile));
    // The file is registered just for the creation above and taken out again even when that
    // creation failed.
    data.removeArmatureFileInfo(kFrameFile);
    if (!_frame) return false;
    _frame->setVisible(false);
    _frame->getAnimation()->playWithIndex(0);
    // Without the list, the row pattern, the picture pattern or the carousel's host the window
    // can't work, so building fails as a whole.
    return _list && _rowModel && _itemModel && _carouselHost;
}

void HeroCollectionWnd::visitNode(eng::Node* node, const std::string& name, int) {
    static const std::map<std::string, int, std::less<>> pages = {
        {"Button_1_12", kAllGrades}, {"Button_1_13", 6}, {"Button_1_14", 5},
        {"Button_1_15", 4},          {"Button_1_16", 3}, {"Button_1_17", 2}};
    if (auto page = pages.find(name); page != pages.end()) {
        auto* button = dynamic_cast<eng::Button*>(node);
        if (!button) return;
        // The grade is stored in the pointer value itself, not as an address; onBtnPageSelect
        // casts it back the same way.
        button->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(page->second)));
        _pageBtns[page->second] = button;
        listen(button);
        return;
    }
    if (name == "Image_6") {
        _itemModel = dynamic_cast<eng::ImageView*>(node);
        if (_itemModel) _itemModel->setVisible(false);
    } else if (name == "Panel_3_0") {
        _carouselHost = dynamic_cast<eng::Widget*>(node);
        if (_carouselHost) _carouselHost->setTouchEnabled(false);
    } else if (name == "ListView_1") {
        _list = dynamic_cast<eng::ListView*>(node);
        if (!_list) return;
        if (auto* row = dynamic_cast<eng::Widget*>(_list->findDescendant("Panel_1"))) {
            // The clone is held by _rowModel and outlives the list's own row. Its children are
            // hidden, so new rows stay blank until loadHeroInfo reaches their cells.
            _rowModel = row->clone();
            for (const auto& child : _rowModel->getChildren())
                child->setVisible(false);
        }
    } else if (name == "Button_5_suoXiao") {
        _shapeBtn = dynamic_cast<eng::Button*>(node);
        _shapeLabel = findIn<eng::Text>(node, "Text_5_1");
        listen(node);
    } else if (name == "Button_6_suoXiao") {
        _infoBtn = dynamic_cast<eng::Button*>(node);
        listen(node);
    } else if (name == "Image_59") {
        _infoPanel = dynamic_cast<eng::ImageView*>(node);
        if (!_infoPanel) return;
        _infoPanel->setVisible(false);
        for (int i = 0; i < 5; ++i)
            _coeImages[i] =
                findIn<eng::ImageView>(findIn<eng::Text>(node, fmt::format("Text_12_{}", i)), "Image_12_11");
        eng::Node* skills = findIn<eng::ImageView>(node, "Image_59_2");
        _activeBtn = findIn<eng::Button>(skills, "Button_2_4");
        _passiveBtn = findIn<eng::Button>(skills, "Button_2_5");
        // The x positions are taken from the layout as it was loaded.
        _activeX = _activeBtn->getPositionX();
        _passiveX = _passiveBtn->getPositionX();
        _closeInfoBtn = findIn<eng::Button>(skills, "Button_34");
        eng::Node* detail = findIn<eng::Widget>(skills, "Panel_2");
        _skillKind = findIn<eng::Text>(detail, "Text_9");
        _skillDesc = findIn<eng::Text>(detail, "Text_10");
        eng::Node* iconFrame = findIn<eng::ImageView>(detail, "Image_2_8");
        _skillIcon = findIn<eng::ImageView>(iconFrame, "Image_9");
        _skillName = findIn<eng::Text>(iconFrame, "Text_1");
        listen(_activeBtn);
        listen(_passiveBtn);
        listen(_closeInfoBtn);
    }
}

// ---- showing ----

bool HeroCollectionWnd::show(eng::Node* parent, int heroUid) {
    if (!parent) return false;
    if (getParent() != parent) {
        // Taking the window off its old parent may drop the last other reference, so this one
        // carries it over to the new parent.
        eng::Ptr<HeroCollectionWnd> keep(this);
        if (getParent()) removeFromParent(true);
        parent->addChild(keep);
        // The parent owns the window from here on; keeping the static reference would let the
        // window outlive its scene.
        held() = nullptr;
    }
    // A uid the player doesn't own leaves _heroToSelect as it was. This has to come before
    // setVisible, which loads the lists and reads the choice.
    if (heroUid != kNoHero)
        if (WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroUid)) _heroToSelect = hero;
    setVisible(true);
    setLocalZOrder(_zOrder + kAboveWindows);
    ++_zOrder;
    return true;
}

// Takes back the step that show added to _zOrder, then drops the window to that plain order
// without the offset.
void HeroCollectionWnd::hide() {
    --_zOrder;
    setLocalZOrder(_zOrder);
    setVisible(false);
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::None);
}

void HeroCollectionWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible) {
        registeFunc();
        // Red points come before the lists because filling a cell looks its hero up in _redPoints.
        getHerosRedPointShow();
        loadHeroInfos();
        updatePagesRedPoint();
        UIShowMgr::getInstance()->setCurUIType(UIShowType::HeroCollection, this, true);
    } else {
        unregisteFunc();
        if (UIShowMgr* list = UIShowMgr::peekInstance())
            list->removeUIType(UIShowType::HeroCollection, this, true);
    }
}

void HeroCollectionWnd::registeFunc() {
    // Clears earlier subscriptions first, so showing a window that is already visible doesn't make
    // it react twice to one change.
    stopListening();
    listenTo(DataChange::HeroListChanged, [this] {
        loadHeroInfos();
        updatePagesRedPoint();
    });
    listenTo(DataChange::HeroShapeChanged, [this] { loadCurSelectShape(); });
}

void HeroCollectionWnd::unregisteFunc() {
    stopListening();
}

void HeroCollectionWnd::onQuit() {
    if (_quit) {
        _quit();
        return;
    }
    close(true);
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::None);
}

// ---- the lists ----

void HeroCollectionWnd::clearHeroInfo() {
    _heroInfos.clear();
    _placeholders.clear();
}

void HeroCollectionWnd::getHeroInfos() {
    // A rebuild deletes the placeholders: the heroes shown are found again by their ids afterwards.
    const std::string curId = _curHero ? _curHero->id : std::string();
    // The uid is read before the rebuild and looked up again in the manager after it, so a hero
    // the player has lost meanwhile becomes null instead of a stale pointer.
    const int toSelectUid = _heroToSelect ? _heroToSelect->uid : kNoHero;
    clearHeroInfo();
    std::map<std::string, WuJiangInfo*, std::less<>> owned;
    // Maps hero ids to the player's heroes. A player may own several of one id, but the handbook
    // has one entry for each id.
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        owned.try_emplace(hero->id, hero.get()); // ascending uid: the lowest wins
    for (const auto& [id, base] : heroTables().heroBase.all()) {
        // Plain heroes get no entry even when the player owns one.
        if (base.pinJie == cscommon::PinjieWhite) continue;
        WuJiangInfo* entry = nullptr;
        if (auto it = owned.find(id); it != owned.end()) {
            entry = it->second;
            entry->isOwned = true;
        } else {
            auto placeholder = std::make_unique<WuJiangInfo>();
            placeholder->isOwned = false;
            placeholder->grade = base.pinJie;
            placeholder->id = id;
            placeholder->star = 0;
            placeholder->uid = kNoHero;
            entry = placeholder.get();
            // _placeholders owns the object and the lists hold its raw address. Growth of the
            // vector moves the unique_ptrs, not the heroes, so the addresses stay good.
            _placeholders.push_back(std::move(placeholder));
        }
        // An owned hero is filed under his own grade, a placeholder under the table's. kAllGrades
        // shares this map with the real grades, so no grade may have the value 10.
        _heroInfos[entry->grade].push_back(entry);
        _heroInfos[kAllGrades].push_back(entry);
    }
    for (auto& [grade, list] : _heroInfos)
        sortHeroInfos(list);
    _curHero = curId.empty() ? nullptr : findEntryByHeroId(curId);
    _heroToSelect = toSelectUid == kNoHero ? nullptr : wuJiangManager().getWuJiangById(toSelectUid);
    // The cells are about to be filled anew, so the old selection no longer says which hero a cell
    // shows.
    _selectedCell = nullptr;
}

// Owned heroes come first, and each half runs from high to low table grade. Given A (3, owned), B
// (5, missing) and C (4, owned), the sort gives B, C, A and the partition C, A, B. Both steps are
// stable, so equal grades keep the order of the table.
void HeroCollectionWnd::sortHeroInfos(std::vector<WuJiangInfo*>& list) const {
    std::stable_sort(list.begin(), list.end(), [](const WuJiangInfo* a, const WuJiangInfo* b) {
        return tableGrade(a->id) > tableGrade(b->id);
    });
    std::stable_partition(list.begin(), list.end(), [](const WuJiangInfo* hero) { return hero->isOwned; });
}

// The page of all grades holds every entry, owned or placeholder, so searching it alone is enough.
// Null means the id has no entry.
WuJiangInfo* HeroCollectionWnd::findEntryByHeroId(const std::string& heroId) const {
    auto all = _heroInfos.find(kAllGrades);
    if (all == _heroInfos.end()) return nullptr;
    for (WuJiangInfo* entry : all->second)
        if (entry->id == heroId) return entry;
    return nullptr;
}

// Null means no hero was filed under this grade. The pointer leads into _heroInfos and is good
// only until the next rebuild.
const std::vector<WuJiangInfo*>* HeroCollectionWnd::pageEntries(int grade) const {
    auto it = _heroInfos.find(grade);
    return it == _heroInfos.end() ? nullptr : &it->second;
}

void HeroCollectionWnd::loadHeroInfos() {
    getHeroInfos();
    loadHeroInfos(_curPage);
}

// Shows one page from the entries already built; the overload without a grade rebuilds them first.
// Rows are reused from page to page, and an empty page ends with no rows and leaves the carousel
// untouched.
void HeroCollectionWnd::loadHeroInfos(int grade) {
    if (_list->getItemCount() >= 3) _list->jumpToTop();
    _curPage = grade;
    const std::vector<WuJiangInfo*>* entries = pageEntries(grade);
    const int n = entries ? static_cast<int>(entries->size()) : 0;
    // Rounds up to whole rows: 9 heroes give (9 + 3) / 4 = 3 rows, 8 give 2 and none gives 0.
    resetList((n + kPerRow - 1) / kPerRow);
    loadHeroInfo(0);
    updateBtnState();
    if (!entries || entries->empty()) return;
    WuJiangInfo* shown = _heroToSelect ? _heroToSelect : entries->front();
    // A new hero in the carousel while the button summons: the button follows him.
    const bool followButton = _synthesisMode;
    showRotateHero(shown);
    if (followButton) setShapeButtonFor(shown);
}

// Adds or drops rows only at the end, so the remaining cells keep their indices. New rows add
// nothing to _cells here; loadHeroInfo collects their buttons when it gets to them.
void HeroCollectionWnd::resetList(int rows) {
    while (static_cast<int>(_list->getItemCount()) > rows)
        removeListItem();
    while (static_cast<int>(_list->getItemCount()) < rows)
        pushBackListItem();
    for (eng::Button* cell : _cells) {
        cell->setVisible(false);
        cell->setUserData(nullptr);
    }
}

// The list must have at least one row, as the index is unsigned. Everything that points into the
// row has to be let go before the row itself is removed.
void HeroCollectionWnd::removeListItem() {
    const std::size_t last = _list->getItemCount() - 1;
    eng::Widget* row = _list->getItem(last);
    // The selection frame may sit on a cell of this row. It is detached and hidden first, so that
    // it doesn't go down with the row and can be put on another cell.
    if (_frame && _frame->getParent() && row &&
        std::any_of(row->getChildren().begin(), row->getChildren().end(),
                    [this](const eng::Ptr<eng::Node>& c) { return c.get() == _frame->getParent(); })) {
        _frame->removeFromParent(false);
        _frame->setVisible(false);
    }
    // _cells and _stoneOfCell hold plain pointers. They are matched through the cell's parent,
    // which works only while the row still exists.
    std::erase_if(_cells, [row](eng::Button* cell) { return cell->getParent() == row; });
    for (auto it = _stoneOfCell.begin(); it != _stoneOfCell.end();)
        it = it->first->getParent() == row ? _stoneOfCell.erase(it) : std::next(it);
    _list->removeLastItem();
}

void HeroCollectionWnd::pushBackListItem() {
    _list->pushBackCustomItem(_rowModel->clone());
}

// Appends the row's buttons to _cells in child order. Rows must be taken in ascending order, once
// each, or index / kPerRow no longer leads to the right row.
void HeroCollectionWnd::getListItemInfo(int row) {
    eng::Widget* item = _list->getItem(static_cast<std::size_t>(row));
    if (!item) return;
    for (const auto& child : item->getChildren()) {
        auto* cell = dynamic_cast<eng::Button*>(child.get());
        if (!cell) continue;
        cell->setUserData(nullptr);
        cell->setTouchEnabled(true);
        listen(cell);
        _cells.push_back(cell);
    }
}

// One step of the fill: puts the entry at index into its cell, and showHeroItem then starts the
// step for index + 1. An index past the last entry ends the chain.
void HeroCollectionWnd::loadHeroInfo(int index) {
    const std::vector<WuJiangInfo*>* entries = pageEntries(_curPage);
    const int n = entries ? static_cast<int>(entries->size()) : 0;
    if (!entries || index >= n) {
        _loadFinished = true;
        // A page tapped during the fill is loaded now. _pendingPage is cleared first, or the end
        // of the new fill would start the same page again.
        if (_pendingPage != kNoPage) {
            const int pending = _pendingPage;
            _pendingPage = kNoPage;
            loadHeroInfos(pending);
            return;
        }
        // The frame can be placed only now that the cells are filled. A hero asked for wins;
        // otherwise the first hero of the page gets it, but only after a page change, not after a
        // mere refresh.
        if (_heroToSelect) {
            if (eng::Button* cell = getAimBtnByHeroUid(_heroToSelect->uid)) correctArmPosByBtn(cell);
        } else if (_pageChanged && entries && !entries->empty()) {
            if (eng::Button* cell = getAimBtnByHeroUid(entries->front()->uid)) correctArmPosByBtn(cell);
            _pageChanged = false;
        }
        return;
    }
    _loadFinished = false;
    // Cells are collected one row at a time: with 4 known cells, index 4 fetches row 4 / 4 = 1.
    if (static_cast<int>(_cells.size()) <= index) getListItemInfo(index / kPerRow);
    // The row had too few buttons for this index; the fill ends here instead of reading past
    // _cells.
    if (index >= static_cast<int>(_cells.size())) {
        _loadFinished = true;
        return;
    }
    eng::Button* cell = _cells[static_cast<std::size_t>(index)];
    setHeroCellInfo(cell, (*entries)[static_cast<std::size_t>(index)]);
    showHeroItem(cell, index);
}

void HeroCollectionWnd::showHeroItem(eng::Button* cell, int index) {
    cell->setVisible(true);
    // Index 7 still calls the next step directly, which fills cell 8; cell 8 then goes through the
    // action below. This bounds the depth of the recursion and spreads a long page over several
    // frames.
    if (index < kAtOnce) {
        loadHeroInfo(index + 1);
        return;
    }
    // The action may fire after the window is gone, so it holds the window weakly and then does
    // nothing.
    eng::WeakPtr<HeroCollectionWnd> self(this);
    cell->runAction(eng::Sequence::create({eng::Delay::create(0), eng::Call::create([self, index] {
                                               if (HeroCollectionWnd* wnd = self.get())
                                                   wnd->loadHeroInfo(index + 1);
                                           })}));
}

// Cells are reused for other heroes, so whatever one hero sets must be set or undone for the next:
// stone, count, grey shading, stars and red point. A null hero or one of plain grade changes
// nothing.
void HeroCollectionWnd::setHeroCellInfo(eng::Button* cell, WuJiangInfo* hero) {
    if (!cell || !hero || hero->grade == cscommon::PinjieWhite) return;
    cell->setVisible(true);
    cell->setUserData(hero);
    UICommonInterface::setBtnFrameOfHero(hero->grade, cell);
    findIn<eng::Text>(cell, "Label_12_8")->setString(battleTables().heroBase.getHeroName(hero->id));
    auto* head = findIn<eng::ImageView>(cell, "Image_12_6");
    head->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, hero->star)));
    head->setVisible(true);
    auto* stone = findIn<eng::ImageView>(cell, "Image_12_9");
    auto* count = findIn<eng::Text>(cell, "Label_12_10");
    stone->setVisible(false);
    count->setVisible(false);
    _stoneOfCell[cell] = {count, stone};
    if (!hero->isOwned) {
        stone->loadTexture(GameTools::checkedSpriteName(fmt::format("hs_{}.png", hero->grade)));
        stone->setVisible(true);
        count->setString(fmt::format("{}/{}", stonesOwned(hero->id), stonesNeeded(hero->grade)));
        count->setVisible(true);
        GrayShader::convertToGray(head);
    } else {
        // The cell may have shown a missing hero before, and the head would otherwise stay grey.
        GrayShader::resumeFromGray(head);
    }

    std::vector<eng::ImageView*> stars;
    for (int i = 0; i < kMaxStars; ++i) {
        auto* star = findIn<eng::ImageView>(cell, fmt::format("Image_12_1_{}", i));
        star->setVisible(false);
        stars.push_back(star);
    }
    const auto& advance = heroTables().advance;
    int m = advance.getMaxShape(hero->grade);
    // A hero with more stars than the grade's highest shape shows his own star count if the
    // grade's limit allows it, else no stars. With m = 3 and 4 stars, a limit of 5 gives 4 and a
    // limit of 3 gives 0.
    if (hero->star > m) m = hero->star <= advance.getStarLimit(hero->grade).second ? hero->star : 0;
    // Centres the row of stars on the head. Three stars start one step to the left, at -22, 0 and
    // 22. Four start one step and half a star to the left: with stars 22 wide that is -33, -11, 11
    // and 33.
    const int even = m % 2 == 0 ? 1 : 0;
    const float width = stars[2]->getContentSize().width;
    const float x0 = head->getPositionX() - kStarStep * static_cast<float>((m - even) / 2) -
                     static_cast<float>(even) * width * 0.5f;
    for (int i = 0; i < m && i < kMaxStars; ++i) {
        eng::ImageView* star = stars[static_cast<std::size_t>(i)];
        star->setPositionX(x0 + kStarStep * static_cast<float>(i));
        // Of the m places the first hero->star get one picture and the rest the other. A
        // placeholder has 0 stars, so all his places get the second.
        star->loadTexture(i < hero->star ? "mjSXX.png" : "mjKXX.png");
        star->setVisible(true);
    }
    updateHeroRedPoint(cell, hero);
}

void HeroCollectionWnd::updateBtnState() {
    UICommonInterface::setBtnOfHeroPageSelect(_pageBtns, _curPage);
}

WuJiangInfo* HeroCollectionWnd::entryOf(const eng::Widget* cell) const {
    return cell ? static_cast<WuJiangInfo*>(cell->getUserData()) : nullptr;
}

std::size_t HeroCollectionWnd::rowCount() const {
    return _list ? _list->getItemCount() : 0;
}

eng::Button* HeroCollectionWnd::pageButton(int grade) const {
    auto it = _pageBtns.find(grade);
    return it == _pageBtns.end() ? nullptr : it->second;
}

eng::Node* HeroCollectionWnd::frameParent() const {
    return _frame && _frame->isVisible() ? _frame->getParent() : nullptr;
}

// ---- red points ----

void HeroCollectionWnd::getHerosRedPointShow() {
    // Uids are filed under the hero's own grade, the same key the pages and updateHeroRedPoint
    // use. Uids without a hero are skipped.
    for (int uid : ConditionManager::getInstance()->conditionMeetOfCollect())
        if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid))
            _redPoints[hero->grade].insert(uid);
}

void HeroCollectionWnd::updatePagesRedPoint() {
    bool any = false;
    for (const auto& [grade, uids] : _redPoints)
        any = any || !uids.empty();
    for (const auto& [grade, button] : _pageBtns) {
        std::string name = button->getName();
        // The point's name follows from the button's: Button_1_13 has the child Image_1_13_2.
        // pageRedPoint builds the name the same way, so the two must change together.
        name = "Image" + name.substr(std::string("Button").size()) + "_2";
        auto* point = dynamic_cast<eng::Widget*>(button->getChildByName(name));
        if (!point) continue;
        auto set = _redPoints.find(grade);
        // The page of all grades has no set of its own and shows a point when at least one grade
        // has one.
        point->setVisible(grade == kAllGrades ? any : set != _redPoints.end() && !set->second.empty());
    }
}

bool HeroCollectionWnd::pageRedPoint(int grade) const {
    eng::Button* button = pageButton(grade);
    if (!button) return false;
    const std::string name = "Image" + button->getName().substr(std::string("Button").size()) + "_2";
    const eng::Node* point = button->getChildByName(name);
    return point && point->isVisible();
}

void HeroCollectionWnd::updateHeroRedPoint(eng::Button* cell, const WuJiangInfo* hero) {
    auto set = _redPoints.find(hero->grade);
    findIn<eng::ImageView>(cell, "Image_12_7")
        ->setVisible(set != _redPoints.end() && set->second.count(hero->uid) > 0);
}

// A set that becomes empty is dropped as a whole; an unknown grade or uid changes nothing. The
// points on screen stay as they are until they are updated.
void HeroCollectionWnd::delHeroForRedPointShow(int grade, int uid) {
    auto set = _redPoints.find(grade);
    if (set == _redPoints.end()) return;
    set->second.erase(uid);
    if (set->second.empty()) _redPoints.erase(set);
}

// ---- pages and touches ----

void HeroCollectionWnd::onBtnPageSelect(eng::Button* button) {
    const int page = static_cast<int>(reinterpret_cast<std::intptr_t>(button->getUserData()));
    if (page == _curPage) return;
    // Must be set before the load, as a short page is filled to its end within that call and reads
    // the flag there.
    _pageChanged = true;
    UICommonInterface::playEffectOfpageTurn();
    if (_loadFinished) {
        loadHeroInfos(page);
    } else {
        // A fill is still running. With kNoPage as the current page its next step finds no
        // entries, takes the end branch and loads the pending page. A further tap before that just
        // replaces _pendingPage, so the last one counts.
        _curPage = kNoPage;
        _pendingPage = page;
    }
    if (_infoPanel && _infoPanel->isVisible()) updateShowCurHeroInfo();
    _heroToSelect = nullptr;
}

void HeroCollectionWnd::tapPage(int grade) {
    if (eng::Button* button = pageButton(grade)) onBtnPageSelect(button);
}

void HeroCollectionWnd::onTouchBegan(eng::Widget* widget) {
    // Only the shape button and the hero cells make this sound; page buttons have their own in
    // onBtnPageSelect.
    if (widget == _shapeBtn || std::find(_cells.begin(), _cells.end(), widget) != _cells.end())
        UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void HeroCollectionWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _shapeBtn) {
        onBtnSelectShape();
    } else if (widget == _infoBtn) {
        updateShowCurHeroInfo();
    } else if (widget == _activeBtn) {
        updateSkillInfoByType(1);
    } else if (widget == _passiveBtn) {
        updateSkillInfoByType(3);
    } else if (widget == _closeInfoBtn) {
        _infoPanel->setVisible(false);
    } else if (auto* button = dynamic_cast<eng::Button*>(widget)) {
        // Page buttons and cells are both plain buttons, and their user data has different
        // meanings. They are told apart by looking them up before that data is read.
        for (const auto& [grade, page] : _pageBtns)
            if (page == button) {
                onBtnPageSelect(button);
                return;
            }
        if (std::find(_cells.begin(), _cells.end(), button) != _cells.end()) onTouchHero(button);
    }
}
