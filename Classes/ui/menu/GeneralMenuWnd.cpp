/*
 * Runs the shared menu bar, from binding its layout nodes to sending the player from one feature
 * page to another. init hides the page buttons, subscribes and fills the bar; shortly after
 * onEnter, or on a building change, onGetGeneralMenu picks the open pages and onShowGeneralMenu
 * places them. A page touch passes from onTouchEnded through onBtnPageSelect to switchToPage and
 * on to the page's onGoto method, with the current page kept in GeneralMenuMgr. That value is
 * shared, so onGoto methods that can fail reset it. Tasks and relations open only once their data
 * arrives.
 */
#include "ui/menu/GeneralMenuWnd.h"

#include "cardbattle/view/CardHeroSelect.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/GameTypes.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/handbook/HeroCollectionWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/HomeLayer.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "features/items/pack/PackWndMgr.h"
#include "features/rewards/TaskDataInteract.h"
#include "features/rewards/TaskManager.h"
#include "features/rewards/tasks/TaskWnd.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/friends/wnd/ListWndMgr.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"
#include "ui/menu/ConditionManager.h"

namespace {

constexpr int kFirstTitleText = 61;
constexpr int kFormationAbove = 999;
constexpr int kTitleCount = 13;
constexpr int kFirstPageTag = 14000;
constexpr int kPageTagStep = 100;
constexpr unsigned kTaskWaitSeconds = 20;
constexpr unsigned kRelationWaitSeconds = 100;

// Ids passed to sendBehavior: the pack reports as soon as it is chosen, tasks and relations only
// after their data has arrived.
enum Behaviour {
    OpenedPack = 201,
    OpenedTasks = 202,
    OpenedRelations = 203,
};

enum MoneyGlow {
    StaminaGlow = 1,
    CopperGlow = 2,
    IngotGlow = 3,
};

struct PageSlot {
    GenMenuPageType page;
    const char* button;
    const char* building; // the home building whose open state shows the page
};
// The order here fixes the tags given in init. Display order comes from the enum values instead,
// since the maps are keyed by page. A new page needs a row here and a case in switchToPage.
constexpr PageSlot kPages[] = {
    {GenMenuPageType::Home, "Button_97", "Button_1_fangDa"},
    {GenMenuPageType::Heroes, "Button_98", "Button_5_fangDa"},
    {GenMenuPageType::Pack, "Button_99", "Button_4_fangDa"},
    {GenMenuPageType::Tasks, "Button_100", "Button_100"},
    {GenMenuPageType::Relations, "Button_101", "zjmAnNiuHaoYou"},
};

// A building with no entry counts as closed, so its page simply stays out of the bar.
bool buildingOpen(const char* name) {
    const auto& states = HomeLayerOpenStateMgr::getInstance()->buildInfos();
    const auto it = states.find(name);
    return it != states.end() && it->second.isOpen;
}

GeneralMenuMgr& pages() {
    return *GeneralMenuMgr::getInstance();
}

} // namespace

GeneralMenuWnd::GeneralMenuWnd() : WndBase(kLayout, Placement::ByCreator) {}

bool GeneralMenuWnd::init() {
    // The cast guards against a node that is no widget. Most nodes below are used without a check,
    // so their names must stay in the layout.
    if (auto* frame = dynamic_cast<eng::Widget*>(find<eng::Node>("0"))) frame->setTouchEnabled(false);
    find<eng::ImageView>("Image_1")->setTouchEnabled(true);
    find<eng::Widget>("Panel_1");
    _back = find<eng::Button>("Button_1_suoXiao");
    _copperExchange = find<eng::Button>("Button_2_suoXiao_1");
    _staminaExchange = find<eng::Button>("Button_1_suoXiao_1");
    _staminaIcon = find<eng::ImageView>("Image_3");
    _copperIcon = find<eng::ImageView>("Image_1_3_1");
    _ingotIcon = find<eng::ImageView>("Image_1_4_1");
    _stamina = find<eng::Text>("Label_1");
    _staminaMax = find<eng::Text>("Label_2");
    _ingots = find<eng::Text>("Label_6");
    _ingotUnit = find<eng::Text>("Label_11");
    _copper = find<eng::Text>("Label_5");
    _copperUnit = find<eng::Text>("Label_3");
    _titleText = findIn<eng::Text>(find<eng::ImageView>("Image_1_1"), "Text_1_1_1");
    _formation = find<eng::Button>("Button_10");
    _formation->setVisible(false);
    UICommonInterface::playAnimateOfSwitchHero(_formation, false);
    // This label is optional; where present it is raised by 100 among the button's children.
    if (eng::Node* label = _formation->getChildByName("Text_20"))
        label->setLocalZOrder(label->getLocalZOrder() + 100);
    for (eng::Button* b : {_back, _copperExchange, _staminaExchange, _formation})
        listen(b);
    for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i) {
        eng::Button* button = find<eng::Button>(kPages[i].button);
        // Hidden until onShowGeneralMenu has read which buildings are open.
        button->setVisible(false);
        // Tags follow the position in kPages: Pack, at index 2, gets 14000 + 2 * 100 = 14200.
        button->setTag(kFirstPageTag + kPageTagStep * i);
        listen(button);
        _pageButtons[kPages[i].page] = button;
        _redPoints[kPages[i].page] = findIn<eng::ImageView>(button, "Image_98_2");
    }

    // A refused subscription makes init fail before any value is filled in.
    if (!registeFunc()) return false;

    // Both positions must be taken before loadUserInfo, which hands them to setMoneyTextInfo;
    // until this point they hold only their defaults.
    _ingotsAt = _ingots->getPosition();
    _copperAt = _copper->getPosition();
    updateRedPoints();
    loadUserInfo();
    playAnimate();
    for (auto& [page, dot] : _redPoints)
        UICommonInterface::playRedArm(dot);
    return true;
}

bool GeneralMenuWnd::registeFunc() {
    // In the lines below listenTo stands left of &&, so it runs even after an earlier one has
    // failed. The other way round, the first failure would skip all later subscriptions. The
    // result is true only when every one succeeded.
    bool all = listenTo(DataChange::RoleInfoChanged, [this] { loadUserInfo(); });
    all = listenTo(DataChange::HeroListChanged, [this] { updateHeroRedPoint(); }) && all;
    all = listenTo(ConditionType::CollectNews, [this] { updateTaskRedPoint(); }) && all;
    all = listenTo(ConditionType::FriendsState, [this] { updateRelationRedPoint(); }) && all;
    all = listenTo(DataChange::TaskChanged, [this] { updateTaskRedPoint(); }) && all;
    all = listenTo(DataChange::TaskRemoved, [this] { updateTaskRedPoint(); }) && all;
    // Lays the buttons out again, so the page of a newly opened building appears and the pages
    // after it move along.
    all = listenTo(DataChange::BuildOpenChanged, [this] { onShowGeneralMenu(); }) && all;
    return all;
}

void GeneralMenuWnd::unregisteFunc() {
    stopListening();
}

void GeneralMenuWnd::onEnter() {
    WndBase::onEnter();
    // The delayed call holds the menu weakly: it neither keeps the menu alive nor touches it once
    // it is gone.
    eng::WeakPtr<GeneralMenuWnd> self(this);
    runAction(eng::Sequence::create({eng::Delay::create(kShowPagesDelay), eng::Call::create([self] {
                                         if (GeneralMenuWnd* menu = self.get()) menu->onShowGeneralMenu();
                                     })}));
}

void GeneralMenuWnd::setTitleType(GenWndTitleType type) {
    _title = type;
    updateTitlePng();
}

void GeneralMenuWnd::updateTitlePng() {
    const int value = static_cast<int>(_title);
    // An out-of-range title leaves the label's present text as it is. The last valid value, 12,
    // reads text 61 + 12 = 73.
    if (value < 0 || value >= kTitleCount) return;
    _titleText->setString(uitext::get(kFirstTitleText + value));
}

void GeneralMenuWnd::setQuitCallBack(std::function<void()> callback) {
    if (callback) _quit = std::move(callback);
}

void GeneralMenuWnd::loadUserInfo() {
    loadUserLiangCao();
    loadUserMoney();
}

void GeneralMenuWnd::loadUserLiangCao() {
    const UserInfo& user = userInfo();
    // The maximum depends on the player's level, so it is refreshed together with the current
    // value.
    _staminaMax->setString(
        std::to_string(cscommon::csRoleCfg::getInstance()->manual.getMaxManual(user.level)));
    _stamina->setString(std::to_string(user.getManual()));
}

void GeneralMenuWnd::loadUserMoney() {
    const UserInfo& user = userInfo();
    // Each refresh passes the position saved in init, not the label's current one, so repeated
    // refreshes all start from the same place.
    UICommonInterface::setMoneyTextInfo(float(user.getMoneyAmout(cscommon::MoneyIngot)), _ingots, _ingotUnit,
                                        _ingotsAt);
    UICommonInterface::setMoneyTextInfo(float(user.getMoneyAmout(cscommon::MoneyCopper)), _copper,
                                        _copperUnit, _copperAt);
}

void GeneralMenuWnd::playAnimate() {
    UICommonInterface::moneyShow(_staminaIcon, StaminaGlow, 1);
    UICommonInterface::moneyShow(_copperIcon, CopperGlow, 1);
    UICommonInterface::moneyShow(_ingotIcon, IngotGlow, 1);
}

void GeneralMenuWnd::showRedPoint(GenMenuPageType page, bool on) {
    if (eng::ImageView* dot = _redPoints[page]) dot->setVisible(on);
}

bool GeneralMenuWnd::isRedPointShown(GenMenuPageType page) const {
    // A page without an entry counts as not shown, and the lookup adds none.
    const auto it = _redPoints.find(page);
    return it != _redPoints.end() && it->second->isVisible();
}

void GeneralMenuWnd::updateRedPoints() {
    // Each update reads its state afresh, so these calls may be repeated or reordered freely.
    updateHomeRedPoint();
    updateHeroRedPoint();
    updatePackRedPoint();
    updateTaskRedPoint();
    updateRelationRedPoint();
}

void GeneralMenuWnd::updateHomeRedPoint() {
    showRedPoint(GenMenuPageType::Home, false);
}

void GeneralMenuWnd::updatePackRedPoint() {
    showRedPoint(GenMenuPageType::Pack, false);
}

void GeneralMenuWnd::updateHeroRedPoint() {
    showRedPoint(GenMenuPageType::Heroes, !ConditionManager::getInstance()->isCanAdvance().empty());
}

void GeneralMenuWnd::updateTaskRedPoint() {
    showRedPoint(GenMenuPageType::Tasks, TaskManager::getInstance()->hasGainableTask());
}

void GeneralMenuWnd::updateRelationRedPoint() {
    showRedPoint(GenMenuPageType::Relations, ConditionManager::getInstance()->hasRelationNews());
}

void GeneralMenuWnd::onGetGeneralMenu() {
    // Rebuilt from nothing each time, so a page whose building is no longer open drops out of the
    // set.
    _shownPages.clear();
    for (const PageSlot& slot : kPages) {
        eng::Button* button = _pageButtons[slot.page];
        // try_emplace keeps the first position seen. onShowGeneralMenu moves the buttons, so
        // overwriting here would lose the layout's own slots on the second call.
        _pagePositions.try_emplace(slot.page, button->getPosition());
        if (buildingOpen(slot.building)) _shownPages[slot.page] = button;
    }
}

// Open pages fill the leftmost slots without gaps.
void GeneralMenuWnd::onShowGeneralMenu() {
    onGetGeneralMenu();
    // Both maps are sorted by page value, so the nth open page takes the nth slot. With Home, Pack
    // and Relations open, Pack moves to the slot of Heroes and Relations to that of Pack. Every
    // shown page also has a stored position, so the iterator cannot run out of slots.
    auto slot = _pagePositions.begin();
    for (const auto& [page, button] : _shownPages) {
        button->setVisible(true);
        button->setPosition(slot->second);
        ++slot;
    }
}

bool GeneralMenuWnd::isPageShown(GenMenuPageType page) const {
    // Answers from the last layout pass, not from the live building states; before the first pass
    // it is false for every page.
    return _shownPages.contains(page);
}

void GeneralMenuWnd::onTouchBegan(eng::Widget* widget) {
    // Page buttons play this effect in addition to the click sound that every widget gets.
    for (const auto& [page, button] : _pageButtons)
        if (widget == button) UICommonInterface::playEffectOfGeneralBtn();
    playClickSound();
}

void GeneralMenuWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _back) {
        if (_quit) _quit();
    } else if (widget == _copperExchange) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    } else if (widget == _staminaExchange) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::CopperToTiLi);
    } else if (widget == _formation) {
        if (eng::Ptr<CardHeroSelect> formation = CardHeroSelect::create()) {
            // Raised by 999 before opening, to lie above its neighbours; if create returns null
            // the press does nothing.
            formation->setLocalZOrder(formation->getLocalZOrder() + kFormationAbove);
            formation->open();
        }
    } else if (auto* button = dynamic_cast<eng::Button*>(widget)) {
        // The named buttons are handled above, so what arrives here is looked up among the page
        // buttons.
        onBtnPageSelect(button);
    }
}

void GeneralMenuWnd::onBtnPageSelect(eng::Button* button) {
    for (const auto& [page, pageButton] : _pageButtons) {
        if (pageButton != button) continue;
        // Pressing the current page's button does nothing, except for Home, which is shown again.
        if (page != pages().page() || page == GenMenuPageType::Home) switchToPage(page);
        return;
    }
}

void GeneralMenuWnd::switchToPage(GenMenuPageType page) {
    // Tasks leave early: the groups below stay visible and the page is not yet changed, so
    // onGotoTask can remember it and return to it.
    if (page == GenMenuPageType::Tasks) {
        onGotoTask();
        return;
    }
    // Checked whatever the current page is, because the handbook has no page value of its own.
    if (HeroCollectionWnd* handbook = HeroCollectionWnd::peekInstance(); handbook && handbook->isVisible())
        handbook->hide();
    // The page left behind hides its group.
    if (pages().page() == GenMenuPageType::Heroes && page != GenMenuPageType::Heroes)
        if (HeroWndMgr* heroes = HeroWndMgr::peekInstance(); heroes && heroes->isVisible()) heroes->hide();
    if (pages().page() == GenMenuPageType::Pack && page != GenMenuPageType::Pack)
        if (PackWndMgr* pack = PackWndMgr::peekInstance(); pack && pack->isVisible()) pack->hide();
    if (pages().page() == GenMenuPageType::Relations && page != GenMenuPageType::Relations)
        if (ListWndMgr* relations = ListWndMgr::peekInstance(); relations && relations->isVisible())
            relations->hide();
    // Written only after the checks above, which read the page being left. Page windows also set
    // the page to None when they close, which must not overwrite the new value.
    pages().setPage(page);
    switch (page) {
    case GenMenuPageType::Home:
        onGotoHome();
        break;
    case GenMenuPageType::Heroes:
        onGotoHero();
        break;
    case GenMenuPageType::Pack:
        onGotoPack();
        break;
    case GenMenuPageType::Relations:
        onGotoRelation();
        break;
    // None opens nothing; it only hides the old group and clears the page.
    default:
        break;
    }
}

void GeneralMenuWnd::onGotoHome() {
    HomeLayer::showHomeScene();
}

void GeneralMenuWnd::onGotoHero() {
    // If the page stayed at Heroes after a failed opening, onBtnPageSelect would ignore the next
    // press on that button.
    if (!HeroWndMgr::openInRunningScene()) pages().setPage(GenMenuPageType::None);
}

void GeneralMenuWnd::onGotoPack() {
    BehaviorRecordInteract::getInstance()->sendBehavior(OpenedPack, "");
    if (!PackWndMgr::openInRunningScene()) pages().setPage(GenMenuPageType::None);
}

// Without an answer the previous page comes back: nothing was hidden for the task window. The
// callbacks hold no window, so the page is put back even when the menu has gone meanwhile.
void GeneralMenuWnd::onGotoTask() {
    const GenMenuPageType previous = pages().page();
    // Set before the answer comes, so another press on the tasks button is ignored meanwhile.
    // Started from Pack, the page goes Pack, Tasks, and back to Pack when the window closes or the
    // request fails.
    pages().setPage(GenMenuPageType::Tasks);
    TaskDataInteract::getInstance()->sendGetTaskInfos();
    auto restore = [previous] { pages().setPage(previous); };
    WaitingFor::show({.success = DataChange::TaskListReceived,
                      .onSuccess =
                          [restore] {
                              BehaviorRecordInteract::getInstance()->sendBehavior(OpenedTasks, "");
                              eng::Ptr<TaskWnd> tasks = TaskWnd::create();
                              // Without a window no closing callback would ever run, so the page
                              // is restored here.
                              if (!tasks) {
                                  restore();
                                  return;
                              }
                              // Leaving the tasks, the town's music comes back.
                              tasks->setCallFunc([restore] {
                                  UICommonInterface::playMusic(UICommonInterface::Music_Home);
                                  restore();
                              });
                              // Opened only once the callback is in place, so that closing the
                              // window finds it.
                              tasks->open();
                          },
                      .onFailure = restore,
                      .onTimeout =
                          [restore] {
                              restore();
                              MessageBoxKv::show(Tip::NoAnswer);
                          },
                      .seconds = kTaskWaitSeconds});
}

// The mission page has no window of its own.
void GeneralMenuWnd::onGotoMission() {}

// Without an answer the relations page is left again.
void GeneralMenuWnd::onGotoRelation() {
    FriendsDataInteract::getInstance()->sendGetList();
    // switchToPage has already set Relations and may have hidden the previous group, so this falls
    // back to None rather than to the previous page as tasks do.
    auto leave = [] { pages().setPage(GenMenuPageType::None); };
    WaitingFor::show({.success = DataChange::FriendListReceived,
                      .onSuccess =
                          [leave] {
                              BehaviorRecordInteract::getInstance()->sendBehavior(OpenedRelations, "");
                              // The page is cleared when the window cannot open, so the button
                              // works again.
                              if (!ListWndMgr::openInRunningScene()) leave();
                          },
                      .onFailure = leave,
                      .onTimeout =
                          [leave] {
                              leave();
                              MessageBoxKv::show(Tip::NoAnswer);
                          },
                      .seconds = kRelationWaitSeconds});
}
