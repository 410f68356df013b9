/*
 * Runs the window of one chapter's exploration site: it shows the building with its soul stones,
 * the treasure maps held and the heroes ready to go, and lets the player invest, heal a hero or
 * send one out. init() binds the widgets and then fills the panels through the load methods, which
 * draw from the shared managers and are called again after a change. The picked hero and map stay
 * in _heroUid and _map until onStart() checks them and start() sends the request. The panels are
 * redrawn once the answer arrives.
 */
#include "features/explore/discovery/wnd/DiscoveryWnd.h"

#include <fmt/format.h>

#include <algorithm>

#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/discovery/wnd/DisInvestmentWnd.h"
#include "features/explore/discovery/wnd/DiscoveryWnd_New.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/discovery/wnd/ExploreWndTools.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"

namespace {

// Numbers of tip texts. Some go straight to MessageBoxKv::show, others through explore::tipText,
// and those with gaps are completed by explore::fillText, where the order of the values matters:
// kTipNextStone takes the level title first and the stone name second.
constexpr int kTipNoHero = 15000;
constexpr int kTipTopLevel = 15002;
constexpr int kTipNextStone = 15003;
constexpr int kTipNextLevel = 15004;
constexpr int kTipHeroAway = 15005;
constexpr int kTipNoMapChosen = 15006;
constexpr int kTipFullBlood = 15007;
constexpr int kTipUpgrading = 15008;
constexpr int kTipNoMap = 15009;
constexpr int kTipWounded = 15010;
constexpr unsigned kLongWait = 200;
constexpr unsigned kPotionWait = 100;
// Has to match the layout, since init() looks up Button_2_1_1_1 to Button_2_1_1_6 by number.
constexpr int kHeroCells = 6;
constexpr float kSlideSeconds = 0.25f;
constexpr float kListOutX = 190, kListInX = -190;
constexpr const char* kStarFile = "tx_tanSuoCangBaoTuXing.csb";

using explore::goodsCount;

} // namespace

eng::Ptr<DiscoveryWnd> DiscoveryWnd::create(int chapter) {
    return make<DiscoveryWnd>(chapter);
}

// The mission is settled first because the load methods at the end use it together with the
// chapter. They also write into the widgets found here, so they must stay after the lookups.
bool DiscoveryWnd::init() {
    _mission = ChapterCfg::getInstance()->getFirstEliteMission(_chapter);
    _close = find<eng::Button>("Button_2_7");
    _picture = find<eng::ImageView>("Image_1_1");
    _name = find<eng::Text>("Text_1_2");
    _prosperity = find<eng::Text>("Text_1_3");
    _investText = find<eng::Text>("Text_30");
    _invest = find<eng::Button>("Button_1");
    for (int i = 1; i <= kStoneSlots; ++i) {
        auto* slot = find<eng::ImageView>(fmt::format("Image_1_4_{}", i));
        _stones.emplace_back(findIn<eng::ImageView>(slot, "Image_1_4_1"),
                             findIn<eng::Widget>(slot, "Image_1_4_2"));
    }
    // Layout names count from 1 while the vectors count from 0, so Image_1_13_1 becomes _maps[0].
    // From here on a kind is the 0-based index, which is also what getTreasureMapId() is given.
    for (int kind = 1; kind <= kMapKinds; ++kind) {
        auto* map = find<eng::ImageView>(fmt::format("Image_1_13_{}", kind));
        map->setTouchEnabled(true);
        listen(map);
        _maps.push_back(map);
        _mapCounts.push_back(findIn<eng::Text>(map, "Label_1_13"));
    }
    _heroPanel = find<eng::Widget>("Image_2_1");
    _heroesButton = find<eng::Button>("Button_2_1");
    for (int i = 1; i <= kHeroCells; ++i) {
        auto* cell = find<eng::Button>(fmt::format("Button_2_1_1_{}", i));
        listen(cell);
        // A uid of -1 marks a cell without a hero; loadHeroes() fills in the real ones.
        _heroCells.emplace_back(cell, -1);
    }
    _heroHead = find<eng::ImageView>("Image_2_6_1");
    _heroName = find<eng::Text>("Text_32");
    _blood = find<eng::LoadingBar>("LoadingBar_1");
    _bloodText = find<eng::Text>("Text_40");
    _potion = find<eng::Button>("Button_2");
    _potionCount = find<eng::Text>("Text_39");
    _start = find<eng::Button>("Button_3");
    for (eng::Widget* w :
         std::initializer_list<eng::Widget*>{_close, _invest, _heroesButton, _potion, _start})
        listen(w);
    _heroPanel->setPositionX(kListInX);
    loadBuilding();
    loadMaps();
    loadHeroes();
    loadHero();
    return true;
}

// Also runs as the callback of the investment window, so it sets everything anew, including the
// visibility of the invest button. A site without a building record is drawn as level 1 with an
// empty prosperity text.
void DiscoveryWnd::loadBuilding() {
    _building = DisBuildMgr::getInstance()->get(_chapter, _mission);
    const int level = _building ? _building->level : 1;
    _look = DisBuildCfg::getInstance()->getDisBuildImg(level);
    if (_look) {
        _picture->loadTexture(GameTools::checkedSpriteName(_look->build));
        _name->setString(_look->name);
    }
    _prosperity->setString(_building ? fmt::format("{}/{}", _building->group, _building->curDeve) : "");
    if (level >= DisBuildCfg::kTopLevel) {
        _investText->setString(explore::tipText(kTipTopLevel));
        _invest->setVisible(false);
    } else {
        _invest->setVisible(true);
        // The hint is about the level to come: at level 1 both lookups ask for level 2. A missing
        // config row gives an empty title, and a level that brings no stone gets the shorter text
        // without a stone name.
        const DisBuildInfo* next = DisBuildCfg::getInstance()->getBuildInfo(level + 1);
        const std::string title = next ? next->title : "";
        const std::string stone =
            DisBuildCfg::getInstance()->getSoulStoneOfMissionELevel(_chapter, _mission, level + 1);
        _investText->setString(
            stone.empty()
                ? explore::fillText(explore::tipText(kTipNextLevel), {title})
                : explore::fillText(explore::tipText(kTipNextStone),
                                    {title, cscommon::csGoodsCfg::getInstance()->getGoodsName(stone)}));
    }
    loadStones();
}

// The stones of the levels reached show as they are; those still to come as their grade's shadow, locked.
void DiscoveryWnd::loadStones() {
    DisBuildCfg* cfg = DisBuildCfg::getInstance();
    const std::vector<std::string> all = DiscoveryWnd_New::sortHS(
        cfg->getSoulStonesOfMissionLeLevel(_chapter, _mission, DisBuildCfg::kTopLevel));
    const std::vector<std::string> got = DiscoveryWnd_New::sortHS(
        cfg->getSoulStonesOfMissionLeLevel(_chapter, _mission, _building ? _building->level : 1));
    // Both lists are matched by index, which relies on the reached stones being the head of the
    // full sorted list. With five stones in all and two reached, slots 0 and 1 show their own
    // picture, slots 2 to 4 the locked shadow, and any further slot is hidden.
    for (std::size_t i = 0; i < _stones.size(); ++i) {
        auto [image, lock] = _stones[i];
        image->setVisible(i < all.size());
        lock->setVisible(i < all.size() && i >= got.size());
        if (i >= all.size()) continue;
        if (i < got.size()) {
            image->loadTexture(GameTools::checkedSpriteName(got[i] + ".png"));
        } else {
            const int grade = cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(all[i]);
            image->loadTexture(GameTools::checkedSpriteName(fmt::format("hs_tongYong{}.png", grade)));
        }
    }
}

// Redraws counts and greying for every kind and moves the star to the chosen one. The star is
// found again by its tag, so no pointer to it is kept.
void DiscoveryWnd::loadMaps() {
    for (int kind = 0; kind < kMapKinds; ++kind) {
        const int count = goodsCount(cscommon::csGoodsCfg::getTreasureMapId(kind));
        _mapCounts[kind]->setString(fmt::format("{}", count));
        _maps[kind]->setGrey(count == 0);
        eng::Node* star = _maps[kind]->getChildByTag(kStarTag);
        if (kind != _map) {
            if (star) star->removeFromParent();
            continue;
        }
        // A star already on the chosen map is left alone, so a refresh neither stacks a second one
        // nor restarts its animation.
        if (star) continue;
        eng::Ptr<eng::Node> made = eng::EffectLoader::load(kStarFile);
        if (!made) continue;
        made->setPosition(_maps[kind]->getContentSize().width / 2, _maps[kind]->getContentSize().height / 2);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(made.get()))
            timeline->gotoFrameAndPlay(0, true);
        _maps[kind]->addChild(made, 1, kStarTag);
    }
}

// Fills the cells with the heroes free to explore, highest grade first; the stable sort keeps the
// manager's order among equal grades. Heroes passed over take up no cell: with eight owned and two
// lacking a record, the other six fill all the cells.
void DiscoveryWnd::loadHeroes() {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    std::vector<const WuJiangInfo*> owned;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        owned.push_back(hero.get());
    std::stable_sort(owned.begin(), owned.end(),
                     [](const WuJiangInfo* a, const WuJiangInfo* b) { return a->grade > b->grade; });
    std::size_t cell = 0;
    for (const WuJiangInfo* hero : owned) {
        if (cell >= _heroCells.size()) break;
        if (!explore->getDiscoveryHeroInfo(hero->uid)) continue; // away, or not told by the server
        auto& [button, uid] = _heroCells[cell++];
        uid = hero->uid;
        button->setVisible(true);
        findIn<eng::ImageView>(button, "Image_2_1_1_1_1")
            ->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, hero->shape)));
        findIn<eng::Widget>(button, "Image_2_1_1_1_3")->setVisible(uid == _heroUid);
    }
    // Cells left over are hidden and lose their uid, so that a hero who has gone does not linger
    // in one after a reload.
    for (; cell < _heroCells.size(); ++cell) {
        _heroCells[cell].first->setVisible(false);
        _heroCells[cell].second = -1;
    }
}

// Shows the picked hero, or an empty panel if there is none or his exploration record is gone. The
// potion count is written before that early return, so it is current in both cases.
void DiscoveryWnd::loadHero() {
    const DiscoveryHeroInfo* record = DiscoveryMgr::getInstance()->getDiscoveryHeroInfo(_heroUid);
    const WuJiangInfo* hero = record ? wuJiangManager().getWuJiangById(_heroUid) : nullptr;
    _potionCount->setString(fmt::format("{}", goodsCount(DiscoveryWnd_New::kBloodPotion)));
    _heroHead->setVisible(hero != nullptr);
    if (!hero) {
        _heroName->setString("");
        _blood->setPercent(0);
        _bloodText->setString("");
        return;
    }
    _heroHead->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, hero->shape)));
    _heroName->setString(hero->name);
    // The float factor keeps the division from being cut to whole numbers: 30 of 120 blood gives
    // 25. A maximum of 0 shows an empty bar instead of dividing by zero.
    _blood->setPercent(record->maxBlood > 0 ? 100.0f * static_cast<float>(record->curBlood) /
                                                  static_cast<float>(record->maxBlood)
                                            : 0);
    _bloodText->setString(fmt::format("{}/{}", record->curBlood, record->maxBlood));
}

void DiscoveryWnd::chooseMap(int kind) {
    _map = kind;
    loadMaps();
}

void DiscoveryWnd::toggleHeroList() {
    _listOut = !_listOut;
    // Stops a slide still under way, so that quick taps don't leave two moves pulling at the
    // panel; the new one starts from wherever it stands.
    _heroPanel->stopAllActions();
    _heroPanel->runAction(
        eng::MoveTo::create(kSlideSeconds, {_listOut ? kListOutX : kListInX, _heroPanel->getPositionY()}));
}

void DiscoveryWnd::onInvest() {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    // The chapter and mission are put into the shared manager before the investment window is
    // created, as start() does before its request.
    explore->curChapter = _chapter;
    explore->curMission = _mission;
    auto wnd = DisInvestmentWnd::create();
    if (!wnd) return;
    wnd->setInvestmentInfo(_building ? _building->level : 1, _building ? _building->gameMoney : 0);
    // The callback is held by the other window and may outlive this one, hence the weak pointer
    // checked before use.
    eng::WeakPtr<DiscoveryWnd> self(this);
    wnd->setCallFunc([self] {
        if (DiscoveryWnd* window = self.get()) window->loadBuilding();
    });
    wnd->open();
}

// Checks run from hero to stock to need: without a potion the player is taken to another screen
// even if the hero is at full blood. The request carries the hero's id, whereas the records here
// are looked up by uid.
void DiscoveryWnd::onPotion() {
    const DiscoveryHeroInfo* record = DiscoveryMgr::getInstance()->getDiscoveryHeroInfo(_heroUid);
    const WuJiangInfo* hero = record ? wuJiangManager().getWuJiangById(_heroUid) : nullptr;
    if (!hero) {
        MessageBoxKv::show(kTipNoHero);
        return;
    }
    if (goodsCount(DiscoveryWnd_New::kBloodPotion) <= 0) {
        UISwitchMgr::getInstance()->switchToYouShang();
        return;
    }
    if (record->curBlood >= record->maxBlood) {
        MessageBoxKv::show(kTipFullBlood);
        return;
    }
    if (!DiscoveryInteract::getInstance()->sendUseBloodBag(hero->id, DiscoveryWnd_New::kBloodPotion, 1))
        return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryBloodBagUsed,
                      .onSuccess = [this] { loadHero(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kPotionWait});
}

void DiscoveryWnd::onStart() {
    // A costTime of 0 or more counts as an upgrade in progress and blocks the start; a site
    // without a building record passes.
    if (_building && _building->costTime >= 0) {
        MessageBoxKv::show(kTipUpgrading);
        return;
    }
    // Every state other than None blocks a new start, not just a hero still exploring.
    if (DiscoveryMgr::getInstance()->getDiscoveringState(_chapter, _mission) != DiscoveryState::None) {
        MessageBoxKv::show(kTipHeroAway);
        return;
    }
    const DiscoveryHeroInfo* record = DiscoveryMgr::getInstance()->getDiscoveryHeroInfo(_heroUid);
    const WuJiangInfo* hero = record ? wuJiangManager().getWuJiangById(_heroUid) : nullptr;
    if (!hero) {
        MessageBoxKv::show(kTipNoHero);
        return;
    }
    if (_map < 0 || _map >= kMapKinds) {
        MessageBoxKv::show(kTipNoMapChosen);
        return;
    }
    const std::string mapId = cscommon::csGoodsCfg::getTreasureMapId(_map);
    if (goodsCount(mapId) <= 0) {
        MessageBoxKv::show(explore::fillText(explore::tipText(kTipNoMap),
                                             {cscommon::csGoodsCfg::getInstance()->getGoodsName(mapId)}),
                           BtnType::Ensure);
        return;
    }
    // A wounded hero may still go, but only after the player confirms. The box can be answered
    // later, so it holds the window weakly and calls start() itself; this call ends here without
    // sending.
    if (record->curBlood < record->maxBlood) {
        eng::WeakPtr<DiscoveryWnd> self(this);
        MessageBoxKv::show(explore::fillText(explore::tipText(kTipWounded), {hero->name}),
                           BtnType::EnsureCancel, [self] {
                               if (DiscoveryWnd* window = self.get()) window->start();
                           });
        return;
    }
    start();
}

// Sends the request, relying on onStart() for the checks of map, stock and site. The hero is
// looked up again because time may have passed while the confirmation box was open.
void DiscoveryWnd::start() {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(_heroUid);
    if (!hero) return;
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    explore->curChapter = _chapter;
    explore->curMission = _mission;
    if (!DiscoveryInteract::getInstance()->sendAskDiscovery(_chapter, _mission, hero->id,
                                                            cscommon::csGoodsCfg::getTreasureMapId(_map)))
        return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryTimelineReceived,
                      .onSuccess =
                          [this] {
                              // The order matters: the hero's blood is copied from his record into
                              // the new exploration entry before delDiscoveryHero() removes that
                              // record.
                              if (const DiscoveryHeroInfo* record =
                                      DiscoveryMgr::getInstance()->getDiscoveryHeroInfo(_heroUid)) {
                                  DiscoveryMgr::getInstance()->addDiscoveringTollgate(
                                      _chapter, _mission, DiscoveryState::Exploring, _heroUid,
                                      record->curBlood, record->maxBlood);
                                  DiscoveryMgr::getInstance()->delDiscoveryHero(_heroUid);
                              }
                              // With the choice cleared and the record gone, the reloads below
                              // drop the hero from the list and empty his panel. loadMaps() reads
                              // the map counts afresh.
                              _heroUid = -1;
                              loadMaps();
                              loadHeroes();
                              loadHero();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kLongWait});
}

void DiscoveryWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) return close();
    if (widget == _invest) return onInvest();
    if (widget == _heroesButton) return toggleHeroList();
    if (widget == _potion) return onPotion();
    if (widget == _start) return onStart();
    for (int kind = 0; kind < kMapKinds; ++kind)
        if (widget == _maps[kind]) return chooseMap(kind);
    // Picking a hero reloads the whole list, since that is what moves the selection mark from the
    // old cell to the new one.
    for (const auto& [button, uid] : _heroCells) {
        if (widget != button) continue;
        _heroUid = uid;
        loadHeroes();
        loadHero();
        return;
    }
}
