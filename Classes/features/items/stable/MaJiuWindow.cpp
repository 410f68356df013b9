/*
 * Keeps the stable's list in step with HorseManager and turns touches on its rows into refine,
 * advance and taming steps. Rows are bound to `_cells`, and `_uids` maps their widgets to horses;
 * loadHorseInfos rebuilds both together, so pointers into them last only until the next reload. A
 * touched button yields a uid through uidOf, which is stored in `_curHorseUid`; the child windows
 * are opened for that uid, and updateCurHorseInfo later redraws its row. Changes come back as
 * DataChange events subscribed in init, not as return values of the child windows.
 */
#include "features/items/stable/MaJiuWindow.h"

#include <cmath>
#include <fmt/format.h>

#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/horse/HorseManager.h"
#include "features/items/stable/HorseAdvanceWnd.h"
#include "features/items/stable/HorseRefineWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

// How long the refine and the taming waits last before noAnswer reports that nothing came.
constexpr unsigned kWaitSeconds = 20;
// Must stay outside the range of real uids; it equals the value `_curHorseUid` starts with in the
// header, so an untouched window counts as having no horse chosen.
constexpr int kNoHorse = -1;
constexpr int kChildAbove = 100;
constexpr eng::Color4 kGainColour{37, 255, 0, 255};
constexpr eng::Color4 kLossColour{255, 0, 0, 255};

// A free function holding no window pointer, so it can still run as a timeout callback after the
// window that began the wait has closed.
void noAnswer() {
    MessageBoxKv::show(Tip::NoAnswer);
}

const cscommon::csHorseCfg& horseTables() {
    return cscommon::csGoodsCfg::getInstance()->horses();
}

} // namespace

MaJiuWindow::~MaJiuWindow() = default;

// The fraction is cut, not rounded: 12.9 gives "+12%" and -0.4 gives "-0%", because the sign comes
// from the full value and the digits from its integer part. Zero counts as a gain, "+0%".
std::string MaJiuWindow::bonusText(float value) {
    const int whole = static_cast<int>(std::fabs(value));
    return (isNegative(value) ? "-" : "+") + std::to_string(whole) + "%";
}

// Looks up with find rather than operator[], so asking about an unknown widget adds no entry to
// `_uids`.
int MaJiuWindow::uidOf(const eng::Node* widget) const {
    auto it = _uids.find(widget);
    return it == _uids.end() ? kNoHorse : it->second;
}

bool MaJiuWindow::init() {
    _user = &userInfo();
    _background = find<eng::Widget>("0");
    _body = find<eng::Widget>("Image_1");
    _body->setTouchEnabled(true);
    _quit = find<eng::Button>("Button_3");
    _synthesis = find<eng::Button>("Button_2_0");
    _soulStones = find<eng::Text>("Label_130_2");
    _list = find<eng::ListView>("ListView_1");
    for (eng::Widget* widget :
         {_background, _body, static_cast<eng::Widget*>(_quit), static_cast<eng::Widget*>(_synthesis)})
        listen(widget);
    // The height is read while the laid-out row is still in the list; loadHorseInfos needs it to
    // place the scroll position, so this has to come before the first load.
    auto* model = find<eng::Widget>("Panel_1_1");
    _rowHeight = static_cast<int>(model->getContentSize().height);
    _list->setItemModel(model);
    // The laid-out model row is only a model: the list holds one row per horse.
    _list->removeAllItems();

    // A new or released horse changes the number of rows and needs the full rebuild; a kept refine
    // or an advance changes one horse only and redraws just its row.
    listenTo(DataChange::HorseAdded, [this] { loadHorseInfos(); });
    listenTo(DataChange::HorseReleased, [this] { loadHorseInfos(); });
    listenTo(DataChange::HorseRefineKept, [this] { updateCurHorseInfo(); });
    listenTo(DataChange::HorseAdvanced, [this] { updateCurHorseInfo(); });
    listenTo(DataChange::BackpackChanged, [this] { loadMaJuHsInfo(); });
    loadHorseInfos();
    loadMaJuHsInfo();
    return true;
}

// Resolves the widgets of one row by name and appends them to `_cells`. Rows that survive a reload
// are bound again, so every step here must tolerate being repeated on the same widgets.
void MaJiuWindow::bindCell(eng::Widget* root) {
    Cell cell;
    cell.root = root;
    cell.frame = findIn<eng::ImageView>(root, "Image_1_2_1");
    cell.picture = findIn<eng::ImageView>(cell.frame, "Image_1_2_1_1");
    auto* title = findIn<eng::Widget>(root, "Image_1_2_2");
    cell.name = findIn<eng::Text>(title, "Label_7");
    cell.star = findIn<eng::Text>(title, "Label_1");
    auto* strength = findIn<eng::Widget>(root, "Image_1_2_3");
    cell.strengthArrow = findIn<eng::ImageView>(strength, "Image_1_2_3_1");
    cell.strength = findIn<eng::Text>(strength, "Label_1_2_3_2");
    auto* steering = findIn<eng::Widget>(root, "Image_1_2_4");
    cell.steeringArrow = findIn<eng::ImageView>(steering, "Image_1_2_4_1");
    cell.steering = findIn<eng::Text>(steering, "Label_1_2_4_2");
    cell.riderFrame = findIn<eng::ImageView>(root, "Image_1_2_5");
    cell.riderHead = findIn<eng::ImageView>(cell.riderFrame, "Image_1_2_5_1");
    cell.refine = findIn<eng::Button>(root, "Button_1");
    cell.advance = findIn<eng::Button>(root, "Button_2");

    for (eng::Widget* widget :
         {static_cast<eng::Widget*>(cell.riderFrame), static_cast<eng::Widget*>(cell.refine),
          static_cast<eng::Widget*>(cell.advance)}) {
        // Registers the button with no horse first; setCellInfo gives it a uid if a horse falls to
        // this row, and until then onRefine and onAdvance stop at kNoHorse.
        setUid(widget, kNoHorse);
        widget->setTouchEnabled(true);
        listen(widget);
    }
    // The head lies inside the rider frame and must not take touches itself, which leaves them to
    // the frame.
    cell.riderHead->setTouchEnabled(false);
    cell.strengthArrow->setVisible(false);
    cell.steeringArrow->setVisible(false);
    findIn<eng::Widget>(strength, "Label_1_2_3_3")->setVisible(false);
    findIn<eng::Widget>(steering, "Label_1_2_4_3")->setVisible(false);
    _cells.push_back(cell);
}

// Matches the row count to the horses, binds every row anew, then fills them. Existing rows are
// reused: going from 3 horses to 5 adds only row_3 and row_4, and going back removes the last two.
// With no horses the list ends up empty.
void MaJiuWindow::loadHorseInfos() {
    const auto& horses = HorseManager::getInstance()->horses();
    const std::size_t wanted = horses.size();
    while (_list->getItemCount() < wanted) {
        _list->pushBackDefaultItem();
        _list->getItem(_list->getItemCount() - 1)->setName(fmt::format("row_{}", _list->getItemCount() - 1));
    }
    while (_list->getItemCount() > wanted)
        _list->removeLastItem();
    _list->doLayout();

    // Both containers hold raw widget pointers, and rows may just have been removed. Without
    // clearing, `_cells` would keep dead pointers and list surviving rows twice, and `_uids` could
    // answer for a new widget created at an old address.
    _cells.clear();
    _uids.clear();
    for (const auto& row : _list->getItems())
        for (const auto& child : row->getChildren())
            if (auto* root = dynamic_cast<eng::Widget*>(child.get()); root && root->getName() == "Image_1_2")
                bindCell(root);

    // Shifts the container by the height of the rows that do not fit: 6 rows of height 100 give (4
    // - 6) * 100 = -200. Up to four rows fit, and the position is left alone. Every reload of a
    // longer list therefore resets the scrolling.
    const int rows = static_cast<int>(_list->getItemCount());
    if (rows > kVisibleRows) {
        const eng::Vec2 inner = _list->getInnerContainerPosition();
        _list->setInnerContainerPosition({inner.x, static_cast<float>((kVisibleRows - rows) * _rowHeight)});
    }
    // All rows are blanked before any is filled, so a row that gets no horse stays hidden and
    // carries no uid from an earlier fill.
    for (Cell& cell : _cells) {
        setUid(cell.root, kNoHorse);
        cell.root->setVisible(false);
    }
    // Rows take horses in the iteration order of HorseManager's container; the loop ends with
    // whichever side runs out first.
    auto horse = horses.begin();
    for (auto cell = _cells.begin(); cell != _cells.end() && horse != horses.end(); ++cell, ++horse)
        setCellInfo(*cell, *horse->second);
}

// Uses the same isNegative test as bonusText, so colour, arrow and sign agree even for values just
// below zero: -0.0000001 is still shown as a gain.
void MaJiuWindow::setBonus(eng::ImageView* arrow, eng::Text* text, float value) {
    const bool loss = isNegative(value);
    text->setString(bonusText(value));
    text->setTextColor(loss ? kLossColour : kGainColour);
    arrow->setRotation(loss ? 180.0f : 0.0f);
    arrow->loadTexture(GameTools::checkedSpriteName(loss ? "mjXXJ.png" : "mjXSZ.png"));
}

// The uid goes on the root, where updateCurHorseInfo finds the row, and on both buttons, where the
// touch handlers read it. Name, picture and frame all follow from the star, so an advance changes
// them through this same method.
void MaJiuWindow::setCellInfo(Cell& cell, const HorseInfo& horse) {
    setUid(cell.root, horse.uid);
    cell.root->setVisible(true);
    setUid(cell.refine, horse.uid);
    setUid(cell.advance, horse.uid);

    UICommonInterface::setImgFrameOfHero(horse.star, cell.frame);
    cell.picture->loadTexture(GameTools::checkedSpriteName(horseTables().getHorseId(horse.star) + ".png"));
    cell.name->setString(horseTables().getHorseName(horse.star));
    cell.star->setString(fmt::format("{}", horse.star));
    setBonus(cell.strengthArrow, cell.strength, horse.effect.li);
    setBonus(cell.steeringArrow, cell.steering, horse.effect.zhuan);

    // The frame carries the uid of the horse, not of its rider. A negative riderUid means no
    // rider, and a rider who cannot be found is treated the same way: the head is hidden.
    setUid(cell.riderFrame, horse.uid);
    const WuJiangInfo* rider = horse.riderUid < 0 ? nullptr : wuJiangManager().getWuJiangById(horse.riderUid);
    if (rider) {
        cell.riderHead->loadTexture(
            GameTools::checkedSpriteName(GameTools::getHeroHeaderName(rider->id, rider->shape)));
        cell.riderHead->setVisible(true);
        UICommonInterface::setImgFrameOfHero(rider->grade, cell.riderFrame);
    } else {
        cell.riderHead->setVisible(false);
    }
}

// Redraws the row of the horse whose button was touched last, without rebuilding the list or
// moving its scroll position. Does nothing if no horse was chosen or the horse is gone by the time
// the event arrives.
void MaJiuWindow::updateCurHorseInfo() {
    if (_curHorseUid == kNoHorse) return;
    const HorseInfo* horse = HorseManager::getInstance()->getHorseInfo(_curHorseUid);
    if (!horse) return;
    for (Cell& cell : _cells)
        if (uidOf(cell.root) == _curHorseUid) setCellInfo(cell, *horse);
}

// A backpack without an entry for the stones shows 0.
void MaJiuWindow::loadMaJuHsInfo() {
    const GoodsInfo* stones = backPack().getGoodsInfo(kSoulStone, cscommon::GoodsSoulStone);
    _soulStones->setString(fmt::format("{}", stones ? stones->getGoodsTotalNum() : 0));
}

bool MaJiuWindow::isRefine(const eng::Widget* widget) const {
    for (const Cell& cell : _cells)
        if (cell.refine == widget) return true;
    return false;
}

bool MaJiuWindow::isAdvance(const eng::Widget* widget) const {
    for (const Cell& cell : _cells)
        if (cell.advance == widget) return true;
    return false;
}

bool MaJiuWindow::isRiderFrame(const eng::Widget* widget) const {
    for (const Cell& cell : _cells)
        if (cell.riderFrame == widget) return true;
    return false;
}

// The cast holds because isRefine and isAdvance match only pointers stored in a cell as Button.
void MaJiuWindow::onTouchBegan(eng::Widget* widget) {
    if (isRefine(widget) || isAdvance(widget))
        UICommonInterface::playAnimateOfManyBtns(static_cast<eng::Button*>(widget));
}

void MaJiuWindow::onTouchEnded(eng::Widget* widget) {
    if (widget == _quit || widget == _background) {
        close(true);
    } else if (widget == _synthesis) {
        onSynthesis();
    } else if (isRefine(widget)) {
        onRefine(widget);
    } else if (isAdvance(widget)) {
        onAdvance(widget);
    }
    // The body and the rider frames take touches so that they do not reach what lies below.
}

// The uid is stored before the checks, so a button without a horse also resets the current choice.
// The wait is shown only if the request went out; otherwise the method ends without a message.
void MaJiuWindow::onRefine(eng::Widget* button) {
    _curHorseUid = uidOf(button);
    if (_curHorseUid == kNoHorse || !HorseManager::getInstance()->getHorseInfo(_curHorseUid)) return;
    if (!HorseDataInteract::getInstance()->sendAskRefine(_curHorseUid)) return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::HorseRefineOpened,
                      .onSuccess =
                          [this] {
                              // Runs when the server has opened the refine. It reads
                              // `_curHorseUid` at that moment, not the uid at the time of the
                              // request. The horse is set before open, so the window has its
                              // subject when it appears. The callback uses this window, which is
                              // named as owner of the wait.
                              eng::Ptr<HorseRefineWnd> refine = HorseRefineWnd::create();
                              if (!refine) return;
                              addChild(refine);
                              refine->setHorseId(_curHorseUid);
                              refine->open();
                          },
                      .onTimeout = noAnswer,
                      .seconds = kWaitSeconds});
}

// Unlike refining, this opens the window at once, with no request to the server first.
void MaJiuWindow::onAdvance(eng::Widget* button) {
    _curHorseUid = uidOf(button);
    const HorseInfo* horse =
        _curHorseUid == kNoHorse ? nullptr : HorseManager::getInstance()->getHorseInfo(_curHorseUid);
    if (!horse) return;
    // Star 4 still passes; a horse of star 5 gets the message box instead of the window.
    if (horse->star > kTopStar) {
        MessageBoxKv::show(kTipTopStarBase, kTipTopStarOffset, BtnType::Ensure);
        return;
    }
    eng::Ptr<HorseAdvanceWnd> advance = HorseAdvanceWnd::create();
    if (!advance) return;
    addChild(advance, WndBase::_zOrder + kChildAbove);
    advance->setHorseId(_curHorseUid);
    advance->open();
}

// Only asks the question; the request is sent by HorseOfGain once the player confirms.
void MaJiuWindow::onSynthesis() {
    eng::Ptr<HorseOfGain> tip = HorseOfGain::create();
    if (!tip) return;
    addChild(tip);
    tip->open();
}

bool HorseOfGain::init() {
    _body = find<eng::Widget>("Image_1");
    _body->setTouchEnabled(true);
    _confirm = find<eng::Button>("Button_8_suoXiao");
    _cancel = find<eng::Button>("Button_6_suoXiao");
    for (eng::Widget* widget :
         {_body, static_cast<eng::Widget*>(_confirm), static_cast<eng::Widget*>(_cancel)})
        listen(widget);
    return true;
}

void HorseOfGain::onTouchBegan(eng::Widget* widget) {
    if (widget == _confirm || widget == _cancel) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

// Confirming closes the tip whether or not the request could be sent. The wait has no onSuccess:
// HorseAdded ends it, and the stable listens to the same event to add the row.
void HorseOfGain::onTouchEnded(eng::Widget* widget) {
    if (widget == _confirm) {
        // The wait lives on the running scene: this tip is gone before the answer comes.
        if (HorseDataInteract::getInstance()->sendSyn())
            WaitingFor::show(
                {.success = DataChange::HorseAdded, .onTimeout = noAnswer, .seconds = kWaitSeconds});
        close(true);
    } else if (widget == _cancel) {
        close(true);
    }
}
