/*
 * Shows the free meal and drives its button, countdown and animation from the server clock. Each
 * update picks the current or next meal of the day, and updateState turns that choice and the
 * player's record of taken meals into what is visible. Eating goes through the server: success
 * greys the button and plays the eating clip once, after which the looped clip follows. _animState
 * is shared by the updates and the answer handler, and keeps the updates from cutting the eating
 * clip short. The money and stamina texts are refreshed whenever the role data changes.
 */
#include "features/home/EatChickenWnd.h"

#include "core/ChineseCfg.h"
#include "core/GloableSchedule.h"
#include "core/login/BehaviorRecordInteract.h"
#include "core/login/UserDataInteract.h"
#include "cscommon/Log.h"
#include "cscommon/role/csRoleCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/UserWnd.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/shader/GrayShader.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {
// Clip names inside the meal animation, which updateAnmActState selects by state.
constexpr const char* kClipBefore = "animation_chiShaoJiChiZhiQian";
constexpr const char* kClipEating = "animation_chiShaoJiChiDeShiHou";
constexpr const char* kClipAfter = "animation_chiShaoJiChiWanGuoHou";
constexpr const char* kClipRest = "animation_chiShaoJiJingZhi";
// Money kinds as getMoneyAmout takes them.
constexpr int kIngots = 1;
constexpr int kCopper = 2;
} // namespace

eng::Ptr<EatChickenWnd> EatChickenWnd::create() {
    return make<EatChickenWnd>();
}

// Finds the widgets, hooks up touches and role changes, and draws the first state before the
// window is used.
bool EatChickenWnd::init() {
    _userInfo = &userInfo();
    _rootNode = find<eng::Widget>("0");
    auto* top = find<eng::Node>("Image_1_0");
    _close = findIn<eng::Button>(top, "Button_1_suoXiao");
    auto* staminaBox = findIn<eng::Node>(top, "Image_1_2");
    _copperToStamina = findIn<eng::Button>(staminaBox, "Button_1_suoXiao_1");
    _stamina = findIn<eng::Text>(staminaBox, "Label_1");
    _staminaMax = findIn<eng::Text>(staminaBox, "Label_2");
    auto* copperBox = findIn<eng::Node>(top, "Image_1_3");
    _ingotsToCopper = findIn<eng::Button>(copperBox, "Button_2_suoXiao_1");
    _copper = findIn<eng::Text>(copperBox, "Label_5");
    _copperUnit = findIn<eng::Text>(copperBox, "Label_3");
    auto* ingotBox = findIn<eng::Node>(top, "Image_1_4");
    _ingots = findIn<eng::Text>(ingotBox, "Label_6");
    _ingotsUnit = findIn<eng::Text>(ingotBox, "Label_11");
    auto* meal = find<eng::Node>("Image_1");
    auto* spot = findIn<eng::Node>(meal, "Image_1_1");
    _eat = findIn<eng::Button>(meal, "Button_1_2");
    _countdownGroup = findIn<eng::ImageView>(meal, "Image_1_3");
    _countdown = findIn<eng::Text>(_countdownGroup, "Text_1_3_1");
    _status = findIn<eng::Text>(meal, "Text_1_5");
    for (eng::Widget* w :
         {_rootNode, static_cast<eng::Widget*>(_close), static_cast<eng::Widget*>(_copperToStamina),
          static_cast<eng::Widget*>(_ingotsToCopper), static_cast<eng::Widget*>(_eat)})
        listen(w);

    // Spending or gaining in an exchange window opened from here shows at once through this
    // listener.
    listenTo(DataChange::RoleInfoChanged, [this] { loadUserInfo(); });
    // The animation is optional: without it _mealTimeline stays null, and the states still change
    // but play nothing.
    if (auto animation = UIAnimationMgr::getInstance()->load(kAnimation, true, false, nullptr)) {
        animation->setPosition(spot->getPosition() + eng::Vec2{0, kAnimationRaise});
        meal->addChild(animation, kAnimationZ);
        _mealTimeline = eng::EffectLoader::timelineOf(animation.get());
    }
    loadUserInfo();
    scheduleUpdate();
    // Runs one pass by hand so that the meal choice and the widgets are right at once, without
    // waiting for the next update.
    update(0);
    setUIShowType(UIShowType::EatChicken);
    return true;
}

void EatChickenWnd::loadUserInfo() {
    // The stamina limit depends on the role's level, so it is read again along with the amounts.
    _staminaMax->setString(
        std::to_string(cscommon::csRoleCfg::getInstance()->manual.getMaxManual(_userInfo->level)));
    _stamina->setString(std::to_string(_userInfo->getManual()));
    UICommonInterface::setMoneyTextInfo(static_cast<float>(_userInfo->getMoneyAmout(kIngots)), _ingots,
                                        _ingotsUnit, _ingots->getPosition());
    UICommonInterface::setMoneyTextInfo(static_cast<float>(_userInfo->getMoneyAmout(kCopper)), _copper,
                                        _copperUnit, _copper->getPosition());
}

// tiliInfo holds one bit per meal: a value of 5 (binary 101) means meals 0 and 2 are taken and
// meal 1 is not. Indexes outside 0 to 30 count as not taken, which keeps the shift below the sign
// bit of a 32-bit int.
bool EatChickenWnd::checkManualRecoverState(int mealIndex) const {
    return mealIndex >= 0 && mealIndex < 31 && (_userInfo->tiliInfo & (1 << mealIndex)) != 0;
}

// Chooses the first meal in table order that is not over yet, which relies on the table listing
// meals from early to late. With meals at 12-14 and 18-20 o'clock, 11:00 gives meal 0 as upcoming,
// 13:00 gives meal 0 as running, and 14:00 exactly gives meal 1 as upcoming.
void EatChickenWnd::update(float) {
    // Cleared on every pass: if no meal matches, -1 tells updateState that today has none left.
    _mealIndex = -1;
    _isInMealTime = false;
    auto* schedule = GloableSchedule::getInstance();
    const long long now = schedule->serverTime;
    const auto& meals = cscommon::csRoleCfg::getInstance()->base.recoverInfos;
    for (int i = 0; i < static_cast<int>(meals.size()); ++i) {
        const auto& meal = meals[static_cast<std::size_t>(i)];
        const long long begin = schedule->convertDayTimeToTimeStamp(meal.timeLowerLimit);
        const long long end = schedule->convertDayTimeToTimeStamp(meal.timeUperLimit);
        cscommon::logf("strLowerLimit = {}, strUperLimit = {}", meal.timeLowerLimit, meal.timeUperLimit);
        // Now is before this meal and past the earlier ones, so it is the next one and the search
        // ends.
        if (now < begin) {
            _mealIndex = i;
            _mealBegin = begin;
            _mealEnd = end;
            cscommon::logf("index = {}  strTargetLower = {}  strTargetUpper = {}", i, begin, end);
            break;
        }
        // The start belongs to the meal and the end does not. A meal already over matches neither
        // test and the loop goes on.
        if (now < end) {
            _mealIndex = i;
            _mealBegin = begin;
            _mealEnd = end;
            _isInMealTime = true;
            break;
        }
    }
    updateState();
}

// Covers three cases: no meal left today, waiting for the next one, and a meal running. Only the
// last shows the eat button.
void EatChickenWnd::updateState() {
    auto* texts = ChineseCfg::getInstance();
    if (_mealIndex < 0) {
        _countdownGroup->setVisible(false);
        _status->setVisible(true);
        _status->setString(texts->getChinese(kTextNoMeal));
        _eat->setVisible(false);
        updateAnmActState(EatChickenState::AtRest);
    } else if (!_isInMealTime) {
        const long long now = GloableSchedule::getInstance()->serverTime;
        _countdownGroup->setVisible(true);
        // Seconds left until the start: a meal beginning 90 seconds from now passes 90. The
        // difference is positive here because update found now before the start.
        _countdown->setString(GameTools::convertSecondToString(static_cast<int>(_mealBegin - now)));
        _status->setVisible(true);
        _status->setString(texts->getChinese(kTextNextMeal));
        _eat->setVisible(false);
        updateAnmActState(EatChickenState::AtRest);
    } else {
        _countdownGroup->setVisible(false);
        _status->setVisible(false);
        _eat->setVisible(true);
        // While the eating clip or the one after it plays, the updates leave the animation alone.
        // Otherwise the taken bit, set by the same answer that starts the clip, would replace it
        // on the next pass.
        const bool busy = _animState == EatChickenState::Eating || _animState == EatChickenState::AfterEating;
        if (checkManualRecoverState(_mealIndex)) {
            // Reached without eating here when the window opens during a meal that was already
            // taken: it goes straight to the finished look with a grey button.
            if (!busy) {
                updateAnmActState(EatChickenState::AfterEating);
                greyEatButton();
            }
        } else if (!busy) {
            updateAnmActState(EatChickenState::BeforeEating);
        }
    }
}

// Called from both the answer handler and the updates; the flag lets the conversion run once.
void EatChickenWnd::greyEatButton() {
    if (_eatGrey) return;
    _eatGrey = true;
    GrayShader::convertToGray(_eat);
    _eat->setTouchEnabled(false);
}

void EatChickenWnd::updateAnmActState(EatChickenState state) {
    // updateState asks for the same state on every pass, and without this return the clip would
    // start over each time.
    if (state == _animState) return;
    // Recorded before the timeline check, so the busy test in updateState works even without an
    // animation.
    _animState = state;
    if (!_mealTimeline) return;
    switch (state) {
    case EatChickenState::BeforeEating:
        _mealTimeline->play(kClipBefore, true);
        break;
    case EatChickenState::Eating:
        _mealTimeline->play(kClipEating, false);
        break;
    case EatChickenState::AfterEating:
        _mealTimeline->play(kClipAfter, true);
        break;
    case EatChickenState::AtRest:
        _mealTimeline->play(kClipRest, true);
        break;
    case EatChickenState::None:
        break;
    }
}

void EatChickenWnd::onBtnEat() {
    // If the request does not go out, no wait is started and the button stays usable.
    if (!UserDataInteract::getInstance() || !UserDataInteract::getInstance()->sendGetManual()) return;
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorEat);
    WaitingFor::show({.owner = this,
                      .success = DataChange::RoleInfoChanged,
                      .onSuccess = [this] { onManualRecoverSucc(); },
                      .onFailure = [this] { onManualRecoverFail(); },
                      .onTimeout = [] { MessageBoxKv::show(kTipNoAnswer, 0, BtnType::Ensure); },
                      .seconds = kWaitSeconds});
}

void EatChickenWnd::onManualRecoverSucc() {
    auto* scene = eng::Director::get().getRunningScene();
    // The notice is hidden only if the running scene has the user frame as a direct child;
    // otherwise this step is skipped.
    if (auto* frame = scene ? dynamic_cast<UserWnd*>(scene->getChildByName(UserWnd::kNodeName)) : nullptr)
        frame->hideMealNotice();
    greyEatButton();
    loadUserInfo();
    if (_mealTimeline) {
        // Set before the clip starts, so its end cannot be missed. The callback moves on to the
        // looped clip, which the updates do not do while the state is Eating.
        _mealTimeline->setAnimationEndCallback(kClipEating, [this] {
            _animState = EatChickenState::None;
            updateAnmActState(EatChickenState::AfterEating);
        });
    }
    updateAnmActState(EatChickenState::Eating);
}

// A refused meal changes nothing: the meal stays to be taken.
void EatChickenWnd::onManualRecoverFail() {}

void EatChickenWnd::onBtnQuit() {
    close(true);
}

void EatChickenWnd::onBtnLiantCao() {
    AcerExchangeCopper::showRechangeLayerByType(ExchangeType::CopperToTiLi);
}

void EatChickenWnd::onBtnCopper() {
    AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
}

void EatChickenWnd::onTouchBegan(eng::Widget* widget) {
    // The root fills in as a listened widget too, but touching it makes no click sound.
    if (widget != _rootNode) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void EatChickenWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        onBtnQuit();
    } else if (widget == _copperToStamina) {
        onBtnLiantCao();
    } else if (widget == _ingotsToCopper) {
        onBtnCopper();
    } else if (widget == _eat) {
        onBtnEat();
    }
}
