/*
 * Drives the welfare panel's windows: one for the first recharge, one tier window that serves
 * several tabs, and one for gift codes. The shared base binds the tab and close buttons, lights
 * red points, fills item cells and reopens hidden windows, while switching tabs and closing go
 * through FuLiWndMgr. The tier window holds no tab-specific code: a TabRules table tells it where
 * to find tiers, states and totals, how to claim and when the event ends. A claim locks its
 * button, shows a wait and then sends. WelfareChanged makes the windows read the managers again,
 * so windows keep no copy of the states.
 */
#include "features/rewards/welfare/panel/FuLiWnd.h"

#include <cstdio>

#include "core/DataChangeNotification.h"
#include "core/GloableSchedule.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "features/rewards/common/RewardText.h"
#include "features/rewards/welfare/DuiHuangDataInteract.h"
#include "features/rewards/welfare/FuLiDataInteract.h"
#include "features/rewards/welfare/LeiJiChongDataMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kStateClaimable = 1;
constexpr int kStateClaimed = 2;
constexpr int kTextCopper = 1;
constexpr int kTextIngots = 2;
constexpr int kTextBuy = 92;
constexpr int kTextClaim = 94;
constexpr int kTextTopUp = 95;
constexpr int kTextFirstPayWaiting = 10342;
constexpr int kTextAllReached = 10337;
constexpr int kTextEventOver = 10352;
// How long a claim or code request may wait for its answer before the wait times out.
constexpr unsigned kClaimSeconds = 20;
constexpr float kGoodsIconSize = 130;
constexpr float kMoneyIconSize = 100;
// A goods list with fewer items than this does not take touches: 3 items stay fixed, 4 can be
// scrolled.
constexpr int kScrollingItems = 4;
constexpr const char* kChosenTab = "ui/tab_s.png";
constexpr const char* kClaimedStamp = "yilingqu.png";

struct TabName {
    FuLiWndType tab;
    const char* button;
};

// Tab 5's button is named by the layout.
std::vector<TabName> tabNames(FuLiWnd::Layout kind) {
    // The first-recharge layout uses Button_6 to close, so its fifth tab is Button_7; the
    // gift-code layout has it the other way round. This choice and closeName must never give the
    // same button for one layout.
    const char* fifth = kind == FuLiWnd::Layout::FirstPay ? "Button_7" : "Button_6";
    return {{FuLiWndType::ShouChong, "Button_1"},    {FuLiWndType::LeiJiChong, "Button_2"},
            {FuLiWndType::DingChong, "Button_3"},    {FuLiWndType::MeiRiChong, "Button_4"},
            {FuLiWndType::LiBaoDuiHuang, fifth},     {FuLiWndType::LeiJiChong_TimeLimit, "Button_8"},
            {FuLiWndType::LeiJiConsume, "Button_9"}, {FuLiWndType::LeiJiConsume_TimeLimit, "Button_10"}};
}

const char* closeName(FuLiWnd::Layout kind) {
    switch (kind) {
    case FuLiWnd::Layout::FirstPay:
        return "Button_6";
    case FuLiWnd::Layout::Tiers:
        return "Button_5";
    case FuLiWnd::Layout::GiftCode:
        return "Button_7";
    }
    // Reached only by a value outside the enum; falls back to the name used by the tier layout.
    return "Button_5";
}

// A template taken out of its list and kept for copies.
eng::Ptr<eng::Widget> takeTemplate(eng::Node* parent, const char* name) {
    // Accepts a null parent, and a child that is missing or no widget, and returns null for each;
    // callers check once.
    auto* node = parent ? dynamic_cast<eng::Widget*>(parent->getChildByName(name)) : nullptr;
    if (!node) return nullptr;
    // The pointer is taken before the node leaves its parent, so that the widget still has an
    // owner when the parent lets go of it.
    eng::Ptr<eng::Widget> kept(node);
    node->removeFromParent();
    return kept;
}

} // namespace

// ---- the shared part

FuLiWnd::FuLiWnd(const char* layout, Layout kind, FuLiWndType tab)
    : WndBase(layout), _kind(kind), _tab(tab) {}

FuLiWnd::~FuLiWnd() {
    // The manager may not exist at this point, hence the null check. It is told so that it does
    // not keep a pointer to a destroyed window.
    if (FuLiWndMgr* panel = Singleton<FuLiWndMgr>::peekInstance()) panel->forget(this);
}

void FuLiWnd::bindTabs() {
    for (const TabName& name : tabNames(_kind)) {
        auto* button = find<eng::Button>(name.button);
        // The window's own tab is stored too, because its red point is updated like the others.
        _tabButtons[name.tab] = button;
        if (name.tab == _tab) {
            // The chosen tab gets no listener and takes no touches; its changed picture marks it.
            button->setTouchEnabled(false);
            button->loadTextureNormal(kChosenTab);
        } else {
            listen(button);
        }
    }
    _close = find<eng::Button>(closeName(_kind));
    listen(_close);
}

// The red point is a child of the tab's button, so it is found by tab and not by a name of its
// own. Null when the tab is not bound or its button has no such image.
eng::ImageView* FuLiWnd::redPoint(FuLiWndType tab) const {
    const auto it = _tabButtons.find(tab);
    if (it == _tabButtons.end()) return nullptr;
    return dynamic_cast<eng::ImageView*>(it->second->getChildByName("Image_37"));
}

void FuLiWnd::updateRedPoint() {
    const LeiJiChongDataMgr* groups = LeiJiChongDataMgr::getInstance();
    // Daily gifts and the gift code have no entry here, so the loop below hides their points.
    const std::map<FuLiWndType, bool> lit = {
        {FuLiWndType::ShouChong, ShouChongDataMgr::getInstance()->getState() == kStateClaimable},
        {FuLiWndType::LeiJiChong, groups->isCanReceiveReward()},
        {FuLiWndType::DingChong, DingChongDataMgr::getInstance()->isCanReceiveReward()},
        {FuLiWndType::LeiJiChong_TimeLimit, groups->isCanReceiveReward_payTimeLimit()},
        {FuLiWndType::LeiJiConsume, groups->isCanReceiveReward_consume()},
        {FuLiWndType::LeiJiConsume_TimeLimit, groups->isCanReceiveReward_consumeTimeLimit()},
    };
    for (const auto& [tab, button] : _tabButtons) {
        eng::ImageView* point = redPoint(tab);
        if (!point) continue;
        const auto on = lit.find(tab);
        // Points are switched both ways, so one that was lit goes out once its reward is claimed.
        point->setVisible(on != lit.end() && on->second);
    }
}

bool FuLiWnd::registerFunc() {
    // The handler captures this window and runs its own updateDataInfo, so one registration serves
    // the first-recharge and tier windows. False is passed on, and makes init fail.
    if (!listenTo(DataChange::WelfareChanged, [this] {
            updateDataInfo();
            updateRedPoint();
        }))
        return false;
    setUIShowType(UIShowType::Welfare);
    return true;
}

// Three cases: a first opening, a window that was hidden and returns, and one already open, for
// which only the list is scrolled back. onShown runs in each of them, so overrides must bear
// repeated calls.
void FuLiWnd::open(bool first) {
    if (eng::ListView* list = mainList()) list->jumpToTop();
    if (first) {
        WndBase::open();
    } else if (!isOpened()) {
        setScale(1.0f);
        setVisible(true);
        WndBase::open();
        // Stops the actions running on the window after the reopening and then restores full
        // scale, so a returning tab stands still at once.
        stopAllActions();
        setScale(1.0f);
        UIShowMgr::getInstance()->setCurUIType(UIShowType::Welfare, this, true);
    }
    onShown();
}

void FuLiWnd::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

// Returns true when the touch was for the tab bar or the close button, so that callers stop there
// and do not treat it as one of their own buttons.
bool FuLiWnd::onTabTouched(eng::Widget* widget) {
    if (widget == _close) {
        FuLiWndMgr::getInstance()->quitFuLi();
        // Returns at once, without using the window again after the manager was asked to close the
        // panel.
        return true;
    }
    for (const auto& [tab, button] : _tabButtons) {
        if (button != widget || tab == _tab) continue;
        // The loop ends with this call too: nothing of this window is used after the switch.
        FuLiWndMgr::getInstance()->gotoWndByType(tab);
        return true;
    }
    return false;
}

// Chooses frame, icon, name and count by the item's kind. Returns false for an unknown goods id or
// kind; the cell then keeps the texts and pictures of its template.
bool FuLiWnd::fillCell(const FuLiGoodsInfo& item, eng::ImageView* frame, eng::ImageView* icon,
                       eng::Text* name, eng::Text* count) {
    icon->ignoreContentAdaptWithSize(true);
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    std::string picture;
    switch (item.kind) {
    case FuLiGoodsInfo::Goods: {
        const cscommon::csGoodsInfo* record = goods->getGoodsInfo(item.id);
        // Checked before the quality and name lookups, so those run only for an id the goods table
        // knows.
        if (!record) return false;
        UICommonInterface::setImgBgOfGoods(goods->getGoodsPinJie(item.id), frame,
                                           cscommon::csGoodsCfg::getGoodsTypeByGoodsId(item.id));
        // Goods pictures are named by id: id "1001" gives "1001.png". checkSpriteName gets the
        // name before it is loaded.
        picture = item.id + ".png";
        GameTools::checkSpriteName(picture);
        icon->loadTexture(picture);
        UICommonInterface::correctGoodSize(icon, kGoodsIconSize);
        name->setString(goods->getGoodsName(item.id));
        count->setString("x" + std::to_string(item.count));
        return true;
    }
    case FuLiGoodsInfo::Equip:
    case FuLiGoodsInfo::SuitEquip:
        // Equipment is drawn from the reward table alone, with its description as the name. The
        // count is fixed at x1 because readEquip leaves it at -1.
        UICommonInterface::setImgBgOfGoods(item.quality, frame, 1);
        picture = item.picture;
        GameTools::checkSpriteName(picture);
        icon->loadTexture(picture);
        UICommonInterface::correctGoodSize(icon, kGoodsIconSize);
        name->setString(item.description);
        count->setString("x1");
        return true;
    case FuLiGoodsInfo::Copper:
    case FuLiGoodsInfo::Ingots: {
        // The two currencies differ only in picture and name; they have no goods id to look up.
        const bool copper = item.kind == FuLiGoodsInfo::Copper;
        UICommonInterface::setImgBgOfGoods(1, frame, 0);
        icon->loadTexture(copper ? "djJB.png" : "zjmYB.png");
        UICommonInterface::correctGoodSize(icon, kMoneyIconSize);
        name->setString(uitext::get(copper ? kTextCopper : kTextIngots));
        count->setString("x" + std::to_string(item.count));
        return true;
    }
    case FuLiGoodsInfo::Hero:
        UICommonInterface::setHeroImgBg(cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(item.id),
                                        frame);
        picture = "tx_" + item.id + ".png";
        GameTools::checkSpriteName(picture);
        icon->loadTexture(picture);
        UICommonInterface::correctGoodSize(icon, kGoodsIconSize - 10); // within the frame
        name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(item.id));
        // Left blank, since a fixed-recharge hero carries count -1 and would otherwise read "x-1".
        count->setString("");
        return true;
    default:
        return false;
    }
}

// ---- first recharge

eng::Ptr<ShouChongWnd> ShouChongWnd::create() {
    return make<ShouChongWnd>();
}

ShouChongWnd::~ShouChongWnd() = default;

bool ShouChongWnd::init() {
    bindTabs();
    _claim = find<eng::Button>("Button_5");
    _claimText = findIn<eng::Text>(_claim, "Text_8");
    _stamp = find<eng::ImageView>("Image_1_6");
    _stamp->setVisible(false);
    _list = find<eng::ListView>("ListView_1");
    // Must come before removeAllItems: the template is itself an item of the list and would go
    // with the rest.
    _cellTemplate = takeTemplate(_list, "Panel_3");
    if (!_cellTemplate) {
        find<eng::Widget>("Panel_3");
        return false;
    }
    _list->removeAllItems();
    listen(_claim);
    // The cells are built once; later updates change only the claim button and the stamp.
    initGoodsInfo();
    updateDataInfo();
    updateRedPoint();
    // Registered last, so a change notice cannot reach updateDataInfo before the widgets it uses
    // are set.
    return registerFunc();
}

void ShouChongWnd::initGoodsInfo() {
    for (const FuLiGoodsInfo& item : ShouChongDataMgr::getInstance()->getRewards()) {
        eng::Ptr<eng::Widget> cell = _cellTemplate->clone();
        if (!cell) continue;
        // Added to the list before it is filled; an item that fillCell refuses therefore still
        // takes up a cell.
        _list->pushBackCustomItem(cell);
        ShouChongGoodsInfo ui;
        ui.frame = findIn<eng::ImageView>(cell.get(), "Image_1_5_1");
        ui.icon = findIn<eng::ImageView>(ui.frame, "Image_1_5_1_0");
        ui.count = findIn<eng::Text>(ui.frame, "Text_2_0");
        ui.name = findIn<eng::Text>(ui.frame, "Text_2");
        _cells.push_back(ui);
        fillCell(item, ui.frame, ui.icon, ui.name, ui.count);
    }
    _list->refreshView();
}

// State 2 swaps the button for the stamp. States 0 and 1 both show the button with different
// labels, and onBtnSure decides whether a touch counts.
void ShouChongWnd::updateDataInfo() {
    const int state = ShouChongDataMgr::getInstance()->getState();
    if (state == kStateClaimed) {
        _claim->setVisible(false);
        _stamp->setVisible(true);
        return;
    }
    _claim->setVisible(true);
    // Gives back the touch that onBtnSure took away, once the states are reported again.
    _claim->setTouchEnabled(true);
    _claimText->setString(uitext::get(state == kStateClaimable ? kTextClaim : kTextFirstPayWaiting));
    _stamp->setVisible(false);
}

void ShouChongWnd::onBtnSure() {
    // The button can be touched at state 0 as well, so the state is read again here and nothing is
    // sent unless it is 1.
    if (ShouChongDataMgr::getInstance()->getState() != kStateClaimable) return;
    _claim->setTouchEnabled(false);
    // The wait is set up before the request goes out, so it is already listening when the answer
    // comes.
    WaitingFor::show({.owner = this, .success = DataChange::FirstPayRewardGranted, .seconds = kClaimSeconds});
    FuLiDataInteract::getInstance()->sendShouChongGet();
}

void ShouChongWnd::onTouchEnded(eng::Widget* widget) {
    if (onTabTouched(widget)) return;
    if (widget == _claim) onBtnSure();
}

// ---- reward tiers

LeiChongTierWnd::~LeiChongTierWnd() = default;

bool LeiChongTierWnd::init() {
    bindTabs();
    _info = findIn<eng::Text>(find<eng::ImageView>("Image_1_3"), "Text_1");
    _list = find<eng::ListView>("ListView_1");
    _rowTemplate = takeTemplate(_list, "Panel_1");
    if (!_rowTemplate) {
        find<eng::Widget>("Panel_1");
        return false;
    }
    auto* goodsList = dynamic_cast<eng::ListView*>(_rowTemplate->findDescendant("ListView_2"));
    // The cell template is taken out of the row template before rows are cloned; otherwise each
    // row would start with a placeholder cell.
    _cellTemplate = takeTemplate(goodsList, "Panel_3");
    // takeTemplate gives null for a null list, so both failures end here, before goodsList is
    // used.
    if (!goodsList || !_cellTemplate) {
        find<eng::Widget>("Panel_3");
        return false;
    }
    goodsList->removeAllItems();
    _list->removeAllItems();
    _clockPlate = find<eng::ImageView>("Image_38");
    _clockLabel = find<eng::Text>("Text_29");
    _clock = find<eng::Text>("Text_30");
    // The clock parts start hidden and are shown again only for a tab whose rules give an end
    // time.
    for (eng::Node* n : {static_cast<eng::Node*>(_clockPlate), static_cast<eng::Node*>(_clockLabel),
                         static_cast<eng::Node*>(_clock)})
        n->setVisible(false);
    initGoodsInfo();
    updateDataInfo();
    updateRedPoint();
    if (!registerFunc()) return false;
    if (_rules.endTime) {
        for (eng::Node* n : {static_cast<eng::Node*>(_clockPlate), static_cast<eng::Node*>(_clockLabel),
                             static_cast<eng::Node*>(_clock)})
            n->setVisible(true);
        // Fills the clock at once; the repeating timer from onShown first fires a second later.
        timeCnt();
    }
    return true;
}

// Builds one row per tier. The tiers are a map, so rows stand in ascending amount, which
// updateDataInfo relies on to find the lowest tier not yet reached.
void LeiChongTierWnd::initGoodsInfo() {
    for (const auto& [amount, tier] : _rules.tiers()) {
        eng::Ptr<eng::Widget> item = _rowTemplate->clone();
        if (!item) continue;
        _list->pushBackCustomItem(item);
        LeiChongListInfo row;
        // The amount is the row's key: its state is looked up and its claim is sent by it.
        row.amount = amount;
        auto* plate = findIn<eng::ImageView>(item.get(), "Image_1_5");
        row.picture = findIn<eng::ImageView>(plate, "Image_1_5_4");
        row.title = findIn<eng::Text>(row.picture, "Text_3");
        row.claim = findIn<eng::Button>(plate, "Button_7");
        row.label = findIn<eng::Text>(row.claim, "Text_4");
        row.stamp = findIn<eng::ImageView>(plate, "Image_1_5_5");
        row.stamp->loadTexture(kClaimedStamp);
        row.goods = findIn<eng::ListView>(item.get(), "ListView_2");
        // A tab without a claim function leaves its buttons without a listener.
        if (_rules.claim) listen(row.claim);
        const std::string title = rewards::fillText(uitext::get(_rules.titleText), {amount});
        row.title->setString(_rules.titleBreak ? uitext::withFirstLineBreak(title) : title);
        // An empty picture name keeps the picture of the template.
        if (!tier.first.empty()) row.picture->loadTexture(tier.first);
        for (const FuLiGoodsInfo& goods : tier.second) {
            eng::Ptr<eng::Widget> cell = _cellTemplate->clone();
            if (!cell) continue;
            row.goods->pushBackCustomItem(cell);
            auto* frame = findIn<eng::ImageView>(cell.get(), "Image_1_5_1");
            fillCell(goods, frame, findIn<eng::ImageView>(frame, "Image_1_5_1_0"),
                     findIn<eng::Text>(frame, "Text_2"), findIn<eng::Text>(frame, "Text_2_0"));
        }
        row.goods->refreshView();
        // With few items the goods list takes no touches itself.
        if (tier.second.size() < kScrollingItems) row.goods->setTouchEnabled(false);
        _rows.push_back(row);
    }
    _list->refreshView();
    // Without a total the text never changes, so it is set once here; with one, updateDataInfo
    // writes it on each change.
    if (!_rules.total) {
        const std::string info = uitext::get(_rules.infoText);
        _info->setString(_rules.infoBreak ? uitext::withFirstLineBreak(info) : info);
    }
}

// Redraws the rows from the current states and, where the tab has a total, the progress line. It
// works on the rows initGoodsInfo built, so that must have run before.
void LeiChongTierWnd::updateDataInfo() {
    int firstUnreached = -1;
    for (const LeiChongListInfo& row : _rows) {
        const int state = _rules.state(row.amount);
        // The first row with state 0 is the lowest unreached amount, because rows ascend; -1 means
        // none was found.
        if (state == 0 && firstUnreached < 0) firstUnreached = row.amount;
        // State 1 means different things: a daily gift with it is already taken and gets the
        // stamp, while any other tier with it may be claimed.
        const bool claimed = _rules.states == States::DailyGift ? state != 0 : state == kStateClaimed;
        if (claimed) {
            row.claim->setVisible(false);
            row.stamp->setVisible(true);
            continue;
        }
        row.stamp->setVisible(false);
        row.claim->setVisible(true);
        switch (_rules.states) {
        case States::Recharge:
            // State 0 keeps the button touchable under another label; onBtnLingQu then ignores the
            // touch.
            row.label->setString(uitext::get(state == kStateClaimable ? kTextClaim : kTextTopUp));
            row.claim->setTouchEnabled(true);
            break;
        case States::Consumption:
            row.label->setString(uitext::get(kTextClaim));
            // Unlike the recharge tabs, a consumption tier that cannot be claimed has its button
            // disabled.
            row.claim->setEnabled(state == kStateClaimable);
            break;
        case States::DailyGift:
            row.label->setString(uitext::get(kTextBuy));
            row.claim->setTouchEnabled(true);
            break;
        }
    }
    if (!_rules.total) return;
    if (firstUnreached >= 0) {
        // With a total of 300 and the lowest unreached tier at 500, the text is filled with 300
        // and 200, the amount still lacking.
        const int total = _rules.total();
        _info->setString(rewards::fillText(uitext::withFirstLineBreak(uitext::get(_rules.infoText)),
                                           {total, firstUnreached - total}));
    } else {
        // Also reached when the table gave no tiers, since no row then has state 0.
        _info->setString(uitext::get(kTextAllReached));
    }
}

void LeiChongTierWnd::onBtnLingQu(const LeiChongListInfo& row) {
    // Checks the present state, not the label, so a touch on a tier that is not claimable sends
    // nothing. The claim function is tested first, as a tab may have none.
    if (!_rules.claim || _rules.state(row.amount) != kStateClaimable) return;
    row.claim->setTouchEnabled(false);
    // As with the first recharge, the button is locked and the wait is shown before the claim is
    // sent, so a second touch cannot send it twice.
    WaitingFor::show({.owner = this, .success = _rules.claimEvent, .seconds = kClaimSeconds});
    _rules.claim(row.amount);
}

void LeiChongTierWnd::onTouchEnded(eng::Widget* widget) {
    // Tabs and close come first, since a handled touch may replace this window.
    if (onTabTouched(widget)) return;
    for (const LeiChongListInfo& row : _rows) {
        if (row.claim == widget) {
            onBtnLingQu(row);
            return;
        }
    }
}

void LeiChongTierWnd::onShown() {
    // onShown runs on each open, so the flag keeps the timer from being scheduled again. Tabs
    // without an end time never start one.
    if (!_rules.endTime || _counting) return;
    _counting = true;
    schedule([this](float) { timeCnt(); }, 1.0f, "timeCnt");
}

// Formats days, hours and minutes, not hours, minutes and seconds. 93784 seconds are 1 day, 2
// hours, 3 minutes and 4 seconds and give "01:02:03"; the rest below a minute is dropped, so the
// last minute already reads "00:00:00".
std::string LeiChongTierWnd::countdownText(std::int64_t remaining) {
    constexpr std::int64_t kDay = 86400, kHour = 3600, kMinute = 60;
    const std::int64_t days = remaining / kDay;
    const std::int64_t hours = (remaining - days * kDay) / kHour;
    const std::int64_t minutes = (remaining - days * kDay - hours * kHour) / kMinute;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(days), static_cast<int>(hours),
                  static_cast<int>(minutes));
    return text;
}

void LeiChongTierWnd::timeCnt() {
    // Measured against the server's time, not the device clock. Exactly 0 counts as over, and so
    // does a missing end time, since -1 gives a negative rest.
    const std::int64_t remaining = _rules.endTime() - GloableSchedule::getInstance()->serverTime;
    if (remaining > 0) {
        _clock->setString(countdownText(remaining));
        return;
    }
    _clock->setString("00:00:00");
    // Stopped before the message is shown, so the next tick cannot show it again.
    unschedule("timeCnt");
    MessageBoxKv::show(uitext::get(kTextEventOver), BtnType::AutoClose);
    // Closes the whole panel and not just this tab, so it stays the last step.
    FuLiWndMgr::getInstance()->quitFuLi();
}

namespace {
using TabRules = LeiChongTierWnd::TabRules;
using States = LeiChongTierWnd::States;
LeiJiChongDataMgr* groups() {
    return LeiJiChongDataMgr::getInstance();
}
} // namespace

// The values are positional and must follow the field order of TabRules. The sources are
// functions, so building this static table touches no manager; each call reads the current data.
const TabRules LeiJiChongWnd::kRules{
    FuLiWndType::LeiJiChong,
    []() -> const FuLiTiers& { return groups()->pay().tiers; },
    10338,
    true,
    10336,
    true,
    [] { return groups()->getPayNum(); },
    States::Recharge,
    [](int amount) { return groups()->getReardInfoByNum(amount); },
    DataChange::AccumulatedPayRewardGranted,
    [](int amount) { return FuLiDataInteract::getInstance()->sendLeiChongGet(amount); },
    nullptr};

// No total, so the info text stays fixed, and no end time, so the clock stays hidden.
const TabRules DingChongWnd::kRules{
    FuLiWndType::DingChong,
    []() -> const FuLiTiers& { return DingChongDataMgr::getInstance()->getTiers(); },
    10340,
    false,
    10339,
    false,
    nullptr,
    States::Recharge,
    [](int amount) { return DingChongDataMgr::getInstance()->getReardInfoByNum(amount); },
    DataChange::FixedPayRewardGranted,
    [](int amount) { return FuLiDataInteract::getInstance()->sendDingChongGet(amount); },
    nullptr};

// The claim function is null here: the row buttons get no listener, and onBtnLingQu would return
// at once. DailyGift makes any state other than 0 show the stamp.
const TabRules MeiRiChongWnd::kRules{
    FuLiWndType::MeiRiChong,
    []() -> const FuLiTiers& { return RiChongDataMgr::getInstance()->getTiers(); },
    10340,
    false,
    10341,
    true,
    nullptr,
    States::DailyGift,
    [](int amount) { return RiChongDataMgr::getInstance()->getReardInfoByNum(amount); },
    DataChange::DailyGiftGranted,
    nullptr,
    nullptr};

// The end time at the end of the table turns on the clock and the closing of the panel when the
// event is over.
const TabRules LeiJiChongWnd_TimeLimit::kRules{
    FuLiWndType::LeiJiChong_TimeLimit,
    []() -> const FuLiTiers& { return groups()->payTimeLimit().tiers; },
    10354,
    true,
    10336,
    true,
    [] { return groups()->getPayNum_timeLimit(); },
    States::Recharge,
    [](int amount) { return groups()->getRewardState_payTimeLimit(amount); },
    DataChange::TimeLimitedPayRewardGranted,
    [](int amount) { return FuLiDataInteract::getInstance()->sendLeiChong_timeLimitGet(amount); },
    [] { return groups()->getEndTime_payTimeLimit(); }};

// Consumption makes the buttons follow the state: enabled at 1, disabled at 0.
const TabRules LeiJiConsumeWnd::kRules{
    FuLiWndType::LeiJiConsume,
    []() -> const FuLiTiers& { return groups()->consume().tiers; },
    10353,
    true,
    10356,
    true,
    [] { return groups()->getConsumeNum(); },
    States::Consumption,
    [](int amount) { return groups()->getRewardState_consume(amount); },
    DataChange::ConsumeRewardGranted,
    [](int amount) { return FuLiDataInteract::getInstance()->sendConsume_Get(amount); },
    nullptr};

// Reads its own group's tiers, states, total and end time; taking one of them from the unlimited
// consumption group would mix two sets of amounts.
const TabRules LeiJiConsumeWnd_TimeLimit::kRules{
    FuLiWndType::LeiJiConsume_TimeLimit,
    []() -> const FuLiTiers& { return groups()->consumeTimeLimit().tiers; },
    10355,
    true,
    10356,
    true,
    [] { return groups()->getConsumeNum_timeLimit(); },
    States::Consumption,
    [](int amount) { return groups()->getRewardState_consumeTimeLimit(amount); },
    DataChange::TimeLimitedConsumeRewardGranted,
    [](int amount) { return FuLiDataInteract::getInstance()->sendConsume_timeLimitGet(amount); },
    [] { return groups()->getEndTime_consumeTimeLimit(); }};

// ---- gift code

eng::Ptr<LiBaoDuiHuang> LiBaoDuiHuang::create() {
    return make<LiBaoDuiHuang>();
}

// Has no tiers or states to draw, so it does not use registerFunc and listens only to refresh the
// red points of the tabs.
bool LiBaoDuiHuang::init() {
    bindTabs();
    _confirm = find<eng::Button>("Button_5");
    listen(_confirm);
    _field = find<eng::TextField>("TextField_1");
    updateRedPoint();
    if (!listenTo(DataChange::WelfareChanged, [this] { updateRedPoint(); })) return false;
    setUIShowType(UIShowType::Welfare);
    return true;
}

void LiBaoDuiHuang::onBtnSure() {
    const std::string code = _field->getString();
    // An empty field is ignored without a message, and the button stays usable.
    if (code.empty()) return;
    // Shared by success, failure and timeout, so each way the wait can end unlocks the button and
    // another code can be entered.
    auto again = [this] { _confirm->setTouchEnabled(true); };
    WaitingFor::show({.owner = this,
                      .success = DataChange::GiftCodeRedeemed,
                      .onSuccess = again,
                      .onFailure = again,
                      .onTimeout = again,
                      .seconds = kClaimSeconds});
    // Locked until the wait ends, so a double touch sends the code once.
    _confirm->setTouchEnabled(false);
    DuiHuangDataInteract::getInstance()->sendGoodsGet(code);
}

void LiBaoDuiHuang::onTouchEnded(eng::Widget* widget) {
    if (onTabTouched(widget)) return;
    if (widget == _confirm) onBtnSure();
}
