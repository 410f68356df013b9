// The hero side of the exploration map: the heroes with their blood, the chosen hero's panel with the blood
// potion and the treasure maps, and sending the chosen hero out, after which the running exploration opens.
#include "features/explore/discovery/wnd/DiscoveryWnd_New.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/discovery/wnd/DiscoveryDetailWnd.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/discovery/wnd/ExploreWndTools.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"

namespace {

// Message ids handed to MessageBoxKv or to explore::tipText and explore::uiText, which look up the
// words to show; the kTip and kText ids go through different lookups, so they are not
// interchangeable.
constexpr int kTipNoHero = 15000;
constexpr int kTipHeroAway = 15005;
constexpr int kTipFullBlood = 15007;
constexpr int kTipNoMap = 15009;
constexpr int kTipWounded = 15010;
constexpr int kTipBusy = 15011;
constexpr int kTextNoBlood = 10416;
constexpr int kBehaviourStart = 602;
constexpr unsigned kPotionWait = 100;
// How many hero cells are filled in the call that builds the list; the others follow one per tick,
// so a long list does not load all its head pictures in one go.
constexpr std::size_t kFilledAtOnce = 10;
constexpr const char* kOutMark = "animation_tanSuoZhongMeiMa";
// The mark of a hero away has an effect of its own.
constexpr const char* kOutMarkFile = "tx_tanSuoZhongMeiMa.csb";

using explore::goodsCount;
using explore::playingEffect;
using explore::showText;

} // namespace

// --- the chosen hero

void DiscoveryWnd_New::loadTreasureMap() {
    // The count shown is always that of map type 0, the type the start button sets before it calls
    // btnTreasureMap. The picture turns grey at zero, and a tap on it then leads to
    // switchToYouShang.
    const int count = goodsCount(cscommon::csGoodsCfg::getTreasureMapId(0));
    _treasureCount->setString(fmt::format("{}", count));
    _treasureImage->setGrey(count == 0);
}

// The button is shut only while the chosen building is in the Exploring state. btnUseBloodBag
// tests the same state again, so a button left enabled by an older refresh still sends nothing.
void DiscoveryWnd_New::loadBloodPotion() {
    _potionCount->setString(fmt::format("{}", goodsCount(kBloodPotion)));
    _potion->setEnabled(!isSelectedExploring());
}

// The panel needs both the exploration record, for the blood, and the owned hero, for name and
// picture; if either is missing it is hidden. The potion is refreshed before that early return, so
// its count and button are right even with no hero chosen.
void DiscoveryWnd_New::loadHeroPanel() {
    const DiscoveryHeroInfo* record = selectedHero();
    const WuJiangInfo* hero = record ? wuJiangManager().getWuJiangById(record->heroUid) : nullptr;
    _heroPanel->setVisible(hero != nullptr);
    loadBloodPotion();
    if (!hero) return;
    _heroHead->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, hero->shape)));
    _heroName->setString(hero->name);
    // The cast to float comes before the division, otherwise 30 of 120 would give 0 instead of 25.
    // A maximum of 0 gives an empty bar rather than a division by zero.
    const float percent = record->maxBlood > 0 ? static_cast<float>(record->curBlood) /
                                                     static_cast<float>(record->maxBlood) * 100
                                               : 0;
    _bloodBar->setPercent(percent);
    _bloodText->setString(fmt::format("{}/{}", record->curBlood, record->maxBlood));
}

// --- the heroes

std::vector<DiscoveryHeroInfo> DiscoveryWnd_New::getDisHeroInfos() const {
    // A hero with an exploration record is at home and one without is away, and the list is built
    // from that alone. Those at home come first, each group by falling grade. With grades 3, 5 and
    // 4 and the grade 5 hero away, the order is 4, 3, 5.
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    std::vector<const WuJiangInfo*> owned;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        owned.push_back(hero.get());
    // The stable sort leaves heroes of equal grade in the order the manager holds them, so they do
    // not change places from one refresh to the next.
    std::stable_sort(owned.begin(), owned.end(),
                     [](const WuJiangInfo* a, const WuJiangInfo* b) { return a->grade > b->grade; });
    std::vector<DiscoveryHeroInfo> entries;
    for (const WuJiangInfo* hero : owned)
        if (const DiscoveryHeroInfo* record = explore->getDiscoveryHeroInfo(hero->uid))
            entries.push_back(*record);
    for (const WuJiangInfo* hero : owned) {
        if (explore->getDiscoveryHeroInfo(hero->uid)) continue;
        // An away entry carries just the uid and the flag; its blood fields say nothing about the
        // hero. btnListHero turns such entries down before they can become the chosen hero.
        DiscoveryHeroInfo out;
        out.isOut = true;
        out.heroUid = hero->uid;
        entries.push_back(out);
    }
    return entries;
}

// Builds the rows anew and is needed when there are more heroes than cells;
// updateSelfHeroInfo_ListView handles the other refreshes without touching the rows. _cells is
// cleared with the rows because it holds plain pointers to their widgets.
void DiscoveryWnd_New::loadSelfHeroInfo() {
    _heroList->setItemModel(_heroRowModel);
    _heroList->removeAllItems();
    _heroes = getDisHeroInfos();
    _cells.clear();
    const int rows = rowsFor(static_cast<int>(_heroes.size()));
    for (int r = 0; r < rows; ++r) {
        _heroList->pushBackDefaultItem();
        eng::Widget* row = _heroList->getItem(static_cast<std::size_t>(r));
        row->setName(fmt::format("row_{}", r));
        for (int k = 1; k <= kCellsPerRow; ++k) {
            HeroCell cell;
            cell.button = findIn<eng::Button>(row, fmt::format("Button_2_1_{}", k));
            cell.head = findIn<eng::ImageView>(cell.button, "Image_2_1_1_1_1");
            cell.selected = findIn<eng::Widget>(cell.button, "Image_2_1_1_1_3");
            cell.plate = findIn<eng::Widget>(cell.button, "Image_2_1_1_1_2");
            cell.level = findIn<eng::Text>(cell.button, "Label_2_1_1_1_5");
            cell.levelImage = findIn<eng::Widget>(cell.button, "Image_7");
            // Cells start hidden and fillCell shows them, so spare cells at the end of the last
            // row and cells still waiting for their tick stay out of sight.
            cell.button->setVisible(false);
            listen(cell.button);
            // The key is the position in _heroes, counted from 0, while the buttons in a row are
            // named from 1. If a row held 4 cells, button 3 of row 2 would get 2 * 4 + 3 - 1 = 10.
            _cells[static_cast<std::size_t>(r * kCellsPerRow + k - 1)] = cell;
        }
    }
    if (!_cells.empty()) _cells[0].button->setTag(kFirstCellTag);
    // A fill left from an earlier build is stopped before the counter goes back to 0. _filled is
    // the index of the next cell to fill and is shared with the scheduled step below.
    unschedule(kHeroFillKey);
    _filled = 0;
    while (_filled < _heroes.size() && _filled < kFilledAtOnce)
        fillCell(_filled++);
    if (_filled < _heroes.size()) {
        // An interval of 0 runs the step on each tick. With 23 heroes, 10 cells are filled above
        // and 13 ticks fill the others, after which the step removes itself.
        schedule(
            [this](float) {
                // The bound is tested again on each tick because updateSelfHeroInfo_ListView may
                // have replaced _heroes or moved _filled to the end in the meantime.
                if (_filled < _heroes.size()) fillCell(_filled++);
                if (_filled >= _heroes.size()) unschedule(kHeroFillKey);
            },
            0, kHeroFillKey);
    }
}

// Can be called again for the same cell: it overwrites what the cell shows and looks up the away
// mark by tag, so a refresh never adds a second one. An index without a cell or without a hero is
// ignored.
void DiscoveryWnd_New::fillCell(std::size_t index) {
    auto it = _cells.find(index);
    if (it == _cells.end() || index >= _heroes.size()) return;
    HeroCell& cell = it->second;
    const DiscoveryHeroInfo& entry = _heroes[index];
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(entry.heroUid);
    // The uid is kept in the cell so that updateSelectionMarks can compare it without going back
    // to _heroes.
    cell.heroUid = entry.heroUid;
    cell.button->setVisible(true);
    if (hero) {
        UICommonInterface::setBtnFrameOfHero(hero->grade, cell.button);
        cell.head->loadTexture(
            GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, hero->shape)));
        cell.level->setString(fmt::format("{}", hero->level));
    }
    cell.selected->setVisible(entry.heroUid == _curSelectHeroUid);
    eng::Node* mark = cell.button->getChildByTag(kOutMarkTag);
    if (entry.isOut) {
        if (!mark) {
            if (eng::Ptr<eng::Node> away = playingEffect(kOutMarkFile, kOutMark)) {
                away->setPosition({50, 20});
                cell.button->addChild(away, 10, kOutMarkTag);
            }
        }
        cell.plate->setVisible(false);
        cell.levelImage->setVisible(false);
    } else {
        // A cell can pass from an away hero to one at home when the list order changes, so the old
        // mark has to go and the plate and level picture have to come back.
        if (mark) mark->removeFromParent();
        cell.plate->setVisible(true);
        cell.levelImage->setVisible(true);
    }
}

// Refreshes the list in place, keeping the rows. Fewer heroes than before merely hides the surplus
// cells; more heroes than cells calls for a full rebuild.
void DiscoveryWnd_New::updateSelfHeroInfo_ListView() {
    _heroes = getDisHeroInfos();
    if (_cells.size() < _heroes.size()) {
        loadSelfHeroInfo();
        return;
    }
    for (auto& [index, cell] : _cells) {
        if (index < _heroes.size())
            fillCell(index);
        else
            cell.button->setVisible(false);
    }
    // Every hero's cell has just been filled, so this ends a fill still running: its next tick
    // finds nothing left and unschedules itself.
    _filled = _heroes.size();
}

// Hidden cells are left unmarked because their uid may belong to a hero no longer in that place. A
// cell filled later gets its mark from fillCell.
void DiscoveryWnd_New::updateSelectionMarks() {
    for (auto& [index, cell] : _cells)
        cell.selected->setVisible(cell.button->isVisible() && cell.heroUid == _curSelectHeroUid);
}

// Null means that nobody is chosen, uid -1, or that the chosen hero has no record any more. The
// pointer leads to the manager's own record, so it must not be used after delDiscoveryHero.
const DiscoveryHeroInfo* DiscoveryWnd_New::selectedHero() const {
    if (_curSelectHeroUid < 0) return nullptr;
    return DiscoveryMgr::getInstance()->getDiscoveryHeroInfo(_curSelectHeroUid);
}

void DiscoveryWnd_New::btnListHero(eng::Widget* widget) {
    const int index = heroCellIndex(widget);
    if (index < 0 || static_cast<std::size_t>(index) >= _heroes.size()) return;
    const DiscoveryHeroInfo& entry = _heroes[static_cast<std::size_t>(index)];
    // A second tap on the chosen hero changes nothing; there is no way to unselect him from the
    // list.
    if (entry.heroUid == _curSelectHeroUid) return;
    if (entry.isOut) {
        MessageBoxKv::show(kTipHeroAway);
        return;
    }
    _curSelectHeroUid = entry.heroUid;
    loadHeroPanel();
    updateSelectionMarks();
}

// --- sending him out

void DiscoveryWnd_New::btnUseBloodBag() {
    if (isSelectedExploring()) return;
    const DiscoveryHeroInfo* record = selectedHero();
    if (!record) {
        MessageBoxKv::show(kTipNoHero);
        return;
    }
    // The stock is tested before the blood, so with no potion left even a hero at full blood is
    // led to switchToYouShang instead of getting the full blood message.
    if (goodsCount(kBloodPotion) <= 0) {
        UISwitchMgr::getInstance()->switchToYouShang();
        return;
    }
    if (record->curBlood >= record->maxBlood) {
        MessageBoxKv::show(kTipFullBlood);
        return;
    }
    // The request takes the hero's id, whereas records and selection go by uid, so the owned hero
    // has to be looked up first.
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(record->heroUid);
    if (!hero || !DiscoveryInteract::getInstance()->sendUseBloodBag(hero->id, kBloodPotion, 1)) return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryBloodBagUsed,
                      .onSuccess =
                          [this] {
                              loadHeroPanel();
                              loadBloodPotion();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kPotionWait});
}

// Checks run from the building to the hero, the map and his blood, and the first that fails ends
// the call with its message. _curTreasureMapType must be set before the call, as it decides which
// map is counted here and sent later.
void DiscoveryWnd_New::btnTreasureMap() {
    if (_isCurDiscovering) {
        showText(this, explore::tipText(kTipBusy), MType::BattleMessageBox);
        return;
    }
    const DiscoveryHeroInfo* record = selectedHero();
    if (!record) {
        MessageBoxKv::show(kTipNoHero);
        return;
    }
    const std::string mapId = cscommon::csGoodsCfg::getTreasureMapId(_curTreasureMapType);
    if (goodsCount(mapId) <= 0) {
        MessageBoxKv::show(explore::fillText(explore::tipText(kTipNoMap),
                                             {cscommon::csGoodsCfg::getInstance()->getGoodsName(mapId)}),
                           BtnType::Ensure);
        return;
    }
    if (record->curBlood <= 0) {
        MessageBoxKv::show(explore::uiText(kTextNoBlood), BtnType::AutoClose);
        return;
    }
    // A wounded hero may go, but after a question: 40 of 100 asks, 100 of 100 starts at once, and
    // 0 was refused above. The box holds a weak pointer, so an answer given after the window is
    // gone does nothing.
    if (record->curBlood < record->maxBlood) {
        const WuJiangInfo* hero = wuJiangManager().getWuJiangById(record->heroUid);
        eng::WeakPtr<DiscoveryWnd_New> self(this);
        MessageBoxKv::show(
            explore::fillText(explore::tipText(kTipWounded), {hero ? hero->name : std::string()}),
            BtnType::EnsureCancel, [self] {
                if (DiscoveryWnd_New* map = self.get()) map->handleDiscovery();
            });
        return;
    }
    handleDiscovery();
}

// Looks the hero up again instead of taking him from btnTreasureMap, because the question box may
// have stood open in between. Nothing changes locally until the server's timeline arrives.
void DiscoveryWnd_New::handleDiscovery() {
    const DiscoveryHeroInfo* record = selectedHero();
    const WuJiangInfo* hero = record ? wuJiangManager().getWuJiangById(record->heroUid) : nullptr;
    if (!hero) return;
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviourStart);
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    explore->curChapter = _curSelectChapter;
    explore->curMission = _curSelectMission;
    if (!DiscoveryInteract::getInstance()->sendAskDiscovery(
            _curSelectChapter, _curSelectMission, hero->id,
            cscommon::csGoodsCfg::getTreasureMapId(_curTreasureMapType)))
        return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryTimelineReceived,
                      .onSuccess =
                          [this] {
                              // This comes first because it clears the selection and drops the
                              // hero's record. The refreshes after it then hide his panel, recount
                              // the maps and show him as away.
                              handleDiscoverySucc();
                              loadHeroPanel();
                              loadTreasureMap();
                              updateSelfHeroInfo_ListView();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kLongWait});
}

void DiscoveryWnd_New::handleDiscoverySucc() {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    if (const DiscoveryHeroInfo* record = selectedHero()) {
        // The running exploration is entered with the hero's uid and blood from his record, so
        // this must happen before the record is deleted on the next line.
        explore->addDiscoveringTollgate(_curSelectChapter, _curSelectMission, DiscoveryState::Exploring,
                                        record->heroUid, record->curBlood, record->maxBlood);
        explore->delDiscoveryHero(record->heroUid);
    }
    _curSelectHeroUid = -1;
    _isCurDiscovering = true;
    enterDisDetail();
}

// Opens the details straight away if the manager already has this exploration, and otherwise asks
// the server and opens them on the reply. Chapter and mission are put into the manager first,
// since DiscoveryDetailWnd::create takes no arguments.
void DiscoveryWnd_New::enterDisDetail() {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    explore->curChapter = _curSelectChapter;
    explore->curMission = _curSelectMission;
    if (explore->getDiscoveringInfo(_curSelectChapter, _curSelectMission)) {
        openDetail();
        return;
    }
    if (!DiscoveryInteract::getInstance()->sendAskDiscoveringInfo(_curSelectChapter, _curSelectMission))
        return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryTimelineReceived,
                      .onSuccess = [this] { openDetail(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kLongWait});
}

void DiscoveryWnd_New::openDetail() {
    auto detail = DiscoveryDetailWnd::create();
    if (!detail) return;
    eng::WeakPtr<DiscoveryWnd_New> self(this);
    detail->setCallFunc([self] {
        if (DiscoveryWnd_New* map = self.get()) {
            // The state is read afresh for the building chosen when the callback runs, so the
            // start button's busy check follows what happened in the detail window.
            map->_isCurDiscovering =
                DiscoveryMgr::getInstance()->getDiscoveringState(
                    map->_curSelectChapter, map->_curSelectMission) != DiscoveryState::None;
            map->loadHeroPanel();
        }
    });
    detail->open();
}

// Needs reloadCurBuild to have run, as it reads _curBuildInfo. _isCurDiscovering covers every
// state but None, while the details open by themselves only for Exploring. A costTime of 0 or
// more, even a finished upgrade not yet confirmed, holds them back.
void DiscoveryWnd_New::judgeIsCurChapterDiscovering() {
    _isCurDiscovering = DiscoveryMgr::getInstance()->getDiscoveringState(
                            _curSelectChapter, _curSelectMission) != DiscoveryState::None;
    const bool upgrading = _curBuildInfo && _curBuildInfo->costTime >= 0;
    if (isSelectedExploring() && !upgrading) enterDisDetail();
}
