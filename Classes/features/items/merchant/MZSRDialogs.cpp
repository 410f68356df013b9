// The merchant's two dialogs: a new offer for money, and the purchase of pieces of one slot.

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "cscommon/GameTypes.h"
#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "engine/input/Listeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "features/items/merchant/MZSRDataInteract.h"
#include "features/items/merchant/MZSRDataManager.h"
#include "features/items/merchant/MZSRWindow.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"
#include "ui/goods/GoodIntro_common.h"

namespace {

constexpr int kTipShortOfCopper = 8003;
constexpr int kTipShortOfIngots = 8004;
constexpr int kEquipText = 10523;
constexpr int kEquipCritText = 10524;
constexpr int kCritAttribute = 7;
constexpr int kSoulStoneType = 3;
constexpr int kEquipmentType = 1;
constexpr int kFirstPlainSlot = 3; // slots after it may deliver equipment worth a closer look
constexpr float kDialogPictureSize = 100;

// Reads the player's balance at the moment of the call, ingots for true and copper for false.
int money(bool ingots) {
    return userInfo().getMoneyAmout(ingots ? cscommon::MoneyIngot : cscommon::MoneyCopper);
}

// The cost row the player's next refresh pays, capped at `cap` refreshes when given.
const MZSRRefreshCost* refreshRow(int cap) {
    // The row is looked up by the number of the coming refresh: after 4 refreshes it is row 5, or
    // row 3 with a cap of 3. A cap of 0 means no cap. When the table has no such row, the fallback
    // row is used, and callers still test the result for null.
    const GoodsBaseData* data = GoodsBaseData::getInstance();
    int count = userInfo().shopRefreshTimes + 1;
    if (cap > 0) count = std::min(count, cap);
    if (const MZSRRefreshCost* row = data->getMZSRRefreshCost(count)) return row;
    return data->getMZSRRLostRefreshCost();
}

// Clears the router's target only while it is the merchant, so a target set for another screen
// survives.
void forgetMerchantTarget() {
    UISwitchMgr* router = UISwitchMgr::getInstance();
    if (router->_curTarget == UISwitchTargetType::YouShang) router->_curTarget = UISwitchTargetType::None;
}

// The text's name and two numbers put in by hand, in order: the table's text is never a format string.
std::string fillEquipText(std::string text, const std::string& name, float low, float high) {
    // Each call fills one mark and returns. Marks are tried by kind in the order of the list, not
    // by their place in the text, and a value that finds no mark is dropped. For example "%s
    // +%.1f-%.1f" with name X, 3 and 5.5 becomes "X +3.0-5.5".
    auto put = [&text](const std::string& value) {
        for (const char* mark : {"%s", "%.1f", "%.2f", "%d"})
            if (const auto at = text.find(mark); at != std::string::npos) {
                // The value always goes in as finished text, so a "%d" mark also receives a number
                // with one decimal.
                text.replace(at, std::string_view(mark).size(), value);
                return;
            }
    };
    put(name);
    put(fmt::format("{:.1f}", low));
    put(fmt::format("{:.1f}", high));
    return text;
}

} // namespace

// ---- the refresh dialog

void MZSRRefresh::visitNode(eng::Node* node, const std::string& name, int) {
    // The cost image is left out of the listened widgets, so it does not report taps of its own to
    // onTouchEnded, where an unnamed widget closes the dialog.
    if (name == "Image_1_2") return;
    if (auto* widget = dynamic_cast<eng::Widget*>(node)) _listened.push_back(widget);
}

bool MZSRRefresh::init() {
    _body = find<eng::ImageView>("Image_1");
    _body->setTouchEnabled(true);
    auto* cost = find<eng::ImageView>("Image_1_2");
    _costIcon = findIn<eng::ImageView>(cost, "Image_1_2_1");
    _costIcon->ignoreContentAdaptWithSize(false);
    _costIcon->setVisible(true);
    _cost = findIn<eng::Text>(cost, "Label_3");
    _costUnit = findIn<eng::Text>(cost, "Label_4");
    _costUnit->setVisible(false);
    _close = find<eng::Button>("Button_1");
    _ok = find<eng::Button>("Button_2");
    auto* copper = find<eng::ImageView>("Image_1_3");
    _copper = findIn<eng::Text>(copper, "Text_1_3_2");
    _copperUnit = findIn<eng::Text>(copper, "Text_1_3_3");
    _exchange = findIn<eng::Button>(copper, "Button_1_3_4");
    auto* ingots = find<eng::ImageView>("Image_1_4");
    _ingots = findIn<eng::Text>(ingots, "Text_1_4_2");
    _ingotUnit = findIn<eng::Text>(ingots, "Text_1_4_3");
    // The list was filled by visitNode, so the layout's nodes must have been visited before init
    // runs.
    for (eng::Widget* widget : _listened)
        listen(widget);
    // The price depends on the number of refreshes done, and the balances on the role info, so
    // each event redraws only its own part.
    listenTo(DataChange::ShopRefreshTimesChanged, [this] { loadRefreshCost(); });
    listenTo(DataChange::RoleInfoChanged, [this] { updateUserMoney(); });
    loadRefreshCost();
    updateUserMoney();
    UICommonInterface::moneyShow(findIn<eng::ImageView>(copper, "Image_1_3_1"), 2, 1);
    UICommonInterface::moneyShow(findIn<eng::ImageView>(ingots, "Image_1_4_1"), 3, 1);
    setUIShowType(UIShowType::MZSRRefresh);
    return true;
}

void MZSRRefresh::loadRefreshCost() {
    // Emptied first, so that without a cost row the dialog shows no price instead of the previous
    // one.
    _cost->setString("");
    const MZSRRefreshCost* row = refreshRow(0);
    if (!row) return;
    int amount = 0;
    if (row->isYuanBao) {
        _costIcon->loadTexture("zjmYB.png");
        UICommonInterface::moneyShow(_costIcon, 3, 1.2f);
        amount = row->yuanBao;
    } else {
        _costIcon->loadTexture("JB.png");
        UICommonInterface::moneyShow(_costIcon, 2, 1.29f);
        amount = row->money;
    }
    UICommonInterface::setMoneyTextInfo(static_cast<float>(amount), _cost, _costUnit, {});
}

void MZSRRefresh::updateUserMoney() {
    UICommonInterface::setMoneyTextInfo(static_cast<float>(money(true)), _ingots, _ingotUnit, {});
    UICommonInterface::setMoneyTextInfo(static_cast<float>(money(false)), _copper, _copperUnit, {});
}

// Checks the balance in the one currency the row asks for; having exactly the price is enough.
// When the player is short, a message appears and the dialog stays open with the offer untouched.
void MZSRRefresh::onRefresh() {
    const MZSRRefreshCost* row = refreshRow(kCheckedRefreshes);
    if (!row) return;
    if (row->isYuanBao && money(true) < row->yuanBao) {
        MessageBoxKv::show(kTipShortOfIngots, 0, BtnType::Ensure);
        return;
    }
    if (!row->isYuanBao && money(false) < row->money) {
        MessageBoxKv::show(kTipShortOfCopper, 0, BtnType::Ensure);
        return;
    }
    // The store must be emptied before the request: an offer only adds or overwrites slots, so a
    // slot the new offer lacks would otherwise remain on sale. Until the answer arrives
    // getGoodsInfo gives null for every slot, which the buy dialog has to cope with.
    MZSRDataManager::getInstance()->cleanup();
    MZSRDataInteract::getInstance()->sendRefresh();
    close(false);
}

void MZSRRefresh::onTouchBegan(eng::Widget* widget) {
    if (widget == _close || widget == _ok || widget == _exchange) playClickSound();
}

void MZSRRefresh::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        close(true);
    } else if (widget == _ok) {
        onRefresh();
    } else if (widget == _body) {
        // the dialog's own body does nothing
    } else if (widget == _exchange) {
        // The exchange opens while this dialog stays; when the balance changes, RoleInfoChanged
        // brings the new amounts here.
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    } else {
        // Every other listened widget, such as the area around the body, counts as a tap to close.
        close(true);
    }
    // Runs after every handled tap, even one on the body. It uses no member, so it does not matter
    // that the dialog may just have been closed.
    forgetMerchantTarget();
}

// ---- the buy dialog

bool MZSRWindowResult::init() {
    // Without the slot there is nothing to sell, so init fails before it looks up a single widget.
    if (!MZSRDataManager::getInstance()->getGoodsInfo(_slot)) return false;
    _background = find<eng::Widget>("0");
    _body = find<eng::ImageView>("Image_1");
    _background->setTouchEnabled(true);
    _body->setTouchEnabled(true);
    _frame = find<eng::ImageView>("Image_3_1");
    _picture = findIn<eng::ImageView>(_frame, "Image_3_1_1");
    _stockBadge = findIn<eng::Text>(findIn<eng::ImageView>(_frame, "Image_3_1_2"), "Label_3_1_2_1");
    _name = findIn<eng::Text>(find<eng::ImageView>("Image_3"), "Label_3_5");
    _amountText = findIn<eng::Text>(find<eng::ImageView>("Image_3_3"), "Label_3_3_1");
    _plus = find<eng::Button>("Button_3_5");
    _minus = find<eng::Button>("Button_3_4");
    _max = find<eng::Button>("Button_1");
    _desc = findIn<eng::Text>(find<eng::ImageView>("Image_13"), "Label_13_1");
    _equipPanel = find<eng::ImageView>("Image_13_2");
    _equipText = find<eng::Text>("Text_152");
    _totalIcon = find<eng::ImageView>("Image_10_2");
    _totalIcon->ignoreContentAdaptWithSize(false);
    _total = find<eng::Text>("Label_10_3");
    _totalUnit = find<eng::Text>("Label_10_4");
    _totalUnit->setVisible(false);
    auto* unit = find<eng::ImageView>("Image_8");
    _unitIcon = findIn<eng::ImageView>(unit, "Image_8_2");
    _unitIcon->ignoreContentAdaptWithSize(false);
    _unit = findIn<eng::Text>(unit, "Label_8_3");
    auto* stock = find<eng::ImageView>("Image_9");
    _stock = findIn<eng::Text>(stock, "Label_9_2");
    auto* copper = find<eng::ImageView>("Image_5_2");
    _copper = findIn<eng::Text>(copper, "Label_5_2_2");
    _copperUnit = findIn<eng::Text>(copper, "Label_5_2_3");
    _copperUnit->setVisible(false);
    _exchange = findIn<eng::Button>(copper, "Button_5_2_4");
    auto* ingots = find<eng::ImageView>("Image_5_3");
    _ingots = findIn<eng::Text>(ingots, "Label_5_3_2");
    _ingotUnit = findIn<eng::Text>(ingots, "Label_5_3_3");
    _ingotUnit->setVisible(false);
    _buy = find<eng::Button>("Button_7_suoXiao");
    _cancel = find<eng::Button>("Button_2");
    _closers = {_background, copper, ingots, stock, _equipPanel, _equipText};
    for (eng::Widget* widget :
         std::initializer_list<eng::Widget*>{_background, _body, copper, _exchange, ingots, _plus, _minus,
                                             _max, _buy, _cancel, stock, _equipPanel, _equipText})
        listen(widget);
    // A purchase or an exchange changes the role info. The slot is redrawn along with the
    // balances, while the chosen amount is kept.
    listenTo(DataChange::RoleInfoChanged, [this] {
        onShow();
        onShowUser();
    });
    _pictureSize = _picture->getContentSize();

    auto touches = eng::TouchListener::create();
    // This listener claims every touch that reaches it and swallows it, so that nothing beneath
    // the dialog reacts; the decision to close is taken only when the touch ends.
    touches->setSwallowTouches(true);
    touches->onBegan = [](eng::Touch&) { return true; };
    // The listener holds a weak pointer, so a touch that ends after the window has gone does
    // nothing.
    eng::WeakPtr<MZSRWindowResult> self(this);
    touches->onEnded = [self](eng::Touch& touch) {
        MZSRWindowResult* wnd = self.get();
        // The cancel button doubles as a flag: onBuy switches it off while the details of a bought
        // item are shown, and then a tap outside must not close the dialog.
        if (!wnd || !wnd->_body->getParent() || !wnd->_cancel->isTouchEnabled()) return;
        // The body's bounding box is in its parent's coordinates, so the touch is converted to
        // that space before the test.
        const eng::Vec2 at = wnd->_body->getParent()->convertToNodeSpace(touch.getLocation());
        if (!wnd->_body->getBoundingBox().contains(at)) wnd->close(true);
    };
    addTouchListener(touches);
    // Blanking comes first because onShow fills most of the texts and images only when the slot
    // exists.
    reset();
    onShow();
    onShowUser();
    UICommonInterface::moneyShow(findIn<eng::ImageView>(copper, "Image_5_2_1"), 2, 1);
    UICommonInterface::moneyShow(findIn<eng::ImageView>(ingots, "Image_5_3_1"), 3, 1);
    setUIShowType(UIShowType::MZSRWindowResult);
    return true;
}

int MZSRWindowResult::money() const {
    const MZSRGoodsInfo* info = MZSRDataManager::getInstance()->getGoodsInfo(_slot);
    // The leading colons are needed: inside the class the plain name means this method, not the
    // free function. The balance is in the slot's own currency, and a slot that has gone counts as
    // 0.
    return info ? ::money(info->isYuanbao) : 0;
}

// The amount text starts at 1, while the images stay hidden until onShow has given them their
// textures, so the layout's placeholders never show.
void MZSRWindowResult::reset() {
    for (eng::Text* text : {_name, _total, _stockBadge, _ingots, _copper, _unit, _stock})
        text->setString("");
    _amountText->setString("1");
    for (eng::ImageView* image : {_totalIcon, _picture, _frame, _unitIcon})
        image->setVisible(false);
}

// Redraws everything that depends on the slot and ends in onUpdate, which fills in the amounts. It
// runs at the start and again on each RoleInfoChanged, so it must not rely on what an earlier run
// left behind.
void MZSRWindowResult::onShow() {
    const MZSRGoodsInfo* info = MZSRDataManager::getInstance()->getGoodsInfo(_slot);
    if (!info) {
        // The slot has gone (a new offer is on its way): the dialog shows none left and buys nothing.
        onUpdate();
        return;
    }
    _stockBadge->setString(fmt::format("{}", info->num));
    _stock->setString(fmt::format("{}", info->num));
    // An empty result means ordinary goods. A hero slot takes its picture, name, description and
    // grade from the hero tables instead, since its id is not a plain goods id.
    const std::string hero = merchant::heroOfSlot(info->id);
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    std::string picture = hero.empty() ? info->id + ".png" : "tx_" + hero + ".png";
    GameTools::checkSpriteName(picture);
    _picture->loadTexture(picture);
    _picture->setVisible(true);
    const auto& heroes = cscommon::cHeroCfg::getInstance()->heroBase;
    _name->setString(hero.empty() ? goods->getGoodsName(info->id) : heroes.getHeroName(hero));
    _desc->setString(hero.empty() ? goods->getGoodsDesc(info->id) : heroes.getHeroDesc(hero));
    const int type = static_cast<int>(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(info->id));
    const int grade = hero.empty() ? goods->getGoodsPinJie(info->id)
                                   : cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(hero);
    UICommonInterface::setImgBgOfGoods(grade, _frame, type);
    // Has to follow setImgBgOfGoods, so that a soul stone ends up with this texture and not with
    // the frame chosen by grade.
    if (type == kSoulStoneType) _frame->loadTexture("jnpTouMingTuPian.png");
    _frame->setVisible(true);
    const int moneyType = info->isYuanbao ? cscommon::MoneyIngot : cscommon::MoneyCopper;
    for (eng::ImageView* icon : {_totalIcon, _unitIcon}) {
        UICommonInterface::setMoneyTypeImg(icon, moneyType);
        UICommonInterface::moneyShow(icon, info->isYuanbao ? 3 : 2, 1);
        icon->setVisible(true);
    }
    // Only placeholders: onUpdate at the end of this method puts in the real prices.
    _total->setString("0");
    _unit->setString("0");
    // A soul stone's picture is stretched to the size of the frame; other pictures are fitted to
    // kDialogPictureSize.
    if (type == kSoulStoneType)
        _picture->setContentSize(_frame->getContentSize());
    else
        UICommonInterface::correctGoodSize(_picture, kDialogPictureSize);
    if (type == kEquipmentType) {
        const auto* strengthen = cscommon::GoodsStrengthenCfg::getInstance();
        const cscommon::StrengthenBaseCfg* base = strengthen->getBase(info->id);
        const auto [low, high] = strengthen->getEquipAttrRundomByStrId(info->id);
        // Equipment without a strengthening row gets attribute 0, which selects the ordinary text
        // rather than the one for critical hits.
        const int attribute = base ? base->mainprotype : 0;
        const std::string text =
            ChineseCfg::getInstance()->getChinese(attribute == kCritAttribute ? kEquipCritText : kEquipText);
        _equipText->setString(
            fillEquipText(text, UICommonInterface::getEquipAttrNameByType(attribute), low, high));
        _equipPanel->setVisible(true);
    } else {
        // The panel is hidden again explicitly, because the same dialog can be redrawn.
        _equipPanel->setVisible(false);
    }
    onUpdate();
}

// Shows the chosen amount and what it costs. Every change of _amount is followed by a call to this
// method, as the texts do not follow the member by themselves.
void MZSRWindowResult::onUpdate() {
    _amountText->setString(fmt::format("{}", _amount));
    const MZSRGoodsInfo* info = MZSRDataManager::getInstance()->getGoodsInfo(_slot);
    if (!info) {
        // The slot can vanish while the dialog is open, when a refresh empties the store; the
        // badge then shows that none is left.
        _stockBadge->setString("x0");
        return;
    }
    _stockBadge->setString(fmt::format("x{}", info->num));
    // The discount is applied to one piece and rounded down before multiplying: at a price of 15
    // and 90 percent a piece costs 1350 / 100 = 13, so three cost 39, not the 40 that discounting
    // the sum of 45 would give.
    const int unit = info->price * info->discount / 100;
    UICommonInterface::setMoneyTextInfo(static_cast<float>(unit * _amount), _total, _totalUnit, {});
    UICommonInterface::setMoneyTextInfo(static_cast<float>(unit), _unit, nullptr, {});
}

// Shows both balances, whichever currency the slot is priced in.
void MZSRWindowResult::onShowUser() {
    UICommonInterface::setMoneyTextInfo(static_cast<float>(::money(true)), _ingots, _ingotUnit, {});
    UICommonInterface::setMoneyTextInfo(static_cast<float>(::money(false)), _copper, _copperUnit, {});
}

void MZSRWindowResult::onBuy() {
    // Nothing is sent for an amount below 1 or for a slot that has gone. The balance is not
    // checked here.
    if (_amount < 1 || !MZSRDataManager::getInstance()->getGoodsInfo(_slot)) return;
    MZSRDataInteract::getInstance()->sendBuy(_slot, _amount);
    WaitingFor::show({.owner = this,
                      .success = DataChange::MerchantBought,
                      .onSuccess =
                          [this] {
                              // onHandleBuySucc stored this uid just before it posted the event,
                              // so it names the goods delivered by this purchase.
                              const int uid = MZSRDataManager::getInstance()->getGoodUid_buy();
                              const GoodsInfo* bought = backPack().getGoodsInfo(uid);
                              // The details are shown only for equipment from slot 4 upwards that
                              // is really in the backpack; everything else goes straight to the
                              // close below.
                              if (_slot > kFirstPlainSlot && bought && bought->gdsType == kEquipmentType) {
                                  if (GoodIntro_common* intro = GoodIntro_common::getInstance()) {
                                      // From here on neither a tap outside nor one on the closing
                                      // widgets ends the dialog; the callback given to the details
                                      // does it instead.
                                      _cancel->setTouchEnabled(false);
                                      // Half the visible height less 255, so a height of 640 puts
                                      // the details at 65.
                                      const float y = eng::Director::get().getVisibleSize().height / 2 - 255;
                                      eng::WeakPtr<MZSRWindowResult> self(this);
                                      intro->showGoodIntroByUid(
                                          this, uid, y,
                                          [self] {
                                              // The dialog may be gone by the time the details
                                              // call back, hence the weak pointer instead of this.
                                              if (MZSRWindowResult* wnd = self.get()) wnd->close(true);
                                          },
                                          true);
                                      // Leaves without closing, since the dialog has to stay as
                                      // the owner of the details. If there is no details window,
                                      // control falls through to the ordinary close.
                                      return;
                                  }
                              }
                              close(true);
                          },
                      .failure = WaitingFor::kCommonFailure});
}

void MZSRWindowResult::onTouchBegan(eng::Widget* widget) {
    if (widget == _plus || widget == _minus || widget == _max || widget == _buy || widget == _exchange)
        playClickSound();
}

void MZSRWindowResult::onTouchEnded(eng::Widget* widget) {
    // Looked up afresh on each tap, because a new offer may have replaced or removed the slot
    // since the last one.
    const MZSRGoodsInfo* info = MZSRDataManager::getInstance()->getGoodsInfo(_slot);
    if (widget == _plus) {
        // One more piece is allowed only after a check against the stock and the balance in the
        // slot's currency, using the discounted price of a piece.
        if (info && merchant::canAddOne(_amount, info->num, merchant::unitPrice(info->price, info->discount),
                                        money()))
            ++_amount;
        onUpdate();
    } else if (widget == _minus) {
        // Minus stops at 1, so it cannot lead to an empty purchase.
        if (_amount > 1) --_amount;
        onUpdate();
    } else if (widget == _max) {
        if (info) _amount = merchant::maximumAmount(info->num, info->price, money());
        onUpdate();
    } else if (widget == _buy) {
        onBuy();
    } else if (widget == _cancel) {
        close(true);
    } else if (widget == _body) {
        // the dialog's own body does nothing
    } else if (widget == _exchange) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    } else if (_cancel->isTouchEnabled()) {
        close(true);
    }
}
