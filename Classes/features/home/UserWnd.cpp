/*
 * Runs the main-screen frame: it binds the layout's widgets, redraws role data and red points when
 * data notices arrive, and opens the screen behind a tapped button. init binds and listens;
 * onEnter starts the marquee, the growth gift entry, the sign-in state and the button layout.
 * Buttons and dots live in maps keyed by page, which bindPages fills from kPages, so it has to run
 * before the layout, the red points or a tap use them. Meal times are registered with the global
 * schedule under this object and withdrawn in the destructor.
 */
#include "features/home/UserWnd.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "battle/stats/PveBattleStatistics.h"
#include "core/GloableSchedule.h"
#include "core/login/BehaviorRecordInteract.h"
#include "core/notice/KVScollLabel.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/GoodsDataInteract.h"
#include "data/tables/CeShiCfg.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/heroes/handbook/HeroCollectionWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/EatChickenWnd.h"
#include "features/home/HeaderSelectWnd.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/home/intro/GameIntro.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "features/items/pack/GoodsDetailWnd.h"
#include "features/items/pack/PackWndMgr.h"
#include "features/pve/chapter/ChapterScene.h"
#include "features/rewards/LvupDataInteract.h"
#include "features/rewards/NewHandRewardWnd.h"
#include "features/rewards/SignDataInteract.h"
#include "features/rewards/SignManager.h"
#include "features/rewards/TaskDataInteract.h"
#include "features/rewards/TaskManager.h"
#include "features/rewards/growth/lvupTask.h"
#include "features/rewards/sign/Sign.h"
#include "features/rewards/tasks/TaskWnd.h"
#include "features/rewards/welfare/WelfareRedPoint.h"
#include "features/rewards/welfare/panel/FuLiWndMgr.h"
#include "features/social/chat/Chat.h"
#include "features/social/chat/ChatDataInteract.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/friends/wnd/ListWndMgr.h"
#include "features/social/mail/MailDataInteract.h"
#include "features/social/mail/wnd/MailWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/goods/GoodsShowWnd.h"
#include "ui/menu/ConditionManager.h"
#include "ui/menu/GeneralMenuMgr.h"

namespace {

constexpr float kMarqueeY = 13;

constexpr const char* kDefaultHead = "tx_diaoChan1.png";
constexpr const char* kTestGiftId = "dj_faXingCeShi";
constexpr const char* kCampaignArrow = "tx_jianTouZhiXiang.csb";
constexpr int kCampaignArrowZ = 31;
constexpr int kArrowUntilChapter = 2; // the arrow shows the campaign to a lord still in its first chapter
constexpr float kArrowAboveButton = 18;
constexpr int kTipNoAnswer = 13;
constexpr int kBehaviorBackpack = 201;
constexpr int kBehaviorTasks = 202;
constexpr int kBehaviorFriends = 203;
constexpr int kBehaviorTestGift = 204;
constexpr int kBehaviorMail = 205;
constexpr unsigned kFriendsWaitSeconds = 100;
// The online gift chest sits at the left edge above the chat bar, clear of the town's buildings at rest.
constexpr eng::Vec2 kOnlineGiftAt{60, 335};
constexpr float kClockFontSize = 30;
constexpr float kClockBelowStrip = 10;

// One row describes one button: bindPages finds the button and its dot by node name, and
// onGetGeneralMenu uses building to decide whether it shows. The order of the rows does not affect
// the layout, because the buttons are placed from maps sorted by page.
struct PageDef {
    UserWndPageType page;
    const char* button;
    int tag; // -1: none
    const char* redPoint;
    const char* building; // null: always shown (or by its own rule)
};

constexpr PageDef kPages[] = {
    {UserWndPageType::Campaign, "Button_97_zhuanHuan", 13000, "Image_97_1", "Button_1_fangDa"},
    {UserWndPageType::Heroes, "Button_98", 13100, "Image_98_2", "Button_5_fangDa"},
    {UserWndPageType::Backpack, "Button_99", 13200, "Image_99_2", "Button_4_fangDa"},
    {UserWndPageType::Tasks, "Button_100", 13300, "Image_100_2", "Button_100"},
    {UserWndPageType::Friends, "Button_101", 13400, "Image_101_2", "zjmAnNiuHaoYou"},
    {UserWndPageType::Mailbox, "Button_25", -1, "Image_25_1", "Button_11_fangDa"},
    {UserWndPageType::HeroCollection, "Button_26", -1, "Image_26_2", nullptr},
    {UserWndPageType::FreeStamina, "Button_27", -1, "Image_27_1", nullptr},
    {UserWndPageType::Welfare, "Button_32", -1, "Image_31_1", nullptr},
    {UserWndPageType::DailySign, "Button_29", -1, "Image_29_1", nullptr},
    {UserWndPageType::NoviceSign, "Button_30", -1, "Image_30_1", nullptr},
    {UserWndPageType::LevelUpTasks, "Button_31", -1, "Image_31_1", nullptr},
    {UserWndPageType::TestGift, "Button_33", -1, nullptr, nullptr},
};

// Relies on the order of the enum: pages up to Friends form the bottom row and later ones the side
// row, so the place of a new page in the enum decides its row.
bool isBottom(UserWndPageType page) {
    return static_cast<int>(page) <= static_cast<int>(UserWndPageType::Friends);
}

// The timeout handler shared by the waits for tasks, friends and mails. It touches no frame state.
void tipNoAnswer() {
    MessageBoxKv::show(kTipNoAnswer, 0, BtnType::Ensure);
}

} // namespace

eng::Ptr<UserWnd> UserWnd::create() {
    auto frame = make<UserWnd>();
    if (frame) frame->setName(kNodeName);
    return frame;
}

UserWnd::~UserWnd() {
    // The scheduled meal callbacks hold a raw this, so they must be gone before the object is.
    unregisteTimerListener();
}

void UserWnd::unregisteTimerListener() {
    GloableSchedule::getInstance()->unregiste(this);
}

// Every second of meal time `mealIndex` ([begin, end)): the notice shows while that meal is not taken.
void UserWnd::onTimeForManualRecover(int mealIndex, long long, long long) {
    // The taken state is read anew on each call, so the notice goes out by itself once the meal's
    // bit is set.
    enableManualRecover(mealIndex, !checkManualRecoverState(mealIndex));
}

// The meal index plays no part here, since all meals share the one dot on the free stamina button.
void UserWnd::enableManualRecover(int, bool show) {
    _noticeOfchiken->setVisible(show);
}

bool UserWnd::init() {
    // Taken first, because the loading methods, the timer setup and the gift check below all read
    // through this pointer.
    _userInfo = &userInfo();
    _imgHead = find<eng::ImageView>("Image_9");
    _txtName = find<eng::Text>("Label_7");
    _txtLevel = find<eng::Text>("Text_137");
    _barExp = find<eng::LoadingBar>("ProgressBar_1");
    _txtExp = find<eng::Text>("Text_139");
    _txtStamina = find<eng::Text>("Label_1");
    _txtStaminaMax = find<eng::Text>("Label_2");
    _txtIngots = find<eng::Text>("Label_6");
    _txtIngotsUnit = find<eng::Text>("Label_11");
    _txtCopper = find<eng::Text>("Label_5");
    _txtCopperUnit = find<eng::Text>("Label_3");
    _txtTokens = find<eng::Text>("Label_7_0_1");
    _btnTokens = find<eng::Button>("Button_7_0_1");
    _btnHeader = find<eng::Button>("Button_5_tanChuKuang");
    _btnBuyStamina = find<eng::Button>("Button_1_suoXiao");
    _btnBuyCopper = find<eng::Button>("Button_2_suoXiao");
    _btnIntro = find<eng::Button>("Button_1_1");
    find<eng::Text>("Label_8")->setVisible(false);
    // Sets _noticeStrip, from which initGroableTimeLable further down takes the clock's position.
    initKVScollLabel();
    for (eng::Widget* w : {static_cast<eng::Widget*>(_btnTokens), static_cast<eng::Widget*>(_btnHeader),
                           static_cast<eng::Widget*>(_btnBuyStamina),
                           static_cast<eng::Widget*>(_btnBuyCopper), static_cast<eng::Widget*>(_btnIntro)}) {
        listen(w);
    }
    // Must come before updateRedPoints and registeTimerListener: the first goes through the dots
    // collected here, the second dereferences _noticeOfchiken, which is set at the end of
    // bindPages.
    bindPages();

    listenTo(DataChange::RoleInfoChanged, [this] { loadUserInfo(); });
    listenTo(DataChange::TaskRemoved, [this] { updateRedPoints(); });
    listenTo(DataChange::TaskChanged, [this] { updateRedPoints(); });
    listenTo(ConditionType::FriendsState, [this] { updateRedPoints(); });
    listenTo(ConditionType::MailState, [this] { updateRedPoints(); });
    listenTo(ConditionType::CollectNews, [this] { updateRedPoints(); });
    listenTo(ConditionType::SignDaily, [this] { updateRedPoints(); });
    listenTo(ConditionType::SignNovice, [this] { updateRedPoints(); });
    // These two take a detour: updateSignRedPoints refreshes the stored sign-in conditions and
    // notifies SignDaily and SignNovice, and the listeners above then redraw the dots.
    listenTo(DataChange::SignNoviceState, [this] { updateSignRedPoints(); });
    listenTo(DataChange::SignMonthlyState, [this] { updateSignRedPoints(); });
    listenTo(DataChange::HeroListChanged, [this] { updateRedPoints(); });
    listenTo(DataChange::WelfareChanged, [this] { updateRedPoints(); });
    initGroableTimeLable();
    // Draws the state as it stands now; after this the listeners above redraw it when the data
    // changes.
    loadUserInfo();
    updateRedPoints();
    registeTimerListener();
    // The money icons shine: stamina, copper, ingots.
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_3"), 1, 1);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_6"), 2, 1);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_8"), 3, 1);
    setScale(1.0f, 1.2f); // settles when the frame enters the scene

    // The flag is set along with the request, without waiting for an answer, so no second join is
    // sent while it holds.
    if (!_isChatJoin) {
        ChatDataInteract::getInstance()->sendJoin();
        _isChatJoin = true;
    }
    // This page has no building in kPages, so the visibility set here is its rule:
    // onGetGeneralMenu reads it back when the frame enters. It therefore has to be settled before
    // the first layout.
    _pageBtns[UserWndPageType::TestGift]->setVisible(
        _userInfo->getBackPackManagerHandle().getGoodsInfo(
            kTestGiftId, cscommon::csGoodsCfg::getGoodsTypeByGoodsId(kTestGiftId)) != nullptr);
    if (eng::Ptr<NewHandRewardWnd> gift = NewHandRewardWnd::create()) {
        if (eng::Node* content = gift->getRoot()) content->setPosition(kOnlineGiftAt);
        // Held weakly, as the gift window lives in the node tree through addChild and may leave it
        // before the frame does.
        _onlineGift = eng::WeakPtr<eng::Node>(gift.get());
        addChild(gift);
    }
    initRedArm();
    setUIShowType(UIShowType::UserWnd);
    return true;
}

// The red points breathe: each shows the shared animation in place of its picture.
void UserWnd::initRedArm() {
    // The free stamina and growth task dots are left out and keep their plain pictures. The null
    // test is needed because a button without a dot still has an entry in the map.
    for (const auto& [page, point] : _pageRedPoints)
        if (point && page != UserWndPageType::FreeStamina && page != UserWndPageType::LevelUpTasks)
            UICommonInterface::playRedArm(point);
}

// A red clock of the server's time under the notice strip, for testers; it starts hidden.
void UserWnd::initGroableTimeLable() {
    eng::Ptr<eng::Label> clock = eng::Label::create("", "Arial", kClockFontSize);
    _clockLabel = clock.get();
    _clockLabel->setAnchorPoint({0, 1});
    const eng::Size strip = _noticeStrip->getContentSize();
    // Taking the strip's position as its centre, this puts the label's top left corner at the
    // strip's left edge, 10 below its bottom. A strip 400 wide at x 480 gives x 280.
    _clockLabel->setPosition(_noticeStrip->getPositionX() - strip.width / 2,
                             _noticeStrip->getPositionY() - strip.height / 2 - kClockBelowStrip);
    _clockLabel->setTextColor(eng::Color4(0xa3, 0x2a, 0x22));
    _clockLabel->setVisible(false);
    addChild(clock);
    scheduleUpdate();
}

void UserWnd::update(float) {
    // The label starts hidden, so unless it is shown before the first update, that update ends the
    // updates. Code that shows the clock later has to call scheduleUpdate again.
    if (!_clockLabel->isVisible()) {
        unscheduleUpdate(); // nothing shows it: the clock need not run
        return;
    }
    // The server's moment is printed in the device's own time zone, because localtime_r converts
    // to local time.
    const auto now = static_cast<std::time_t>(GloableSchedule::getInstance()->serverTime);
    std::tm at{};
    localtime_r(&now, &at);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions; a tm_mon of 0 prints as
    // 01.
    _clockLabel->setString(fmt::format("{:04d}:{:02d}:{:02d}:{:02d}:{:02d}:{:02d}", at.tm_year + 1900,
                                       at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min, at.tm_sec));
}

// While the lord is in the first chapter an arrow over the campaign button shows him the way.
void UserWnd::addArmToButtonFB() {
    eng::Button* campaign = _pageBtns[UserWndPageType::Campaign];
    eng::Scene* scene = eng::Director::get().getRunningScene();
    // A chapter record of 0 or 1 still gets the arrow, 2 no longer does. The arrow's name in the
    // scene doubles as the mark that it is already there, so entering the same scene again adds no
    // second one.
    if (_userInfo->getPlayerRecordHandle().getPVEChapterRecord() >= kArrowUntilChapter || !scene ||
        !campaign->isVisible() || scene->getChildByName(kCampaignArrow))
        return;
    eng::Ptr<eng::Node> arrow = eng::EffectLoader::load(kCampaignArrow);
    eng::TimelineCache::get().remove(kCampaignArrow);
    if (!arrow) return;
    // The arrow hangs on the scene and not on the button, so its place is worked out in the
    // button's space and then converted to world space. For a button 80 wide and 90 high the local
    // point is (40, 108).
    const eng::Size size = campaign->getContentSize();
    // The arrow's tip rests on the button's upper rim.
    arrow->setPosition(campaign->convertToWorldSpace({size.width / 2, size.height + kArrowAboveButton}));
    arrow->setName(kCampaignArrow);
    scene->addChild(arrow, kCampaignArrowZ);
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(arrow.get()))
        timeline->gotoFrameAndPlay(0, true);
}

void UserWnd::bindPages() {
    for (const auto& def : kPages) {
        auto* button = find<eng::Button>(def.button);
        // The page number itself is stored as the pointer value, so nothing is allocated or freed.
        // onTouchEnded casts it back and takes null for no page, which means that a page in kPages
        // must not have the value 0.
        button->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(def.page)));
        if (def.tag >= 0) button->setTag(def.tag);
        // Everything starts hidden and onShowGeneralMenu reveals it. For novice sign-in, growth
        // tasks and the test gift this also sets the starting answer of the rule that reads their
        // visibility.
        button->setVisible(false);
        // The dot is searched for inside its own button. A page without one gets a null entry, so
        // users of this map test the pointer first.
        _pageRedPoints[def.page] = def.redPoint ? findIn<eng::ImageView>(button, def.redPoint) : nullptr;
        listen(button);
        _pageBtns[def.page] = button;
    }
    // Of these three, updateRedPoints later drives Welfare alone. The free stamina dot follows the
    // meal times, and the growth task dot follows the entry view set in onEnter.
    for (auto hidden :
         {UserWndPageType::FreeStamina, UserWndPageType::Welfare, UserWndPageType::LevelUpTasks}) {
        if (auto* dot = _pageRedPoints[hidden]) dot->setVisible(false);
    }
    _noticeOfchiken = _pageRedPoints[UserWndPageType::FreeStamina];
}

// The one marquee moves into this frame's notice strip, wherever it was before.
void UserWnd::initKVScollLabel() {
    _noticeStrip = find<eng::ImageView>("Image_12");
    KVScollLabel* marquee = KVScollLabel::_instance.get();
    // Without a marquee there is nothing to put in the strip, so it is hidden and the rest is
    // skipped.
    if (!marquee) {
        _noticeStrip->setVisible(false);
        return;
    }
    // Holds a reference while the marquee is between two parents. Leaving the old parent gives up
    // that parent's reference, which could otherwise be the last one.
    eng::Ptr<KVScollLabel> keep(marquee);
    if (marquee->getParent()) {
        marquee->stopScoll();
        marquee->removeFromParent(false);
    }
    marquee->setPositionY(kMarqueeY);
    // The texts scroll within the strip's width.
    const float width = _noticeStrip->getContentSize().width;
    // The gap is kept free on both sides: with a gap of 10, a strip 500 wide would clip from x 10
    // over a width of 480.
    marquee->setClippingRect(
        {KVScollLabel::kGap, 0, width - 2 * KVScollLabel::kGap, KVScollLabel::kStrip.size.height});
    _noticeStrip->addChild(keep);
}

void UserWnd::onExit() {
    // Takes this frame's callback out of the growth gift code; the next frame to enter sets its
    // own in onEnter.
    lvupDataInteract::setEntryView(nullptr);
    if (KVScollLabel::_instance) KVScollLabel::_instance->stopScoll();
    WndBase::onExit();
}

// The notice strip shows only while a text scrolls in it; with no announcements it would be an empty box.
void UserWnd::loadTips() {
    KVScollLabel* marquee = KVScollLabel::_instance.get();
    // The marquee may have moved to another frame's strip in the meantime, so it is started only
    // while it sits in this one. The start comes before the visibility, which depends on
    // isRunning.
    if (marquee && marquee->getParent() == _noticeStrip) marquee->startScoll();
    _noticeStrip->setVisible(marquee && marquee->getParent() == _noticeStrip && marquee->isRunning());
}

// The growth gift's entry comes with its answer, which also redraws the buttons. The buttons do not wait
// behind an overlay for it: they stand from the building states, known before the town shows.
void UserWnd::initLvUpgrade() {
    // Listening begins before the request goes out, so the answer cannot slip by between the two.
    listenTo(DataChange::GrowthGiftInfoReceived, [this] { onShowGeneralMenu(); });
    lvupDataInteract::getInstance()->sendLvTaskInfos();
}

void UserWnd::onEnter() {
    WndBase::onEnter();
    loadTips();
    // The campaign arrow is placed once the frame has settled to its size, over where the button then is.
    runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, 1.0f, 1.0f), eng::Call::create([this] { addArmToButtonFB(); })}));
    // The growth gift entry belongs to the frame in the running scene. It is taken over on entering,
    // because the frame of the town left behind dies only after the new one was made.
    _bthLvupTask = _pageBtns[UserWndPageType::LevelUpTasks];
    _imgLvupTask = _pageRedPoints[UserWndPageType::LevelUpTasks];
    // The lambda holds the frame weakly and does nothing once the frame is gone. The entry button
    // and its mark are static members shared by all frames, which is why it reaches them without
    // this. The mark needs both flags, so hiding the entry hides the mark too.
    lvupDataInteract::setEntryView([self = eng::WeakPtr<UserWnd>(this)](bool show, bool redPoint) {
        if (!self.get()) return;
        if (eng::Button* entry = _bthLvupTask.get()) entry->setVisible(show);
        if (eng::ImageView* mark = _imgLvupTask.get()) mark->setVisible(show && redPoint);
    });
    // Comes before onShowGeneralMenu: if the sign-in calendar is already known, this sets the
    // novice button's visibility, which the layout then reads.
    initSignState();
    // The feature buttons follow the building open states, which are known before the town shows.
    // The growth gift and sign-in answers only add their own side entries, so the town neither waits
    // behind an overlay for them nor loses its buttons when one comes late or never.
    onShowGeneralMenu();
    initLvUpgrade();
}

// The sign-in states after a sign-in answer; the conditions' observers (this frame among them) redraw.
void UserWnd::updateSignRedPoints() {
    auto* conditions = ConditionManager::getInstance();
    // Either state becomes true with a total above 0. updateRedPoints shows the dot for the
    // opposite case, while the state is false.
    conditions->updateSignNoviceState(SignManager::getInstance()->getNoviceTotalSign() > 0);
    conditions->updateSignDailyState(SignManager::getInstance()->getDailyTotalSign() > 0);
    // Both states are stored before the first notification, because an observer such as
    // updateRedPoints reads the two together.
    conditions->notification(ConditionType::SignDaily);
    conditions->notification(ConditionType::SignNovice);
}

void UserWnd::initSignState() {
    // The flag is set when the calendar arrives, not when it is requested, so entering again
    // before the answer sends a new request.
    if (_isRequestSign) {
        showNoviceSign();
        return;
    }
    listenTo(DataChange::SignCalendarReceived, [this] {
        _isRequestSign = true;
        showNoviceSign();
        // The novice button may just have become visible, and only another layout gives it a slot
        // in the side row.
        onShowGeneralMenu();
    });
    SignDataInteract::getInstance()->sendGetSignInfo();
}

void UserWnd::showNoviceSign() {
    auto* signs = SignManager::getInstance();
    // With 7 entries in the novice list the button shows for day counts 0 to 6 and goes at 7. An
    // empty list with a count of 0 is equal too, so the button stays hidden.
    const bool done = signs->getNoviceDays() == static_cast<int>(signs->getNoviceInfo().size());
    _pageBtns[UserWndPageType::NoviceSign]->setVisible(!done);
}

void UserWnd::loadUserInfo() {
    loadUserMeg();
    loadUserLiangCao();
    loadUserMoney();
    loadUserExp();
}

// The head picture and the name.
void UserWnd::loadUserMeg() {
    const std::string head = _userInfo->headIcon;
    // An icon name without a matching file falls back to the default head, so the picture is not
    // left to a failed load.
    _imgHead->loadTexture(eng::FileUtils::getInstance()->isFileExist(head) ? head : kDefaultHead);
    _txtName->setString(_userInfo->name);
}

void UserWnd::loadUserExp() {
    const int level = _userInfo->level;
    _txtLevel->setString(std::to_string(level));
    const int within = GameTools::calculateRoleCurExpOfLevel(level, _userInfo->exp);
    // A span of 0 or less means there is nothing to divide by, and the bar is then shown empty.
    const int span = GameTools::calculateRoleExpNeedOfNextLevel(level);
    // The server's experience may lie below the level's floor or past its top: the bar shows 0 to 100.
    const float percent =
        span > 0 ? std::clamp(100.0f * static_cast<float>(within) / static_cast<float>(span), 0.0f, 100.0f)
                 : 0.0f;
    // Bar and text use the same clamped value, but the text drops the fraction: 2 of 3 points
    // reads 66%, and 100% appears only when the whole span is filled.
    _barExp->setPercent(percent);
    _txtExp->setString(std::to_string(static_cast<int>(percent)) + "%");
}

// The stamina and its maximum at the role's level.
void UserWnd::loadUserLiangCao() {
    // The maximum is worked out from the level on each call, so a level gain that arrives with
    // RoleInfoChanged updates both numbers.
    _txtStaminaMax->setString(
        std::to_string(cscommon::csRoleCfg::getInstance()->manual.getMaxManual(_userInfo->level)));
    _txtStamina->setString(std::to_string(_userInfo->getManual()));
}

void UserWnd::loadUserMoney() {
    // Here 1 asks for the ingots and 2 for the copper. The numbers given to moneyShow in init
    // follow another order, with copper as 2 and ingots as 3, so the two must not be mixed up.
    UICommonInterface::setMoneyTextInfo(static_cast<float>(_userInfo->getMoneyAmout(1)), _txtIngots,
                                        _txtIngotsUnit, _txtIngots->getPosition());
    UICommonInterface::setMoneyTextInfo(static_cast<float>(_userInfo->getMoneyAmout(2)), _txtCopper,
                                        _txtCopperUnit, _txtCopper->getPosition());
    // The tokens have no unit label beside them, hence the null.
    UICommonInterface::setMoneyTextInfo(static_cast<float>(_userInfo->tieXueLing), _txtTokens, nullptr,
                                        _txtTokens->getPosition());
}

// Whether a building of the open states is open; false for one the list does not hold.
bool UserWnd::onGetBuildMeg(const std::string& name) const {
    const auto& builds = HomeLayerOpenStateMgr::getInstance()->buildInfos();
    auto found = builds.find(name);
    return found != builds.end() && found->second.isOpen;
}

// A shown button joins its row for good; buttons never leave the rows.
void UserWnd::insertBtnToTemps(bool flag, UserWndPageType page,
                               std::map<UserWndPageType, eng::Button*>& group) {
    // try_emplace leaves an existing entry alone, so repeated layouts change nothing for a button
    // already in its row. A false flag does not take it out.
    if (flag) group.try_emplace(page, _pageBtns.at(page));
}

// Which feature buttons are shown: those whose building is open, the always-shown side entries, and those
// whose own rule has made them visible (novice sign-in, growth tasks, test gift).
void UserWnd::onGetGeneralMenu() {
    // The layout's own positions are recorded once, before any button has been moved. Reading them
    // again later would pick up places already reassigned by onShowGeneralMenu.
    if (_slotPositions.empty()) {
        for (const auto& [page, button] : _pageBtns)
            _slotPositions[page] = button->getPosition();
    }
    for (const auto& def : kPages) {
        // Without a building the order of the enum decides: pages before NoviceSign count as
        // always shown, and from NoviceSign on the button's present visibility is the answer.
        const bool flag = def.building
                              ? onGetBuildMeg(def.building)
                              : def.page < UserWndPageType::NoviceSign || _pageBtns.at(def.page)->isVisible();
        insertBtnToTemps(flag, def.page, isBottom(def.page) ? _bottomBtns : _sideBtns);
    }
}

void UserWnd::onShowGeneralMenu() {
    onGetGeneralMenu();
    // The k-th shown button of a row takes the k-th slot of that row.
    int slot = static_cast<int>(UserWndPageType::Campaign);
    // The map is sorted by page, so shown buttons keep their order and close up over hidden ones:
    // with three of the bottom pages open, they take the first three slots. The counter is cast
    // back to a page, so the values of the bottom pages must follow one another without gaps.
    for (const auto& [page, button] : _bottomBtns) {
        button->setVisible(true);
        button->setPosition(_slotPositions[static_cast<UserWndPageType>(slot++)]);
    }
    if (!_slotPositions.count(UserWndPageType::Mailbox)) return;
    // Counting starts afresh at Mailbox, so it has to be the first of the side pages, with the
    // others following it without gaps.
    slot = static_cast<int>(UserWndPageType::Mailbox);
    for (const auto& [page, button] : _sideBtns) {
        button->setVisible(true);
        button->setPosition(_slotPositions[static_cast<UserWndPageType>(slot++)]);
    }
}

void UserWnd::updateRedPoints() {
    auto* conditions = ConditionManager::getInstance();
    auto show = [this](UserWndPageType page, bool on) {
        if (auto* dot = _pageRedPoints[page]) dot->setVisible(on);
    };
    // No condition lights these two dots; every refresh switches them off.
    show(UserWndPageType::Campaign, false);
    show(UserWndPageType::Backpack, false);
    const auto& heroes = _userInfo->getWuJiangManagerHandle().getWuJiangInfos();
    // One hero that can advance is enough, and the search stops at the first.
    show(UserWndPageType::Heroes, std::any_of(heroes.begin(), heroes.end(), [conditions](const auto& hero) {
             return conditions->isCanAdvance(hero.first);
         }));
    show(UserWndPageType::Welfare, welfare::hasClaimableReward());
    show(UserWndPageType::Tasks, TaskManager::getInstance()->hasGainableTask());
    show(UserWndPageType::Friends, conditions->hasRelationNews());
    show(UserWndPageType::Mailbox, !conditions->mailsNotOpenedEmpty());
    show(UserWndPageType::HeroCollection, !conditions->conditionMeetOfCollect().empty());
    // The sign-in dots use the negated conditions: they call the player to sign and go out once
    // updateSignRedPoints has stored a total above 0.
    show(UserWndPageType::DailySign, !conditions->isSignDaily());
    show(UserWndPageType::NoviceSign, !conditions->isSignNovice());
}

// Hides the notice for the moment only: if a registered meal time is running and its bit is still
// clear, the next call of onTimeForManualRecover shows it again.
void UserWnd::hideMealNotice() {
    _noticeOfchiken->setVisible(false);
}

bool UserWnd::checkManualRecoverState(int mealIndex) const {
    // Each meal has one bit: meal 2 is tested with 1 << 2, which is 4, so a tiliInfo of 5 means
    // that meals 0 and 2 are taken. The range test keeps the shift below the sign bit of a 32-bit
    // int, and an index outside it counts as not taken.
    return mealIndex >= 0 && mealIndex < 31 && (_userInfo->tiliInfo & (1 << mealIndex)) != 0;
}

void UserWnd::registeTimerListener() {
    _noticeOfchiken->setVisible(false);
    auto* schedule = GloableSchedule::getInstance();
    const auto& meals = cscommon::csRoleCfg::getInstance()->base.recoverInfos;
    for (int i = 0; i < static_cast<int>(meals.size()); ++i) {
        // The table gives times of day, so both ends are turned into time stamps that can be
        // compared with serverTime.
        const long long begin =
            schedule->convertDayTimeToTimeStamp(meals[static_cast<std::size_t>(i)].timeLowerLimit);
        const long long end =
            schedule->convertDayTimeToTimeStamp(meals[static_cast<std::size_t>(i)].timeUperLimit);
        const long long now = schedule->serverTime;
        // The end is exclusive: for a meal from 12:00 to 14:00, the moment 14:00 is already
        // outside. A meal that is on and not yet taken shows its notice at once, and the others
        // are handed to the schedule.
        if (begin <= now && now < end && !checkManualRecoverState(i)) {
            enableManualRecover(i, true);
        } else {
            // The index and both times are captured by value, since the callback runs long after
            // this loop has ended.
            schedule->registe(begin, end, this,
                              [this, i, begin, end] { onTimeForManualRecover(i, begin, end); });
        }
    }
}

// The panel is found through the parent under the name "chat", which has to match kChatName in the
// home scene. With no parent, or a child of another type, the touch does nothing here.
void UserWnd::onTouchBegan(eng::Widget*) {
    // Any touch on the frame folds the scene's chat panel away, as a touch on the town does.
    if (auto* chat = getParent() ? dynamic_cast<Chat*>(getParent()->getChildByName("chat")) : nullptr)
        chat->onBtnTakeBack();
}

void UserWnd::showTokenDetail() {
    constexpr const char* kTokens = "dj_tieXueLingPai";
    constexpr int kNoTokensTip = 37;
    // Without tokens in the backpack there is no uid for the detail window to show, so a tip takes
    // its place.
    const GoodsInfo* tokens = backPack().getGoodsInfo(kTokens, cscommon::GoodsProp);
    if (!tokens) {
        MessageBoxKv::show(kNoTokensTip);
        return;
    }
    eng::Ptr<GoodsDetailWnd> detail = GoodsDetailWnd::create();
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!detail || !scene) return;
    scene->addChild(detail, detail->getLocalZOrder());
    detail->setGoodsUid(tokens->uid);
    detail->setVisible(true);
}

void UserWnd::onTouchEnded(eng::Widget* widget) {
    // The fixed buttons are recognised by pointer first. The rest come from bindPages and carry
    // their page in the user data; a widget without any is ignored.
    if (widget == _btnHeader) {
        UICommonInterface::playEffectOfGeneralBtn();
        if (auto header = HeaderSelectWnd::create()) header->open();
    } else if (widget == _btnBuyStamina || widget == _btnBuyCopper) {
        UICommonInterface::playEffectOfGeneralBtn();
        AcerExchangeCopper::showRechangeLayerByType(widget == _btnBuyStamina ? ExchangeType::CopperToTiLi
                                                                             : ExchangeType::AcerToCopper);
    } else if (widget == _btnTokens) {
        UICommonInterface::playEffectOfGeneralBtn();
        showTokenDetail();
    } else if (widget == _btnIntro) {
        UICommonInterface::playEffectOfGeneralBtn();
        if (eng::Ptr<GameIntro> intro = GameIntro::create()) {
            if (eng::Scene* scene = eng::Director::get().getRunningScene())
                scene->addChild(intro, WndBase::_zOrder + 1);
        }
    } else if (widget->getUserData()) {
        const auto page =
            static_cast<UserWndPageType>(reinterpret_cast<std::intptr_t>(widget->getUserData()));
        // Welfare and the test gift go without the general button sound.
        if (page != UserWndPageType::Welfare && page != UserWndPageType::TestGift) {
            UICommonInterface::playEffectOfGeneralBtn();
        }
        if (isBottom(page) || page == UserWndPageType::Mailbox) {
            // switchToPage sets _curPage on entry and resets it before returning, so this stops a
            // tap that arrives during the switch, not a later tap on the same page.
            if (page == _curPage) return;
            switchToPage(page);
            return;
        }
        if (page == UserWndPageType::FreeStamina) {
            if (auto meal = EatChickenWnd::create()) meal->open();
            return;
        }
        if (page == UserWndPageType::TestGift) {
            useTestGift();
            return;
        }
        if (page == UserWndPageType::DailySign || page == UserWndPageType::NoviceSign) {
            if (eng::Ptr<Sign> sign =
                    Sign::create(page == UserWndPageType::DailySign ? SignType::Daily : SignType::Novice))
                sign->open();
            return;
        }
        if (page == UserWndPageType::LevelUpTasks) {
            if (eng::Ptr<lvupTask> growth = lvupTask::create()) growth->open();
            return;
        }
        if (page == UserWndPageType::Welfare) {
            FuLiWndMgr::getInstance()->gotoWndByType(FuLiWndType::ShouChong);
            return;
        }
        if (page == UserWndPageType::HeroCollection) {
            if (HeroCollectionWnd* handbook = HeroCollectionWnd::getInstance())
                handbook->show(eng::Director::get().getRunningScene(), HeroCollectionWnd::kNoHero);
        }
    }
}

void UserWnd::switchToPage(UserWndPageType page) {
    _curPage = page;
    auto* behavior = BehaviorRecordInteract::getInstance();
    switch (page) {
    case UserWndPageType::Campaign:
        // Untouchable until the scene is replaced, so that two quick taps replace it once.
        _pageBtns[UserWndPageType::Campaign]->setTouchEnabled(false);
        if (auto* chapters = ChapterScene::getInstance()) {
            // The chapter type is set before the swap, so it is already in place when the chapter
            // scene starts to run.
            PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
            eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
        } else {
            // There is no scene to go to and the frame stays, so the button must take taps again.
            // After a successful swap it stays untouchable.
            _pageBtns[UserWndPageType::Campaign]->setTouchEnabled(true);
        }
        break;
    case UserWndPageType::Heroes:
        HeroWndMgr::openInRunningScene();
        break;
    case UserWndPageType::Backpack:
        behavior->sendBehavior(kBehaviorBackpack);
        PackWndMgr::openInRunningScene();
        break;
    case UserWndPageType::Tasks:
        TaskDataInteract::getInstance()->sendGetTaskInfos();
        // The window is created in the answer's callback and not here, so the list has arrived by
        // the time it is built. The callback captures nothing of the frame.
        WaitingFor::show({.owner = this,
                          .success = DataChange::TaskListReceived,
                          .onSuccess =
                              [] {
                                  BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorTasks);
                                  if (eng::Ptr<TaskWnd> tasks = TaskWnd::create()) {
                                      // Leaving the tasks, the town's music comes back.
                                      tasks->setCallFunc([] {
                                          UICommonInterface::playMusic(UICommonInterface::Music_Home);
                                      });
                                      tasks->open();
                                      GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Tasks);
                                  }
                              },
                          .onTimeout = tipNoAnswer});
        break;
    case UserWndPageType::Friends:
        FriendsDataInteract::getInstance()->sendGetList();
        // This wait sets its own limit of 100 seconds, while those for tasks and mails leave
        // theirs at the default.
        WaitingFor::show({.owner = this,
                          .success = DataChange::FriendListReceived,
                          .onSuccess =
                              [] {
                                  BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorFriends);
                                  ListWndMgr::openInRunningScene();
                              },
                          .onTimeout = tipNoAnswer,
                          .seconds = kFriendsWaitSeconds});
        break;
    case UserWndPageType::Mailbox:
        onGotoMailbox();
        break;
    default:
        break;
    }
    // Reset as soon as the window is opened or the request sent, without waiting for the answer,
    // so the same page can be chosen again.
    _curPage = UserWndPageType::None;
}

// The mailbox asks for the mails first and opens once they are in.
void UserWnd::onGotoMailbox() {
    MailDataInteract::getInstance()->sendGetList();
    // A tap that came through onTouchEnded has already played the general button sound; this one
    // is played in addition.
    UICommonInterface::playEffectOfBtnBuild();
    WaitingFor::show({.owner = this,
                      .success = DataChange::MailListReceived,
                      .onSuccess =
                          [] {
                              BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorMail);
                              if (eng::Ptr<MailWnd> mail = MailWnd::create()) mail->open();
                          },
                      .onTimeout = tipNoAnswer});
}

// The testers' gift: used up at once, and what it held is shown.
void UserWnd::useTestGift() {
    constexpr unsigned kUseSeconds = 20;
    // Looked up again at the tap, because the gift may have left the backpack since init showed
    // the button. The request needs the uid of the item held, not its goods id.
    const GoodsInfo* gift = _userInfo->getBackPackManagerHandle().getGoodsInfo(
        kTestGiftId, cscommon::csGoodsCfg::getGoodsTypeByGoodsId(kTestGiftId));
    if (!gift) return;
    GoodsDataInteract::getInstance()->sendUseItem(gift->uid, 1);
    WaitingFor::show({.owner = this,
                      .success = DataChange::GoodsUseSucceeded,
                      .onSuccess =
                          [this] {
                              BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorTestGift);
                              // Hidden only after the server has confirmed the use, so an error or
                              // a timeout leaves the button there for another try.
                              _pageBtns[UserWndPageType::TestGift]->setVisible(false);
                              // The goods shown come from the CeShiCfg table and not from the
                              // server's answer.
                              GoodsShowWnd::showGoods("", CeShiCfg::getInstance()->getCeShiGoods(), nullptr);
                          },
                      .failure = DataChange::MessageError,
                      .seconds = kUseSeconds});
}
