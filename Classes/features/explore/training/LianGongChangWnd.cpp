/*
 * Runs the training ground window: a lord looks through the positions, opens one, sends a hero to
 * train there, and then stops, collects or finishes the training at once. The selected position
 * lives in _curPos, _curHero and the store's selected index, and judgeSelectPosLocked moves the
 * three together. Requests go out through LGCDataInteract; its reports arrive as
 * TrainingGroundReceived and make onUpdateHeroesInPos redraw from LGCDataManager. Between reports
 * a one-second timer advances the selected position's time in the store and derives countdown,
 * level and experience bar from it. The level-up show depends on _lastUpgradeLevel being set
 * before the timer compares _shownLevel with it.
 */
#include "features/explore/training/LianGongChangWnd.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "core/MyUserDefault.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/explore/training/ItemRotatePanel.h"
#include "features/explore/training/LGCDataInteract.h"
#include "features/explore/training/LGCDataManager.h"
#include "features/explore/training/LianGongChangSelectWnd.h"
#include "features/explore/training/LiangGongChangRefresh.h"
#include "features/home/GuidesMgr.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {

// Our own texts: the indices the screen was first written with name other screens' texts.
constexpr int kTitleText = 10650;
constexpr int kTipStop = 10004;
constexpr int kTipLevelTooLow = 10008;
constexpr int kTipNoCopper = 10009;
constexpr int kTipNoFreeHero = 10010;
constexpr int kGuideFinishOnceFree = 401;
constexpr int kGuideTraining = 400;
// A position number is open to a lord only up to his level minus this, so position 1 needs level
// 7.
constexpr int kLevelsBeforePositions = 6;
// Pill effects and elapsed training time are both divided by this before getTotallExp compares
// them, so experience moves in steps of ten minutes and not of seconds.
constexpr int kSecondsPerUnit = 600;
// A touch that ends this far or farther from where it began counts as a drag. From (100, 200) to
// (103, 204) the distance is exactly 5, which is no longer a tap.
constexpr float kTapDistance = 5;
constexpr unsigned kWaitSeconds = 20;
constexpr unsigned kLongWaitSeconds = 1000;
constexpr const char* kTimerKey = "lianGongTimer";
constexpr const char* kSuccessFile = "tx_lianGongChengGong.csb";
constexpr const char* kSuccessClip = "animation_lianGongChengGong";
constexpr const char* kLevelUpFile = "tx_shengJiNong.csb";

void tip(int id) {
    MessageBoxKv::show(0, id, BtnType::Ensure);
}

// Hours are not wrapped into days, while minutes and seconds are cut to 60: 3659 gives "01 : 00 :
// 59" and 90000 gives "25 : 00 : 00". A negative time reads as zero.
std::string clock(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02} : {:02} : {:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

} // namespace

// Returns null when the building check refuses, so callers must test the result before opening the
// window.
eng::Ptr<LianGongChangWnd> LianGongChangWnd::create() {
    if (!UICommonInterface::checkBuildOpenByType(kTrainingBuilding, true)) return nullptr;
    return make<LianGongChangWnd>();
}

// The timer's callback captures this, so it is removed by its key before the window goes away.
LianGongChangWnd::~LianGongChangWnd() {
    unschedule(kTimerKey);
}

void LianGongChangWnd::setFastingOnce(int value) {
    MyUserDefault::getInstance()->setIntegerForKey(kFastingOnce, value);
}

// Negative amounts are shown as 0. The value text's own current position is handed on as the place
// to lay out number and unit.
void LianGongChangWnd::showMoney(int amount, eng::Text* value, eng::Text* unit) {
    UICommonInterface::setMoneyTextInfo(float(std::max(amount, 0)), value, unit, value->getPosition());
}

// Accepts only widgets that bear the name of the card template, "Image_4"; the last argument plays
// no part.
bool LianGongChangWnd::ifListen(const eng::Widget* widget, const std::string& name, int) {
    return widget && name == "Image_4";
}

// The result is not clamped: a lord of level 6 or lower gets 0 or less, so no position passes, and
// a high level can give a number beyond kPositions. Use it as an upper bound and not as an index.
int LianGongChangWnd::getLastOpenPos() const {
    return _userInfo->level - kLevelsBeforePositions;
}

int LianGongChangWnd::getPracticeHeroNum() const {
    int n = 0;
    for (int pos = 1; pos <= kPositions; ++pos)
        n += _store->isHeroInPos(pos) ? 1 : 0;
    return n;
}

// The price depends on how many resets have been used: 100, 200, 500, then 1000 for the fourth and
// later ones. The tutorial's free turn is tested first, so it costs 0 whatever the count.
int LianGongChangWnd::getAcerCostByFinishOnce(int resetTimes, bool tutorialFree) {
    if (tutorialFree) return 0;
    switch (resetTimes) {
    case 0:
        return 100;
    case 1:
        return 200;
    case 2:
        return 500;
    default:
        return 1000;
    }
}

// The free turn needs both conditions: the tutorial is still running and its finish-at-once guide
// has not been played. The button's price and the confirmation popup both take their number from
// here, so they follow the same rule.
int LianGongChangWnd::getAcerCostByFinishOnce() const {
    const bool free =
        !NoviceGuide::_guideOver && !GuidesMgr::getInstance()->isGuidePlayed(kGuideFinishOnceFree);
    return getAcerCostByFinishOnce(_store->getResetTimes(), free);
}

// Each pill entry counts whole once its turn has come; an item that has left the backpack counts nothing.
int LianGongChangWnd::getTotallExp(int seconds) const {
    // Whole units only: 1300 seconds are 2 units, and the remaining 100 seconds add nothing yet.
    const int units = seconds / kSecondsPerUnit;
    int counted = 0;
    int total = 0;
    const GoodsBaseData* tables = GoodsBaseData::getInstance();
    for (const auto& [goodsUid, count] : _store->getJYDInfoByHeroId(_store->getHeroUid(_curPos))) {
        if (count <= 0) continue;
        const GoodsInfo* goods = backPack().getGoodsInfo(goodsUid);
        if (!goods || !cscommon::csGoodsCfg::getInstance()->getGoodsInfo(goods->id)) continue;
        // The test stands before the addition, so an entry counts as soon as the units reach the
        // sum of those before it, and the first one counts even at 0 seconds. With 2 units elapsed
        // and entries of 1, 6 and 6 units, the first passes (2 against 0), the second passes (2
        // against 1) and the third stops the loop (2 against 7).
        if (units < counted) break;
        const int pillUnits =
            cscommon::csGoodsCfg::getInstance()->getGoodsEffect(goods->id) / kSecondsPerUnit;
        counted += pillUnits;
        total += tables->getLianGongDanExpById(goods->id) * pillUnits * count;
    }
    return total;
}

// Null for a position without a hero. _curHero is filled from here, so code that reads it has to
// check it first.
WuJiangInfo* LianGongChangWnd::heroOf(int pos) const {
    if (!_store->isHeroInPos(pos)) return nullptr;
    return wuJiangManager().getWuJiangById(_store->getHeroUid(pos));
}

bool LianGongChangWnd::init() {
    listenTo(DataChange::TrainingGroundReceived, [this] { onUpdateHeroesInPos(); });
    listenTo(DataChange::RoleInfoChanged, [this] { onShowUserInfo(); });
    // The countdown is kept by a local timer, so after a stay in the background the times are
    // asked for again. If the request cannot be sent, no waiting notice is put up.
    listenTo(DataChange::BackToForeground, [this] {
        if (!LGCDataInteract::getInstance()->sendGet()) return;
        WaitingFor::show({.owner = this,
                          .success = DataChange::TrainingGroundReceived,
                          .onSuccess = [this] { onShowCurHeroPracitceTimeAtSwitch(); },
                          .failure = DataChange::Nothing,
                          .seconds = kWaitSeconds});
    });

    _userInfo = &userInfo();
    _store = LGCDataManager::getInstance();
    _root = find<eng::Widget>("0");
    _root->setTouchEnabled(true);
    listen(_root);
    auto* frames = find<eng::Widget>("Image_3");
    for (int n = 1; n <= kPositions; ++n) {
        PracticeHeroInfo info;
        info.frame = findIn<eng::ImageView>(frames, fmt::format("Image_3_{}", n));
        info.frame->setTouchEnabled(true);
        // The frame carries its position number, counted from 1, as its user data; onBtnFrame
        // reads it back from there.
        info.frame->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(n)));
        if (n == 1) info.frame->setTag(kFirstFrameTag);
        info.head = findIn<eng::ImageView>(info.frame, "Image_3_1_1");
        info.head->setTouchEnabled(false);
        info.emptyMark = findIn<eng::Widget>(info.frame, "Image_3_1_2");
        info.unlockMark = findIn<eng::Widget>(info.frame, "Image_3_1_3");
        info.lockText = findIn<eng::Widget>(info.frame, "Text_3_1_4");
        listen(info.frame);
        _frames[n] = info;
    }
    _heroPanel = find<eng::Widget>("Image_2");
    _level = findIn<eng::Text>(_heroPanel, "Text_6_1");
    _nextLevel = findIn<eng::Text>(_heroPanel, "Text_6_3");
    _countdown = findIn<eng::Text>(_heroPanel, "Label_4_1_6");
    _countdownIcon = findIn<eng::Widget>(_heroPanel, "Image_4_1_6");
    auto* expBox = findIn<eng::Widget>(_heroPanel, "Image_6_1");
    _expBar = findIn<eng::LoadingBar>(expBox, "ProgressBar_6_1_1");
    _expNow = findIn<eng::Text>(expBox, "Label_75");
    _expNeed = findIn<eng::Text>(expBox, "Label_75_0_1");
    _startMarker = findIn<eng::Widget>(expBox, "Image_6_1_3");
    _progressMarker = findIn<eng::Widget>(expBox, "Image_6_1_2");
    _panelNode = find<eng::Widget>("Panel_Node");
    _panelNode->setTouchEnabled(false);
    _cardTemplate = findIn<eng::ImageView>(_panelNode, "Image_4");
    // The template card is hidden itself, as it only serves as the pattern for the cards.
    _cardTemplate->setVisible(false);
    _finishedMark = find<eng::Widget>("Image_8");
    _finishedMark->setVisible(false);
    _stop = find<eng::Button>("Button_6_suoXiao");
    _collect = find<eng::Button>("Button_7_suoXiao");
    _finishOnce = find<eng::Button>("Button_5_suoXiao");
    _finishOnce->setTag(kFinishOnceTag);
    _priceGroup = find<eng::Widget>("Image_9");
    // The price stands on the finish-at-once button; the group "Image_9" stays hidden.
    _price = find<eng::Text>("Label_9_2");
    _priceIcon = find<eng::ImageView>("Image_9_1");
    findIn<eng::Text>(find<eng::Widget>("Image_1_1_0"), "Text_1_1_1")
        ->setString(ChineseCfg::getInstance()->getChinese(kTitleText));
    _close = find<eng::Button>("Button_1_suoXiao_0");
    auto* staminaRow = find<eng::Widget>("Image_1_2_0");
    _stamina = findIn<eng::Text>(staminaRow, "Label_1");
    _staminaMax = findIn<eng::Text>(staminaRow, "Label_2");
    _staminaIcon = findIn<eng::ImageView>(staminaRow, "Image_3");
    _buyStamina = findIn<eng::Button>(staminaRow, "Button_1_suoXiao_1");
    auto* copperRow = find<eng::Widget>("Image_1_3_0");
    _copper = findIn<eng::Text>(copperRow, "Label_5");
    _copperUnit = findIn<eng::Text>(copperRow, "Label_3");
    _copperIcon = findIn<eng::ImageView>(copperRow, "Image_1_3_1");
    _buyCopper = findIn<eng::Button>(copperRow, "Button_2_suoXiao_1");
    auto* ingotRow = find<eng::Widget>("Image_1_4_0");
    _ingots = findIn<eng::Text>(ingotRow, "Label_6");
    _ingotUnit = findIn<eng::Text>(ingotRow, "Label_11");
    _ingotIcon = findIn<eng::ImageView>(ingotRow, "Image_1_4_1");
    for (eng::Widget* widget :
         {static_cast<eng::Widget*>(_stop), static_cast<eng::Widget*>(_collect),
          static_cast<eng::Widget*>(_finishOnce), static_cast<eng::Widget*>(_close),
          static_cast<eng::Widget*>(_buyStamina), static_cast<eng::Widget*>(_buyCopper)})
        listen(widget);

    // The hero must be known before the first drawing, because the level and experience display
    // returns at once without one.
    _curHero = heroOf(_curPos);
    onShowUserInfo();
    resetCurPosShowInfo();
    onShowCurPosShowInfo();
    onShowHeroesInfoOfPos();
    buildPanelNode();
    showArm_lianGong();
    // The level already reached by now is taken as the starting mark, so opening the window does
    // not celebrate levels gained earlier.
    if (_curHero)
        _lastUpgradeLevel =
            GameTools::calculateHeroTargetLevel(getTotallExp(_store->getCurTime(_curPos)) + _curHero->exp);
    // Started after the widgets are found and the first state is drawn, since each tick writes to
    // them.
    schedule([this](float) { timerCnt(); }, 1.0f, kTimerKey);
    UICommonInterface::moneyShow(_staminaIcon, 1, 1);
    UICommonInterface::moneyShow(_copperIcon, 2, 1);
    UICommonInterface::moneyShow(_ingotIcon, 3, 1);
    UICommonInterface::moneyShow(_priceIcon, 3, 1.291f);
    // A lord still in the tutorial is shown round the training ground the first time he comes. Only this
    // window shows that guide: it is pending while the window is open, or the town's and the menus' paths to
    // it would lead him round in circles (the training ground has no building).
    if (!NoviceGuide::_guideOver) GuidesMgr::getInstance()->setNextGuideIndex(kGuideTraining);
    setUIShowType(static_cast<UIShowType>(kShowType));
    return true;
}

// The pending guide set in init is withdrawn here while the tutorial still runs, so it does not
// outlast the window. The base class's exit comes last.
void LianGongChangWnd::onExit() {
    if (!NoviceGuide::_guideOver) GuidesMgr::getInstance()->dropGuide(kGuideTraining);
    resetHeroSelectSymbol();
    WndBase::onExit();
}

void LianGongChangWnd::onShowUserInfo() {
    _stamina->setString(fmt::format("{}", std::max(_userInfo->getManual(), 0)));
    _staminaMax->setString(fmt::format(
        "{}", std::max(cscommon::csRoleCfg::getInstance()->manual.getMaxManual(_userInfo->level), 0)));
    showMoney(_userInfo->getMoneyAmout(cscommon::MoneyCopper), _copper, _copperUnit);
    showMoney(_userInfo->getMoneyAmout(cscommon::MoneyIngot), _ingots, _ingotUnit);
}

void LianGongChangWnd::onTouchBegan(eng::Widget* widget) {
    // Kept for onTouchEnded, which measures from here to tell a tap from a drag.
    _touchBeganPos = widget->getTouchBeganPosition();
    const bool button = widget == _close || widget == _stop || widget == _collect || widget == _finishOnce ||
                        widget == _buyCopper;
    bool frame = false;
    for (const auto& [pos, info] : _frames)
        frame = frame || info.frame == widget;
    if (button || frame) playClickSound();
}

// The background and the cards react only to a tap, because a drag across them is no choice.
// Buttons and frames react wherever the touch ends.
void LianGongChangWnd::onTouchEnded(eng::Widget* widget) {
    const eng::Vec2 end = widget->getTouchEndPosition();
    const bool tap = std::hypot(end.x - _touchBeganPos.x, end.y - _touchBeganPos.y) < kTapDistance;
    if (widget == _root) {
        if (tap) onBtnRootImg();
        return;
    }
    if (widget == _buyCopper) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    } else if (widget == _buyStamina) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::CopperToTiLi);
    } else if (widget == _close) {
        if (_quitCallback) _quitCallback();
        close(true);
    } else if (widget == _stop) {
        onBtnCancel();
    } else if (widget == _collect) {
        onBtnSure();
    } else if (widget == _finishOnce) {
        onBtnFinishOnce();
    } else {
        for (const auto& [pos, info] : _frames) {
            if (info.frame != widget) continue;
            // onBtnFrame acts only on the position already selected, so pressing another frame
            // does no more than turn the carousel to it. The return below keeps a frame from being
            // handled a second time as a card.
            onBtnFrame(widget);
            _carousel->moveToItem(pos);
            return;
        }
        if (tap) onBtnFrame(widget);
    }
}

// Serves frames and carousel cards alike, as both carry a position number in their user data. Null
// user data reads as 0, which is not a key of _frames, and is ignored. What follows depends on the
// position's state: not open leads to the unlocking popup, empty to the choice of a hero, occupied
// to the training details.
void LianGongChangWnd::onBtnFrame(eng::Widget* widget) {
    const int pos = static_cast<int>(reinterpret_cast<intptr_t>(widget->getUserData()));
    // judgeSelectPosLocked has to come last: it can show a tip and changes the selection, which
    // must not happen for a widget that the earlier tests reject.
    if (!_frames.count(pos) || pos != _curPos || !judgeSelectPosLocked(pos)) return;
    onHeroSelectSymbol();
    if (!_store->isPosOpen(pos))
        onOpen();
    else if (!_store->isHeroInPos(pos))
        onPosNotMeetHero();
    else
        onShowByHeroInPos();
}

// Returns true when the position may be selected, not when it is locked. Only the lord's level is
// tested, so a position he has yet to pay for passes. A refusal shows the tip and leaves the
// selection as it was; success updates window, store and hero in one go, and changing only one of
// them would let the display and the requests speak of different positions.
bool LianGongChangWnd::judgeSelectPosLocked(int pos) {
    if (pos > getLastOpenPos()) {
        tip(kTipLevelTooLow);
        return false;
    }
    _prevPos = _curPos;
    _store->setCurSelectIdx(pos);
    _curPos = pos;
    _curHero = heroOf(pos);
    return true;
}

void LianGongChangWnd::onBtnRootImg() {
    if (!_store->isHeroInPos(_curPos)) onPosNotMeetHero();
}

void LianGongChangWnd::onPosNotMeetHero() {
    // Needed for the way in from onBtnRootImg, which knows only that no hero is there. A position
    // that is not open has none either, and must be unlocked before a hero is chosen.
    if (!_store->isPosOpen(_curPos)) {
        onOpen();
        return;
    }
    if (LianGongChangSelectWnd::getHeroInfosInLGC().empty()) {
        tip(kTipNoFreeHero);
        return;
    }
    onGotoHeroSelect(_curPos);
}

void LianGongChangWnd::onGotoHeroSelect(int pos) {
    // create takes no position, so the choice is written to the store before the window is built.
    _store->setCurSelectIdx(pos);
    eng::Ptr<LianGongChangSelectWnd> pick = LianGongChangSelectWnd::create();
    if (!pick) return;
    pick->setLocalZOrder(getLocalZOrder() + 1);
    pick->open();
}

// Opens nothing itself: it checks the price and hands position and price to a confirmation popup.
// Copper equal to the price is enough. A position without an entry in the table is ignored.
void LianGongChangWnd::onOpen() {
    const LianGongChangPosInfo* position = GoodsBaseData::getInstance()->getLianGongChangPosInfo(_curPos);
    if (!position) return;
    if (_userInfo->getMoneyAmout(cscommon::MoneyCopper) < position->needMoney) {
        tip(kTipNoCopper);
        return;
    }
    if (eng::Ptr<LiangGongChangRefresh> popup =
            LiangGongChangRefresh::create(LiangGongChangRefresh::Unlock, _curPos, position->needMoney)) {
        popup->setLocalZOrder(getLocalZOrder() + 1);
        popup->open();
    }
}

void LianGongChangWnd::onBtnCancel() {
    const int pos = _curPos;
    // The answer comes later, when the window may be gone or another position selected. So the
    // callback holds the window weakly and works with the position number captured when the box
    // was shown.
    MessageBoxKv::show(0, kTipStop, BtnType::EnsureCancel,
                       [self = eng::WeakPtr<LianGongChangWnd>(this), pos] {
                           LianGongChangWnd* wnd = self.get();
                           // The frame is cleared only if the request went out; otherwise the hero
                           // stays visible as still training.
                           if (!wnd || !LGCDataInteract::getInstance()->sendEnd(pos)) return;
                           const PracticeHeroInfo& frame = wnd->_frames[pos];
                           frame.head->setVisible(false);
                           frame.emptyMark->setVisible(true);
                           wnd->resetCurPosShowInfo();
                       });
}

// A collect that is refused or never answered leaves no success show waiting for the next refresh.
void LianGongChangWnd::onBtnSure() {
    // The mark for the success show is set only after the request has gone out.
    // judgeShowArmatureByFinishOnce looks for it when the next report arrives.
    if (!LGCDataInteract::getInstance()->sendEnd(_curPos)) return;
    setFastingOnce(kFastingJustDone);
    WaitingFor::show({.owner = this,
                      .success = DataChange::TrainingGroundReceived,
                      .onFailure = [] { setFastingOnce(kFastingShown); },
                      .onTimeout = [] { setFastingOnce(kFastingShown); },
                      .seconds = kLongWaitSeconds});
}

void LianGongChangWnd::onBtnFinishOnce() {
    // The button rests for half a second so that quick repeated presses do not each raise a popup.
    // This happens whether or not the popup could be built.
    _finishOnce->setTouchEnabled(false);
    if (eng::Ptr<LiangGongChangRefresh> popup = LiangGongChangRefresh::create(
            LiangGongChangRefresh::FinishOnce, _curPos, getAcerCostByFinishOnce())) {
        popup->setLocalZOrder(getLocalZOrder() + 1);
        popup->open();
    }
    // The delayed call holds the button weakly, so it does nothing if the button is gone when the
    // half second is over.
    eng::WeakPtr<eng::Button> button(_finishOnce);
    _finishOnce->runAction(eng::Sequence::create({eng::Delay::create(0.5f), eng::Call::create([button] {
                                                      if (eng::Button* b = button.get())
                                                          b->setTouchEnabled(true);
                                                  })}));
}

void LianGongChangWnd::onShowAcerCostByFinishOnce() {
    _price->setString(fmt::format("{}", getAcerCostByFinishOnce()));
}

// Answers each training report. The details are hidden first because onShowCurPosShowInfo leaves
// the widgets untouched for a position that is not open, and those of the earlier state would stay
// on screen.
void LianGongChangWnd::onUpdateHeroesInPos() {
    judgeShowArmatureByFinishOnce();
    resetCurPosShowInfo();
    onHeroSelectSymbol();
    onShowCurPosShowInfo();
    onShowHeroesInfoOfPos();
    onShowCurHeroPracitceTimeAtSwitch();
}

// Plays the success show once for a collect. The mark is kept in the user settings, which is how
// onBtnSure and this method share it.
void LianGongChangWnd::judgeShowArmatureByFinishOnce() {
    MyUserDefault* settings = MyUserDefault::getInstance();
    if (settings->getIntegerForKey(kFastingOnce) != kFastingJustDone) return;
    // Cleared before the effect is loaded, so an effect that fails to load is skipped and not
    // tried again at each later report.
    settings->setIntegerForKey(kFastingOnce, kFastingShown);
    eng::Ptr<eng::Node> show = eng::EffectLoader::load(kSuccessFile);
    if (!show) return;
    const eng::Size screen = eng::Director::get().getWinSize();
    show->setName("lianGongSuccess");
    show->setAnchorPoint({0.5f, 0.5f});
    show->setPosition({screen.width * 0.5f, screen.height * 0.6f});
    addChild(show, 10);
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(show.get())) {
        // The node removes itself after the last frame. The weak pointer keeps the callback from
        // prolonging its life and covers a node that has already gone.
        eng::WeakPtr<eng::Node> node(show.get());
        timeline->setLastFrameCallFunc([node] {
            if (eng::Node* n = node.get()) n->removeFromParent();
        });
        // If the named clip cannot be played, the timeline runs from its first frame instead, once
        // and without looping.
        if (!timeline->play(kSuccessClip, false)) timeline->gotoFrameAndPlay(0, false);
    }
    eng::TimelineCache::get().remove(kSuccessFile);
}

// Brings the detail area to its empty state, from which the show methods turn on what they need.
// The countdown is only emptied here; its visibility is governed by timerCnt.
void LianGongChangWnd::resetCurPosShowInfo() {
    for (eng::Widget* widget : {_heroPanel, _finishedMark, _priceGroup, static_cast<eng::Widget*>(_stop),
                                static_cast<eng::Widget*>(_collect), static_cast<eng::Widget*>(_finishOnce)})
        widget->setVisible(false);
    _countdown->setString("");
}

void LianGongChangWnd::onShowCurPosShowInfo() {
    if (!_store->isPosOpen(_curPos)) return;
    if (_store->isHeroInPos(_curPos))
        onShowByHeroInPos();
    else
        resetCurPosShowInfo();
}

// A finished training offers only collecting; a running one offers stopping and finishing at once.
// Both sets are written on every call, so no hiding is needed beforehand.
void LianGongChangWnd::onShowByHeroInPos() {
    _heroPanel->setVisible(true);
    onShowCurHeroExpInfo();
    const bool finished = _store->isEnd(_curPos);
    _finishedMark->setVisible(finished);
    _collect->setVisible(finished);
    _stop->setVisible(!finished);
    _finishOnce->setVisible(!finished);
    if (!finished) {
        _priceGroup->setVisible(false);
        onShowAcerCostByFinishOnce();
    }
}

// The order matters: the first call sets _lastUpgradeLevel from the time already trained, the
// second sets _shownLevel. Turning to a position whose hero has risen meanwhile therefore does not
// set off the level-up show at the next tick.
void LianGongChangWnd::onShowCurHeroExpInfo() {
    if (!_store->isHeroInPos(_curPos)) return;
    onShowCurHeroPracitceTimeAtSwitch();
    onShowCurHeroExpAndLev();
}

// Besides drawing the remaining time, this renews the mark that showUpgradeArm compares against.
// That belongs to every change of position, since the old mark was another hero's level.
void LianGongChangWnd::onShowCurHeroPracitceTimeAtSwitch() {
    const int remaining = std::max(_store->getMaxTime(_curPos) - _store->getCurTime(_curPos), 0);
    _countdown->setString(clock(remaining));
    if (_curHero)
        _lastUpgradeLevel =
            GameTools::calculateHeroTargetLevel(getTotallExp(_store->getCurTime(_curPos)) + _curHero->exp);
}

// Level and bar are worked out from the hero's stored experience plus what the elapsed time has
// earned; the hero's own record is not changed. It runs each second from the timer, so it must
// stay free of lasting effects.
void LianGongChangWnd::onShowCurHeroExpAndLev() {
    if (!_curHero) return;
    // The timer can carry the current time past the end, so it is cut to the maximum and
    // experience stops there.
    const int t = std::min(_store->getCurTime(_curPos), _store->getMaxTime(_curPos));
    const int total = getTotallExp(t) + _curHero->exp;
    _shownLevel = GameTools::calculateHeroTargetLevel(total);
    _level->setString(fmt::format("{}", _shownLevel));
    _nextLevel->setString(fmt::format("{}", _shownLevel + 1));
    const int cur = GameTools::calculateCurExpOfLevel(_shownLevel, total);
    // At least 1, because the bar and both markers divide by it.
    const int need = std::max(GameTools::calculateExpNeedOfNextLevel(_shownLevel), 1);
    _expNow->setString(fmt::format("{}", cur));
    _expNeed->setString(fmt::format("{}", need));
    _expBar->setPercent(static_cast<float>(cur) / static_cast<float>(need) * 100.0f);
    const float w = _expBar->getContentSize().width;
    // The bar's left edge, reckoned from its centre. For a bar 200 wide at 300 the edge is 200,
    // and with 30 of 120 experience the marker stands at 250 and the bar at 25 percent.
    const float x0 = _expBar->getPositionX() - w * 0.5f;
    _progressMarker->setPositionX(x0 + static_cast<float>(cur) / static_cast<float>(need) * w);
    // The start marker shows the experience the hero came with on the scale of the current level.
    // Once he has risen, that amount belongs to a lower level and has no place on this bar, so the
    // marker is hidden.
    if (_shownLevel == _curHero->level) {
        const int own = GameTools::calculateCurExpOfLevel(_curHero->level, _curHero->exp);
        _startMarker->setVisible(true);
        _startMarker->setPositionX(x0 + static_cast<float>(own) / static_cast<float>(need) * w);
    } else {
        _startMarker->setVisible(false);
    }
}

// Plays once per rise: going from level 12 to 14 in one tick gives a single show. The mark is
// raised before loading, so a missing effect is not loaded again every second.
void LianGongChangWnd::showUpgradeArm() {
    if (_shownLevel <= _lastUpgradeLevel) return;
    _lastUpgradeLevel = _shownLevel;
    eng::Ptr<eng::Node> show = UIAnimationMgr::getInstance()->load(kLevelUpFile, true, true, {});
    if (!show) return;
    const eng::Size screen = eng::Director::get().getWinSize();
    show->setPosition({screen.width * 0.5f, screen.height * 0.5f});
    addChild(show, 10);
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(show.get())) {
        eng::WeakPtr<eng::Node> node(show.get());
        timeline->setLastFrameCallFunc([node] {
            if (eng::Node* n = node.get()) n->removeFromParent();
        });
    }
}

// Only the selected position's clock runs here; the others wait for the server's next report.
void LianGongChangWnd::timerCnt() {
    if (!_store->isHeroInPos(_curPos)) {
        _countdown->setVisible(false);
        _countdownIcon->setVisible(false);
        return;
    }
    const int remaining = _store->getMaxTime(_curPos) - _store->getCurTime(_curPos);
    // The remaining time is taken before the clock advances. With a maximum of 600 and a current
    // time of 599, this tick draws 1 second and passes on 600, the next draws 0 and passes on 601,
    // and the one after stops here with -1. Time 0 thus still gets drawn, and the end leaves the
    // texts as they are.
    if (remaining < 0) return;
    _store->updateCurTime(_curPos, _store->getCurTime(_curPos) + 1);
    _countdown->setString(clock(remaining));
    onShowCurHeroExpAndLev();
    // Must follow the line above, which computes the _shownLevel compared here.
    showUpgradeArm();
    // Turned on again at each tick because the branch for an empty position hides text and icon.
    _countdown->setVisible(true);
    _countdownIcon->setVisible(true);
}
