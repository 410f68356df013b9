/*
 * Lets the player choose the hero of a blood-battle run, shows its blood, the run's progress and
 * the drop chances, and starts or resets the run. _selectedUid ties the parts together: onUpdate
 * sets it from the player model, a tap on a grid cell changes it, and the loaders read the hero
 * through it. Requests are sent from onGotoFB and onReset, and their answers come back through the
 * listeners set in init. While a run is on, its hero is the fixed choice.
 */
#include "features/pve/blood/HRDSelectWnd.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "battle/stats/PveBattleStatistics.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/pve/PveTips.h"
#include "features/pve/PveXZDataInteract.h"
#include "features/pve/blood/HRDBattle.h"
#include "features/pve/blood/HRDChapterScene.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"
#include "ui/shader/GrayShader.h"

namespace {
constexpr const char* kFrameFile = "tx_wjtjTouXiangKuang.csb";
constexpr const char* kFrameName = "tx_wjtjTouXiangKuang";
constexpr float kBodyShowDelay = 0.1f;
constexpr float kStarScale = 1.25f;
constexpr float kPercent = 100.0f;
constexpr int kResetsPerRun = 1;
constexpr unsigned kAnswerSeconds = 20;

void* asUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}
// A null node gives kNoHero, the same as a cell not yet filled, so callers need one test for both.
int fromUserData(const eng::Node* node) {
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : HRDSelectWnd::kNoHero;
}

// There is no flag of its own for a run: it is on as long as the model names a run hero.
bool runActive() {
    return wuJiangManager().getXZWuJiang() != nullptr;
}
} // namespace

HRDSelectWnd::HRDSelectWnd() : WndBase("ccsRes/ui_huaRongDao_XuanZeJieMian.csb", Placement::ByCreator) {}

// The selection frame hangs under a grid cell, not directly under this window, and is taken off
// there.
HRDSelectWnd::~HRDSelectWnd() {
    if (_frame) _frame->removeFromParent();
}

bool HRDSelectWnd::init() {
    _rule = find<eng::Button>("Button_5");
    _go = find<eng::Button>("Button_6_suoXiao");
    _reset = find<eng::Button>("Button_7_suoXiao");
    for (eng::Button* button : {_rule, _go, _reset})
        listen(button);
    _body = find<eng::ImageView>("Image_15");
    _name = find<eng::Text>("Label_10");
    _namePlate = find<eng::ImageView>("Image_4");
    _level = find<eng::Text>("Label_100");
    for (int i = 0; i < kStars; ++i)
        _stars[i] = find<eng::ImageView>(fmt::format("Image_16_{}", i + 1));
    eng::Node* bloodTrough = findNode("Image_20");
    _blood = findIn<eng::LoadingBar>(bloodTrough, "ProgressBar_1");
    _bloodNow = findIn<eng::Text>(bloodTrough, "Label_20_1");
    _bloodMax = findIn<eng::Text>(bloodTrough, "Label_20_3");
    _passed = find<eng::Text>("Label_21");
    _gates = find<eng::Text>("Label_23");
    _resetsLeft = find<eng::Text>("Label_17");
    _resets = find<eng::Text>("Label_19");
    // Slot 0 takes Image_7_1 with Label_5, slot 1 takes Image_8_1 with Label_6, and so on.
    for (int i = 0; i < kDropSlots; ++i) {
        _drops[i] = find<eng::ImageView>(fmt::format("Image_{}_1", i + 7));
        _dropTexts[i] = findIn<eng::Text>(_drops[i], fmt::format("Label_{}", i + 5));
    }
    _grid = find<eng::ListView>("ListView_1");
    eng::Widget* model = find<eng::Widget>("Panel_1");
    model->setVisible(true);
    _grid->setItemModel(model);
    _grid->removeAllItems();

    // The file is registered just long enough to create the armature. If that fails, _frame stays
    // null and updateSelectState does nothing.
    eng::ArmatureDataManager::get().addArmatureFileInfo(kFrameFile);
    _frame = eng::Armature::create(kFrameName);
    eng::ArmatureDataManager::get().removeArmatureFileInfo(kFrameFile);
    if (_frame) {
        _frame->setVisible(false);
        _frame->getAnimation()->playWithIndex(0);
    }

    // Fresh run data ends a wait for a reset and redraws the window. onUpdate chooses the
    // selection anew, so a hero tapped before gives way to the run's or the PvP hero.
    listenTo(DataChange::BloodBattleReceived, [this] {
        onXZResetSucc();
        onUpdate();
    });
    listenTo(DataChange::BloodBattleStarted, [this] { onXZStartSucc(); });
    listenTo(DataChange::BloodBattleRefused, [this] { onXZStartFail(); });
    listenTo(WaitingFor::kCommonFailure, [this] { onXZResetFail(); });
    onUpdate();
    setUIShowType(UIShowType::HRDSelect);
    return true;
}

// HRDChapterScene hides this window through here before the tollgate list comes to the front,
// which also takes it off the open-window list.
void HRDSelectWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible)
        UIShowMgr::getInstance()->setCurUIType(UIShowType::HRDSelect, this, true);
    else
        UIShowMgr::getInstance()->removeUIType(UIShowType::HRDSelect, this, false);
}

// The uid is kept instead of a pointer and looked up at each use; callers have to expect null.
const WuJiangInfo* HRDSelectWnd::selectedHero() const {
    return _selectedUid == kNoHero ? nullptr : wuJiangManager().getWuJiangById(_selectedUid);
}

// Selects the run's hero, else the PvP hero, else none. This has to be settled first, because the
// loaders below read it through selectedHero.
void HRDSelectWnd::onUpdate() {
    const WuJiangInfo* runHero = wuJiangManager().getXZWuJiang();
    if (runHero) {
        _selectedUid = runHero->uid;
    } else {
        const WuJiangInfo* pvp = wuJiangManager().getPVPWuJiang();
        _selectedUid = pvp ? pvp->uid : kNoHero;
    }
    loadProbability();
    loadCurHeroInfo();
    loadBloodInfo();
    loadRecordInfo();
    loadResetInfo();
    // The grid is built once; later updates only move the selection frame.
    if (!_gridBuilt) loadHeroInfos();
    updateSelectState();
}

// Hides the whole hero panel first, so without a selection nothing of the previous hero stays
// visible.
void HRDSelectWnd::loadCurHeroInfo() {
    for (eng::Node* node : {static_cast<eng::Node*>(_body), static_cast<eng::Node*>(_name),
                            static_cast<eng::Node*>(_namePlate), static_cast<eng::Node*>(_level)})
        node->setVisible(false);
    for (eng::ImageView* star : _stars)
        star->setVisible(false);
    const WuJiangInfo* hero = selectedHero();
    if (!hero) return;
    _body->loadTexture(
        GameTools::checkedSpriteName(GameTools::getHeroShapeSpriteName(hero->id, hero->shape)));
    const auto* battleHeroes = cscommon::cHeroCfg::getInstance();
    // The figure stands on the laid-out point by the hero's own anchor.
    const auto [ax, ay] = battleHeroes->anchors.getHeroAnchor(hero->id, hero->shape);
    const eng::Vec2 anchor{ax, ay};
    // Only the first hero takes the delayed way; from then on _bodyAt is known and the picture
    // changes at once.
    if (!_bodyPlaced) {
        // The first picture appears a moment later, once the window has opened.
        _bodyPlaced = true;
        // The laid-out point, read before the picture is placed for the first time; later heroes
        // are placed on it too.
        _bodyAt = _body->getPosition();
        _body->runAction(
            eng::Sequence::create({eng::Delay::create(kBodyShowDelay), eng::Call::create([this, anchor] {
                                       _body->setPosition(_bodyAt);
                                       _body->setAnchorPoint(anchor);
                                       // The selection is asked for again when the delay ends, as
                                       // it may be empty by then.
                                       _body->setVisible(selectedHero());
                                   })}));
    } else {
        _body->setPosition(_bodyAt);
        _body->setAnchorPoint(anchor);
        _body->setVisible(true);
    }
    _name->setString(battleHeroes->heroBase.getHeroName(hero->id));
    _level->setString(fmt::format("{}", hero->level));
    for (eng::Node* node : {static_cast<eng::Node*>(_name), static_cast<eng::Node*>(_namePlate),
                            static_cast<eng::Node*>(_level)})
        node->setVisible(true);
    // The room for one star is a quarter more than its picture: a width of 40 gives 50.
    const float starWidth = _stars[0]->getContentSize().width * kStarScale;
    // The row is centred across the hero's panel.
    const float rowWidth = _stars[0]->getParent() ? _stars[0]->getParent()->getContentSize().width : 0;
    UICommonInterface::setStarImgsOfHero(std::vector<eng::ImageView*>(std::begin(_stars), std::end(_stars)),
                                         hero->star, hero->id, true, rowWidth, _stars[0]->getPositionY(), 0,
                                         starWidth);
}

void HRDSelectWnd::loadBloodInfo() {
    _blood->setPercent(0);
    _bloodNow->setString("");
    _bloodMax->setString("");
    const WuJiangInfo* hero = selectedHero();
    if (!hero) return;
    // During a run the blood the run has carried; the maximum shown is always the hero's own.
    const hrdbattle::Blood blood = hrdbattle::bloodOf(*hero, runActive());
    // The fraction is cut off, not rounded: 812.9 reads 812.
    _bloodNow->setString(fmt::format("{}", static_cast<int>(blood.value)));
    _bloodMax->setString(fmt::format("{}", static_cast<int>(hrdbattle::ownMaxBlood(*hero))));
    // The bar divides by the maximum that belongs to the value, not by the one printed above: 300
    // of 1200 gives 25. A maximum of zero leaves the bar empty instead of dividing by it.
    _blood->setPercent(blood.max > 0 ? blood.value / blood.max * kPercent : 0);
}

void HRDSelectWnd::loadRecordInfo() {
    XZChapterCfg* chapters = XZChapterCfg::getInstance();
    const PlayerRecord& record = userInfo().getPlayerRecordHandle();
    // Has to come before getCurrentChapter, whose null result then tells that the recorded chapter
    // does not exist.
    chapters->setCurrentChapter(record.getXZChaterRecord());
    if (!chapters->getCurrentChapter()) {
        _passed->setString("");
        _gates->setString("");
        return;
    }
    // The record runs one ahead of the gates passed: a record of 4 is shown as 3.
    _passed->setString(fmt::format("{}", record.getXZMissionRecord() - 1));
    _gates->setString(fmt::format("{}", chapters->getMissions(record.getXZChaterRecord()).size()));
}

// The button's look and its touch are set separately but from the same answer, so a grey button
// takes no touches.
void HRDSelectWnd::loadResetInfo() {
    _resets->setString(fmt::format("{}", kResetsPerRun));
    const bool can = PveBattleStatistics::getInstance()->isCanReset();
    _resetsLeft->setString(can ? "1" : "0");
    if (can)
        GrayShader::resumeFromGray(_reset);
    else
        GrayShader::convertToGray(_reset);
    _reset->setTouchEnabled(can);
}

// Picks the drop entry by the player's level. Cumulative chances of 40, 70 and 100 are shown as
// 40%, 30% and 30%, and _shares keeps the same numbers by goods id. Without an entry the pictures
// stay hidden and _shares stays empty.
void HRDSelectWnd::loadProbability() {
    _shares.clear();
    for (eng::ImageView* drop : _drops)
        drop->setVisible(false);
    const XZTongGuanInfo* entry = XZTongGuanCfg::getInstance()->getXZTongGuanInfo(userInfo().level);
    if (!entry) return;
    // The chances are cumulative in goods-id order; each picture shows its own share.
    int previous = 0;
    int slot = 0;
    for (const auto& [goodsId, drop] : entry->drops) {
        // Goods beyond the available pictures are neither shown nor put into _shares.
        if (slot >= kDropSlots) break;
        const int chance = drop.first;
        // A zero chance uses up no picture and leaves previous as it was, so the next share is
        // still right.
        if (chance == 0) continue;
        eng::ImageView* picture = _drops[slot];
        picture->loadTexture(GameTools::checkedSpriteName(goodsId + ".png"));
        picture->setVisible(true);
        const int share = chance - previous;
        _dropTexts[slot]->setString(fmt::format("{}%", share));
        _shares[goodsId] = share;
        previous = chance;
        ++slot;
    }
}

// Sorts the owned heroes by grade, highest first; the stable sort keeps the model's order among
// equals. Positions count from 1 and are the common key of _heroes and _cells.
void HRDSelectWnd::loadHeroInfos() {
    _gridBuilt = true;
    std::vector<const WuJiangInfo*> owned;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero) owned.push_back(hero.get());
    const auto& grades = cscommon::csHeroCfg::getInstance()->heroBase;
    std::stable_sort(owned.begin(), owned.end(), [&grades](const WuJiangInfo* a, const WuJiangInfo* b) {
        return grades.getHeroPinJie(a->id) > grades.getHeroPinJie(b->id);
    });
    // The pointers are borrowed: the model goes on owning the heroes.
    _heroes.clear();
    for (size_t i = 0; i < owned.size(); ++i)
        _heroes[static_cast<int>(i) + 1] = owned[i];
    // Rounds up so that a part-filled row counts: with 4 cells a row, 9 heroes give (9 + 4 - 1) /
    // 4 = 3 rows.
    const int rows = (static_cast<int>(owned.size()) + kCellsPerRow - 1) / kCellsPerRow;
    // All rows have to exist before the filling starts, because LoadHeroInfo stops at the first
    // position without a cell.
    for (int r = 0; r < rows; ++r)
        buildRow(r);
    LoadHeroInfo(1);
}

void HRDSelectWnd::buildRow(int row) {
    _grid->pushBackDefaultItem();
    eng::Widget* item = _grid->getItems().back().get();
    for (int c = 0; c < kCellsPerRow; ++c) {
        // With 4 cells a row, the first cell of row 2 is position 2 * 4 + 0 + 1 = 9.
        const int position = row * kCellsPerRow + c + 1;
        eng::ImageView* frame = findIn<eng::ImageView>(item, fmt::format("cell_{}", c + 1));
        Cell cell{frame, findIn<eng::ImageView>(frame, "Image_1_1_1_1"),
                  findIn<eng::Text>(frame, "Label_1_1_1_2")};
        // Cells start hidden and without a hero, so the spare ones at the end of the last row are
        // never seen and match no selection.
        frame->setVisible(false);
        frame->setUserData(asUserData(kNoHero));
        frame->setTouchEnabled(true);
        listen(frame);
        _cells[position] = cell;
    }
}

// Fills one cell and goes on to the next position until there is no hero or no cell left. Only
// then is the selection frame placed, since the chosen hero's cell may have got its uid just now.
void HRDSelectWnd::LoadHeroInfo(int position) {
    const auto hero = _heroes.find(position);
    const auto cell = _cells.find(position);
    if (hero == _heroes.end() || cell == _cells.end()) {
        updateSelectState();
        return;
    }
    const WuJiangInfo& info = *hero->second;
    Cell& c = cell->second;
    // The uid is how a tap and updateSelectState recognise the cell's hero.
    c.frame->setUserData(asUserData(info.uid));
    UICommonInterface::setImgFrameOfHero(cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(info.id),
                                         c.frame);
    c.head->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(info.id, 0)));
    c.name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(info.id));
    c.frame->setVisible(true);
    // The first kCellsAtOnce cells are filled within one call by recursion. If the limit were 12,
    // position 12 would still be filled at once and 13 would be the first one scheduled.
    if (position < kCellsAtOnce) return LoadHeroInfo(position + 1);
    // A large grid fills one cell a frame.
    scheduleOnce([this, position](float) { LoadHeroInfo(position + 1); }, 0,
                 fmt::format("hrdCell{}", position + 1));
}

// Counts filled cells only, so while a large grid is still filling the number is below that of the
// owned heroes.
int HRDSelectWnd::cellsShown() const {
    int shown = 0;
    for (const auto& [position, cell] : _cells)
        if (cell.frame->isVisible()) ++shown;
    return shown;
}

// Hangs the one selection frame into the cell of the chosen hero. With no such cell, perhaps
// because it is not filled yet, the frame is hidden, and the end of LoadHeroInfo tries again.
void HRDSelectWnd::updateSelectState() {
    if (!_frame) return;
    for (const auto& [position, cell] : _cells) {
        // The test for kNoHero is needed because unfilled cells carry that value too and would
        // match an empty selection.
        if (_selectedUid == kNoHero || fromUserData(cell.frame) != _selectedUid) continue;
        // Keeps the frame alive between leaving the old cell and joining the new one.
        eng::Ptr<eng::Armature> keep = _frame;
        _frame->removeFromParent();
        const eng::Size size = cell.frame->getContentSize();
        _frame->setPosition(size.width / 2, size.height / 2);
        cell.frame->addChild(_frame, kFrameZ);
        _frame->setVisible(true);
        return;
    }
    _frame->setVisible(false);
}

// During a run a tap only brings up a tip. Otherwise the choice is local to the window; the server
// hears of it when onGotoFB sends the uid.
void HRDSelectWnd::onHeroCellTouch(eng::Widget* cell) {
    if (runActive()) return pvetips::showTip(pvetips::kBloodHeroFixed);
    const int uid = fromUserData(cell);
    if (uid == kNoHero) return;
    _selectedUid = uid;
    loadCurHeroInfo();
    loadBloodInfo();
    updateSelectState();
    loadProbability();
}

void HRDSelectWnd::onGotoFB() {
    const WuJiangInfo* hero = selectedHero();
    if (!hero) return pvetips::showTip(pvetips::kChooseBloodHero);
    // A hero with no blood left fights no more in this run.
    if (hrdbattle::bloodOf(*hero, runActive()).value <= 0) return;
    // Keeps a second tap from sending another start while the answer is out; onXZStartSucc and
    // onXZStartFail both enable the button again.
    _go->setEnabled(false);
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::BloodBattle);
    // A run already on needs no request and goes straight to the tollgate list.
    if (runActive()) return onXZStartSucc();
    PveXZDataInteract::getInstance()->sendPveXZStart(_selectedUid);
    PveBattleStatistics::getInstance()->setMissionsFinished(false);
    // The wait is for either answer; the listeners set in init do the work that follows.
    WaitingFor::show({.owner = this,
                      .success = DataChange::BloodBattleStarted,
                      .failure = DataChange::BloodBattleRefused,
                      .seconds = kAnswerSeconds});
}

// Serves a newly accepted run as well as one resumed by onGotoFB. Under a parent that is not the
// blood-battle scene, only the button is enabled again.
void HRDSelectWnd::onXZStartSucc() {
    _go->setEnabled(true);
    if (auto* scene = dynamic_cast<HRDChapterScene*>(getParent())) scene->showTollgateList();
}

void HRDSelectWnd::onXZStartFail() {
    pvetips::showTip(pvetips::kNoAnswerShort);
    _go->setEnabled(true);
}

void HRDSelectWnd::onReset() {
    // Touches stay off while the request is out; the success and failure handlers both set them
    // again from isCanReset.
    _reset->setTouchEnabled(false);
    PveXZDataInteract::getInstance()->sendPveXZReset();
    WaitingFor::show({.owner = this, .success = DataChange::BloodBattleReceived, .seconds = kAnswerSeconds});
}

// The reset button takes touches again when the wait ends, as long as the run may still be reset: the
// common failure is heard from any request, and a grey button must stay dead.
void HRDSelectWnd::onXZResetSucc() {
    _reset->setTouchEnabled(PveBattleStatistics::getInstance()->isCanReset());
}

void HRDSelectWnd::onXZResetFail() {
    _reset->setTouchEnabled(PveBattleStatistics::getInstance()->isCanReset());
}

// The rules have no page of their own.
void HRDSelectWnd::onBtnRule() {}

// The click sound is played for whatever widget reports the touch, the animation only for the go
// button.
void HRDSelectWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _go) UICommonInterface::playAnimateOfManyBtns(_go);
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

// The three buttons are tested first; what remains is looked for among the grid cells, whose
// frames buildRow made touchable.
void HRDSelectWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _go) return onGotoFB();
    if (widget == _reset) return onReset();
    if (widget == _rule) return onBtnRule();
    for (const auto& [position, cell] : _cells)
        if (widget == cell.frame) return onHeroCellTouch(widget);
}
