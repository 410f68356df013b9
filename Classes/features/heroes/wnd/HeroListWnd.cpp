/*
 * Keeps the owned heroes as sorted position-to-hero maps, one per page, and draws the current one
 * into reusable rows of two cells. Showing the window, or a hero list change while it is shown,
 * rebuilds the maps; the page loader then fits the row count, blanks the bound cells and starts
 * the fill, which asks for one position at a time and clones a row's widgets when they are first
 * needed. A cell's button carries the hero's uid as its cell value, which a tap reads to open the
 * detail through HeroWndMgr. The maps hold plain pointers to heroes that the manager owns.
 */
#include "features/heroes/wnd/HeroListWnd.h"

#include <fmt/format.h>

#include "cardbattle/core/CardDataRecord.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/GuidesMgr.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/group/CellValue.h"
#include "ui/menu/ConditionManager.h"
#include "ui/shader/GrayShader.h"

#include <algorithm>

namespace {

constexpr int kGuideFirstHero = 320;
constexpr int kGuideFirstEquip = 340;
constexpr int kGuideAdvance = 380;
constexpr int kGuideAdvanceAgain = 381;
constexpr const char* kGuideHero = "zhangChunHua";
constexpr const char* kFormationButton = "Button_10";

// A page's button, the red point inside that button, and the grade that becomes both the button's
// cell value and its key in the maps.
struct PageButton {
    const char* button;
    const char* redPoint;
    int grade;
};
constexpr PageButton kPageButtons[] = {
    {"Button_3", "Image_3_2", HeroListWnd::kAllGrades},
    {"Button_4", "Image_4_2", 6},
    {"Button_5", "Image_5_2", 5},
    {"Button_6", "Image_6_2", 4},
    {"Button_7", "Image_7_2", 3},
    {"Button_8", "Image_8_2", 2},
};
// Each of these gets a page map, including grade 1, which has no button in kPageButtons; its
// heroes still appear on the page of all grades.
constexpr int kGradePages[] = {6, 5, 4, 3, 2, 1};

// The list's equipment icons: worn and empty, by slot (the mount has none).
struct EquipIcon {
    int slot;
    const char* worn;
    const char* empty;
};
// Entry order matters: getListItemInfo pairs entry e with its iconNodes[e], so slot 3, the third
// entry, gets node 12.
constexpr EquipIcon kEquipIcons[] = {
    {0, "wjTuBiaoWuQi.png", "wjG1.png"},
    {1, "wjTuBiaoZhuangBei.png", "wjYF1.png"},
    {3, "wjTuBiaoTouKui.png", "wjTuBiaoTouKuiHui.png"},
    {4, "wjTuBiaoTeShu.png", "wjJZ1.png"},
};

bool inFormation(const WuJiangInfo& hero) {
    return CardDataRecord::getInstance()->checkHeroIsFromat(hero.id);
}
} // namespace

HeroListWnd::HeroListWnd() : WndBase(kLayout, Placement::ByCreator) {}

// The fill's callback holds a plain this, so it must not run once the window is gone.
HeroListWnd::~HeroListWnd() {
    _fill.stop();
}

// Two heroes equal on every key give false both ways, as std::sort requires; their relative order
// is then unspecified. Formation is looked up by hero id, not by uid.
bool HeroListWnd::sortHeroInfos(const WuJiangInfo* a, const WuJiangInfo* b) {
    const bool fa = inFormation(*a), fb = inFormation(*b);
    if (fa != fb) return fa;
    if (a->grade != b->grade) return a->grade > b->grade;
    if (a->star != b->star) return a->star > b->star;
    return a->level > b->level;
}

void HeroListWnd::visitNode(eng::Node*, const std::string&, int) {}

bool HeroListWnd::init() {
    for (const PageButton& page : kPageButtons) {
        auto* button = find<eng::Button>(page.button);
        setCellValue(button, page.grade);
        button->setTouchEnabled(true);
        listen(button);
        _pageButtons[page.grade] = button;
        _pageRedPoints[page.grade] = findIn<eng::ImageView>(button, page.redPoint);
    }
    _list = find<eng::ListView>("ListView_1");
    listen(_list);
    listen(find<eng::Widget>("Image_27"));
    auto* guideA = find<eng::Widget>("Image_38");
    guideA->setTag(44401);
    listen(guideA);
    auto* guideB = find<eng::Widget>("Image_39");
    guideB->setTag(44402);
    listen(guideB);
    eng::Widget* model = findIn<eng::Widget>(_list, "Panel_1");
    // Holds the designed row, cells included, after removeAllItems takes it out of the list. The
    // list's own item model is an emptied clone, so adding a row builds no cells.
    _rowTemplate = eng::Ptr<eng::Widget>(model);
    eng::Ptr<eng::Widget> emptyRow = model->clone();
    emptyRow->removeAllChildren();
    _list->removeAllItems();
    _list->setItemModel(emptyRow.get());
    // Indexing creates the empty maps; loadHeroInfos(int) ignores any page without an entry.
    for (int grade : kGradePages)
        _pages[grade];
    _pages[kAllGrades];
    setUIShowType(UIShowType::HeroList);
    return true;
}

const std::map<int, WuJiangInfo*>& HeroListWnd::pageHeroes(int page) const {
    static const std::map<int, WuJiangInfo*> none;
    const auto found = _pages.find(page);
    return found == _pages.end() ? none : found->second;
}

// The button sits in the group's shared menu, not in this layout, so nothing happens while the
// group or its menu does not exist.
void HeroListWnd::showFormationButton(bool on) {
    HeroWndMgr* group = HeroWndMgr::peekInstance();
    if (!group || !group->menu() || !group->menu()->getRoot()) return;
    if (eng::Node* formation = group->menu()->getRoot()->findDescendant(kFormationButton))
        formation->setVisible(on);
}

// Both directions first stop the fill and the cells' actions. Showing rebuilds everything, which
// also picks up changes made while the window was hidden and not listening.
void HeroListWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    _fill.stop();
    for (const Cell& cell : _cells)
        cell.button->stopAllActions();
    if (visible) {
        _shown = true;
        // Repeated calls with true must not add a second listener.
        if (!_registered) {
            _registered = true;
            listenTo(DataChange::HeroListChanged, [this] { loadHeroInfos(); });
        }
        loadHeroInfos();
        for (const auto& [grade, point] : _pageRedPoints)
            point->setVisible(false);
        showFormationButton(true);
        // The window may be gone or replaced by the detail when the callback runs, hence the weak
        // pointer and the fresh check of the current window.
        eng::WeakPtr<HeroListWnd> self(this);
        scheduleOnce(
            [self](float) {
                HeroListWnd* wnd = self.get();
                HeroWndMgr* group = HeroWndMgr::peekInstance();
                if (wnd && group && group->curWnd() == HeroWndMgr::kMainWnd && wnd->isVisible())
                    UIShowMgr::getInstance()->setCurUIType(UIShowType::HeroList, wnd, true);
            },
            0, "heroListShown");
        return;
    }
    _shown = false;
    if (_registered) {
        _registered = false;
        stopListening();
    }
    showFormationButton(false);
    if (UIShowMgr* list = UIShowMgr::peekInstance()) list->removeUIType(UIShowType::HeroList, this, false);
}

void HeroListWnd::close(bool) {
    if (HeroWndMgr* group = HeroWndMgr::peekInstance()) group->onQuit();
}

void HeroListWnd::loadHeroInfos() {
    std::vector<WuJiangInfo*> heroes;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        heroes.push_back(hero.get());
    std::sort(heroes.begin(), heroes.end(), sortHeroInfos);
    auto& all = _pages[kAllGrades];
    all.clear();
    for (std::size_t k = 0; k < heroes.size(); ++k)
        all[static_cast<int>(k)] = heroes[k];
    // Walking the sorted page in key order keeps each grade sorted, and positions restart at 0
    // without gaps, as the fill needs. If the sorted grades are 5, 6, 5, page 5 gets the first
    // hero at 0 and the third at 1.
    for (int grade : kGradePages) {
        auto& page = _pages[grade];
        page.clear();
        int position = 0;
        for (const auto& [at, hero] : all)
            if (hero->grade == grade) page[position++] = hero;
    }
    loadHeroInfos(_page);
}

void HeroListWnd::loadHeroInfos(int page) {
    if (!_pages.count(page)) return;
    // Set before resetList and the fill, which both read the page through _page.
    _page = page;
    resetList();
    if (_list->getItemCount() > 5) _list->jumpToTop();
    const int count = static_cast<int>(_pages[_page].size());
    _fill.start(*this, count, [this](int n) { return loadHeroInfo(n); });
    UICommonInterface::setBtnOfHeroPageSelect(_pageButtons, _page);
}

void HeroListWnd::resetList() {
    // Rounds up for two cells a row: 5 heroes give 6 / 2 = 3 rows, 4 give 5 / 2 = 2.
    const std::size_t rows = (_pages[_page].size() + 1) / kCellsPerRow;
    while (_list->getItemCount() > rows) {
        // Cells of the last row are dropped before their widgets go: with 4 rows the bound is 3 *
        // 2 = 6, so cells 6 and 7 leave. The size check matters because a stopped fill may have
        // bound fewer cells, and resize would then add cells with null buttons.
        const std::size_t bound = (_list->getItemCount() - 1) * kCellsPerRow;
        if (_cells.size() > bound) _cells.resize(bound);
        _list->removeLastItem();
    }
    while (_list->getItemCount() < rows) {
        _list->pushBackDefaultItem();
        _list->getItem(_list->getItemCount() - 1)->setName(fmt::format("row_{}", _list->getItemCount() - 1));
    }
    // Cells that stay bound are emptied and hidden, so no hero of the previous page can be seen or
    // tapped before the fill reaches its cell.
    for (Cell& cell : _cells) {
        setCellValue(cell.button, kNoHero);
        cell.button->setVisible(false);
    }
}

// Appends the row's two cells to _cells, whose index is the display position. Rows must therefore
// be bound in order, each once: row 2 when _cells holds 4.
void HeroListWnd::getListItemInfo(int row) {
    eng::Widget* item = _list->getItem(static_cast<std::size_t>(row));
    if (!item) return;
    eng::Ptr<eng::Widget> cells = _rowTemplate->clone();
    cells->setAnchorPoint({0, 0});
    cells->setPosition({0, 0});
    item->addChild(cells);
    for (int k = 1; k <= kCellsPerRow; ++k) {
        Cell cell;
        cell.button = findIn<eng::Button>(cells.get(), fmt::format("Button_1_{}_suoXiao", k));
        eng::Button* b = cell.button;
        cell.frame = findIn<eng::ImageView>(b, fmt::format("Image_1_{}_1", k));
        cell.head = findIn<eng::ImageView>(cell.frame, fmt::format("Image_1_{}_1_1", k));
        cell.unitType = findIn<eng::ImageView>(cell.frame, fmt::format("Image_1_{}_1_2", k));
        cell.formation = findIn<eng::ImageView>(cell.frame, fmt::format("Image_1_{}_1_3", k));
        cell.typeBadge = findIn<eng::ImageView>(b, fmt::format("Image_1_{}_9", k));
        cell.name = findIn<eng::Text>(b, fmt::format("Text_1_{}_15", k));
        cell.level = findIn<eng::Text>(b, fmt::format("Label_1_{}_17", k));
        cell.redPoint = findIn<eng::ImageView>(b, fmt::format("Image_1_{}_14", k));
        // Stars are nodes 3 to 7 of the cell, so s = 0 is Image_1_1_3 in the first cell.
        for (int s = 0; s < kStars; ++s)
            cell.stars[static_cast<std::size_t>(s)] =
                findIn<eng::ImageView>(b, fmt::format("Image_1_{}_{}", k, s + 3));
        const int iconNodes[] = {10, 11, 12, 13};
        for (int e = 0; e < 4; ++e)
            cell.equipment[kEquipIcons[e].slot] =
                findIn<eng::ImageView>(b, fmt::format("Image_1_{}_{}", k, iconNodes[e]));
        cell.formation->setVisible(false);
        setCellValue(b, kNoHero);
        b->setTouchEnabled(true);
        b->setVisible(false);
        listen(b);
        _cells.push_back(cell);
    }
}

bool HeroListWnd::loadHeroInfo(int position) {
    const auto& page = _pages[_page];
    const auto found = page.find(position);
    if (found == page.end()) return false;
    // Position 4 with 4 cells bound builds row 4 / 2 = 2, adding cells 4 and 5. The second check
    // catches a row the list does not have, for which nothing was bound.
    if (position >= static_cast<int>(_cells.size())) getListItemInfo(position / kCellsPerRow);
    if (position >= static_cast<int>(_cells.size())) return false;
    Cell& cell = _cells[static_cast<std::size_t>(position)];
    setHeroCellInfo(cell, *found->second);
    cell.button->setVisible(true);
    return true;
}

// Sets every part whatever its state, because a reused cell still carries the looks of its
// previous hero.
void HeroListWnd::setHeroCellInfo(Cell& cell, const WuJiangInfo& hero) {
    setCellValue(cell.button, hero.uid);
    UICommonInterface::setImgFrameOfHero(cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(hero.id),
                                         cell.frame);
    UICommonInterface::setImgUnitsTypeOfHero(hero.unitsType, cell.unitType);
    cell.head->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero.id, hero.shape)));
    GrayShader::resumeFromGray(cell.head);
    cell.typeBadge->loadTexture(
        GameTools::checkedSpriteName(GameTools::getHeroTypeSpriteName(hero.attackType)));
    cell.name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(hero.id));
    cell.level->setString(fmt::format("{}", hero.level));
    UICommonInterface::setStarImgsOfHero({cell.stars.begin(), cell.stars.end()}, hero.star, hero.id, false, 0,
                                         0, 0, 0);
    cell.formation->setVisible(inFormation(hero));
    for (const EquipIcon& icon : kEquipIcons) {
        const bool worn = hero.getEquiment(static_cast<cscommon::EquimentType>(icon.slot)) != nullptr;
        cell.equipment[icon.slot]->loadTexture(GameTools::checkedSpriteName(worn ? icon.worn : icon.empty));
    }
    const ConditionManager* conditions = ConditionManager::getInstance();
    cell.redPoint->setVisible(conditions->isCanAdvance(hero.uid) ||
                              conditions->isCanUpgradeHeroSkill(hero.uid));
    // Cleared first, or a reused cell would keep the guide tag of the hero it showed before.
    cell.button->setTag(eng::Node::kInvalidTag);
    if (!NoviceGuide::_guideOver) {
        const int next = GuidesMgr::getInstance()->getNextGuideIndex();
        if ((next == kGuideFirstHero || next == kGuideFirstEquip) && hero.id == kGuideHero)
            cell.button->setTag(kGuideCellTag);
        if ((next == kGuideAdvance || next == kGuideAdvanceAgain) &&
            hero.id == GuidesMgr::getInstance()->advanceHeroId)
            cell.button->setTag(kAdvanceGuideCellTag);
    }
}

// Requires both a visible button and a uid, so blanked cells and the spare cell of an odd last row
// are not counted.
int HeroListWnd::cellsShown() const {
    int shown = 0;
    for (const Cell& cell : _cells)
        if (cell.button->isVisible() && cellValue(cell.button) != kNoHero) ++shown;
    return shown;
}

int HeroListWnd::rows() const {
    return static_cast<int>(_list->getItemCount());
}

// Returns null for page buttons and other widgets. The pointer goes stale once _cells grows or
// shrinks.
const HeroListWnd::Cell* HeroListWnd::cellOf(const eng::Widget* widget) const {
    for (const Cell& cell : _cells)
        if (cell.button == widget) return &cell;
    return nullptr;
}

void HeroListWnd::onTouchBegan(eng::Widget* widget) {
    if (cellOf(widget)) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

// Hero cells are tried first, then page buttons; the other widgets init listens to do nothing
// here.
void HeroListWnd::onTouchEnded(eng::Widget* widget) {
    if (const Cell* cell = cellOf(widget)) return onHeroSelect(cell->button);
    for (const auto& [grade, button] : _pageButtons)
        if (widget == button) return onBtnPageSelect(button);
}

void HeroListWnd::onHeroSelect(eng::Button* button) {
    if (!isVisible()) return;
    gotoHeroDetail(cellValue(button));
}

void HeroListWnd::onBtnPageSelect(eng::Button* button) {
    const int page = cellValue(button);
    // Tapping the current page again keeps its cells and scroll position.
    if (page == _page) return;
    UICommonInterface::playEffectOfpageTurn();
    loadHeroInfos(page);
}

void HeroListWnd::gotoHeroDetail(int uid) {
    if (uid == kNoHero) return;
    HeroWndMgr* group = HeroWndMgr::peekInstance();
    if (!group) return;
    // Fetched before enterDetail hides the list, so a failure here leaves the list on screen.
    HeroDetailWnd* detail = group->getHeroDetailWnd();
    if (!detail) return;
    group->enterDetail();
    detail->setHeroUid(uid);
    detail->setVisible(true);
    detail->setLocalZOrder(HeroWndMgr::kDetailZ);
    // Hands over the current page only, so the detail gets the same heroes in the same positions
    // as the list.
    detail->updateHeros(_pages[_page]);
    showFormationButton(false);
}
