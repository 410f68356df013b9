// The hero side of the training map: choosing the hero to send on a trip, and what he brings back (the
// gains popup over the map, the gains panel with its goods and favour, and their flight to the player).
#include "features/explore/trip/wnd/LiLianWnd.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

// Filled with the lady's name first and the chapter's favour second, in updateShowGainEquips.
constexpr int kFavourText = 10520;
constexpr const char* kLightFile = "tx_wuJiangBeiHouDeGuangQuan.csb";
constexpr float kLightScale = 0.4f;
// Width and height that each flying copy of a goods button is scaled to in btnFinishLiLian.
constexpr float kGiftSize = 130;
constexpr int kGiftAbove = 100;

std::string number(int value) {
    return std::to_string(value);
}

} // namespace

// ---- the hero selection ----

void LiLianWnd::openHeroSelection() {
    _selectBackdrop->setVisible(true);
    _selectTitle->setVisible(true);
    _selectPanel->setVisible(true);
    // The cells point into the rows of the list, so they are dropped before the rows are removed;
    // onTouchEnded would otherwise compare with widgets that no longer exist.
    _heroCells.clear();
    _heroListView->removeAllItems();
    // Stays off until btnHero_select has a hero, so that an untouched list cannot be confirmed.
    _confirmHero->setEnabled(false);
    _heroList.clear();
    // All chapters' trips are needed, not just the selected one's: a hero away in any chapter
    // cannot be sent again.
    const auto trips = LiLianDataManager::getInstance()->getLiLianInfo_allChapter();
    int index = 0;
    for (const auto& [order, hero] : UICommonInterface::getAllHeroes_sort()) {
        const bool away = std::any_of(trips.begin(), trips.end(), [hero](const auto& entry) {
            return entry.second.heroUid == hero->uid;
        });
        // The index grows only for heroes at home, so the keys have no gaps. With A, B and C in
        // sorted order and B away, A gets 0 and C gets 1, and the grid shows no hole.
        if (!away) _heroList.emplace(index++, hero);
    }
    // Seven heroes give (7 - 1) / 5 + 1 = 2 rows. With none, -1 / 5 is cut to 0 and one row
    // remains, whose buttons all stay hidden.
    const int rows = rowsFor(static_cast<int>(_heroList.size()));
    for (int row = 0; row < rows; ++row) {
        eng::Ptr<eng::Widget> copy = _rowTemplate->clone();
        // A failed clone leaves the list with fewer items than rows, which fillHeroRow checks for.
        if (!copy) continue;
        copy->setVisible(true);
        _heroListView->pushBackCustomItem(copy);
    }
    // Filling is a second pass because fillHeroRow fetches its row from the list by index, so the
    // rows must be in the list already.
    for (int row = 0; row < rows; ++row)
        fillHeroRow(row);
    _heroListView->refreshView();
}

void LiLianWnd::fillHeroRow(int row) {
    const auto& items = _heroListView->getItems();
    if (row >= static_cast<int>(items.size())) return;
    eng::Widget* rowNode = items[static_cast<std::size_t>(row)].get();
    for (int col = 0; col < kHeroesARow; ++col) {
        HeroCell cell;
        cell.button = findIn<eng::Button>(rowNode, fmt::format("Button_2_1_{}", col + 1));
        cell.icon = findIn<eng::ImageView>(cell.button, "Image_2_1_1_1_1");
        cell.name = findIn<eng::Text>(findIn<eng::Widget>(cell.button, "Image_2_1_1_1_2"), "Text_68");
        cell.mark = findIn<eng::Widget>(cell.button, "Image_2_1_1_1_3");
        cell.level = findIn<eng::Text>(cell.button, "Label_2_1_1_1_5");
        cell.mark->setVisible(false);
        // Every cell starts hidden and is shown again only if a hero belongs in it: with seven
        // heroes the second row shows two buttons and keeps three hidden.
        cell.button->setVisible(false);
        if (row == 0) cell.button->setTag(kFirstRowHeroTag);
        // Row and column give the key in _heroList: row 1, column 2 is 1 * 5 + 2 = 7, the eighth
        // hero.
        const auto found = _heroList.find(row * kHeroesARow + col);
        if (found == _heroList.end()) continue;
        const WuJiangInfo* hero = found->second;
        cell.icon->loadTexture(
            GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, hero->shape)));
        // The uid itself is stored in the pointer, not the address of anything. onTouchEnded reads
        // it back through the same intptr_t cast, so both places must change together.
        cell.icon->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(hero->uid)));
        UICommonInterface::setBtnBgOfGoods(hero->grade, cell.button, 0);
        cell.level->setString(number(hero->level));
        cell.name->setString(hero->name);
        cell.button->setVisible(true);
        listen(cell.button);
        // Only filled cells are recorded, which keeps hidden buttons out of the tap handling and
        // out of the clearing of marks.
        _heroCells.push_back(cell);
    }
}

// Keeps a single hero marked: all marks are cleared before the new one is set. A tap on the hero
// already chosen changes nothing, so it does not undo the choice.
void LiLianWnd::btnHero_select(int uid, eng::Widget* mark) {
    if (uid == _curSelectHeroUid) return;
    for (HeroCell& cell : _heroCells)
        cell.mark->setVisible(false);
    _curSelectHeroUid = uid;
    mark->setVisible(true);
    _confirmHero->setEnabled(true);
}

// ---- gains ----

void LiLianWnd::showHeroGainExp() {
    LiLianDataManager* store = LiLianDataManager::getInstance();
    const int exp = store->getGainExp_chapter(_curSelectChapter);
    const int copper = store->getGainCopper_chapter(_curSelectChapter);
    // With nothing earned since the last collection there is neither a popup nor a request.
    if (exp == 0 && copper == 0) return;
    const LiLianData_Info trip = store->getLiLianInfo_chapter(_curSelectChapter);
    // The hero can be null although the trip has a uid; the popup is then skipped, but the gains
    // are still collected below.
    const WuJiangInfo* hero = trip.heroUid != -1 ? wuJiangManager().getWuJiangById(trip.heroUid) : nullptr;
    // One ring of light behind the hero, however often the popup comes.
    _popupLight->removeAllChildren();
    if (hero) {
        // An earlier popup may be halfway through fading. Its actions are stopped and visibility
        // and opacity restored, because the sequence below leaves the popup transparent and
        // hidden.
        _popup->stopAllActions();
        _popup->setVisible(true);
        _popup->setOpacity(255);
        _popupHero->loadTexture(
            GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(hero->id, hero->shape)));
        const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(hero->id, hero->shape);
        _popupHero->setAnchorPoint({ax, ay});
        _popupExp->setString(number(exp));
        _popupCopper->setString(number(copper));
        _popupLevel->setString(number(hero->level));
        // A level is never lost: a hero whose own experience lags his level still shows his level.
        _popupLevelAfter->setString(
            number(std::max(hero->level, GameTools::calculateHeroTargetLevel(exp + hero->exp))));
        // The popup stands for two seconds, fades for two more and then hides itself.
        _popup->runAction(eng::Sequence::create(
            {eng::Delay::create(2.0f), eng::FadeOut::create(2.0f), eng::Hide::create()}));
        // Stopping in the middle of a pulse could leave the panel enlarged, so the scale is set
        // back before the new slide.
        _popupPanel->stopAllActions();
        _popupPanel->setScale(1.0f);
        // Starts one panel width to the left of zero, at its usual height. The slide takes 0.3
        // seconds and the three pulses 0.3 each, so the panel is at rest after 1.2 seconds, before
        // the fade begins at 2.
        _popupPanel->setPosition(-_popupPanel->getContentSize().width, _popupPanelAt.y);
        _popupPanel->runAction(eng::Sequence::create(
            {eng::Ease::create(eng::EaseKind::In, eng::MoveTo::create(0.3f, _popupPanelAt), 2.0f),
             eng::Repeat::create(eng::Sequence::create(
                                     {eng::ScaleTo::create(0.15f, 1.2f), eng::ScaleTo::create(0.15f, 1.0f)}),
                                 3)}));
    }
    // The gains are collected whenever the trip has its hero, also one this device does not know.
    if (trip.heroUid != -1 && trip.leftTime != 0) {
        store->recordCurDuration_chapter(_curSelectChapter);
        LiLianDataInteract::getInstance()->sendGainExp(_curSelectChapter, missionOf(_curSelectChapter), exp,
                                                       copper);
        // A copy, because the player may select another chapter before the answer arrives; the
        // handler must clear the chapter that was asked for.
        const int chapter = _curSelectChapter;
        WaitingFor::show({.owner = this,
                          .success = DataChange::TrainingTripExpGained,
                          .onSuccess =
                              [chapter] {
                                  // The earned amounts are cleared only after the answer, so a
                                  // request without one leaves them in the store for the next tap.
                                  LiLianDataManager* trips = LiLianDataManager::getInstance();
                                  trips->updateLiLianPreDuration_chapter(chapter);
                                  trips->clearExp_chapter(chapter);
                                  trips->clearGainCopper_chapter(chapter);
                              },
                          .seconds = kWaitSeconds});
    }
    // If the effect cannot be loaded, the popup just goes without its ring.
    if (eng::Ptr<eng::Node> light = eng::EffectLoader::load(kLightFile)) {
        light->setScale(kLightScale);
        const eng::Size size = _popupLight->getContentSize();
        light->setPosition(size.width / 2, size.height / 2);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(light.get()))
            timeline->gotoFrameAndPlay(0, true);
        _popupLight->addChild(light);
    }
}

void LiLianWnd::updateShowGainEquips(bool show) {
    _gains->setVisible(show);
    _gainsBackdrop->setVisible(show);
    // Hiding leaves the contents alone: they are filled afresh from the store each time the panel
    // is shown.
    if (!show) {
        _gainsClose->setTag(kGainsCloseHiddenTag);
        return;
    }
    _favour->setString(explore::fillText(
        explore::uiText(kFavourText),
        {ladyName(_curSelectChapter), LiLianDataManager::getInstance()->getHGD_chapter(_curSelectChapter)}));
    fillGoodsSlots();
    _gainsClose->setTag(kGainsCloseShownTag);
}

void LiLianWnd::fillGoodsSlots() {
    const LiLianDataManager* store = LiLianDataManager::getInstance();
    // All slots are hidden first, since an earlier trip may have filled more of them than this
    // one.
    for (GoodsSlot& slot : _goods)
        slot.button->setVisible(false);
    // Goods of a running trip can be looked at, but collecting them needs a trip with no time
    // left.
    _collect->setEnabled(store->getLiLianInfo_chapter(_curSelectChapter).leftTime == 0);
    const std::vector<std::string> ids = store->getGainGoods_chapter(_curSelectChapter);
    const std::vector<int> uids = store->getGainGoodsUid();
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    // Goods beyond the ten slots are not shown: with 12 ids the last two are left out.
    for (std::size_t i = 0; i < ids.size() && i < _goods.size(); ++i) {
        GoodsSlot& slot = _goods[i];
        slot.icon->loadTexture(GameTools::checkedSpriteName(ids[i] + ".png"));
        slot.button->setVisible(true);
        if (const std::string name = goods->getGoodsName(ids[i]); !name.empty()) slot.name->setString(name);
        // The uids are a separate list that may be shorter than the ids, so the index is checked
        // before it is used there.
        if (i < uids.size())
            slot.button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(uids[i])));
    }
}

void LiLianWnd::btnExit_selectHero() {
    // The choice must be forgotten on closing. If it stayed, a tap on the same hero in the next
    // selection would count as already chosen, and the confirm button would remain off.
    _curSelectHeroUid = -1;
    _selectBackdrop->setVisible(false);
    _selectTitle->setVisible(false);
    _selectPanel->setVisible(false);
}

void LiLianWnd::btnSure_SelectHero() {
    if (_curSelectHeroUid < 0) return;
    LiLianDataInteract::getInstance()->sendBeginLiLian(_curSelectChapter, missionOf(_curSelectChapter),
                                                       _curSelectHeroUid);
    // The selection closes only when the trip has really begun. Without an answer it stays open
    // with the hero still chosen, and the player can confirm again.
    WaitingFor::show({.owner = this,
                      .success = DataChange::TrainingTripBegan,
                      .onSuccess =
                          [this] {
                              btnExit_selectHero();
                              updateBtnState_LiLianAndTouZi();
                              updateDisMapLiLianingInfo();
                          },
                      .seconds = kWaitSeconds});
}

void LiLianWnd::btnFinishLiLian() {
    // Sends no request: the end of the trip was already reported by btnBuildHeroHeader. Here the
    // visible goods are copied, the panel is closed and the copies fly off.
    eng::Node* parent = getParent();
    std::vector<eng::Node*> gifts;
    for (const GoodsSlot& slot : _goods) {
        if (!slot.button->isVisible() || !parent) continue;
        eng::Ptr<eng::Widget> copy = slot.button->clone();
        if (!copy) continue;
        const eng::Size size = copy->getContentSize();
        // Guards the division for a button without a size. Each axis is scaled by itself: a button
        // of 100 by 65 gets 1.3 and 2.0, so that every gift ends up 130 by 130.
        if (size.width > 0 && size.height > 0)
            copy->setScale(kGiftSize / size.width, kGiftSize / size.height);
        // Takes the middle of the button in its own coordinates through world space into the
        // parent's, so that the copy starts where the player sees the original.
        copy->setPosition(parent->convertToNodeSpace(slot.button->convertToWorldSpace(
            {slot.button->getContentSize().width / 2, slot.button->getContentSize().height / 2})));
        copy->setVisible(false);
        // The copies hang on the window's parent and above the window, so hiding the gains panel
        // does not hide them. The parent also keeps them alive after copy goes out of scope, which
        // the plain pointers in gifts depend on.
        parent->addChild(copy, getLocalZOrder() + kGiftAbove);
        gifts.push_back(copy.get());
    }
    updateShowGainEquips(false);
    // Without a parent there is nowhere to show the flight; the panel has been closed all the
    // same.
    if (parent) UICommonInterface::showGiftImgs(gifts, eng::Director::get().getVisibleSize(), parent);
}
