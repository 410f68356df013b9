/*
 * Runs one exchange window with two pages, chosen by _type: ingots for copper, or ingots for
 * rations. Opening it binds the layout's widgets, then clears the display and fills it for the
 * page, and the same two steps run again when the player switches to the copper page. An exchange
 * sends its amount to the server and waits for the money change, which plays the success effect.
 * The balances refresh separately, whenever the role info changes. Taps also clear the router's
 * pending target once it matches the current page.
 */
#include "features/items/exchange/AcerExchangeCopper.h"

#include "core/login/UserDataInteract.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/items/exchange/AcerExchangeCoppercfg.h"
#include "ui/UICommonInterface.h"
#include "ui/UISwitchMgr.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"

namespace {
constexpr int kTextAcerToCopper = 10008;
constexpr int kTextCopperToTiLi = 10009;
constexpr int kMoneyShowStamina = 1;
constexpr int kMoneyShowCopper = 2;
constexpr int kMoneyShowIngots = 3;
constexpr const char* kSuccessEffect = "tx_duiHuanChengGong.csb";
constexpr const char* kSuccessClip = "animation_gouMaiChengGong";
} // namespace

bool AcerExchangeCopper::showRechangeLayerByType(ExchangeType type) {
    // False means the window could not be made or no scene is running; nothing is shown then. The
    // window joins the scene before it opens.
    auto window = create(type);
    auto* scene = eng::Director::get().getRunningScene();
    if (!window || !scene) return false;
    scene->addChild(window, kSceneZ);
    window->open();
    return true;
}

eng::Ptr<AcerExchangeCopper> AcerExchangeCopper::create(ExchangeType type) {
    return make<AcerExchangeCopper>(type);
}

bool AcerExchangeCopper::init() {
    listenTo(DataChange::RoleInfoChanged, [this] { onUpdateUserMoney(); });
    // These names must match the layout, since the widgets found are used straight away.
    listen(find<eng::Node>("0"));
    _panel = find<eng::ImageView>("Image_1");
    _panel->setTouchEnabled(true);
    listen(_panel);
    auto* offer = find<eng::Node>("Image_1_1");
    _leftIcon = findIn<eng::ImageView>(offer, "Image_1_1_1");
    // The icon's picture is swapped per page, so it takes the size of whichever texture is loaded.
    _leftIcon->ignoreContentAdaptWithSize(true);
    _leftAmount = findIn<eng::Text>(offer, "Label_1_1_2");
    _rightIcon = findIn<eng::ImageView>(offer, "Image_1_1_4");
    _rightIcon->ignoreContentAdaptWithSize(true);
    _rightAmount = findIn<eng::Text>(offer, "Label_1_1_5");
    _desc = findIn<eng::Text>(find<eng::Node>("Image_1_2"), "Text_1_2_1");
    _close = find<eng::Button>("Button_1_3");
    _close2 = find<eng::Button>("Button_15");
    _once = find<eng::Button>("Button_1_4");
    _tenTimes = find<eng::Button>("Button_1_5");
    for (eng::Widget* w : {static_cast<eng::Widget*>(_close), static_cast<eng::Widget*>(_close2),
                           static_cast<eng::Widget*>(_once), static_cast<eng::Widget*>(_tenTimes)}) {
        listen(w);
    }
    // The ingot and copper boxes use the same child names, such as Label_1_6_3, so each search has
    // to start from its own box.
    auto* ingotBox = find<eng::ImageView>("Image_1_6_0");
    listen(ingotBox);
    _ingotIcon = findIn<eng::ImageView>(ingotBox, "Image_1_6_1");
    _ingots = findIn<eng::Text>(ingotBox, "Label_1_6_3");
    _ingotsUnit = findIn<eng::Text>(ingotBox, "Label_1_6_3_1");
    auto* copperBox = find<eng::ImageView>("Image_1_6");
    listen(copperBox);
    _copperIcon = findIn<eng::ImageView>(copperBox, "Image_1_6_1");
    _toCopper = findIn<eng::Button>(copperBox, "Button_1_6_2");
    listen(_toCopper);
    _copper = findIn<eng::Text>(copperBox, "Label_1_6_3");
    _copperUnit = findIn<eng::Text>(copperBox, "Label_1_6_3_1");

    // Needs the widgets bound above. loadInfo comes second because the reset writes zeros over the
    // amounts and balances it fills in.
    showUIByDifferentExchangeType();
    loadInfo();
    setLocalZOrder(WndBase::_zOrder + 100000);

    // A touch that ends outside the panel closes the window; none passes through it.
    auto outside = eng::TouchListener::create();
    outside->setSwallowTouches(true);
    // The touch has to be claimed at its start for onEnded to be delivered.
    outside->onBegan = [](eng::Touch&) { return true; };
    outside->onEnded = [this](eng::Touch& touch) {
        // The panel's box is in its parent's coordinates, so the touch is converted to that space
        // before the test. Only the end point counts, not where the touch started.
        if (!_panel->getBoundingBox().contains(
                _panel->getParent()->convertToNodeSpace(touch.getLocation()))) {
            close(true);
        }
    };
    addTouchListener(outside);
    UICommonInterface::moneyShow(_copperIcon, kMoneyShowCopper, 1);
    UICommonInterface::moneyShow(_ingotIcon, kMoneyShowIngots, 1);
    return true;
}

void AcerExchangeCopper::showUIByDifferentExchangeType() {
    // The window can change page while open, so the previous page's state is cleared before the
    // new one is drawn.
    resetShowUI();
    if (_type == ExchangeType::AcerToCopper)
        showUIOfAcerToCopper();
    else
        showUIOfCopperToTiLi();
}

void AcerExchangeCopper::resetShowUI() {
    // The panel, description and larger exchange button hidden here come back in showPayingSide,
    // so a page that skips that call stays invisible.
    _panel->setVisible(false);
    _desc->setVisible(false);
    _ingots->setString("0");
    _copper->setString("0");
    _ingotsUnit->setVisible(false);
    _copperUnit->setVisible(false);
    _leftIcon->setVisible(true);
    _rightIcon->setVisible(true);
    _leftAmount->setString("0");
    _rightAmount->setString("0");
    _tenTimes->setVisible(false);
}

// Both pages pay in ingots: the left side is always the ingot.
void AcerExchangeCopper::showPayingSide(int text) {
    _panel->setVisible(true);
    _desc->setString(uitext::get(text));
    _desc->setVisible(true);
    _tenTimes->setVisible(true);
    _leftIcon->loadTexture("zjmYB.png");
    UICommonInterface::moneyShow(_leftIcon, kMoneyShowIngots, 1);
}

void AcerExchangeCopper::showUIOfAcerToCopper() {
    showPayingSide(kTextAcerToCopper);
    _rightIcon->loadTexture("JB.png");
    UICommonInterface::moneyShow(_rightIcon, kMoneyShowCopper, 1);
    // The button leads to the page already shown. Nothing here enables it again, as the switch
    // runs one way, from rations to copper.
    _toCopper->setEnabled(false);
    setUIShowType(UIShowType::ExchangeCopper);
}

void AcerExchangeCopper::showUIOfCopperToTiLi() {
    showPayingSide(kTextCopperToTiLi);
    _rightIcon->loadTexture("zjmLC.png");
    UICommonInterface::moneyShow(_rightIcon, kMoneyShowStamina, 1);
    // The type set here follows the page, so a switch to copper replaces it with ExchangeCopper.
    setUIShowType(UIShowType::ExchangeTiLi);
}

void AcerExchangeCopper::loadInfo() {
    if (_type == ExchangeType::AcerToCopper)
        loadRatioOfExhangeCopper();
    else
        loadRatioOfExchangeTiLi();
    // Both balances were reset to "0" with the rest of the display, so they are loaded again here
    // instead of waiting for the next role change.
    onUpdateUserMoney();
}

void AcerExchangeCopper::loadRatioOfExhangeCopper() {
    // The price is fixed and the yield is worked out: if kOnceIngots were 10 and the ratio 200,
    // the page would offer 2000 copper for 10 ingots. The amounts are those of a single exchange.
    _leftAmount->setString(std::to_string(kOnceIngots));
    _rightAmount->setString(
        std::to_string(kOnceIngots * AcerExchangeCoppercfg::getInstance()->getRatioOfAcerToCopper()));
}

void AcerExchangeCopper::loadRatioOfExchangeTiLi() {
    // Here the yield is fixed and the price is worked out, so the ratio counts ingots per ration:
    // with 50 rations and a ratio of 2 the left side would read 100. Despite the getter's name,
    // the price is shown with the ingot icon.
    _leftAmount->setString(
        std::to_string(kOnceRations * AcerExchangeCoppercfg::getInstance()->getRatioOfCopperToTiLi()));
    _rightAmount->setString(std::to_string(kOnceRations));
}

void AcerExchangeCopper::onUpdateUserMoney() {
    // Reached from loadInfo and from each role info change, so the figures follow the server's
    // data rather than being reduced locally after an exchange.
    loadUserCopper();
    loadUserAcer();
}

void AcerExchangeCopper::loadUserCopper() {
    UICommonInterface::setMoneyTextInfo(static_cast<float>(userInfo().gameMoney), _copper, _copperUnit,
                                        _copper->getPosition());
}

void AcerExchangeCopper::loadUserAcer() {
    UICommonInterface::setMoneyTextInfo(static_cast<float>(userInfo().realMoney), _ingots, _ingotsUnit,
                                        _ingots->getPosition());
}

void AcerExchangeCopper::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void AcerExchangeCopper::onTouchEnded(eng::Widget* widget) {
    if (widget == _close || widget == _close2) {
        // The target is cleared before closing, and the return keeps the window from being used
        // after close.
        judgeSwitchType();
        close(true);
        return;
    }
    if (widget == _once) {
        exchange(1);
    } else if (widget == _tenTimes) {
        exchange(kTimes);
    } else if (widget == _toCopper) {
        // The type must change first, since both calls below choose their branch by it. The check
        // at the end then compares the router's target with the copper page.
        _type = ExchangeType::AcerToCopper;
        showUIByDifferentExchangeType();
        loadInfo();
    }
    judgeSwitchType();
}

void AcerExchangeCopper::exchange(int times) {
    // What is sent is an amount, not a number of exchanges, and its unit depends on the page:
    // ingots to spend for copper, but rations to receive on the other page. The player's balance
    // is not checked here; a refusal comes back through onExchangeFail.
    auto* user = UserDataInteract::getInstance();
    if (_type == ExchangeType::AcerToCopper) {
        user->sendExchangeCopperWithNum(kOnceIngots * times);
    } else {
        user->sendExchangeTiLiWithNum(kOnceRations * times);
    }
    onWaiting();
}

void AcerExchangeCopper::onWaiting() {
    // Success is taken from RoleMoneyChanged, while the balances listen to RoleInfoChanged. A
    // timeout does nothing further in this window.
    WaitingFor::show({.owner = this,
                      .success = DataChange::RoleMoneyChanged,
                      .onSuccess = [this] { onExchangeSuccess(); },
                      .onFailure = [this] { onExchangeFail(); },
                      .onTimeout = [] {},
                      .seconds = kWaitSeconds});
}

// A refused exchange changes nothing; the server's error box has told the player why.
void AcerExchangeCopper::onExchangeFail() {}

void AcerExchangeCopper::onExchangeSuccess() {
    // The effect is decoration: if it cannot be loaded, the exchange still stands and the method
    // just ends.
    auto effect = eng::EffectLoader::load(kSuccessEffect);
    if (!effect) return;
    effect->setPosition({eng::Director::kDesignWidth / 2, eng::Director::kDesignHeight / 2});
    addChild(effect);
    if (auto* timeline = eng::EffectLoader::timelineOf(effect.get())) {
        // The weak pointer lets the callback find the effect gone, for example when the window
        // closed before the clip ended, and it does not keep the node alive.
        eng::WeakPtr<eng::Node> weak(effect.get());
        timeline->setAnimationEndCallback(kSuccessClip, [weak] {
            if (auto node = weak.lock()) node->removeFromParent();
        });
        // Played once without looping and started after the callback is set, so that the end of
        // the clip removes the effect.
        timeline->play(kSuccessClip, false);
    }
    // Every success builds its effect afresh.
    eng::TimelineCache::get().remove(kSuccessEffect);
}

void AcerExchangeCopper::judgeSwitchType() {
    // Clears the router's target only when it is the page on show; a target for some other place
    // is left for its own window.
    const auto target = _type == ExchangeType::AcerToCopper ? UISwitchTargetType::CopperRecharge
                                                            : UISwitchTargetType::ForageRecharge;
    auto* router = UISwitchMgr::getInstance();
    if (router->_curTarget == target) router->_curTarget = UISwitchTargetType::None;
}
