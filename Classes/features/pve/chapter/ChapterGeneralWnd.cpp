/*
 * Runs a menu bar that shows stamina, copper and ingots, leads to five pages and offers a button
 * for finished training trips. Setup in init fills the page and red-point maps, subscribes to data
 * changes and starts a one-second tick; onEnter then plays the drop and lays out the page buttons.
 * After that, data events refresh the part they concern, while the tick alone decides whether the
 * trip button shows. Touches end in onTouchEnded, which handles the bar's own buttons first and
 * passes the rest to switchToPage. The page and trip refreshers rely on the maps and pointers that
 * init sets, so they must not run before it.
 */
#include "features/pve/chapter/ChapterGeneralWnd.h"

#include <fmt/format.h>

#include "core/PveScoreRecord.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/explore/trip/wnd/LiLianWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "features/items/pack/PackWndMgr.h"
#include "features/pve/PveHome.h"
#include "features/rewards/TaskDataInteract.h"
#include "features/rewards/TaskManager.h"
#include "features/rewards/tasks/TaskWnd.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/friends/wnd/ListWndMgr.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/menu/ConditionManager.h"

namespace {
constexpr int kIngots = 1, kCopper = 2;
constexpr int kGlowStamina = 1, kGlowCopper = 2, kGlowIngots = 3;
constexpr unsigned kTaskWaitSeconds = 20;
constexpr unsigned kRelationWaitSeconds = 100;
constexpr float kTripTickSeconds = 1.0f;
// The training trips open with the exploration building, which stage 1-5 brings.
constexpr std::pair<int, int> kTripsOpenAfter{1, 5};
constexpr const char* kTripMark = "tx_liLianWenZi.csb";
// Frames of the mark's timeline that loop while a finished trip waits.
constexpr int kTripBackFrom = 150, kTripBackTo = 255;
// Negative, so the mark hangs below the button's lower edge.
constexpr float kTripMarkBelow = -14;

enum Behaviour {
    OpenedPack = 201,
    OpenedTasks = 202,
    OpenedRelations = 203,
};

// Ties a page to its widgets and to the key that decides whether it shows. In the tasks row the
// widget and the key are the same string.
struct PageButton {
    int page;
    const char* button;
    const char* redPoint;
    const char* building; // the town's button whose open state shows the page
};
constexpr PageButton kPageButtons[] = {
    {ChapterGeneralWnd::PageHome, "Button_97_zhuanHuan", "Image_97_1", "Button_1_fangDa"},
    {ChapterGeneralWnd::PageHeroes, "Button_98", "Image_98_1", "Button_5_fangDa"},
    {ChapterGeneralWnd::PageBackpack, "Button_99", "Image_99_1", "Button_4_fangDa"},
    {ChapterGeneralWnd::PageTasks, "Button_100", "Image_100_1", "Button_100"},
    {ChapterGeneralWnd::PageRelations, "Button_101", "Image_101_1", "zjmAnNiuHaoYou"},
};

// A name missing from the states counts as closed, so its page stays hidden.
bool buildingOpen(const char* name) {
    const auto& states = HomeLayerOpenStateMgr::getInstance()->buildInfos();
    const auto it = states.find(name);
    return it != states.end() && it->second.isOpen;
}
} // namespace

ChapterGeneralWnd::ChapterGeneralWnd()
    : WndBase("ccsRes/ui_fuBen_TongYongCaiDan.csb", Placement::ByCreator) {}

bool ChapterGeneralWnd::init() {
    setName(kNodeName);
    find<eng::Widget>("0")->setTouchEnabled(false);
    _back = find<eng::Button>("Button_1_suoXiao");
    _buyStamina = find<eng::Button>("Button_1_suoXiao_1");
    _buyCopper = find<eng::Button>("Button_2_suoXiao_1");
    _tripButton = find<eng::Button>("Button_1");
    for (eng::Button* button : {_back, _buyStamina, _buyCopper, _tripButton})
        listen(button);
    for (const PageButton& slot : kPageButtons) {
        eng::Button* button = find<eng::Button>(slot.button);
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(slot.page)));
        // Hidden until onShowGeneralMenu has checked which buildings are open.
        button->setVisible(false);
        listen(button);
        _pages[slot.page] = button;
        _redPoints[slot.page] = findIn<eng::ImageView>(button, slot.redPoint);
    }
    // Taken from the layout before the first loadUserInfo, which hands these same two positions to
    // the money texts on every refresh.
    _copperAt = find<eng::Text>("Label_5")->getPosition();
    _ingotsAt = find<eng::Text>("Label_6")->getPosition();

    listenTo(DataChange::RoleInfoChanged, [this] { loadUserInfo(); });
    listenTo(DataChange::HeroListChanged, [this] { updateHeroRedPoint(); });
    listenTo(ConditionType::CollectNews, [this] { updateTaskRedPoint(); });
    listenTo(ConditionType::FriendsState, [this] { updateRelationRedPoint(); });
    listenTo(DataChange::TaskChanged, [this] { updateTaskRedPoint(); });
    listenTo(DataChange::TaskRemoved, [this] { updateTaskRedPoint(); });
    listenTo(DataChange::BuildOpenChanged, [this] { onShowGeneralMenu(); });

    // The listeners above react to later changes, so the first values are filled in by hand.
    loadUserInfo();
    updateRedPoints();
    // Must come before the tick is scheduled: it hides the trip button and sets the mark and
    // timeline that the tick uses.
    initArm_discoveryState();
    // The bar drops into place when the scene starts.
    setScale(1.0f, kDropScaleY);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_3"), kGlowStamina, 1.0f);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_1_3_1"), kGlowCopper, 1.0f);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_1_4_1"), kGlowIngots, 1.0f);
    for (auto& [page, dot] : _redPoints)
        UICommonInterface::playRedArm(dot);
    schedule([this](float) { timeCnt(); }, kTripTickSeconds, "trips");
    return true;
}

// The page buttons are laid out once the drop has ended, or earlier if BuildOpenChanged arrives
// meanwhile. The weak pointer turns the callback into a no-op if the window is gone by then.
void ChapterGeneralWnd::onEnter() {
    WndBase::onEnter();
    eng::WeakPtr<ChapterGeneralWnd> self(this);
    runAction(eng::Sequence::create({eng::ScaleTo::create(kDropSeconds, 1.0f), eng::Call::create([self] {
                                         if (ChapterGeneralWnd* menu = self.get()) menu->onShowGeneralMenu();
                                     })}));
}

// Returns null for a page that was not registered. A page whose building is closed still yields
// its button, though hidden.
eng::Button* ChapterGeneralWnd::getBtn(ChapterGenMenuPageType page) const {
    auto it = _pages.find(page);
    return it == _pages.end() ? nullptr : it->second;
}

void ChapterGeneralWnd::loadUserInfo() {
    const UserInfo& role = userInfo();
    find<eng::Text>("Label_2")->setString(
        fmt::format("{}", cscommon::csRoleCfg::getInstance()->manual.getMaxManual(role.level)));
    find<eng::Text>("Label_1")->setString(fmt::format("{}", role.getManual()));
    UICommonInterface::setMoneyTextInfo(static_cast<float>(role.getMoneyAmout(kCopper)),
                                        find<eng::Text>("Label_5"), find<eng::Text>("Label_3"), _copperAt);
    UICommonInterface::setMoneyTextInfo(static_cast<float>(role.getMoneyAmout(kIngots)),
                                        find<eng::Text>("Label_6"), find<eng::Text>("Label_11"), _ingotsAt);
}

// The pages whose town buttons are open fill the leftmost places, in page order, without gaps.
void ChapterGeneralWnd::onShowGeneralMenu() {
    _shown.clear();
    for (const PageButton& slot : kPageButtons) {
        eng::Button* button = _pages[slot.page];
        // try_emplace keeps the first position it saw. Later calls find buttons already moved, and
        // storing those positions would lose the original places.
        _slots.try_emplace(slot.page, button->getPosition());
        button->setVisible(false);
        if (buildingOpen(slot.building)) _shown[slot.page] = button;
    }
    // Shown pages are a subset of the pages in _slots, so this iterator cannot run past the end.
    // With heroes and relations closed, home keeps the first place, the backpack takes the second
    // and tasks the third.
    auto place = _slots.begin();
    for (const auto& [page, button] : _shown) {
        button->setVisible(true);
        button->setPosition(place->second);
        ++place;
    }
}

// A page without a dot is skipped.
void ChapterGeneralWnd::showRedPoint(int page, bool on) {
    if (eng::ImageView* dot = _redPoints[page]) dot->setVisible(on);
}

void ChapterGeneralWnd::updateRedPoints() {
    // Home and backpack have no news condition here, so their dots are put out; the other three
    // ask their managers.
    showRedPoint(PageHome, false);
    showRedPoint(PageBackpack, false);
    updateHeroRedPoint();
    updateTaskRedPoint();
    updateRelationRedPoint();
}

void ChapterGeneralWnd::updateHeroRedPoint() {
    showRedPoint(PageHeroes, !ConditionManager::getInstance()->isCanAdvance().empty());
}

void ChapterGeneralWnd::updateTaskRedPoint() {
    showRedPoint(PageTasks, TaskManager::getInstance()->hasGainableTask());
}

void ChapterGeneralWnd::updateRelationRedPoint() {
    showRedPoint(PageRelations, ConditionManager::getInstance()->hasRelationNews());
}

// Home, heroes and backpack open at once, while tasks and relations first ask for their lists and
// open when these arrive. A value outside the five cases does nothing.
void ChapterGeneralWnd::switchToPage(ChapterGenMenuPageType page) {
    switch (page) {
    case PageHome:
        pvehome::goHome();
        break;
    case PageHeroes:
        HeroWndMgr::openInRunningScene();
        break;
    case PageBackpack:
        BehaviorRecordInteract::getInstance()->sendBehavior(OpenedPack, "");
        PackWndMgr::openInRunningScene();
        break;
    case PageTasks:
        onGotoTask();
        break;
    case PageRelations:
        onGotoRelation();
        break;
    }
}

// The behaviour is recorded and the window opened on the answer, so a timeout records nothing and
// shows a message instead. The success callback captures nothing and so does not depend on this
// window's state.
void ChapterGeneralWnd::onGotoTask() {
    TaskDataInteract::getInstance()->sendGetTaskInfos();
    WaitingFor::show({.owner = this,
                      .success = DataChange::TaskListReceived,
                      .onSuccess =
                          [] {
                              BehaviorRecordInteract::getInstance()->sendBehavior(OpenedTasks, "");
                              if (eng::Ptr<TaskWnd> tasks = TaskWnd::create()) {
                                  tasks->setCallFunc([] {});
                                  tasks->open();
                              }
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kTaskWaitSeconds});
}

// Works like onGotoTask, but waits up to 100 seconds instead of 20.
void ChapterGeneralWnd::onGotoRelation() {
    FriendsDataInteract::getInstance()->sendGetList();
    WaitingFor::show({.owner = this,
                      .success = DataChange::FriendListReceived,
                      .onSuccess =
                          [] {
                              BehaviorRecordInteract::getInstance()->sendBehavior(OpenedRelations, "");
                              ListWndMgr::openInRunningScene();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kRelationWaitSeconds});
}

void ChapterGeneralWnd::initArm_discoveryState() {
    _tripButton->setVisible(false);
    eng::Ptr<eng::Node> mark = eng::EffectLoader::load(kTripMark);
    // Without the effect the trip button still works. The mark and the timeline are left unset,
    // which is why later code checks both before use.
    if (!mark) return;
    // Under the seal, where the page buttons carry their names: on the seal it would hide the glyph.
    mark->setPosition(_tripButton->getContentSize().width / 2, kTripMarkBelow);
    mark->setVisible(false);
    _tripButton->addChild(mark);
    // Borrowed pointer: the button holds the mark as its child once the local reference ends.
    _tripMark = mark.get();
    _tripTimeline = eng::EffectLoader::timelineOf(mark.get());
    if (_tripTimeline) _tripTimeline->pause();
}

// Once a second: the first chapter whose training trip has come home shows on the trip button.
void ChapterGeneralWnd::timeCnt() {
    // Until stage 1-5 is finished the tick changes nothing, and the button stays hidden as
    // initArm_discoveryState left it.
    if (!PveScoreRecord::getInstance()->isMissionFinished(kTripsOpenAfter.first, kTripsOpenAfter.second))
        return;
    // Only a time of exactly 0 counts as home; 35 or -1 moves on to the next chapter. The return
    // stops at the first match, so one trip is offered at a time and another can follow on a later
    // tick.
    for (const auto& [chapter, trip] : LiLianDataManager::getInstance()->getLiLianInfo_allChapter())
        if (trip.leftTime == 0) return setDiscoveryInfo({trip.chapter, trip.mission});
    // Reached when no trip is home. The visibility check saves hiding the button again every
    // second.
    if (_tripButton->isVisible()) hideDiscoveryArm();
}

void ChapterGeneralWnd::setDiscoveryInfo(std::pair<int, int> trip) {
    _trip = trip;
    // The tick calls this every second while a trip waits. Without the isPlaying check the loop
    // would jump back to frame 150 each time.
    if (_tripTimeline && !_tripTimeline->isPlaying())
        _tripTimeline->gotoFrameAndPlay(kTripBackFrom, kTripBackTo, true);
    if (_tripMark) _tripMark->setVisible(true);
    _tripButton->setVisible(true);
}

void ChapterGeneralWnd::hideDiscoveryArm() {
    // Clears the remembered chapter, so a touch would fall back to chapter 1.
    _trip = {-1, -1};
    if (_tripTimeline) _tripTimeline->pause();
    if (_tripMark) _tripMark->setVisible(false);
    _tripButton->setVisible(false);
}

// The bar's own four buttons share one click sound; the page buttons get the general one.
void ChapterGeneralWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _back || widget == _buyStamina || widget == _buyCopper || widget == _tripButton) {
        UICommonInterface::playEffectOfClickTollgateOrLabel();
    } else {
        UICommonInterface::playEffectOfGeneralBtn();
    }
}

void ChapterGeneralWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _back) {
        // A quit callback replaces closing: when one is set, the bar does not close itself.
        if (_quit) {
            _quit();
        } else {
            close(true);
        }
        return;
    }
    if (widget == _buyStamina || widget == _buyCopper) {
        AcerExchangeCopper::showRechangeLayerByType(widget == _buyStamina ? ExchangeType::CopperToTiLi
                                                                          : ExchangeType::AcerToCopper);
        return;
    }
    if (widget == _tripButton) {
        // Opens the chapter that setDiscoveryInfo stored: {3, 5} opens chapter 3, while the reset
        // value {-1, -1} gives chapter 1.
        if (eng::Ptr<LiLianWnd> trips = LiLianWnd::create(_trip.first > 0 ? _trip.first : 1)) trips->open();
        return;
    }
    // Finds the page by comparing widget pointers; a widget that is none of the page buttons is
    // ignored.
    for (const auto& [page, button] : _pages)
        if (widget == button) return switchToPage(static_cast<ChapterGenMenuPageType>(page));
}
