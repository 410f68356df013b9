/*
 * Builds a popup that confirms one of two paid actions on a training position and sends the
 * request. The constructor has already stored the action, position and price when init() runs, so
 * init() can wire the widgets and fill them through onShow() at once. A touch on the confirm
 * button leads to onConfirm(), which sends only the position and waits for the training ground's
 * data before closing. The finish-at-once mark kept by LianGongChangWnd is set and taken back
 * along that path.
 */
#include "features/explore/training/LiangGongChangRefresh.h"

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "core/DataChange.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/explore/training/LGCDataInteract.h"
#include "features/explore/training/LianGongChangWnd.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

namespace {
constexpr int kFinishOnceTitle = 10651;
constexpr unsigned kWaitSeconds = 20;
} // namespace

eng::Ptr<LiangGongChangRefresh> LiangGongChangRefresh::create(LGC_FRESH_TYPE type, int posIdx, int price) {
    // An open popup holds the show type set in init(), so a second request gives null and callers
    // must check the result.
    if (UIShowMgr::getInstance()->isUIOpenByType(static_cast<UIShowType>(kShowType))) return nullptr;
    return make<LiangGongChangRefresh>(type, posIdx, price);
}

LiangGongChangRefresh::~LiangGongChangRefresh() = default;

bool LiangGongChangRefresh::init() {
    _userInfo = &userInfo();
    _panel = find<eng::Widget>("Image_1");
    _panel->setTouchEnabled(true);
    _closeButton = findIn<eng::Button>(_panel, "Button_1");
    _confirm = find<eng::Button>("Button_2");
    _confirm->setTag(40101);
    auto* priceRow = find<eng::Widget>("Image_1_2");
    _priceText = findIn<eng::Text>(priceRow, "Label_3");
    // onShow() writes the price in full, so its row needs no unit; the balances go through
    // showMoney(), which uses one.
    findIn<eng::Widget>(priceRow, "Label_4")->setVisible(false);
    _priceIcon = findIn<eng::ImageView>(priceRow, "Image_1_2_1");
    _unlockText = find<eng::Widget>("Label_2");
    _finishText = find<eng::Widget>("Label_2_0");
    _title = find<eng::Text>("Text_1_1_1");
    auto* copperRow = find<eng::Widget>("Image_1_9");
    _copper = findIn<eng::Text>(copperRow, "Text_1_9_2");
    _copperUnit = findIn<eng::Text>(copperRow, "Text_1_9_3");
    _exchange = findIn<eng::Button>(copperRow, "Button_1_9_4");
    auto* ingotRow = find<eng::Widget>("Image_1_8");
    _ingots = findIn<eng::Text>(ingotRow, "Text_1_8_2");
    _ingotUnit = findIn<eng::Text>(ingotRow, "Text_1_8_3");
    // The widget "0" is kept in no member, so a touch on it falls to the last branch of
    // onTouchEnded() and closes the popup. The panel is in the list so that its own touches can be
    // told apart there and ignored.
    for (eng::Widget* widget : {find<eng::Widget>("0"), _panel, static_cast<eng::Widget*>(_closeButton),
                                static_cast<eng::Widget*>(_confirm), static_cast<eng::Widget*>(_exchange)})
        listen(widget);
    onShow();
    updateUserMoney();
    UICommonInterface::moneyShow(findIn<eng::ImageView>(copperRow, "Image_1_9_1"), 2, 1);
    UICommonInterface::moneyShow(findIn<eng::ImageView>(ingotRow, "Image_1_8_1"), 3, 1);
    setUIShowType(static_cast<UIShowType>(kShowType));
    // The balances can change while the popup stays up, for instance through the exchange, so each
    // role update redraws them.
    listenTo(DataChange::RoleInfoChanged, [this] { updateUserMoney(); });
    return true;
}

void LiangGongChangRefresh::onShow() {
    const bool unlock = _freshType == Unlock;
    _unlockText->setVisible(unlock);
    _finishText->setVisible(!unlock);
    if (!unlock) _title->setString(ChineseCfg::getInstance()->getChinese(kFinishOnceTitle));
    _priceIcon->loadTexture(GameTools::checkedSpriteName(unlock ? "djJB.png" : "zjmYB.png"));
    _priceIcon->setVisible(true);
    UICommonInterface::moneyShow(_priceIcon, unlock ? 2 : 3, unlock ? 1.32f : 1.29f);
    _priceText->setString(fmt::format("{}", _price));
}

void LiangGongChangRefresh::updateUserMoney() {
    LianGongChangWnd::showMoney(_userInfo->getMoneyAmout(cscommon::MoneyIngot), _ingots, _ingotUnit);
    LianGongChangWnd::showMoney(_userInfo->getMoneyAmout(cscommon::MoneyCopper), _copper, _copperUnit);
}

void LiangGongChangRefresh::onTouchBegan(eng::Widget* widget) {
    if (widget == _closeButton || widget == _confirm || widget == _exchange) playClickSound();
}

// A listened widget without a branch of its own closes the popup, which is how the close button
// works; one newly added to the list in init() needs a branch here to do anything else.
void LiangGongChangRefresh::onTouchEnded(eng::Widget* widget) {
    if (widget == _confirm)
        onConfirm();
    else if (widget == _panel)
        return;
    else if (widget == _exchange)
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    else
        close(true);
}

// A finish at once that is refused or never answered leaves no success show waiting for the next refresh.
void LiangGongChangRefresh::onConfirm() {
    const bool finish = _freshType == FinishOnce;
    const bool sent = finish ? LGCDataInteract::getInstance()->sendFinishOnce(_posIdx)
                             : LGCDataInteract::getInstance()->sendOpen(_posIdx);
    // A request that was not sent leaves the popup open and the mark untouched, so the button can
    // be pressed again.
    if (!sent) return;
    // Set after the send has succeeded and before the wait starts, so the mark stands when the
    // answer arrives.
    if (finish) LianGongChangWnd::setFastingOnce(LianGongChangWnd::kFastingJustDone);
    WaitingFor::show({.owner = this,
                      .success = DataChange::TrainingGroundReceived,
                      .onSuccess = [this] { close(true); },
                      .onFailure =
                          [finish] {
                              if (finish) LianGongChangWnd::setFastingOnce(LianGongChangWnd::kFastingShown);
                          },
                      .onTimeout =
                          [finish] {
                              if (finish) LianGongChangWnd::setFastingOnce(LianGongChangWnd::kFastingShown);
                              MessageBoxKv::show(Tip::NoAnswer);
                          },
                      .seconds = kWaitSeconds});
}
