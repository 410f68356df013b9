/*
 * Shows one hero at a time through page objects made on first use, beside a list of the owned
 * heroes' heads. _heroUid and _curPage are the shared state: showPage hides the page in front and
 * gives the new one the uid before showing it, while updateCurPageInfo passes a new uid to the
 * page already in front. setVisible(true) starts listening, opens the equipment page and starts
 * the head fill; setVisible(false) stops them again. Taps end in onTouchEnded, which sends page
 * buttons to showPage and heads to updateCurPageInfo.
 */
#include "features/heroes/wnd/HeroDetailWnd.h"

#include <fmt/format.h>

#include "cardbattle/core/CardDataRecord.h"
#include "core/DataChangeNotification.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/fetters/FettersWnd.h"
#include "features/heroes/star/HeroStarPage.h"
#include "features/heroes/wnd/HeroEquipPage.h"
#include "features/heroes/wnd/HeroInfoPage.h"
#include "features/heroes/wnd/HeroListWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/group/CellValue.h"
#include "ui/menu/ConditionManager.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kPageOn = "rwYQ3.png";
constexpr const char* kPageOff = "rwYQ1.png";
constexpr int kFettersTip = 3023;
// The menu's title ribbon gives way to the page tabs; its bar with the back button and the money stays.
constexpr const char* kMenuTitleNode = "Image_1_1";

struct PageButton {
    const char* button;
    const char* redPoint;
};
// Indexed by HeroDetailPageType, so the rows follow the enum and not the button numbers: Star is 2
// and finds Button_2, but Info is 0 and finds Button_3.
constexpr PageButton kPageButtons[HeroDetailWnd::kPages] = {{"Button_3", "Image_3_2"},
                                                            {"Button_1", "Image_1_2"},
                                                            {"Button_2", "Image_2_2"},
                                                            {"Button_4", "Image_4_2"}};

// There is no range check: a negative type would turn into a huge index, so a type that may be out
// of range goes through validPage first.
std::size_t indexOf(HeroDetailPageType type) {
    return static_cast<std::size_t>(type);
}

bool validPage(HeroDetailPageType type) {
    const int n = static_cast<int>(type);
    return n >= 0 && n < HeroDetailWnd::kPages;
}

void showMenuTitle(bool on) {
    HeroWndMgr* group = HeroWndMgr::peekInstance();
    if (!group || !group->menu() || !group->menu()->getRoot()) return;
    if (eng::Node* title = group->menu()->getRoot()->findDescendant(kMenuTitleNode)) title->setVisible(on);
}

} // namespace

HeroDetailWnd::HeroDetailWnd() : WndBase(kLayout, Placement::ByCreator) {}

HeroDetailWnd::~HeroDetailWnd() {
    // The fill's callback captures this, so it must not run once the window is gone.
    _fill.stop();
}

eng::Ptr<HeroDetailPage> HeroDetailWnd::makePage(HeroDetailPageType type) {
    switch (type) {
    case HeroDetailPageType::Info:
        return HeroInfoPage::create();
    case HeroDetailPageType::Equip:
        return HeroEquipPage::create();
    case HeroDetailPageType::Star:
        return HeroStarPage::create();
    case HeroDetailPageType::Fetters:
        return FettersWnd::create();
    }
    return nullptr;
}

void HeroDetailWnd::visitNode(eng::Node*, const std::string&, int) {}

bool HeroDetailWnd::init() {
    for (std::size_t k = 0; k < std::size(kPageButtons); ++k) {
        auto* button = find<eng::Button>(kPageButtons[k].button);
        _pageButtons[k] = button;
        _redPoints[k] = findIn<eng::ImageView>(button, kPageButtons[k].redPoint);
        listen(button);
    }
    _pageButtons[indexOf(HeroDetailPageType::Info)]->setTag(kInfoTag);
    _pageButtons[indexOf(HeroDetailPageType::Star)]->setTag(kStarTag);
    _pageButtons[indexOf(HeroDetailPageType::Fetters)]->setVisible(false);
    _redPoints[indexOf(HeroDetailPageType::Equip)]->setVisible(false);
    auto* panel = find<eng::Widget>("Panel_50");
    _headList = findIn<eng::ListView>(panel, "ListView_1");
    _headTemplate = find<eng::Widget>("Panel_51");
    // Rows are empty copies of the head panel; loadHeroInfo later puts a full copy of the template
    // into each.
    eng::Ptr<eng::Widget> model = _headTemplate->clone();
    model->removeAllChildren();
    model->setVisible(true);
    _headList->removeAllItems();
    _headList->setItemModel(model.get());
    _headTemplate->setVisible(false);
    return true;
}

HeroDetailPage* HeroDetailWnd::peekPage(HeroDetailPageType type) const {
    return validPage(type) ? _pages[indexOf(type)] : nullptr;
}

HeroDetailPage* HeroDetailWnd::getPage(HeroDetailPageType type) {
    if (!validPage(type)) return nullptr;
    HeroDetailPage*& slot = _pages[indexOf(type)];
    if (slot) return slot;
    eng::Ptr<HeroDetailPage> page = makePage(type);
    if (!page) {
        eng::log::error("heroes", "the hero detail has no page of type {}", static_cast<int>(type));
        return nullptr;
    }
    slot = page.get();
    addChild(page);
    // The parent is set before the first setVisible, and the page stays hidden until showPage has
    // given it a hero.
    slot->setParentWnd(this);
    slot->setVisible(false);
    return slot;
}

void HeroDetailWnd::setHeroUid(int uid) {
    _heroUid = wuJiangManager().getWuJiangById(uid) ? uid : kNoHero;
}

void HeroDetailWnd::updateHeros(const std::map<int, WuJiangInfo*>& heroes) {
    _positions.clear();
    if (heroes.empty()) return;
    // Null entries leave no gap: a map with uid 12, null and uid 40 gives position 0 to 12 and
    // position 1 to 40. If the current hero is 40 the walk stands at 1; if it is 99 the walk
    // stands at 0 and 12 becomes current.
    int position = 0;
    for (const auto& [key, hero] : heroes)
        if (hero) _positions[position++] = hero->uid;
    _curPosition = 0;
    for (const auto& [at, uid] : _positions)
        if (uid == _heroUid) {
            _curPosition = at;
            break;
        }
    // With nothing but null entries _positions is empty, and the test keeps operator[] from
    // inserting a position with uid 0.
    if (!_positions.empty()) _heroUid = _positions[_curPosition];
}

void HeroDetailWnd::updateBtnState() {
    for (std::size_t k = 0; k < _pageButtons.size(); ++k) {
        const bool current = static_cast<int>(k) == static_cast<int>(_curPage);
        _pageButtons[k]->loadTextures(current ? kPageOn : kPageOff, kPageOn, "");
    }
}

void HeroDetailWnd::showPage(HeroDetailPageType type) {
    // At the first showing _curPage is still Equip from its initialiser, so getPage makes that
    // page here. Asking for the page already in front hides and shows it again, which makes it
    // reload.
    if (HeroDetailPage* now = getPage(_curPage)) now->setVisible(false);
    _curPage = type;
    updateBtnState();
    if (!validPage(type)) return;
    if (HeroDetailPage* page = getPage(type)) {
        // The uid goes first because a page loads its data inside setVisible(true).
        page->setHeroUid(_heroUid);
        page->setVisible(true);
    }
}

void HeroDetailWnd::updateCurPageInfo(int uid) {
    _heroUid = uid;
    // peekPage makes no page, so a change of hero alone builds nothing; a hidden page gets the uid
    // from the next showPage.
    if (HeroDetailPage* page = peekPage(_curPage); page && page->isVisible()) {
        page->setHeroUid(uid);
        page->onUpdateData();
    }
    updateRedPoint();
}

void HeroDetailWnd::setNextJianTouArm(eng::Widget* arrow) {
    if (arrow) arrow->setVisible(false);
}

// Only the star button's point depends on the hero; the equipment point was hidden in init and is
// left alone here.
void HeroDetailWnd::updateRedPoint() {
    _redPoints[indexOf(HeroDetailPageType::Info)]->setVisible(false);
    _redPoints[indexOf(HeroDetailPageType::Star)]->setVisible(
        ConditionManager::getInstance()->isCanAdvance(_heroUid));
    _redPoints[indexOf(HeroDetailPageType::Fetters)]->setVisible(false);
}

void HeroDetailWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible) {
        _shown = true;
        showMenuTitle(false);
        // A second setVisible(true) without a hide in between must not register the handler again.
        if (!_registered) {
            _registered = true;
            listenTo(DataChange::HeroListChanged, [this] {
                updateRedPoint();
                updateHeroHeadInfos();
            });
        }
        showPage(HeroDetailPageType::Equip);
        updateRedPoint();
        // The heads are rebuilt at each showing, so heroes gained since the last one get a row;
        // the handler above only refreshes heads already made.
        loadHeroHeadInfos();
        DataChangeNotification::getInstance()->notification(DataChange::Nothing);
        return;
    }
    _shown = false;
    showMenuTitle(true);
    if (_registered) {
        _registered = false;
        stopListening();
    }
    _fill.stop();
    for (HeroDetailPage* page : _pages)
        if (page) page->setVisible(false);
    DataChangeNotification::getInstance()->notification(DataChange::Nothing);
}

void HeroDetailWnd::close(bool) {
    if (HeroWndMgr* group = HeroWndMgr::peekInstance()) group->onQuit();
}

void HeroDetailWnd::getHeroInfos() {
    std::vector<WuJiangInfo*> heroes;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        heroes.push_back(hero.get());
    // Uses HeroListWnd's comparison, so the heads follow its order and not the one the manager
    // holds the heroes in.
    std::sort(heroes.begin(), heroes.end(), HeroListWnd::sortHeroInfos);
    _headUids.clear();
    for (std::size_t k = 0; k < heroes.size(); ++k)
        _headUids[static_cast<int>(k) + 1] = heroes[k]->uid;
}

// A reload while the list still fills drops that fill and starts again from the first head.
void HeroDetailWnd::loadHeroHeadInfos() {
    _fill.stop();
    _headList->removeAllItems();
    // The heads point to widgets inside the rows just removed, so they must go too.
    _heads.clear();
    getHeroInfos();
    for (std::size_t k = 0; k < _headUids.size(); ++k)
        _headList->pushBackDefaultItem();
    // Positions count from 1 and the fill from 0, hence n + 1: the first step loads position 1
    // into row 0. The rows already exist, as loadHeroInfo looks its row up by position.
    _fill.start(
        *this, static_cast<int>(_headUids.size()), [this](int n) { return loadHeroInfo(n + 1); },
        kHeadsAtOnce);
}

// Builds the head on the first call for a position and only redraws it after that. False means
// there is no such position or row; a hero no longer owned still gives true and leaves a new head
// with uid -1.
bool HeroDetailWnd::loadHeroInfo(int position) {
    const auto uid = _headUids.find(position);
    if (uid == _headUids.end()) return false;
    if (!_heads.count(position)) {
        eng::Widget* item = _headList->getItem(static_cast<std::size_t>(position - 1));
        if (!item) return false;
        eng::Ptr<eng::Widget> copy = _headTemplate->clone();
        copy->setVisible(true);
        copy->setAnchorPoint({0, 0});
        copy->setPosition({0, 0});
        item->addChild(copy);
        Head head;
        head.item = copy.get();
        head.frame = findIn<eng::ImageView>(copy.get(), "Image_51_1");
        head.picture = findIn<eng::ImageView>(head.frame, "Image_51_1_1");
        head.unitType = findIn<eng::ImageView>(head.frame, "Image_51_1_2");
        head.formation = findIn<eng::ImageView>(head.frame, "Image_51_1_3");
        head.level = findIn<eng::Text>(copy.get(), "Label_51_2");
        head.frame->setTouchEnabled(true);
        listen(head.frame);
        _heads[position] = head;
    }
    Head& head = _heads[position];
    if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid->second)) {
        head.position = position;
        head.uid = hero->uid;
        setHeroCellInfo(head, *hero);
    }
    return true;
}

void HeroDetailWnd::setHeroCellInfo(Head& head, const WuJiangInfo& hero) {
    UICommonInterface::setImgFrameOfHero(cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(hero.id),
                                         head.frame);
    UICommonInterface::setImgUnitsTypeOfHero(hero.unitsType, head.unitType);
    std::string picture = GameTools::getHeroHeaderName(hero.id, hero.shape);
    GameTools::checkSpriteName(picture);
    head.picture->loadTexture(picture);
    head.level->setString(fmt::format("{}", hero.level));
    head.formation->setVisible(CardDataRecord::getInstance()->checkHeroIsFromat(hero.id));
}

// Rewrites only the level and the formation mark; frame, unit type and picture stay as
// setHeroCellInfo drew them, and the heads are not sorted again.
void HeroDetailWnd::updateHeroHeadInfos() {
    for (auto& [position, head] : _heads) {
        const WuJiangInfo* hero = wuJiangManager().getWuJiangById(head.uid);
        if (!hero) break;
        head.level->setString(fmt::format("{}", hero->level));
        head.formation->setVisible(CardDataRecord::getInstance()->checkHeroIsFromat(hero->id));
    }
}

// The index found is also the page's HeroDetailPageType value; -1 means the widget is no page
// button.
int HeroDetailWnd::pageOfButton(const eng::Widget* widget) const {
    for (std::size_t k = 0; k < _pageButtons.size(); ++k)
        if (_pageButtons[k] == widget) return static_cast<int>(k);
    return -1;
}

void HeroDetailWnd::onTouchBegan(eng::Widget* widget) {
    if (pageOfButton(widget) >= 0)
        UICommonInterface::playEffectOfpageTurn();
    else
        playClickSound();
}

void HeroDetailWnd::onTouchEnded(eng::Widget* widget) {
    const int page = pageOfButton(widget);
    // Tested first, so a tap on this button gives the message and never reaches showPage.
    if (page == static_cast<int>(HeroDetailPageType::Fetters)) {
        MessageBoxKv::show(kFettersTip);
        return;
    }
    if (page >= 0) {
        if (page != static_cast<int>(_curPage)) showPage(static_cast<HeroDetailPageType>(page));
        return;
    }
    for (const auto& [position, head] : _heads)
        if (head.frame == widget) return updateCurPageInfo(head.uid);
}
