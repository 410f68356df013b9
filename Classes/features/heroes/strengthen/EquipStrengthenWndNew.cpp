/*
 * Lets the player feed backpack equipment to one worn piece to raise its level. setOperateEquip
 * names the hero and slot, and loadUiShow then rebuilds the window: current and next level, cost,
 * and a list of candidates filled cell by cell. Tapping cells changes the selected experience,
 * from which updateExpInfo derives cost, bar and button state. Strengthening sends the selected
 * uids and waits; success runs loadUiShow again, while failure or timeout closes the window. A
 * rebuild asked for while the list is still filling is kept in _reloadPending and done at the
 * chain's next step.
 */
#include "features/heroes/strengthen/EquipStrengthenWndNew.h"

#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/HeroDataInteract.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr float kIconSize = 98.0f;
constexpr float kLevelIconSize = 100.0f;
constexpr int kSuccessZ = 1000;
// Colours of the cost text: kShort when the player's money is below the cost, kEnough otherwise.
const eng::Color4 kShort{255, 60, 48, 255};
const eng::Color4 kEnough{255, 255, 255, 255};

const cscommon::csGoodsCfg& goodsTables() {
    return *cscommon::csGoodsCfg::getInstance();
}

// The quality a piece strengthens by: its own record's, else its catalogue grade.
int qualityOf(const ZhuangBeiInfo& equip) {
    if (equip.effect.equipType > 0) return equip.effect.equipType;
    const cscommon::csGoodsInfo* info = goodsTables().equipment().getGoodsInfo(equip.id);
    return info ? info->pinJie : 0;
}
} // namespace

eng::Ptr<EquipStrengthenWndNew> EquipStrengthenWndNew::create() {
    return make<EquipStrengthenWndNew>();
}

EquipStrengthenWndNew::~EquipStrengthenWndNew() {
    // The cell records and candidate list hold plain pointers to buttons and backpack items, so
    // they are emptied together with the list.
    cleanUiInfo();
}

bool EquipStrengthenWndNew::init() {
    _userInfo = &userInfo();
    // The money may have changed, for example after an exchange, so the cost colour is worked out
    // again.
    listenTo(DataChange::RoleInfoChanged, [this] { updateExpInfo(); });
    // A refused strengthening ends the wait at once, as a failure does.
    listenTo(DataChange::EquipStrengthenFailed, [this] {
        // The wait is held weakly; if it has already ended the cast gives null and nothing
        // happens.
        if (WaitingFor* wait = dynamic_cast<WaitingFor*>(_wait.get())) wait->onRemoveSelfFail();
    });
    if (_list) {
        if (auto* row = dynamic_cast<eng::Widget*>(_list->findDescendant("Panel_1"))) {
            // Two copies are taken before the list is emptied: the template keeps its cells, the
            // model is a bare panel. loadUiShow fills the list with bare panels first, so its full
            // length is there at once, and getListItemInfo puts the cells in when they are needed.
            _rowTemplate = row->clone();
            _rowModel = row->clone();
            _rowModel->removeAllChildren();
            row->setVisible(false);
        }
        _list->removeAllItems();
    }
    // Without the sample row no list can be built, so the window is refused.
    if (!_rowModel) return false;
    auto& data = eng::ArmatureDataManager::get();
    data.addArmatureFileInfo(kSuccessFile);
    eng::Ptr<eng::Armature> success =
        eng::Armature::create(eng::ArmatureDataManager::armatureName(kSuccessFile));
    data.removeArmatureFileInfo(kSuccessFile);
    if (success) {
        const eng::Size size = getContentSize();
        success->setPosition(size.width / 2, size.height / 2);
        success->setVisible(false);
        success->getAnimation()->setMovementEventCallFunc(
            [](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
                // Events other than the start hide the effect, so it disappears when its movement
                // is over; onStrengthenSucc makes it visible again for each play.
                if (type != eng::MovementEventType::Start) armature->setVisible(false);
            });
        addChild(success, kSuccessZ);
        _success = success.get();
    }
    return true;
}

void EquipStrengthenWndNew::visitNode(eng::Node* node, const std::string& name, int) {
    if (name == "ListView_1") {
        _list = dynamic_cast<eng::ListView*>(node);
    } else if (name == "Image_51") {
        _curFrame = dynamic_cast<eng::ImageView*>(node);
        _curIcon = findIn<eng::ImageView>(node, "Image_1_1");
        _curLevel = findIn<eng::Text>(node, "Label_1_5");
        _curName = findIn<eng::Text>(node, "Label_1_3");
    } else if (name == "Image_52") {
        _nextFrame = dynamic_cast<eng::ImageView*>(node);
        _nextIcon = findIn<eng::ImageView>(node, "Image_2_1");
        _nextLevel = findIn<eng::Text>(node, "Label_2_5");
        _nextName = findIn<eng::Text>(node, "Label_2_3");
    } else if (name == "Image_5") {
        _expBar = findIn<eng::LoadingBar>(node, "LoadingBar_1");
        _expText = findIn<eng::Text>(node, "Text_1");
    } else if (name == "Text_123") {
        _attrName = dynamic_cast<eng::Text*>(node);
        _attrCur = findIn<eng::Text>(node, "Label_7_3");
        _attrNext = findIn<eng::Text>(node, "Text_7_2");
    } else if (name == "Image_54") {
        _costText = findIn<eng::Text>(node, "Text_2_0");
        _costUnit = findIn<eng::Text>(_costText, "Text_2_2");
        const eng::Size size = _costText->getContentSize();
        // The unit hangs on the cost text, anchored at its left middle and placed just past the
        // right edge: a text 100 wide and 20 high puts it at 102, 10.
        _costUnit->setAnchorPoint({0, 0.5f});
        _costUnit->setPosition(size.width * 1.02f, size.height * 0.5f);
    } else if (name == "Image_55") {
        node->setVisible(false);
    } else if (name == "Button_11") {
        _strengthenBtn = dynamic_cast<eng::Button*>(node);
        listen(node);
    } else if (name == "Button_10") {
        _closeBtn = dynamic_cast<eng::Button*>(node);
        listen(node);
    }
}

// Returns false when the hero does not exist, or when loadUiShow closed the window because the
// slot is empty or the piece is at its top level. If the list is still filling, the load is only
// noted and the result is true.
bool EquipStrengthenWndNew::setOperateEquip(int heroUid, cscommon::EquimentType slot) {
    WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroUid);
    if (!hero) return false;
    _heroUid = heroUid;
    _hero = hero;
    _slot = slot;
    loadUiShow();
    return !_closing;
}

void EquipStrengthenWndNew::closeWindow() {
    // Set before closing, so that later calls of loadUiShow return at once and setOperateEquip can
    // report the refusal.
    _closing = true;
    close(true);
}

// ---- building ----

void EquipStrengthenWndNew::loadUiShow() {
    if (_closing) return;
    // The list is being filled step by step; clearing it now would pull the cells from under that
    // chain. loadEquipInfo picks the request up at its next step.
    if (!_ready) {
        _reloadPending = true;
        return;
    }
    cleanUiInfo();
    // Hero and piece are looked up anew on each load, since a pointer kept from before a
    // strengthening may no longer be the current record.
    _hero = wuJiangManager().getWuJiangById(_heroUid);
    _equip = _hero ? _hero->getEquiment(_slot) : nullptr;
    const auto& table = goodsTables().strengthen();
    // Checked before the cost lookup, because that reads the row for power + 1, which has to lie
    // within the table.
    if (!_equip || _equip->power >= table.maxUpPowerTime()) {
        closeWindow();
        return;
    }
    const int quality = qualityOf(*_equip);
    _levelExp = table.getCostExp(quality, _equip->power + 1);
    _levelMoney = table.getCostMoney(quality, _equip->power + 1);
    // The selection has to be reset before updateExpInfo, which reads it for the cost, the bar and
    // the button.
    _selectedUids.clear();
    _selectedExp = 0;
    updateExpInfo();
    loadCurEquipInfo();
    loadNextEquipInfo();
    getEquipDataInfos();
    // Rounds up, so a part-filled last row gets its panel: with 4 cells to a row, 9 candidates
    // give (9 + 3) / 4 = 3 rows, and none give 0.
    const std::size_t rows = (_candidates.size() + kPerRow - 1) / kPerRow;
    for (std::size_t r = 0; r < rows; ++r)
        _list->pushBackCustomItem(_rowModel->clone());
    loadEquipInfo(0);
}

// Empties all that was built for the current piece. _cells and the keys of _records are plain
// pointers to the buttons in the list, so they must not outlive its items.
void EquipStrengthenWndNew::cleanUiInfo() {
    if (_list) _list->removeAllItems();
    _cells.clear();
    _records.clear();
    _candidates.clear();
    _equip = nullptr;
}

// Collects the equipment of the backpack, lowest goods level first, then lowest quality, then
// slot. The stable sort keeps the backpack's order for pieces equal in all three.
void EquipStrengthenWndNew::getEquipDataInfos() {
    for (const auto& item : backPack().getEquimentInfos())
        if (auto* equip = dynamic_cast<ZhuangBeiInfo*>(item.get())) _candidates.push_back(equip);
    const auto& goods = goodsTables();
    std::stable_sort(_candidates.begin(), _candidates.end(),
                     [&goods](const ZhuangBeiInfo* a, const ZhuangBeiInfo* b) {
                         const int la = goods.getGoodsLevel(a->id), lb = goods.getGoodsLevel(b->id);
                         if (la != lb) return la < lb;
                         if (qualityOf(*a) != qualityOf(*b)) return qualityOf(*a) < qualityOf(*b);
                         return a->slot < b->slot;
                     });
}

// One step of the filling chain: it prepares the cell at index, and showEquipItem goes on with
// index + 1. _ready is false while the chain runs and true once it stops, whether at the end of
// the candidates, for lack of cells, or for a pending reload.
void EquipStrengthenWndNew::loadEquipInfo(int index) {
    if (_reloadPending) {
        // _ready has to be set first, or loadUiShow would only put the request off again.
        _ready = true;
        _reloadPending = false;
        loadUiShow();
        return;
    }
    if (index >= static_cast<int>(_candidates.size())) {
        _ready = true;
        return;
    }
    _ready = false;
    // A row is built when the index first runs past the existing cells: with 4 cells to a row,
    // index 4 builds row 1.
    if (index >= static_cast<int>(_cells.size())) getListItemInfo(index / kPerRow);
    // If the row gave no cell for this index, the chain stops here instead of reading past the end
    // of _cells.
    if (index >= static_cast<int>(_cells.size())) {
        _ready = true;
        return;
    }
    setCellInfo(index);
    showEquipItem(index);
}

void EquipStrengthenWndNew::getListItemInfo(int row) {
    eng::Widget* item = _list->getItem(static_cast<std::size_t>(row));
    if (!item) return;
    eng::Ptr<eng::Widget> copy = _rowTemplate->clone();
    copy->setVisible(true);
    copy->setAnchorPoint({0, 0});
    copy->setPosition(0, 0);
    item->addChild(copy);
    for (const auto& child : copy->getChildren()) {
        auto* cell = dynamic_cast<eng::Button*>(child.get());
        if (!cell) continue;
        // Cells start hidden and are shown one at a time as they are filled, so the unused cells
        // of the last row never appear.
        cell->setVisible(false);
        StrtEquipInfo record;
        record.cell = cell;
        record.icon = findIn<eng::ImageView>(cell, "Image_1_0_0");
        record.check = findIn<eng::ImageView>(cell, "Image_2");
        record.name = findIn<eng::Text>(findIn<eng::ImageView>(cell, "Image_3"), "Text_3_0");
        record.check->setVisible(false);
        // The record is found by its button, which is how a tap leads back to the piece; _cells
        // keeps the same buttons in the order of the candidates.
        _records[cell] = record;
        _cells.push_back(cell);
    }
}

void EquipStrengthenWndNew::setCellInfo(int index) {
    eng::Button* cell = _cells[static_cast<std::size_t>(index)];
    const ZhuangBeiInfo* equip = _candidates[static_cast<std::size_t>(index)];
    StrtEquipInfo& record = _records[cell];
    record.uid = equip->uid;
    const std::string frame = frameOf(qualityOf(*equip));
    cell->loadTextures(frame, frame, "");
    // Listening starts only when the cell has a piece, so empty cells take no taps.
    listen(cell);
    record.icon->loadTexture(GameTools::checkedSpriteName(equip->id + ".png"));
    UICommonInterface::correctGoodSize(record.icon, kIconSize);
    record.name->setString(goodsTables().getGoodsName(equip->id));
    // What this piece is worth as material, taken from its level and quality; onBtnEquip adds it
    // to or takes it off the selected experience.
    record.exp =
        goodsTables().strengthen().getRestExp(goodsTables().getGoodsLevel(equip->id), qualityOf(*equip));
}

void EquipStrengthenWndNew::showEquipItem(int index) {
    eng::Button* cell = _cells[static_cast<std::size_t>(index)];
    // The first kAtOnce cells are filled within the same call, each calling the next. Later ones
    // go through an action on the cell, which spreads the work so that a large backpack does not
    // hold up the window.
    if (index < kAtOnce) {
        cell->setVisible(true);
        loadEquipInfo(index + 1);
        return;
    }
    eng::WeakPtr<EquipStrengthenWndNew> self(this);
    cell->runAction(eng::Sequence::create({eng::Delay::create(0), eng::Call::create([self, index] {
                                               EquipStrengthenWndNew* wnd = self.get();
                                               // The window may be gone or the list emptied by the
                                               // time the action runs, so both are checked before
                                               // the cell is touched.
                                               if (!wnd || index >= static_cast<int>(wnd->_cells.size()))
                                                   return;
                                               wnd->_cells[static_cast<std::size_t>(index)]->setVisible(true);
                                               wnd->loadEquipInfo(index + 1);
                                           })}));
}

void EquipStrengthenWndNew::loadCurEquipInfo() {
    if (!_equip) return;
    _curFrame->loadTexture(frameOf(qualityOf(*_equip)));
    _curIcon->loadTexture(GameTools::checkedSpriteName(_equip->id + ".png"));
    UICommonInterface::correctGoodSize(_curIcon, kLevelIconSize);
    _curName->setString(goodsTables().getGoodsName(_equip->id));
    _curLevel->setString(fmt::format("{}", _equip->power));
    _attrName->setString(attrNameOf(_equip->effect.mainPro));
    _attrCur->setString(fmt::format("{}", static_cast<int>(_equip->effect.mainValue)));
}

void EquipStrengthenWndNew::loadNextEquipInfo() {
    if (!_equip) return;
    _nextFrame->loadTexture(frameOf(qualityOf(*_equip)));
    _nextIcon->loadTexture(GameTools::checkedSpriteName(_equip->id + ".png"));
    UICommonInterface::correctGoodSize(_nextIcon, kLevelIconSize);
    _nextName->setString(goodsTables().getGoodsName(_equip->id));
    _nextLevel->setString(fmt::format("{}", _equip->power + 1));
    // The sum is cut to an int after adding: 120.5 now with a gain of 15 shows as 120 and then
    // 135.
    _attrNext->setString(fmt::format(
        "{}", static_cast<int>(_equip->effect.mainValue + static_cast<float>(_equip->effect.upGrade))));
}

// ---- choosing and paying ----

int EquipStrengthenWndNew::costOf(int curExp, int selectedExp, int levelExp, int levelMoney) {
    const int total = curExp + selectedExp;
    const int used = total > levelExp ? levelExp - curExp : selectedExp;
    // Must come before the division below; a level that takes no experience costs nothing.
    if (levelExp == 0) return 0;
    return static_cast<int>(static_cast<float>(used) / static_cast<float>(levelExp) *
                            static_cast<float>(levelMoney));
}

void EquipStrengthenWndNew::updateExpInfo() {
    if (!_equip) return;
    const int total = _equip->curPowerExp + _selectedExp;
    _cost = costOf(_equip->curPowerExp, _selectedExp, _levelExp, _levelMoney);
    // A cost above kTenThousand is shown divided by it, with two decimals and the unit beside it;
    // a cost equal to it is still written in full.
    if (_cost > kTenThousand) {
        _costText->setString(fmt::format("{:.2f}", static_cast<float>(_cost) / kTenThousand));
        _costUnit->setVisible(true);
    } else {
        _costText->setString(fmt::format("{}", _cost));
        _costUnit->setVisible(false);
    }
    const eng::Color4 colour = _userInfo->gameMoney < _cost ? kShort : kEnough;
    _costText->setTextColor(colour);
    _costUnit->setTextColor(colour);
    // The total is not capped here, so the text may read 130/100 when the last piece goes over the
    // level.
    _expText->setString(fmt::format("{}/{}", total, _levelExp));
    _expBar->setPercent(_levelExp > 0 ? static_cast<float>(total) / static_cast<float>(_levelExp) * 100.0f
                                      : 0.0f);
    const bool any = !_selectedUids.empty();
    _strengthenBtn->setEnabled(any);
    _strengthenBtn->setBright(any);
}

// The pointer leads into _records and is void once cleanUiInfo has emptied them; an unknown button
// gives null.
const EquipStrengthenWndNew::StrtEquipInfo* EquipStrengthenWndNew::cellInfo(eng::Button* cell) const {
    auto it = _records.find(cell);
    return it == _records.end() ? nullptr : &it->second;
}

// Turns the choice of one piece on or off. A piece can be given back at any fill, but a new one is
// taken only while the level is not yet full. At 90 of 100 a piece worth 80 is still accepted and
// brings the total to 170; after that further taps change nothing until something is given back.
void EquipStrengthenWndNew::onBtnEquip(eng::Button* cell) {
    auto it = _records.find(cell);
    if (it == _records.end() || !_equip || it->second.uid < 0) return;
    StrtEquipInfo& record = it->second;
    if (record.selected) {
        record.selected = false;
        record.check->setVisible(false);
        _selectedExp -= record.exp;
        std::erase(_selectedUids, record.uid);
    } else if (_equip->curPowerExp + _selectedExp < _levelExp) {
        record.selected = true;
        record.check->setVisible(true);
        _selectedExp += record.exp;
        _selectedUids.push_back(record.uid);
    }
    updateExpInfo();
}

void EquipStrengthenWndNew::onBtnStrengthen() {
    if (!_equip) return;
    if (_selectedUids.empty()) {
        MessageBoxKv::show(uitext::get(kTextNothingChosen), BtnType::Ensure);
        return;
    }
    // Compared with the cost last worked out by updateExpInfo; when the money falls short the
    // message offers the way to the copper exchange instead of sending.
    if (_userInfo->gameMoney < _cost) {
        MessageBoxKv::show(uitext::get(kTextShortOfCopper), BtnType::EnsureCancel,
                           [] { AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper); });
        return;
    }
    eng::WeakPtr<EquipStrengthenWndNew> self(this);
    auto closeIt = [self] {
        if (EquipStrengthenWndNew* wnd = self.get()) wnd->closeWindow();
    };
    // The wait is set up before the request is sent, so its listeners are in place for the answer.
    // It is also kept in _wait, where the listener for a refusal from init finds it.
    _wait = eng::WeakPtr<eng::Node>(WaitingFor::show({.owner = this,
                                                      .success = DataChange::EquipStrengthenDone,
                                                      .onSuccess =
                                                          [self] {
                                                              if (EquipStrengthenWndNew* wnd = self.get())
                                                                  wnd->onStrengthenSucc();
                                                          },
                                                      .onFailure = closeIt,
                                                      .onTimeout = closeIt}));
    HeroDataInteract::getInstance()->sendStrengthenNew(_equip->uid, _selectedUids);
}

void EquipStrengthenWndNew::onStrengthenSucc() {
    if (_success) {
        _success->setVisible(true);
        _success->getAnimation()->playWithIndex(0);
    }
    // Rebuilds from the current data, which drops the used pieces and the selection; if the piece
    // has reached its top level, this closes the window.
    loadUiShow();
}

std::string EquipStrengthenWndNew::frameOf(int quality) const {
    switch (quality) {
    case 2:
        return "xuiWPK2.png";
    case 3:
        return "xuiWPK3.png";
    case 4:
        return "xuiWPK4.png";
    case 5:
        return "xuiWPK5.png";
    // Quality 1, the 0 of a piece without a catalogue entry, and values above 5 share the first
    // frame.
    default:
        return "xuiWPK1.png";
    }
}

std::string EquipStrengthenWndNew::attrNameOf(int kind) const {
    static const std::map<int, int> texts = {{3, 10218}, {4, 10217}, {5, 10219},  {6, 10220},  {7, 10221},
                                             {8, 10222}, {9, 10223}, {10, 10224}, {11, 10225}, {12, 10226}};
    auto it = texts.find(kind);
    // A kind outside the table gets the same text as kind 4.
    return uitext::get(it == texts.end() ? 10217 : it->second);
}

void EquipStrengthenWndNew::onTouchBegan(eng::Widget*) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void EquipStrengthenWndNew::onTouchEnded(eng::Widget* widget) {
    if (widget == _closeBtn) {
        closeWindow();
    } else if (widget == _strengthenBtn) {
        onBtnStrengthen();
    } else if (auto* cell = dynamic_cast<eng::Button*>(widget); cell && _records.count(cell)) {
        onBtnEquip(cell);
    }
}
