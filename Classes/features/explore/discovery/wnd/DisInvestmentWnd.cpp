/*
 * Drives a form on which the player picks a share of the needed copper and sends it off as an
 * investment. setInvestmentInfo supplies the need once init has found the widgets; the share then
 * starts at the highest step the player can pay, and the plus and minus buttons move it one step
 * at a time. The amount is derived from need and share whenever it is shown or sent. After
 * confirming, the window waits for the success notice, which runs the callback and closes it.
 */
#include "features/explore/discovery/wnd/DisInvestmentWnd.h"

#include <fmt/format.h>

#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTipNoCopper = 15020;
constexpr int kTextNothingChosen = 10519;
constexpr int kBehaviourInvest = 601;
constexpr int kGuideInvest = 362;
constexpr unsigned kWaitSeconds = 100;
constexpr eng::Color4 kShort{200, 48, 40, 255};
constexpr eng::Color4 kEnough{40, 130, 70, 255};

} // namespace

int DisInvestmentWnd::affordablePercent(int own, int need) {
    // For a balance of 0 or more this also catches a need of 0, which the division below could not
    // take.
    if (own >= need) return 100;
    const int whole = static_cast<int>(static_cast<float>(own) / static_cast<float>(need) * 100.0f);
    // Integer division cuts down to a step: 375 of 1000 gives 37, 37 / 5 is 7, and 7 * 5 is 35.
    return whole / kStep * kStep;
}

int DisInvestmentWnd::toInvest() const {
    // Multiplies in 64 bits, since 50,000,000 * 100 would overflow an int, and divides last, which
    // rounds down: 35 percent of 999 is 349.
    return static_cast<int>(static_cast<long long>(_needMoney) * _percent / 100);
}

bool DisInvestmentWnd::init() {
    // A change of the role's data picks the share afresh, so one the player had lowered returns to
    // the highest he can pay.
    listenTo(DataChange::RoleInfoChanged, [this] {
        showAmounts();
        updateInvestmentInfo();
    });
    auto* bar = find<eng::Widget>("UiEntity32263784");
    // Both money panels use the same child names, so each child is searched for inside its own
    // panel.
    auto* ingotPanel = findIn<eng::Widget>(bar, "Image_1_6");
    auto* copperPanel = findIn<eng::Widget>(bar, "Image_1_6_0");
    _ingotIcon = findIn<eng::ImageView>(ingotPanel, "Image_1_6_1");
    _ingots = findIn<eng::Text>(ingotPanel, "Label_1_6_3");
    findIn<eng::Widget>(ingotPanel, "Label_1_6_3_1")->setVisible(false);
    _copperIcon = findIn<eng::ImageView>(copperPanel, "Image_1_6_1");
    _copper = findIn<eng::Text>(copperPanel, "Label_1_6_3");
    findIn<eng::Widget>(copperPanel, "Label_1_6_3_1")->setVisible(false);
    _exchange = findIn<eng::Button>(copperPanel, "Button_1_6_2");
    _popup = find<eng::Widget>("Image_1");
    _close = find<eng::Button>("Button_24");
    _confirm = find<eng::Button>("Button_1_4");
    _confirm->setTag(kConfirmTag);
    _cancel = find<eng::Button>("Button_1_3");
    auto* form = find<eng::Widget>("Image_1_1");
    _need = findIn<eng::Text>(form, "Label_1_1_1_1");
    _buildTime = findIn<eng::Text>(form, "Label_1_1_4");
    _invest = findIn<eng::Text>(form, "Label_1_1_7");
    _share = findIn<eng::Text>(form, "Label_1_1_8_3");
    _plus = findIn<eng::Button>(form, "Button_1_1_8_2");
    _minus = findIn<eng::Button>(form, "Button_1_1_8_1");
    _formIcon = find<eng::ImageView>("Image_1_1_6");
    // The casts give the list one element type. The popup is listened to as well; onTouchEnded
    // drops its touches, so a tap on its face does not reach the branch that closes the window.
    for (eng::Widget* widget : {static_cast<eng::Widget*>(_popup), static_cast<eng::Widget*>(_close),
                                static_cast<eng::Widget*>(_confirm), static_cast<eng::Widget*>(_cancel),
                                static_cast<eng::Widget*>(_plus), static_cast<eng::Widget*>(_minus),
                                static_cast<eng::Widget*>(_exchange)})
        listen(widget);
    showAmounts();
    // The need is still 0 here, so the form shows an investment of 0 until setInvestmentInfo fills
    // it in.
    initInvestmentInfo();
    // The ingots glow as ingots, both copper icons as copper.
    UICommonInterface::moneyShow(_ingotIcon, 3, 1);
    UICommonInterface::moneyShow(_copperIcon, 2, 1);
    UICommonInterface::moneyShow(_formIcon, 2, 1);
    setUIShowType(static_cast<UIShowType>(kShowType));
    return true;
}

// Writes to widgets, so it must follow init. A level without a row shows a build time of 0, and a
// negative need counts as 0.
void DisInvestmentWnd::setInvestmentInfo(int level, int needMoney) {
    const DisBuildInfo* row = DisBuildCfg::getInstance()->getBuildInfo(level);
    _buildTime->setString(fmt::format("{}", row ? row->costTime : 0));
    _needMoney = std::max(needMoney, 0);
    initInvestmentInfo();
}

void DisInvestmentWnd::showAmounts() {
    _ingots->setString(fmt::format("{}", userInfo().getMoneyAmout(cscommon::MoneyIngot)));
    _copper->setString(fmt::format("{}", userInfo().getMoneyAmout(cscommon::MoneyCopper)));
}

void DisInvestmentWnd::initInvestmentInfo() {
    // Comes first because it refreshes _ownMoney, which the colour choice below compares. Exactly
    // enough copper counts as enough.
    updateInvestmentInfo();
    _need->setString(fmt::format("{}", _needMoney));
    _need->setTextColor(_ownMoney < _needMoney ? kShort : kEnough);
}

void DisInvestmentWnd::updateInvestmentInfo() {
    _ownMoney = userInfo().getMoneyAmout(cscommon::MoneyCopper);
    _percent = affordablePercent(_ownMoney, _needMoney);
    showForm();
}

void DisInvestmentWnd::showForm() {
    _invest->setString(fmt::format("{}", toInvest()));
    _share->setString(fmt::format("{}%", _percent));
}

void DisInvestmentWnd::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void DisInvestmentWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _popup) return;
    if (widget == _plus) {
        onPlus();
    } else if (widget == _minus) {
        onMinus();
    } else if (widget == _confirm) {
        onConfirm();
    } else if (widget == _exchange) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    } else {
        // The close and cancel buttons both end here, with nothing sent.
        close(true);
    }
}

void DisInvestmentWnd::onPlus() {
    if (_percent > 99) return;
    // Compares by cross-multiplying, free of rounding: with 370 copper of 1000 at 35 percent,
    // 37,000 < 40,000 shows the tip; with 400 the sides are equal and the share rises to 40.
    if (static_cast<long long>(_ownMoney) * 100 < static_cast<long long>(_needMoney) * (_percent + kStep)) {
        MessageBoxKv::show(kTipNoCopper);
        return;
    }
    _percent += kStep;
    showForm();
}

void DisInvestmentWnd::onMinus() {
    // From 5 the share can still drop to 0, where this stops it; onConfirm then refuses to send.
    if (_percent < 1) return;
    _percent -= kStep;
    showForm();
}

void DisInvestmentWnd::onConfirm() {
    if (_percent < 1) {
        MessageBoxKv::show(explore::uiText(kTextNothingChosen), BtnType::AutoClose);
        return;
    }
    const DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    // When the request does not go out, nothing is recorded or waited for and the window stays
    // open.
    if (!DiscoveryInteract::getInstance()->sendInvestment(explore->curChapter, explore->curMission,
                                                          toInvest()))
        return;
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviourInvest);
    // The window closes on the notice of success, not on the tap. The timeout handler only shows a
    // message, so the chosen share remains.
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryBuildingInvested,
                      .onSuccess =
                          [this] {
                              if (_callback) _callback();
                              close(true);
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
    // The guide step is marked once the request is out, without waiting for the reply. It is noted
    // locally as well as sent, so the local check does not depend on an answer.
    if (!NoviceGuide::_guideOver && !GuidesMgr::getInstance()->isGuidePlayed(kGuideInvest)) {
        GuidesInteract::getInstance()->sendGuidePlayed(kGuideInvest);
        GuidesMgr::getInstance()->addGuideIdxPlayed(kGuideInvest);
    }
}
