/*
 * Lets the player roll a random change to a horse's strength and steering, then keep it or cancel
 * it. A roll's answer appends the two deltas held by HorseManager to the pending lists, and the
 * bonus rows are drawn from the horse's stored values plus the sum of those lists. While a roll is
 * undecided, the keep and cancel buttons replace the refine button and its cost. Either decision,
 * once answered, clears the lists and redraws from the store. All three requests go through one
 * helper that sends, waits and calls the matching handler.
 */
#include "features/items/stable/HorseRefineWnd.h"

#include <cmath>
#include <fmt/format.h>
#include <numeric>

#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/horse/HorseManager.h"
#include "features/items/stable/MaJiuWindow.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr unsigned kWaitSeconds = 20;
constexpr eng::Color4 kGainColour{37, 255, 0, 255};
constexpr eng::Color4 kLossColour{255, 0, 0, 255};
constexpr eng::Color4 kShortColour{255, 0, 0, 255};
constexpr eng::Color4 kEnoughColour{0, 255, 0, 255};
constexpr int kFirstStar = 2; // the star images are "Image_1_1_2" to "Image_1_1_6"
constexpr int kStarImages = 5;

bool isNegative(float value) {
    return MaJiuWindow::isNegative(value);
}

const cscommon::csHorseCfg& horseTables() {
    return cscommon::csGoodsCfg::getInstance()->horses();
}

eng::Color4 colourOf(float value) {
    return isNegative(value) ? kLossColour : kGainColour;
}

} // namespace

HorseRefineWnd::~HorseRefineWnd() = default;

// The 0.0f start value makes the sum a float; an int 0 would cut the fraction off at every step.
float HorseRefineWnd::pendingStrength() const {
    return std::accumulate(_strength.pending.begin(), _strength.pending.end(), 0.0f);
}

float HorseRefineWnd::pendingSteering() const {
    return std::accumulate(_steering.pending.begin(), _steering.pending.end(), 0.0f);
}

bool HorseRefineWnd::init() {
    _user = &userInfo();
    _background = find<eng::Widget>("0");
    _body = find<eng::Widget>("Image_1");
    _body->setTouchEnabled(true);
    _refine = find<eng::Button>("Button_5");
    _keep = find<eng::Button>("Button_7");
    _cancel = find<eng::Button>("Button_6");
    _closeButton = find<eng::Button>("Button_8");
    for (eng::Widget* widget :
         {_background, _body, static_cast<eng::Widget*>(_refine), static_cast<eng::Widget*>(_keep),
          static_cast<eng::Widget*>(_cancel), static_cast<eng::Widget*>(_closeButton)})
        listen(widget);

    auto* horse = find<eng::Widget>("Image_1_1");
    _picture = findIn<eng::ImageView>(horse, "Image_1_1_1");
    for (int n = kFirstStar; n < kFirstStar + kStarImages; ++n)
        _stars.push_back(findIn<eng::ImageView>(horse, fmt::format("Image_1_1_{}", n)));
    _name = findIn<eng::Text>(horse, "Label_1");
    _starNumber = findIn<eng::Text>(horse, "Label_2");

    auto* strengthBars = find<eng::Widget>("Image_1_2");
    _strength.negative = findIn<eng::LoadingBar>(strengthBars, "ProgressBar_1_0");
    _strength.positive = findIn<eng::LoadingBar>(strengthBars, "ProgressBar_1");
    auto* steeringBars = find<eng::Widget>("Image_1_3");
    _steering.negative = findIn<eng::LoadingBar>(steeringBars, "ProgressBar_2");
    _steering.positive = findIn<eng::LoadingBar>(steeringBars, "ProgressBar_2_0");

    _strength.arrow = findIn<eng::ImageView>(_body, "Image_1_4_2_0");
    _strength.arrow->setVisible(false);
    _strength.value = findIn<eng::Text>(_body, "Label_7");
    _strength.value->setTag(kStrengthValueTag);
    _strength.change = findIn<eng::Text>(_body, "Label_8");
    _strength.change->setVisible(false);
    _steering.arrow = findIn<eng::ImageView>(_body, "Image_1_4_2_0_1");
    _steering.arrow->setVisible(false);
    // setArrow recognises the steering arrow by this tag, so it has to be in place before a bonus
    // is first drawn.
    _steering.arrow->setTag(kSteeringArrowTag);
    _steering.value = findIn<eng::Text>(_body, "Label_7_0");
    _steering.value->setTag(kSteeringValueTag);
    _steering.change = findIn<eng::Text>(_body, "Label_8_0");
    _steering.change->setVisible(false);
    // The layout positions are saved once, before anything moves. loadBonusInfo adds its shift to
    // these and not to the present position, so repeated redraws don't creep to the left.
    for (Bonus* bonus : {&_strength, &_steering}) {
        bonus->valueAt = bonus->value->getPosition();
        bonus->changeAt = bonus->change->getPosition();
    }

    auto* lastStrength = find<eng::Widget>("Image_1_4");
    _strength.lastArrow = findIn<eng::ImageView>(lastStrength, "Image_1_4_2");
    _strength.lastRoll = findIn<eng::Text>(lastStrength, "Label_3");
    _strength.lastPercent = findIn<eng::Widget>(lastStrength, "Label_3_0");
    auto* lastSteering = find<eng::Widget>("Image_1_5");
    _steering.lastArrow = findIn<eng::ImageView>(lastSteering, "Image_1_5_2");
    // Read before any arrow has been turned. setArrow uses this one angle as the base for the
    // arrows of both rows and sets an absolute rotation, so calling it twice doesn't add up.
    _baseRotation = _steering.lastArrow->getRotation();
    _steering.lastRoll = findIn<eng::Text>(lastSteering, "Label_4");
    _steering.lastPercent = findIn<eng::Widget>(lastSteering, "Label_4_0");

    _costRow = find<eng::Widget>("Image_1_7");
    _costIcon = findIn<eng::ImageView>(_costRow, "Image_1_7_1");
    _cost = findIn<eng::Text>(_costRow, "Label_5");

    auto* ingotRow = find<eng::Widget>("Image_1_8");
    listen(ingotRow);
    _ingots = findIn<eng::Text>(ingotRow, "Text_1_8_2");
    _ingotUnit = findIn<eng::Text>(ingotRow, "Text_1_8_3");
    auto* copperRow = find<eng::Widget>("Image_1_9");
    listen(copperRow);
    _copper = findIn<eng::Text>(copperRow, "Text_1_9_2");
    _copperUnit = findIn<eng::Text>(copperRow, "Text_1_9_3");
    _exchange = findIn<eng::Button>(copperRow, "Button_1_9_4");
    listen(_exchange);

    // Keeps the copper and ingot texts current while the window is open, for instance after an
    // exchange started from here.
    listenTo(DataChange::RoleInfoChanged, [this] { updateUserMoney(); });

    // The two bars of a row get opposite directions, so a negative bonus fills the other way from
    // a positive one.
    _strength.negative->setDirection(eng::LoadingBar::Direction::Right);
    _steering.negative->setDirection(eng::LoadingBar::Direction::Right);
    _strength.positive->setDirection(eng::LoadingBar::Direction::Left);
    _steering.positive->setDirection(eng::LoadingBar::Direction::Left);
    // The window starts with no roll waiting, so refine and its cost show, and keep and cancel
    // stay hidden until a roll is answered.
    switchUICtrlsState(false);
    updateUserMoney();
    UICommonInterface::moneyShow(findIn<eng::ImageView>(copperRow, "Image_1_9_1"), 2, 1);
    UICommonInterface::moneyShow(findIn<eng::ImageView>(ingotRow, "Image_1_8_1"), 3, 1);
    return true;
}

void HorseRefineWnd::setHorseId(int uid) {
    _horseUid = uid;
    loadHorseInfo();
}

// The two button sets exclude each other: a new roll can't be started from the window while an
// earlier one still waits for keep or cancel.
void HorseRefineWnd::switchUICtrlsState(bool pending) {
    _pending = pending;
    _cancel->setVisible(pending);
    _keep->setVisible(pending);
    _costRow->setVisible(!pending);
    _refine->setVisible(!pending);
}

void HorseRefineWnd::loadHorseInfo() {
    const HorseInfo* horse = HorseManager::getInstance()->getHorseInfo(_horseUid);
    // An unknown uid leaves the window as it was; nothing is cleared.
    if (!horse) return;
    _picture->loadTexture(GameTools::checkedSpriteName(horseTables().getHorseId(horse->star) + ".png"));
    _name->setString(horseTables().getHorseName(horse->star));
    _starNumber->setString(fmt::format("{}", horse->star));
    UICommonInterface::setStarImgs(_stars, horse->star);
    loadPowerBonusInfo();
    loadSteeringBonusInfo();
    loadBonusDeltaInfo();
    loadCostInfo();
}

void HorseRefineWnd::loadPowerBonusInfo() {
    const HorseInfo* horse = HorseManager::getInstance()->getHorseInfo(_horseUid);
    if (!horse) return;
    const cscommon::HorseBaseInfo* base = horseTables().getHorseBaseInfo(horse->star);
    // Without a base row the bounds are passed as 0 and 0, and the last argument turns the
    // clamping off. Otherwise those zeros would force the shown change to cancel out the whole
    // bonus.
    loadBonusInfo(_strength, horse->effect.li, base ? base->liMin : 0, base ? base->liMax : 0,
                  base != nullptr);
}

void HorseRefineWnd::loadSteeringBonusInfo() {
    const HorseInfo* horse = HorseManager::getInstance()->getHorseInfo(_horseUid);
    if (!horse) return;
    const cscommon::HorseBaseInfo* base = horseTables().getHorseBaseInfo(horse->star);
    loadBonusInfo(_steering, horse->effect.zhuan, base ? base->zhuanMin : 0, base ? base->zhuanMax : 0,
                  base != nullptr);
}

// The pending change is shown as far as it keeps the bonus inside the star's bounds.
void HorseRefineWnd::loadBonusInfo(Bonus& bonus, float current, int low, int high, bool hasBounds) {
    float change = std::accumulate(bonus.pending.begin(), bonus.pending.end(), 0.0f);
    if (hasBounds) {
        // The change is cut so that current plus change lands on the bound. With current 8, change
        // 5 and an upper bound of 10, the change becomes 2 and reads "(+2%)"; with -8, -5 and a
        // lower bound of -10 it becomes -2 and reads "(-2%)". Only the display is cut, the pending
        // list keeps the full roll.
        if (current + change > static_cast<float>(high))
            change = static_cast<float>(high) - current;
        else if (current + change < static_cast<float>(low))
            change = static_cast<float>(low) - current;
    }
    const bool negative = isNegative(current);
    // One of the two bars shows at a time, chosen by the sign, and its fill is the size of the
    // bonus without the sign.
    bonus.negative->setVisible(negative);
    bonus.positive->setVisible(!negative);
    (negative ? bonus.negative : bonus.positive)->setPercent(std::fabs(current));
    setArrow(bonus.arrow, current);
    // The fraction is dropped, not rounded, and the sign is chosen separately from the uncut
    // value. A change of 2.9 reads "(+2%)" and one of -0.6 reads "(-0%)".
    const int changeWhole = static_cast<int>(std::fabs(change));
    // The small tolerance lets a float sum that ends a hair below zero still count as zero and
    // take the plus sign.
    bonus.change->setString(std::string(change >= -0.000001f ? "(+" : "(-") + std::to_string(changeWhole) +
                            "%)");
    bonus.value->setString(MaJiuWindow::bonusText(current));
    // Value and change move left by the same amount for a negative bonus, which keeps the gap
    // between them.
    const float shift = negative ? -kNegativeShift : 0.0f;
    bonus.value->setPosition({bonus.valueAt.x + shift, bonus.valueAt.y});
    bonus.change->setPosition({bonus.changeAt.x + shift, bonus.changeAt.y});
    bonus.value->setTextColor(colourOf(current));
    bonus.change->setTextColor(colourOf(change));
}

// The steering arrow points the other way round from the strength arrows.
void HorseRefineWnd::setArrow(eng::ImageView* arrow, float value) {
    // The sign picks the texture and the tag picks the turn. For +3 an untagged arrow keeps the
    // base rotation and the tagged steering arrow gets 180 degrees more; for -3 it is the other
    // way round. Both kinds use "mjXSZ.png" for +3 and "mjXXJ.png" for -3.
    const bool down = arrow->getTag() == kSteeringArrowTag ? !(value >= -0.000001f) : isNegative(value);
    const bool turned = arrow->getTag() == kSteeringArrowTag ? !down : down;
    arrow->setRotation(_baseRotation + (turned ? 180.0f : 0.0f));
    arrow->loadTexture(GameTools::checkedSpriteName(down ? "mjXXJ.png" : "mjXSZ.png"));
}

void HorseRefineWnd::loadBonusDeltaInfo() {
    const HorseManager* store = HorseManager::getInstance();
    const std::pair<Bonus*, float> rows[] = {{&_strength, store->powerDelta()},
                                             {&_steering, store->steeringDelta()}};
    for (const auto& [bonus, delta] : rows) {
        // The store's deltas alone don't tell whether a roll is undecided, so the pending list
        // does. When it is empty the row is blanked, whatever delta the store holds.
        if (bonus->pending.empty()) {
            bonus->lastArrow->setVisible(false);
            bonus->lastRoll->setString("");
            bonus->lastPercent->setVisible(false);
            continue;
        }
        bonus->lastArrow->setVisible(true);
        bonus->lastPercent->setVisible(true);
        setArrow(bonus->lastArrow, delta);
        // This is the latest roll as the store gives it, not cut to the star's bounds, so it can
        // be larger than the change shown beside the bonus.
        bonus->lastRoll->setString(fmt::format("{}", static_cast<int>(std::fabs(delta))));
        bonus->lastRoll->setTextColor(colourOf(delta));
        // lastPercent is held as a plain Widget, so it is coloured only when it really is a Text.
        if (auto* percent = dynamic_cast<eng::Text*>(bonus->lastPercent))
            percent->setTextColor(colourOf(delta));
    }
}

void HorseRefineWnd::loadCostInfo() {
    const HorseInfo* horse = HorseManager::getInstance()->getHorseInfo(_horseUid);
    // The cost is looked up for the refine about to be made: a horse refined 4 times asks for
    // entry 5 of its star. A missing horse and a missing entry both end in "--".
    const cscommon::HorseRefineCost* cost =
        horse ? horseTables().getHorseRefineCost(horse->star, horse->refineCount + 1) : nullptr;
    if (!cost) {
        _cost->setString("--");
        return;
    }
    // Whatever is not copper gets the ingot picture. The affordability test below uses the cost's
    // own type, so the colour follows the money that is actually charged.
    if (cost->type == cscommon::MoneyCopper) {
        _costIcon->loadTexture(GameTools::checkedSpriteName("djJB.png"));
        UICommonInterface::moneyShow(_costIcon, 2, 1.0f);
    } else {
        _costIcon->loadTexture(GameTools::checkedSpriteName("zjmYB.png"));
        UICommonInterface::moneyShow(_costIcon, 3, 1.32f);
    }
    _cost->setString(fmt::format("{}", cost->value));
    _cost->setTextColor(_user->getMoneyAmout(cost->type) < cost->value ? kShortColour : kEnoughColour);
}

void HorseRefineWnd::updateUserMoney() {
    UICommonInterface::setMoneyTextInfo(float(_user->getMoneyAmout(cscommon::MoneyIngot)), _ingots,
                                        _ingotUnit, _ingots->getPosition());
    UICommonInterface::setMoneyTextInfo(float(_user->getMoneyAmout(cscommon::MoneyCopper)), _copper,
                                        _copperUnit, _copper->getPosition());
}

// send is a plain function pointer, which is why the lambdas passed in capture nothing and fetch
// the interactor themselves. If it returns false nothing is waited for and the window stays as it
// is.
void HorseRefineWnd::request(bool (*send)(int), DataChange success, void (HorseRefineWnd::*onSuccess)()) {
    if (!send(_horseUid)) return;
    WaitingFor::show({.owner = this,
                      .success = success,
                      .onSuccess = [this, onSuccess] { (this->*onSuccess)(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
}

void HorseRefineWnd::onHandleRefineSucc() {
    _strength.change->setVisible(true);
    _steering.change->setVisible(true);
    const HorseManager* store = HorseManager::getInstance();
    // The deltas must be in the lists before the load calls, which sum them for the change text
    // and test them for emptiness to show the last roll.
    _strength.pending.push_back(store->powerDelta());
    _steering.pending.push_back(store->steeringDelta());
    loadPowerBonusInfo();
    loadSteeringBonusInfo();
    loadBonusDeltaInfo();
    loadCostInfo();
    switchUICtrlsState(true);
}

void HorseRefineWnd::onHandleEnsureRefineSucc() {
    // Cleared before the redraw, so loadHorseInfo finds no pending change and blanks the last-roll
    // rows. The bonus then shown is whatever the store holds for the horse.
    _strength.pending.clear();
    _steering.pending.clear();
    loadHorseInfo();
    switchUICtrlsState(false);
}

void HorseRefineWnd::onHandleCancelRefineSucc() {
    // Cancelling needs no undo here, because the roll was never added to the horse's stored values
    // in this window; dropping the pending lists is enough.
    onHandleEnsureRefineSucc();
}

void HorseRefineWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _refine) UICommonInterface::playAnimateOfManyBtns(_refine);
    if (widget == _closeButton || widget == _cancel || widget == _exchange || widget == _refine ||
        widget == _keep)
        playClickSound();
}

void HorseRefineWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _body) return;
    if (widget == _keep) {
        // The change texts disappear as soon as the button is released, ahead of the answer. In
        // this class only onHandleRefineSucc makes them visible again.
        _strength.change->setVisible(false);
        _steering.change->setVisible(false);
        request([](int uid) { return HorseDataInteract::getInstance()->sendEnsureRefine(uid); },
                DataChange::HorseRefineKept, &HorseRefineWnd::onHandleEnsureRefineSucc);
    } else if (widget == _cancel) {
        _strength.change->setVisible(false);
        _steering.change->setVisible(false);
        request([](int uid) { return HorseDataInteract::getInstance()->sendCancelRefine(uid); },
                DataChange::HorseRefineCancelled, &HorseRefineWnd::onHandleCancelRefineSucc);
    } else if (widget == _refine) {
        request([](int uid) { return HorseDataInteract::getInstance()->sendRefine(uid); },
                DataChange::HorseRefineRolled, &HorseRefineWnd::onHandleRefineSucc);
    } else if (widget == _exchange) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    } else {
        // Reached by the background and the close button, and also by the ingot and copper rows,
        // which are listened to but have no branch of their own.
        close(true);
    }
}
