/*
 * Lets the player pick a hero and a number of pills for one training position, then asks the
 * server to begin. init() binds the widgets into _heroCells and _pillRows, and onTouchEnded()
 * leads each touch to the handler that changes _selectedUid or a row's count. Time, experience and
 * target level are computed afresh from those counts. The position itself comes from
 * LGCDataManager's selected index, which has to be set before the start button is used. After a
 * successful send the window waits for TrainingGroundReceived and then closes.
 */
#include "features/explore/training/LianGongChangSelectWnd.h"

#include <algorithm>
#include <fmt/format.h>

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/HeroTables.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/input/Listeners.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/explore/training/LGCDataInteract.h"
#include "features/explore/training/LGCDataManager.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTipNoHero = 10001;
constexpr int kTipNoPill = 10002;
constexpr int kTipOverflow = 10003;
constexpr int kTipTopLevel = 10007;
// The highest target level at which another pill may still be added; see isExpOverFlow().
constexpr int kLastTrainingLevel = 49;
constexpr int kSecondsPerUnit = 600;
constexpr int kFirstCellNumber = 11; // a row's cells are "Image_6_11", "Image_6_12" ...
constexpr unsigned kWaitSeconds = 1000;
constexpr const char* kPillIds[] = {"dj_guaJiS", "dj_guaJiM", "dj_guaJiL"};
constexpr int kPillRowNodes[] = {7, 8, 9};

void tip(int id) {
    MessageBoxKv::show(0, id, BtnType::Ensure);
}

} // namespace

eng::Ptr<LianGongChangSelectWnd> LianGongChangSelectWnd::create() {
    // Refuses a second window of this type. init() announces the type only at its very end, once
    // everything is bound and filled.
    if (UIShowMgr::getInstance()->isUIOpenByType(static_cast<UIShowType>(kShowType))) return nullptr;
    return make<LianGongChangSelectWnd>();
}

LianGongChangSelectWnd::~LianGongChangSelectWnd() = default;

// Collects the heroes not training in an open position. The pointers stay owned by the hero
// manager, so the list is meant for immediate use and is built anew on each call.
std::vector<WuJiangInfo*> LianGongChangSelectWnd::getHeroInfosInLGC() {
    std::vector<WuJiangInfo*> free;
    const LGCDataManager* store = LGCDataManager::getInstance();
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero && !store->isHeroFastFighting(hero->uid)) free.push_back(hero.get());
    sortHeroList(free);
    return free;
}

void LianGongChangSelectWnd::sortHeroList(std::vector<WuJiangInfo*>& heroes) {
    const auto& base = cscommon::csHeroCfg::getInstance()->heroBase;
    // Higher values come first. The sort is stable, so heroes of equal value keep the order in
    // which the hero manager listed them, and repeated calls agree on who comes first.
    std::stable_sort(heroes.begin(), heroes.end(), [&base](const WuJiangInfo* a, const WuJiangInfo* b) {
        return base.getHeroPinJie(a->id) > base.getHeroPinJie(b->id);
    });
}

// Uses the same sorted list as loadHeroList(), so the hero picked at the start is the one in the
// first cell; -1 means that none is free.
int LianGongChangSelectWnd::getInitHeroUidOfSelect() {
    const std::vector<WuJiangInfo*> free = getHeroInfosInLGC();
    return free.empty() ? -1 : free.front()->uid;
}

void LianGongChangSelectWnd::judgeHeroOrder(int grade, eng::ImageView* image) {
    static const char* backs[] = {"wjBeiBanHuang.png", "wjBeiBanZi.png", "wjBeiBanLan.png", "wjBeiBanLv.png"};
    // Grades 1 to 4 map to entries 0 to 3, so grade 4 gives wjBeiBanLv.png; 0, 5 or anything else
    // falls back to wjBeiBanBai.png.
    const char* back = grade >= 1 && grade <= 4 ? backs[grade - 1] : "wjBeiBanBai.png";
    image->loadTexture(GameTools::checkedSpriteName(back));
    image->setVisible(true);
}

// Null both when nothing is selected and when the hero manager no longer knows the uid, so callers
// need just one test.
const WuJiangInfo* LianGongChangSelectWnd::pickedHero() const {
    return _selectedUid < 0 ? nullptr : wuJiangManager().getWuJiangById(_selectedUid);
}

bool LianGongChangSelectWnd::init() {
    // Every touch stays here; one that ends outside the panel closes the window.
    eng::Ptr<eng::TouchListener> touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onBegan = [](eng::Touch&) { return true; };
    // The listener's callback holds the window weakly, so it neither keeps it alive nor uses it
    // once it is gone.
    eng::WeakPtr<LianGongChangSelectWnd> self(this);
    touches->onEnded = [self](eng::Touch& touch) {
        LianGongChangSelectWnd* wnd = self.get();
        if (!wnd || !wnd->_panel->getParent()) return;
        // The bounding box is expressed in the parent's coordinates, so the touch has to be
        // converted into the parent's space, not the panel's own.
        const eng::Vec2 at = wnd->_panel->getParent()->convertToNodeSpace(touch.getLocation());
        if (!wnd->_panel->getBoundingBox().contains(at)) wnd->onBtnCancel();
    };
    addTouchListener(touches);

    _userInfo = &userInfo();
    _store = LGCDataManager::getInstance();
    _panel = find<eng::Widget>("Image_1");
    _panel->setTouchEnabled(true);
    _close = find<eng::Button>("Button_1_suoXiao");
    _start = find<eng::Button>("Button_2_suoXiao");
    _start->setTag(kStartTag);
    _targetLevel = find<eng::Text>("Text_433");
    _targetLevel->setString("0");
    _minutes = find<eng::Text>("Label_10_2");
    auto* copper = find<eng::Widget>("Image_11");
    copper->setVisible(false);
    _exchange = findIn<eng::Button>(copper, "Button_1");
    for (eng::Widget* widget : {static_cast<eng::Widget*>(_close), static_cast<eng::Widget*>(_start),
                                static_cast<eng::Widget*>(_exchange)})
        listen(widget);
    for (int row = 0; row < 3; ++row) {
        // The node number builds the names of the row's widgets: row 0 has number 7 and so uses
        // Image_7, Label_7_4, Button_7_2_suoXiao for plus and Button_7_1_suoXiao for minus.
        const int n = kPillRowNodes[row];
        LianGongMuInfo info;
        info.goodsId = kPillIds[row];
        info.rowNode = find<eng::Widget>(fmt::format("Image_{}", n));
        info.countText = findIn<eng::Text>(info.rowNode, fmt::format("Label_{}_4", n));
        info.ownedText = findIn<eng::Text>(findIn<eng::Widget>(info.rowNode, fmt::format("Image_{}_3", n)),
                                           fmt::format("Label_{}_3_2", n));
        info.plusBtn = findIn<eng::Button>(info.rowNode, fmt::format("Button_{}_2_suoXiao", n));
        info.minusBtn = findIn<eng::Button>(info.rowNode, fmt::format("Button_{}_1_suoXiao", n));
        info.plusBtn->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(row)));
        info.minusBtn->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(row)));
        if (row == 1) info.plusBtn->setTag(kMediumPlusTag);
        listen(info.plusBtn);
        listen(info.minusBtn);
        _pillRows[row] = info;
    }

    _selectedUid = getInitHeroUidOfSelect();
    _rowCount = rowsFor(static_cast<int>(getHeroInfosInLGC().size()));
    auto* listBox = find<eng::Widget>("Image_6");
    _list = findIn<eng::ListView>(listBox, "ListView_1");
    auto* model = findIn<eng::Widget>(_list, "Panel_1");
    _list->setItemModel(model);
    // Starts at 1 because the panel used as the model already sits in the list as its first row.
    for (int r = 1; r < _rowCount; ++r)
        _list->pushBackDefaultItem();
    int i = 0;
    for (std::size_t r = 0; r < _list->getItemCount(); ++r) {
        eng::Widget* row = _list->getItem(r);
        row->setName(fmt::format("row_{}", r));
        int k = 0;
        for (const auto& child : row->getChildren()) {
            auto* cell = dynamic_cast<eng::ImageView*>(child.get());
            // A child counts as a cell only if its name fits its place in the row: the first must
            // be Image_6_11, the second Image_6_12. Both counters advance for other children too,
            // so keys in _heroCells rise from row to row but may have gaps.
            if (cell && cell->getName() == fmt::format("Image_6_{}", kFirstCellNumber + k)) {
                HeroListSelect entry;
                entry.cell = cell;
                entry.headImage = findIn<eng::ImageView>(cell, "Image_6_1_1");
                entry.levelText = findIn<eng::Text>(cell, "Label_6_1_6_2");
                entry.nameText = findIn<eng::Text>(findIn<eng::Widget>(cell, "Image_12"), "Label_6_1_6");
                entry.selectMark = findIn<eng::Widget>(cell, "Image_6_2");
                entry.selectMark->setVisible(false);
                cell->setTouchEnabled(true);
                entry.headImage->setTouchEnabled(false);
                listen(cell);
                _heroCells[i] = entry;
            }
            ++k;
            ++i;
        }
    }
    // The order matters: the cells need their uids before loadCurSelectHeroInfo() can mark the
    // chosen one, and the pill counts must be reset before the gain is computed.
    loadHeroList();
    loadPropInfo();
    loadCurSelectHeroInfo();
    onUpdateGainAndCost();
    UICommonInterface::moneyShow(findIn<eng::ImageView>(copper, "Image_11_1"), 2, 1);
    setUIShowType(static_cast<UIShowType>(kShowType));
    return true;
}

void LianGongChangSelectWnd::resetHeroInfo() {
    for (auto& [index, cell] : _heroCells) {
        cell.cell->setVisible(false);
        cell.headImage->setVisible(false);
        cell.levelText->setString("");
        cell.nameText->setString("");
        // A uid of -1 marks the cell as empty; loadHeroList() fills only as many cells as there
        // are heroes, and the rest stay hidden like this.
        cell.uid = -1;
    }
}

void LianGongChangSelectWnd::loadHeroList() {
    resetHeroInfo();
    const std::vector<WuJiangInfo*> heroes = getHeroInfosInLGC();
    auto hero = heroes.begin();
    bool first = true;
    // The map runs through the cells by ascending key, so the sorted heroes fill the rows from the
    // first cell on.
    for (auto& [index, cell] : _heroCells) {
        if (hero == heroes.end()) break;
        const WuJiangInfo& h = **hero++;
        UICommonInterface::setImgFrameOfHero(h.grade, cell.cell);
        cell.uid = h.uid;
        cell.cell->setVisible(true);
        cell.headImage->loadTexture(
            GameTools::checkedSpriteName(GameTools::getHeroHeaderName(h.id, h.shape)));
        cell.headImage->setVisible(true);
        cell.levelText->setString(fmt::format("{}", h.level));
        cell.nameText->setString(h.name);
        // Only the first filled cell gets this tag; with no free hero it is not set here.
        if (first) cell.cell->setTag(kFirstCellTag);
        first = false;
    }
}

void LianGongChangSelectWnd::loadPropInfo() {
    std::vector<const GoodsInfo*> pills;
    for (const auto& [order, goodsId] : GoodsBaseData::getInstance()->getLianGongDanIds())
        if (const GoodsInfo* goods = backPack().getGoodsInfo(goodsId, cscommon::GoodsProp))
            pills.push_back(goods);
    for (auto& [row, info] : _pillRows) {
        // A pill the player doesn't own keeps uid -1 and a maximum of 0, so its plus button can't
        // raise the count.
        info.goodsUid = -1;
        info.count = 0;
        info.maxCount = 0;
        info.rowNode->setVisible(true);
        info.countText->setString("0");
        info.ownedText->setString("0");
        for (const GoodsInfo* goods : pills) {
            if (goods->id != info.goodsId) continue;
            info.goodsUid = goods->uid;
            info.maxCount = goods->getGoodsTotalNum();
            info.ownedText->setString(fmt::format("{}", info.maxCount));
            // The first matching entry decides; its total number becomes the upper limit for the
            // row.
            break;
        }
    }
}

void LianGongChangSelectWnd::onHeaderCellTouch(HeroListSelect& cell) {
    _selectedUid = cell.uid;
    // Touching a cell without a hero clears the selection and stops here.
    if (_selectedUid < 0) return;
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(_selectedUid);
    if (!hero) return;
    if (hero->level >= kTopLevel) {
        tip(kTipTopLevel);
        // Refusing a hero at the top level leaves nobody selected, so the pill buttons and the
        // start button answer with the no-hero tip until a hero is accepted.
        _selectedUid = -1;
        return;
    }
    loadCurSelectHeroInfo();
}

void LianGongChangSelectWnd::loadCurSelectHeroInfo() {
    // Nothing to do when the picked hero already carries the mark; this also keeps the mark in
    // place if the uid leads to no hero.
    if (!pickedHero() || _selectedUid == _markedUid) return;
    for (auto& [index, cell] : _heroCells) {
        if (cell.uid == _markedUid) cell.selectMark->setVisible(false);
        if (cell.uid == _selectedUid) {
            cell.selectMark->setVisible(true);
            selectSymbol(cell.cell->convertToWorldSpaceAR({0, 0}));
        }
    }
    // Updated only after the loop, which still needs the old value to find the cell that loses its
    // mark.
    _markedUid = _selectedUid;
}

// Adds up the seconds of the chosen pills: two pills with an effect of 3600 give 7200. Rows with
// count 0 and goods missing from the backpack or the goods table add nothing.
int LianGongChangSelectWnd::getTotalTime() const {
    int total = 0;
    for (const auto& [row, info] : _pillRows) {
        const GoodsInfo* goods = info.count > 0 ? backPack().getGoodsInfo(info.goodsUid) : nullptr;
        if (!goods || !cscommon::csGoodsCfg::getInstance()->getGoodsInfo(goods->id)) continue;
        total += cscommon::csGoodsCfg::getInstance()->getGoodsEffect(goods->id) * info.count;
    }
    return total;
}

int LianGongChangSelectWnd::getTotalExp() const {
    int total = 0;
    for (const auto& [row, info] : _pillRows) {
        const GoodsInfo* goods = info.count > 0 ? backPack().getGoodsInfo(info.goodsUid) : nullptr;
        if (!goods || !cscommon::csGoodsCfg::getInstance()->getGoodsInfo(goods->id)) continue;
        // The division is made per pill, before multiplying by the count, so a remainder is lost
        // for each pill. An effect of 3600 is 6 units; two such pills at 50 experience a unit give
        // 6 * 2 * 50 = 600.
        const int units = cscommon::csGoodsCfg::getInstance()->getGoodsEffect(goods->id) / kSecondsPerUnit;
        total += units * info.count * GoodsBaseData::getInstance()->getLianGongDanExpById(goods->id);
    }
    return total;
}

// Judges the pills chosen so far, not the one about to be added: at a target level of 49 one more
// is allowed, at 50 it is refused. It also shows the tip itself, so callers simply stop on true.
// Without a hero there is nothing to exceed.
bool LianGongChangSelectWnd::isExpOverFlow() const {
    const WuJiangInfo* hero = pickedHero();
    if (!hero || GameTools::calculateHeroTargetLevel(getTotalExp() + hero->exp) <= kLastTrainingLevel)
        return false;
    tip(kTipOverflow);
    return true;
}

void LianGongChangSelectWnd::onPlusProp(int row) {
    if (_selectedUid < 0) {
        tip(kTipNoHero);
        return;
    }
    LianGongMuInfo& info = _pillRows[row];
    // At the owned maximum the count stays as it is and the overflow check, with its tip, is
    // skipped.
    if (info.count < info.maxCount) {
        if (isExpOverFlow()) return;
        ++info.count;
    }
    if (!pickedHero()) return;
    if (getTotalTime() == 0) _targetLevel->setString("0");
    info.countText->setString(fmt::format("{}", info.count));
    onUpdateGainAndCost();
}

void LianGongChangSelectWnd::onSubProp(int row) {
    if (_selectedUid < 0) {
        tip(kTipNoHero);
        return;
    }
    LianGongMuInfo& info = _pillRows[row];
    // Keeps the count from going below 0, which the sums and the request rely on.
    if (info.count < 1) return;
    --info.count;
    info.countText->setString(fmt::format("{}", info.count));
    onUpdateGainAndCost();
}

// Shows whole minutes, so 7200 seconds read as 120, and the level the hero would reach with his
// present experience plus the pills' gain. Without a hero the minutes are blanked and the level
// text stays untouched.
void LianGongChangSelectWnd::onUpdateGainAndCost() {
    _minutes->setString("");
    const WuJiangInfo* hero = pickedHero();
    if (!hero) return;
    _minutes->setString(fmt::format("{}", getTotalTime() / 60));
    _targetLevel->setString(
        fmt::format("{}", GameTools::calculateHeroTargetLevel(getTotalExp() + hero->exp)));
}

void LianGongChangSelectWnd::onBtnSure() {
    if (_selectedUid < 0) {
        tip(kTipNoHero);
        return;
    }
    int chosen = 0;
    for (const auto& [row, info] : _pillRows)
        chosen += info.count;
    if (chosen == 0) {
        tip(kTipNoPill);
        return;
    }
    std::map<int, int> pills;
    // Rows without owned pills share the uid -1, and try_emplace keeps only the first of them.
    // With 2 pills of uid 40 and the other two kinds missing, the map becomes {-1: 0, 40: 2}.
    for (const auto& [row, info] : _pillRows)
        pills.try_emplace(info.goodsUid, info.count);
    // If sending fails, the window stays open with its choices and no pills are recorded for the
    // hero.
    if (!LGCDataInteract::getInstance()->sendBegin(_store->getCurSelectIdx(), _selectedUid, pills)) return;
    _store->updateJYDInfoByHeroId(_selectedUid, pills);
    // Success means the notification that LGCDataInteract posts after storing an INFO report, so
    // the new state is in the store by the time the window closes.
    WaitingFor::show({.owner = this,
                      .success = DataChange::TrainingGroundReceived,
                      .onSuccess = [this] { close(true); },
                      .seconds = kWaitSeconds});
}

// Plays the click sound for close, start, hero cells and pill buttons; the exchange button is not
// among them.
void LianGongChangSelectWnd::onTouchBegan(eng::Widget* widget) {
    bool known = widget == _close || widget == _start;
    for (const auto& [index, cell] : _heroCells)
        known = known || cell.cell == widget;
    for (const auto& [row, info] : _pillRows)
        known = known || info.plusBtn == widget || info.minusBtn == widget;
    if (known) playClickSound();
}

// Finds the handler by comparing widget pointers, the fixed buttons first, then the cells and pill
// rows. Each match returns at once, so one touch triggers at most one action.
void LianGongChangSelectWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        onBtnCancel();
    } else if (widget == _start) {
        onBtnSure();
    } else if (widget == _exchange) {
        AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    } else {
        for (auto& [index, cell] : _heroCells)
            if (cell.cell == widget) return onHeaderCellTouch(cell);
        for (const auto& [row, info] : _pillRows) {
            if (info.plusBtn == widget) return onPlusProp(row);
            if (info.minusBtn == widget) return onSubProp(row);
        }
    }
}
