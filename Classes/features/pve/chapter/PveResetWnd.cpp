/*
 * Shows the price of a reset, the resets left and the player's ingots and copper, then hands the
 * answer to one of two stored callbacks. The opener creates the window, fills it with setResetInfo
 * and setCallBack, adds it to a parent and opens it. The window sends nothing itself: what a
 * confirmed reset does lies wholly in the ensure callback. Balances follow role changes while it
 * is open; the price and the count stay as they were set.
 */
#include "features/pve/chapter/PveResetWnd.h"

#include <fmt/format.h>

#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr int kIngots = 1, kCopper = 2;
// The glow numbers are a separate scale from the money types above: copper is 2 in both, but
// ingots are 1 as money and 3 as glow, so the two must not be swapped.
constexpr int kGlowCopper = 2, kGlowIngots = 3;
constexpr float kCostGlowScale = 1.291f;
} // namespace

PveResetWnd::PveResetWnd() : WndBase("ccsRes/ui_fuBen_ChongZhi.csb", Placement::ByCreator) {}

bool PveResetWnd::init() {
    _panel = find<eng::Widget>("Image_1");
    _panel->setTouchEnabled(true);
    _ensureButton = find<eng::Button>("Button_1_1_suoXiao");
    _cancelButton = find<eng::Button>("Button_1_2_suoXiao");
    _closeButton = find<eng::Button>("Button_3");
    _getCopper = find<eng::Button>("Button_1_9_4");
    _cost = find<eng::Text>("Label_1_7");
    _left = find<eng::Text>("Label_12");
    for (eng::Node* node : {static_cast<eng::Node*>(find<eng::Widget>("0")), static_cast<eng::Node*>(_panel),
                            static_cast<eng::Node*>(_ensureButton), static_cast<eng::Node*>(_cancelButton),
                            static_cast<eng::Node*>(_closeButton), static_cast<eng::Node*>(_getCopper)})
        listen(node);
    listenTo(DataChange::RoleInfoChanged, [this] { updateUserMoney(); });
    updateUserMoney();
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_1_9_1"), kGlowCopper, 1.0f);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_1_8_1"), kGlowIngots, 1.0f);
    UICommonInterface::moneyShow(find<eng::ImageView>("Image_1_3"), kGlowIngots, kCostGlowScale);
    return true;
}

// Writes straight into labels that init looked up, so it may be called only after create has
// succeeded.
void PveResetWnd::setResetInfo(int cost, int resetsLeft) {
    _cost->setString(fmt::format("{}", cost));
    _left->setString(fmt::format("{}", resetsLeft));
}

// Either callback may be empty; onTouchEnded tests it before the call. TollgateDetailWnd passes an
// empty cancel.
void PveResetWnd::setCallBack(std::function<void()> ensure, std::function<void()> cancel) {
    _ensure = std::move(ensure);
    _cancel = std::move(cancel);
}

void PveResetWnd::updateUserMoney() {
    auto* ingots = find<eng::Text>("Text_1_8_2");
    auto* copper = find<eng::Text>("Text_1_9_2");
    UICommonInterface::setMoneyTextInfo(static_cast<float>(userInfo().getMoneyAmout(kIngots)), ingots,
                                        find<eng::Text>("Text_1_8_3"), ingots->getPosition());
    UICommonInterface::setMoneyTextInfo(static_cast<float>(userInfo().getMoneyAmout(kCopper)), copper,
                                        find<eng::Text>("Text_1_9_3"), copper->getPosition());
}

void PveResetWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _ensureButton || widget == _cancelButton || widget == _closeButton || widget == _getCopper)
        UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void PveResetWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _panel) return;
    // The exchange opens without closing this window, and the copper gained shows up through the
    // RoleInfoChanged listener.
    if (widget == _getCopper) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
        return;
    }
    // Copied first: a callback may end this window.
    std::function<void()> callback = widget == _ensureButton   ? _ensure
                                     : widget == _cancelButton ? _cancel
                                                               : nullptr;
    // The window closes before the callback runs. The close button and the background match
    // neither case above, so they close it with no callback at all.
    close(true);
    if (callback) callback();
}
