// The court's popups: the question before a visit and the visit by lot, and the panel of the pills that
// give more visits (their use, or the travelling merchant when none is left).
#include "features/harem/wnd/ConcubineListWnd.h"

#include <fmt/format.h>
#include <iterator>

#include "cscommon/battle/Random.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserConcubineManager.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/harem/ConcubineCfg.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/harem/wnd/HaremRules.h"
#include "features/harem/wnd/HaremWndTools.h"
#include "features/home/GuidesMgr.h"
#include "features/items/merchant/MZSRDataInteract.h"
#include "features/items/merchant/MZSRWindow.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTipNoVisits = 20000;
constexpr int kTipMerchantAway = 8000;
constexpr int kTextSelectAsk = 10301;
constexpr int kTextConfirm = 3;
constexpr int kTextUse = 40;
constexpr int kTextBuy = 92;
constexpr int kBehaviorAsk = 401;
constexpr int kBehaviorConfirm = 402;
constexpr int kBehaviorRandom = 403;
constexpr int kGuideFirstVisit = 280;
constexpr unsigned kMerchantSeconds = 1000;
constexpr const char* kPills[] = {"dj_longHuDan", "dj_yangShengWan"};
constexpr const char* kPillEffect = "tx_daojuShiYong.csb";

using harem::asUserData;
using harem::behaviour;
using harem::fromUserData;
using harem::kNoPicture;
using harem::uiText;

} // namespace

// ---- the visit's question and the visit by lot ----

void ConcubineListWnd::askSelect(const ConcubineDetail& detail) {
    // The check comes before anything is changed, so without visits left only the message appears
    // and _selectedUid keeps its earlier value.
    if (stamina() <= 0) {
        MessageBoxKv::show(kTipNoVisits, BtnType::Ensure);
        return;
    }
    const ConcubineBaseInfo* cfg = ConcubineCfg::getInstance()->getConcubineBaseInfo(detail.uid);
    if (!cfg) return;
    // While the backdrop swallows touches the cards beneath get none; a touch on it reaches
    // onTouchEnded, which closes the popup it finds visible.
    _backdrop->setVisible(true);
    _backdrop->setSwallowTouches(true);
    _selectedUid = detail.uid;
    _selectPanel->setVisible(true);
    // shrinkAway leaves a panel hidden at scale 0, so visibility and scale are both set again here
    // before it grows.
    _selectPanel->setScale(0);
    _selectText->setString(harem::fillText(uiText(kTextSelectAsk), {cfg->name}));
    _selectConfirmLabel->setString(uiText(kTextConfirm));
    // onTouchEnded reads this value when the button is touched: 0 leads to confirmSelect, another
    // value would only close the panel.
    _selectConfirm->setUserData(asUserData(0));
    behaviour(kBehaviorAsk);
    _selectPanel->runAction(eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.15f, 1.0f)));
}

void ConcubineListWnd::confirmSelect() {
    const ConcubineInfo* lady = userInfo().getConcubineManagerHandle().getConcubineInfo(_selectedUid);
    if (!lady) return;
    ConcubineDataInteract::getInstance()->sendSelectConcubineInfo(_selectedUid, false);
    // Kept in a member because the game is created later, once the answer has come; openFavourGame
    // hands it to ConcubineLuck.
    _carriedFavour = lady->tempAddScore;
    behaviour(kBehaviorConfirm);
    // The question stays on screen during the wait. On success openFavourGame hides it; on a
    // timeout only the message is shown and the player can confirm again.
    WaitingFor::show({.owner = this,
                      .success = DataChange::HaremConcubineSelected,
                      .onSuccess = [this] { enterFavourGame(false); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

void ConcubineListWnd::hideSelect() {
    shrinkAway(_selectPanel);
}

// A popup of the list shrinks away; once gone, its backdrop lets the list's touches through again.
void ConcubineListWnd::shrinkAway(eng::Widget* panel) {
    // The call at the end runs a quarter of a second later, when the window or the panel may be
    // gone, so both are held weakly and tested separately.
    eng::WeakPtr<ConcubineListWnd> self(this);
    eng::WeakPtr<eng::Widget> gone(panel);
    // Ends a growth still under way, so that two scalings do not work on one panel. It also drops
    // the final call of an earlier closing when the player touches twice.
    panel->stopAllActions();
    panel->runAction(
        eng::Sequence::create({eng::Ease::create(eng::EaseKind::BackIn, eng::ScaleTo::create(0.25f, 0.0f)),
                               eng::Call::create([self, gone] {
                                   ConcubineListWnd* wnd = self.get();
                                   if (!wnd) return;
                                   wnd->_backdrop->setVisible(false);
                                   wnd->_backdrop->setSwallowTouches(false);
                                   if (eng::Widget* hidden = gone.get()) hidden->setVisible(false);
                               })}));
}

void ConcubineListWnd::randomSelect() {
    if (stamina() <= 0) {
        MessageBoxKv::show(kTipNoVisits, BtnType::Ensure);
        return;
    }
    const auto owned = userInfo().getConcubineManagerHandle().getAllConcubineInfos();
    // This must come before the draw: with no ladies the upper bound would be -1 and begin() could
    // not be read.
    if (owned.empty()) return;
    auto pick = owned.begin();
    // With five ladies the bounds passed are 0 and 4, so the iterator goes no further than the
    // last entry.
    std::advance(pick, cscommon::RANDOM(0, static_cast<int>(owned.size()) - 1));
    // As long as the beginners' guide is unfinished and this step of it has not been played, the
    // first lady replaces the one drawn, so the guided visit does not depend on luck.
    if (!NoviceGuide::_guideOver && !GuidesMgr::getInstance()->isGuidePlayed(kGuideFirstVisit))
        pick = owned.begin();
    _selectedUid = pick->first;
    _carriedFavour = pick->second->tempAddScore;
    ConcubineDataInteract::getInstance()->sendSelectConcubineInfo(_selectedUid, true);
    behaviour(kBehaviorRandom);
    // As in confirmSelect, but enterFavourGame gets true: the player did not choose the lady, so
    // her picture is shown before the game opens.
    WaitingFor::show({.owner = this,
                      .success = DataChange::HaremConcubineSelected,
                      .onSuccess = [this] { enterFavourGame(true); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

// ---- the pills ----

void ConcubineListWnd::buildPills() {
    // The first item serves as the model for the copies, so a list without one is left alone and
    // _pills stays empty; showGoodsPanel then does nothing.
    if (_pillList->getItemCount() == 0) return;
    _pillList->setItemModel(_pillList->getItem(0));
    _pillList->setTouchEnabled(false);
    _pillList->setScrollBarEnabled(false);
    _pillList->pushBackDefaultItem();
    _pillList->pushBackDefaultItem();
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    // Counts buttons across the items, not the items themselves, and is also the key in _pills.
    // extraItem starts at the item count, which means that no item is surplus.
    int index = 0;
    std::size_t extraItem = _pillList->getItemCount();
    for (std::size_t item = 0; item < _pillList->getItemCount(); ++item) {
        for (const auto& child : _pillList->getItem(item)->getChildren()) {
            auto* button = dynamic_cast<eng::Button*>(child.get());
            if (!button) continue;
            // The first item with a button beyond the pills marks where trimming starts. With two
            // buttons per item, item 0 takes both pills, item 1 holds button 2, extraItem becomes
            // 1 and one item remains. With one button per item, items 0 and 1 remain.
            if (index >= static_cast<int>(std::size(kPills))) {
                if (extraItem == _pillList->getItemCount()) extraItem = item;
                ++index;
                continue;
            }
            GoodsDetail d;
            d.index = index;
            d.id = kPills[index];
            d.text = goods->getGoodsName(d.id) + ": " + goods->getGoodsDesc(d.id);
            // onTouchEnded finds the touched pill by comparing this pointer.
            d.button = button;
            d.icon = findIn<eng::ImageView>(button, "Image_59");
            d.countText = findIn<eng::Text>(button, "Text_48");
            d.icon->loadTexture(GameTools::checkedSpriteName(d.id + ".png"));
            button->setUserData(asUserData(index));
            listen(button);
            // The count is not set here. refreshPillCounts fills it in, so init has to build the
            // pills before it calls that method.
            _pills[index] = d;
            ++index;
        }
    }
    // Trimming waits until the loop is done, because the loop walks the same items and their
    // children.
    while (_pillList->getItemCount() > extraItem)
        _pillList->removeLastItem();
    _pillList->refreshView();
}

void ConcubineListWnd::buildPillEffect() {
    // The holder carries both the icon and the effect, so showing or hiding it alone handles the
    // two together.
    eng::Ptr<eng::ImageView> holder = eng::ImageView::create(kNoPicture);
    eng::Ptr<eng::ImageView> icon = eng::ImageView::create(kNoPicture);
    // Plain pointers are enough for later use, because the goods panel keeps the holder and the
    // holder keeps the icon.
    _pillHolder = holder.get();
    _pillIcon = icon.get();
    icon->setScale(0.46f);
    icon->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
    holder->addChild(icon);
    if (eng::Ptr<eng::Node> effect = eng::EffectLoader::load(kPillEffect)) {
        effect->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        _pillTimeline = eng::EffectLoader::timelineOf(effect.get());
        holder->addChild(effect);
    }
    const eng::Size size = _goodsPanel->getContentSize();
    holder->setPosition({size.width * 0.5f, size.height * 0.6f});
    holder->setVisible(false);
    _goodsPanel->addChild(holder, 10);
    if (_pillTimeline) {
        eng::WeakPtr<eng::ImageView> weak(_pillHolder);
        // The last frame hides the holder with the icon in it, so usePill has only to show it and
        // restart the timeline from frame 0.
        _pillTimeline->setLastFrameCallFunc([weak] {
            if (eng::ImageView* h = weak.get()) h->setVisible(false);
        });
    }
}

void ConcubineListWnd::refreshPillCounts() {
    for (auto& [index, pill] : _pills) {
        const GoodsInfo* goods =
            backPack().getGoodsInfo(pill.id, cscommon::csGoodsCfg::getGoodsTypeByGoodsId(pill.id));
        // A pill missing from the backpack and a negative count both become 0, which makes
        // showPill offer buying.
        pill.count = goods ? std::max(0, goods->count) : 0;
        pill.countText->setString(fmt::format("x{}", pill.count));
    }
    // Shows the chosen pill again so that its button follows the new count: when the last one is
    // used, 1 becomes 0 and "use" turns into "buy". A negative index means there is nothing to
    // show yet.
    if (_selectedPill >= 0) showPill(_selectedPill);
}

void ConcubineListWnd::showGoodsPanel() {
    if (_pills.empty()) return;
    // Pill 0 exists whenever _pills is not empty, since buildPills numbers from 0. Choosing it
    // before the panel appears keeps the text and the button in step with each other.
    showPill(0);
    _backdrop->setVisible(true);
    _backdrop->setSwallowTouches(true);
    _goodsPanel->setVisible(true);
    _goodsPanel->setScale(0);
    _goodsPanel->runAction(eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.15f, 1.0f)));
}

void ConcubineListWnd::showPill(int index) {
    const auto it = _pills.find(index);
    if (it == _pills.end()) return;
    _selectedPill = index;
    for (auto& [i, pill] : _pills)
        pill.button->setScale(i == index ? 1.08f : 1.0f);
    const GoodsDetail& pill = it->second;
    _pillText->setString(pill.text);
    // The label and the user data change together, because usePill decides by the data alone: 1
    // asks for the merchant, 0 uses a pill.
    if (pill.count < 1) {
        _pillUseLabel->setString(uiText(kTextBuy));
        _pillUse->setUserData(asUserData(1));
    } else {
        _pillUseLabel->setString(uiText(kTextUse));
        _pillUse->setUserData(asUserData(0));
    }
}

void ConcubineListWnd::usePill() {
    const auto it = _pills.find(_selectedPill);
    if (it == _pills.end()) return;
    // A copy, because the success handler runs later, when the player may have chosen another
    // pill.
    const std::string id = it->second.id;
    if (fromUserData(_pillUse) == 1) {
        MZSRDataInteract::getInstance()->sendGetGoods();
        // The merchant's window opens only after his goods have arrived. If he is closed instead,
        // the player is told so.
        WaitingFor::show({.owner = this,
                          .success = DataChange::MerchantGoodsReceived,
                          .onSuccess =
                              [] {
                                  if (eng::Ptr<MZSRWindow> shop = MZSRWindow::create()) shop->open();
                              },
                          .failure = DataChange::MerchantClosed,
                          .onFailure = [] { MessageBoxKv::show(kTipMerchantAway, BtnType::Ensure); },
                          .seconds = kMerchantSeconds});
        return;
    }
    ConcubineDataInteract::getInstance()->sendUsePropInfo(id, 1, -1);
    WaitingFor::show(
        {.owner = this,
         .success = DataChange::GoodsUseSucceeded,
         .onSuccess =
             [this, id] {
                 // The icon starts without a picture and afterwards keeps that of the last pill
                 // used, so it is loaded before the holder is shown.
                 _pillIcon->loadTexture(GameTools::checkedSpriteName(id + ".png"));
                 _pillHolder->setVisible(true);
                 if (_pillTimeline) _pillTimeline->gotoFrameAndPlay(0, false);
                 // Each use gets its own copy of the hidden template, so a second gain can rise
                 // while the first is still moving. The counts are not touched here; the
                 // BackpackChanged listener set in init refreshes them.
                 eng::Ptr<eng::Widget> gain = _pillGainTemplate->clone();
                 auto* text = dynamic_cast<eng::Text*>(gain.get());
                 if (!text) return;
                 text->setString(fmt::format("+{}", cscommon::csGoodsCfg::getInstance()->getGoodsEffect(id)));
                 text->setVisible(false);
                 _goodsPanel->addChild(gain, 20);
                 // The text waits 0.2 seconds unseen, rises for half a second and then removes
                 // itself, so used texts do not pile up on the panel.
                 text->runAction(
                     eng::Sequence::create({eng::Delay::create(0.2f), eng::Show::create(),
                                            eng::MoveBy::create(0.5f, {0, 200}), eng::RemoveSelf::create()}));
             },
         .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

void ConcubineListWnd::hideGoodsPanel() {
    shrinkAway(_goodsPanel);
}
