/*
 * Runs a sign-in window whose single layout holds a monthly and a seven-day calendar, with a
 * derived page class for each. Both pages let the base init find the shared widgets, then build
 * and store their cells or rows, then paint them from SignManager; the order matters because
 * painting walks the stored maps. A touch on today's cell or button sends the sign through
 * SignDataInteract and waits up to 20 seconds for an answer. Success plays the gift effects, while
 * refusal or silence opens today to touch again. Apart from that wait, each page listens for its
 * own data change and repaints.
 */
#include "features/rewards/sign/Sign.h"

#include <string>

#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/rewards/SignDataInteract.h"
#include "features/rewards/SignManager.h"
#include "features/rewards/common/RewardText.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {

constexpr int kTextMonthHeader = 10031;
constexpr int kTextMonthHeaderShort = 10032;
constexpr int kTextSigned = 10038;
constexpr int kTextSignToday = 10039;
constexpr int kTextDay = 10041;
constexpr int kTextInDays = 10048; // + the days still to wait
constexpr int kBehaviorMonthly = 502;
constexpr int kBehaviorNovice = 504;
constexpr unsigned kSignSeconds = 20;
constexpr float kPictureSize = 65;
constexpr float kFlySize = 130;
constexpr int kGlowZ = 10;
constexpr int kNoviceButtonFont = 30;
constexpr const char* kSignedMark = "selectSymbol2.png";
constexpr const char* kLaterMark = "wjxxKuangHei.png";
constexpr const char* kFrameWaiting = "qdx1.png";
constexpr const char* kFrameSigned = "qdx2.png";
constexpr const char* kGradeRing = "tx_jiuGuanHunShiGuangQuan.csb";
constexpr const char* kTodayRing = "tx_meiRiQianDaoGuangQuan.csb";
constexpr const char* kSignedShow = "tx_canBaiHUH.csb";
// Indexed by grade: addGlow uses grades 1 to 6 as they are and sends anything else to entry 0, so
// the table needs its seven entries for as long as that range stands.
const char* const kRingClips[] = {"animation_guanQuanBai", "animation_guanQuanBai", "animation__guanQuanLv",
                                  "animation_guanQuanLan", "animation_guanQuanZi",  "animation_guanQuanCheng",
                                  "animation_guanQuanHong"};

// The result is in the node's own coordinates, not its parent's, so it serves directly as a
// child's position or as input to convertToWorldSpace.
eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// A copy of a reward picture, hidden at its place on the page, for the fly-off.
eng::Node* flyingCopy(eng::ImageView* picture, eng::Node* page) {
    eng::Ptr<eng::Widget> copy = picture->clone();
    if (!copy) return nullptr;
    copy->setAnchorPoint({0.5f, 0.5f});
    // The centre travels from the picture's space through world space into the page's, since the
    // two sit at different depths of the tree. With the anchor in the middle, the copy stays
    // centred over the picture although its size becomes 130 by 130.
    copy->setPosition(page->convertToNodeSpace(picture->convertToWorldSpace(centreOf(picture))));
    copy->setContentSize({kFlySize, kFlySize});
    copy->setVisible(false);
    // The page holds the copy from here on, which keeps the returned raw pointer good once the
    // local Ptr is gone.
    page->addChild(copy, WndBase::_zOrder + 100);
    return copy.get();
}

// How a reward shows in a slot: a soul stone on the slot itself, anything else on its grade frame.
void showReward(eng::ImageView* slot, eng::ImageView* picture, eng::Text* name, const SignGoodsInfo& reward) {
    const rewards::RewardLook look = rewards::lookOf(reward.goodsId, reward.isHero);
    name->setString(look.name);
    std::string file = look.picture;
    GameTools::checkSpriteName(file);
    // A soul stone returns early and so gets no grade frame, because the slot's own texture
    // becomes the reward. The hidden picture also tells both onSigned methods to fly a copy of the
    // slot instead.
    if (look.soulStone) {
        slot->loadTexture(file);
        picture->setVisible(false);
        return;
    }
    // Shown again explicitly, since a repaint may find the picture hidden by an earlier soul stone
    // in the same slot.
    picture->setVisible(true);
    picture->loadTexture(file);
    UICommonInterface::correctGoodSize(picture, kPictureSize);
    if (reward.isHero)
        UICommonInterface::setHeroImgBg(look.grade, slot);
    else
        UICommonInterface::setImgBgOfGoods(look.grade, slot, 0);
}

} // namespace

// ---- Sign

eng::Ptr<Sign> Sign::create(SignType type) {
    switch (type) {
    case SignType::Daily:
        return DailySign::create();
    case SignType::Novice:
        return NoviceSign::create();
    }
    // Reached only by a number cast to SignType that matches neither enumerator.
    return nullptr;
}

bool Sign::init() {
    _root = find<eng::Node>("0");
    _panel = find<eng::ImageView>("Image_1");
    // With touch on, a press on the panel arrives with the panel as its widget, and both pages
    // leave the window open for that widget wherever the finger is lifted.
    _panel->setTouchEnabled(true);
    _noviceList = find<eng::ListView>("ListView_1");
    _dailyList = find<eng::ListView>("ListView_2");
    _dailyTitle = find<eng::ImageView>("Image_5_2");
    _noviceTitle = find<eng::ImageView>("Image_5_1");
    _dailyTitle->setVisible(false);
    _noviceTitle->setVisible(false);
    _noviceHeader = find<eng::Text>("Text_3_1");
    _dailyHeader = find<eng::Text>("Text_3_2");
    _extraButton = find<eng::Button>("Button_3_3");
    _extraText = findIn<eng::Text>(_extraButton, "Text_3_3_1");
    _close = find<eng::Button>("Button_3");
    for (eng::Node* node : {_root, static_cast<eng::Node*>(_panel), static_cast<eng::Node*>(_extraButton),
                            static_cast<eng::Node*>(_close)})
        listen(node);
    return true;
}

// The bounding box is expressed in the space of the panel's parent, so the touch point has to be
// converted to that same space before the two are compared.
bool Sign::endedOutsidePanel(const eng::Widget* widget) const {
    return !_panel->getBoundingBox().contains(
        _panel->getParent()->convertToNodeSpace(widget->getTouchEndPosition()));
}

void Sign::showUIDailySign() {
    _dailyTitle->setVisible(true);
    _dailyList->setVisible(true);
    _dailyHeader->setVisible(true);
    _noviceList->setVisible(false);
    _noviceHeader->setVisible(false);
    _extraButton->setVisible(false);
    writeDailyHeader();
}

// The month's count and its last day's reward; written again after each sign.
void Sign::writeDailyHeader() {
    const SignManager* signs = SignManager::getInstance();
    // The current day counts as signed only once today's sign is in. On day 5 with a total of 0
    // this gives 5 - 1 = 4 signed days; after the sign it gives 5.
    const int signedDays = signs->getDailyDays() - (signs->getDailyTotalSign() == 0 ? 1 : 0);
    const int month = signs->getDailyMonthDays();
    // The last day's reward crowns the month; a calendar without it still tells the count.
    const auto last = signs->getDailyInfo().find(month);
    // The month's length doubles as the key of its last day, so a 30-day month looks up day 30.
    // The test for reward 0 protects the at(0) below, which throws when the key is missing.
    if (last != signs->getDailyInfo().end() && last->second.rewards.count(0)) {
        const SignGoodsInfo& reward = last->second.rewards.at(0);
        _dailyHeader->setString(
            rewards::fillText(uitext::get(kTextMonthHeader),
                              {signedDays, month - signedDays,
                               rewards::lookOf(reward.goodsId, reward.isHero).name, reward.num}));
    } else {
        _dailyHeader->setString(rewards::fillText(uitext::get(kTextMonthHeaderShort), {signedDays}));
    }
    _extraText->setString(uitext::get(signs->getDailyTotalSign() < 1 ? kTextSignToday : kTextSigned));
}

void Sign::showUINoviceSign() {
    _noviceTitle->setVisible(true);
    _noviceList->setVisible(true);
    _noviceHeader->setVisible(true);
    _extraButton->setVisible(false);
    _dailyList->setVisible(false);
    _dailyHeader->setVisible(false);
}

// ---- DailySign

eng::Ptr<DailySign> DailySign::create() {
    return make<DailySign>();
}

DailySign::~DailySign() = default;

// The page works from this snapshot: _day decides which cell is today's, and _total whether it may
// still be signed. Both stay as they are until the next SignMonthlyState.
void DailySign::copyState() {
    _total = SignManager::getInstance()->getDailyTotalSign();
    _day = SignManager::getInstance()->getDailyDays();
}

bool DailySign::init() {
    if (!Sign::init()) return false;
    listenTo(DataChange::SignMonthlyState, [this] {
        // The copy comes first because loadDailyList sorts the days around _day. With the old
        // value after a change of day, the glow and the touchable cell would stay on the day
        // before.
        copyState();
        writeDailyHeader();
        loadDailyList();
    });
    copyState();
    showUIDailySign();
    initDailyList();
    loadDailyList();
    setUIShowType(UIShowType::DailySign);
    return true;
}

void DailySign::initDailyList() {
    auto* model = dynamic_cast<eng::Widget*>(_dailyList->getChildByName("Panel_2"));
    if (!model) {
        find<eng::Widget>("Panel_2");
        return;
    }
    _dailyList->setItemModel(model);
    // The division rounds down because the layout's own row is in the list already. A month of 30
    // days adds 30 / 4 = 7 rows, which makes 8 rows and 32 cells; loadDailyList hides the two left
    // over.
    const int rows = SignManager::getInstance()->getDailyMonthDays() / kCellsPerRow;
    for (int i = 0; i < rows; ++i)
        _dailyList->pushBackDefaultItem();
    const auto& items = _dailyList->getItems();
    for (std::size_t r = 0; r < items.size(); ++r) {
        items[r]->setName("week_" + std::to_string(r + 1)); // rows told apart by their place
        int i = 0;
        for (const auto& child : items[r]->getChildren()) {
            if (i >= kCellsPerRow) break;
            const int number = i + 2;
            // The cells of a row are named Image_2_2 to Image_2_5 and must come in that order
            // among the children. The counter moves on only after a match, so other children in
            // between are passed over without shifting the numbering.
            if (child->getName() != "Image_2_" + std::to_string(number)) continue;
            auto* cellImage = dynamic_cast<eng::ImageView*>(child.get());
            if (!cellImage) continue;
            const std::string n = std::to_string(number);
            DailyGoodsInfoUI cell;
            cell.cell = cellImage;
            cell.picture = findIn<eng::ImageView>(cellImage, "Image_2_" + n + "_2");
            cell.mark = findIn<eng::ImageView>(cellImage, "Image_2_" + n + "_3");
            cell.hidden = findIn<eng::ImageView>(cellImage, "Image_2_" + n + "_5");
            cell.hidden->setVisible(false);
            cell.amount = findIn<eng::Text>(cellImage, "Text_2_" + n + "_1");
            cell.name = findIn<eng::Text>(cellImage, "Text_2_" + n + "_4");
            cellImage->setTouchEnabled(true);
            listen(cellImage);
            // Keys run from 1 across the rows, to match day numbers: the second cell of the third
            // row has r = 2 and i = 1, which gives 4 * 2 + 1 + 1 = 10.
            _cells[kCellsPerRow * static_cast<int>(r) + i + 1] = cell;
            ++i;
        }
    }
    _dailyList->refreshView();
}

void DailySign::loadDailyList() {
    if (SignManager::getInstance()->getDailyTotalSign() > 0) _extraButton->setEnabled(false);
    const SignManager::Days& days = SignManager::getInstance()->getDailyInfo();
    auto day = days.begin();
    auto cell = _cells.begin();
    // Days and cells are paired by position, whereas a touch finds today's cell by its key. The
    // two agree as long as the calendar's days run from 1 without gaps.
    for (; day != days.end() && cell != _cells.end(); ++day, ++cell) {
        const DailyGoodsInfoUI& ui = cell->second;
        ui.cell->setVisible(true);
        // Such a day keeps its cell visible but otherwise untouched. The check also has to stand
        // before rbegin, which must not be dereferenced on an empty map.
        if (day->second.rewards.empty()) continue;
        // The cell shows the reward with the highest key, while the header reads key 0; for a day
        // with a single reward under 0 they are the same.
        const SignGoodsInfo& reward = day->second.rewards.rbegin()->second;
        const auto* goods = cscommon::csGoodsCfg::getInstance();
        const int grade = goods->getGoodsPinJie(reward.goodsId);
        // The old glow goes before the day's state is chosen, so repaints don't stack rings and a
        // day that has passed loses its own. _glow is cleared with it, otherwise onSigned would
        // call into a removed node.
        if (eng::Node* old = ui.cell->getChildByTag(kGlowTag)) {
            if (old == _glow) _glow = nullptr;
            old->removeFromParent();
        }
        // Days before today carry the signed mark whether or not isSign is set. With _day at 5 and
        // today unsigned, cells 1 to 4 get that mark, 5 glows and takes touches, and 6 onwards get
        // the later mark.
        if (day->second.isSign || day->first < _day) {
            ui.mark->setVisible(true);
            ui.mark->loadTexture(kSignedMark);
            ui.cell->setTouchEnabled(false);
        } else if (day->first == _day) {
            ui.mark->setVisible(false);
            ui.cell->setTouchEnabled(true);
            addGlow(ui, reward.goodsId, reward.isHero, grade);
        } else {
            ui.mark->setVisible(true);
            ui.mark->loadTexture(kLaterMark);
            ui.cell->setTouchEnabled(false);
        }
        ui.amount->setString(std::to_string(reward.num));
        showReward(ui.cell, ui.picture, ui.name, reward);
    }
    for (; cell != _cells.end(); ++cell)
        cell->second.cell->setVisible(false);
}

void DailySign::addGlow(const DailyGoodsInfoUI& cell, const std::string& goodsId, bool isHero, int grade) {
    const cscommon::csGoodsInfo* record = cscommon::csGoodsCfg::getInstance()->getGoodsInfo(goodsId);
    // The graded ring is for heroes, soul stones and goods without a record; other goods get the
    // plain ring. The null test comes first, so the type is looked up only for an id that has a
    // record.
    const bool graded =
        !record || isHero || cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId) == cscommon::GoodsSoulStone;
    eng::Ptr<eng::Node> glow = eng::EffectLoader::load(graded ? kGradeRing : kTodayRing);
    if (!glow) return;
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(glow.get())) {
        // A grade outside 1 to 6 falls back to clip 0, which keeps the index inside the table.
        if (graded)
            timeline->play(kRingClips[grade >= 1 && grade <= 6 ? grade : 0], true);
        else
            timeline->gotoFrameAndPlay(0, true);
    }
    glow->setScale(graded ? 0.7f : 1.4f);
    glow->setPosition(centreOf(cell.cell));
    glow->setTag(kGlowTag);
    cell.cell->addChild(glow, kGlowZ);
    _glow = glow.get();
    eng::TimelineCache::get().remove(kGradeRing);
    eng::TimelineCache::get().remove(kTodayRing);
}

void DailySign::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        close(true);
        return;
    }
    const auto today = _cells.find(_day);
    // _total still reads 0 between the request and its answer, so _signing covers that gap and
    // stops a second request. A cell other than today's fails the last comparison.
    if (!_signing && _total == 0 && today != _cells.end() && widget == today->second.cell) {
        BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorMonthly, "");
        // The cell looks signed before the answer arrives; onSignFailed takes back both the mark
        // and the touch lock.
        today->second.mark->setVisible(true);
        today->second.mark->loadTexture(kSignedMark);
        today->second.cell->setTouchEnabled(false);
        onBtnRev(_day);
    }
    if (widget != _panel && endedOutsidePanel(widget)) close(true);
}

void DailySign::onBtnRev(int day) {
    _signing = true;
    SignDataInteract::getInstance()->sendRev(SignManager::getInstance()->getDailyDays(),
                                             SignDataInteract::SignType::Month);
    UICommonInterface::playEffectOfGeneralBtn();
    // The day is captured by value, so the answer acts on the cell that was touched even if _day
    // has moved on meanwhile. A timeout is handled like a refusal, but the listener set in init is
    // separate from this wait and can still repaint on a later data change.
    WaitingFor::show({.owner = this,
                      .success = DataChange::SignMonthlyState,
                      .onSuccess = [this, day] { onSigned(day); },
                      .onFailure = [this, day] { onSignFailed(day); },
                      .onTimeout = [this, day] { onSignFailed(day); },
                      .seconds = kSignSeconds});
}

void DailySign::onSigned(int day) {
    // Lowered before the lookup, so that a missing cell can't leave the page refusing touches.
    _signing = false;
    const auto it = _cells.find(day);
    if (it == _cells.end()) return;
    const DailyGoodsInfoUI& cell = it->second;
    std::vector<eng::Node*> gifts;
    // A hidden picture means a soul stone drawn on the cell itself, so the cell is what gets
    // copied. A copy that could not be made is left out of the list.
    if (eng::Node* copy = flyingCopy(cell.picture->isVisible() ? cell.picture : cell.cell, this))
        gifts.push_back(copy);
    UICommonInterface::showGiftImgs(gifts, getContentSize(), this);
    _extraText->setString(uitext::get(kTextSigned));
    // The repaint for the same data change may already have removed the glow, in which case
    // loadDailyList has set the pointer to null.
    if (_glow) {
        _glow->removeFromParent();
        _glow = nullptr;
    }
    if (eng::Ptr<eng::Node> show = UIAnimationMgr::getInstance()->load(kSignedShow, true, true, {})) {
        show->setPosition(centreOf(cell.cell));
        cell.cell->addChild(show);
    }
}

// A sign that was refused or not answered: the day looks unsigned again and takes a touch, so that it
// can be signed on this page.
void DailySign::onSignFailed(int day) {
    // Without this reset the check in onTouchEnded would turn down every further try, even with
    // the cell enabled again below.
    _signing = false;
    const auto it = _cells.find(day);
    if (it == _cells.end()) return;
    it->second.cell->setEnabled(true);
    it->second.cell->setTouchEnabled(true);
    it->second.mark->setVisible(false);
}

// ---- NoviceSign

eng::Ptr<NoviceSign> NoviceSign::create() {
    return make<NoviceSign>();
}

NoviceSign::~NoviceSign() = default;

bool NoviceSign::init() {
    if (!Sign::init()) return false;
    listenTo(DataChange::SignNoviceState, [this] { loadNoviceListInfo(); });
    showUINoviceSign();
    initNoviceList();
    loadNoviceListInfo();
    setUIShowType(UIShowType::NoviceSign);
    return true;
}

void NoviceSign::initNoviceList() {
    auto* model = dynamic_cast<eng::Widget*>(_noviceList->getChildByName("Panel_1"));
    if (!model) {
        find<eng::Widget>("Panel_1");
        return;
    }
    _noviceList->setItemModel(model);
    const int days = static_cast<int>(SignManager::getInstance()->getNoviceInfo().size());
    // Starts at 1 because the layout's own row serves the first day: seven days add six rows. With
    // no days at all nothing is added, and loadNoviceListInfo hides the row that remains.
    for (int i = 1; i < days; ++i)
        _noviceList->pushBackDefaultItem();
    int day = 1;
    for (const auto& item : _noviceList->getItems()) {
        item->setName("day_" + std::to_string(day));
        NoviceShowInfoUI row;
        row.signButton = findIn<eng::Button>(item.get(), "Button_2_1_5");
        row.buttonText = findIn<eng::Text>(row.signButton, "Text_2_1_5_1");
        row.dayFrame = findIn<eng::ImageView>(item.get(), "Image_2_1_4");
        row.dayTitle = findIn<eng::Text>(row.dayFrame, "Text_2_1_4_1");
        row.stamp = findIn<eng::ImageView>(item.get(), "Image_2_1_5");
        row.stamp->setVisible(false);
        for (int k = 1; k <= kSlots; ++k) {
            const std::string n = std::to_string(k);
            NoviceGoodsInfoUI slot;
            slot.slot = findIn<eng::ImageView>(item.get(), "Image_2_1_" + n);
            slot.amount = findIn<eng::Text>(slot.slot, "Text_2_1_" + n + "_1");
            slot.picture = findIn<eng::ImageView>(slot.slot, "Image_2_1_" + n + "_3");
            auto* plate = findIn<eng::ImageView>(slot.slot, "Image_2_1_" + n + "_2");
            slot.name = findIn<eng::Text>(plate, "Text_2_1_" + n + "_2_1");
            // Widget names count from 1 but slot keys from 0, so Image_2_1_1 is stored under 0.
            row.slots[k - 1] = slot;
        }
        listen(row.signButton);
        // Rows are numbered from 1 in list order, and onTouchEnded and onSigned rely on that
        // number being the novice day.
        _rows[day++] = row;
    }
    _noviceList->refreshView();
}

void NoviceSign::loadNoviceListInfo() {
    const SignManager* signs = SignManager::getInstance();
    const SignManager::Days& days = signs->getNoviceInfo();
    auto day = days.begin();
    auto row = _rows.begin();
    for (; day != days.end() && row != _rows.end(); ++day, ++row) {
        auto reward = day->second.rewards.begin();
        auto slot = row->second.slots.begin();
        // Rewards fill the slots in key order. Those beyond the third are not shown, and slots
        // left without a reward are hidden, which onSigned later uses to skip them.
        for (; reward != day->second.rewards.end() && slot != row->second.slots.end(); ++reward, ++slot) {
            NoviceGoodsInfoUI& ui = slot->second;
            ui.slot->setVisible(true);
            ui.amount->setString(std::to_string(reward->second.num));
            showReward(ui.slot, ui.picture, ui.name, reward->second);
        }
        for (; slot != row->second.slots.end(); ++slot)
            slot->second.slot->setVisible(false);
        // Title, frame, stamp and button are set for days 1 to 7 only; a row paired with another
        // day number still gets its rewards.
        if (day->first >= 1 && day->first <= 7)
            showSignInfo(day->second.isSign, day->first, signs->getNoviceDays(), signs->getNoviceTotalSign(),
                         row->second);
    }
    // The layout's own row stands empty when the calendar has no day for it.
    for (; row != _rows.end(); ++row)
        if (eng::Node* item = row->second.signButton->getParent()) item->setVisible(false);
}

void NoviceSign::showSignInfo(bool isSign, int day, int noviceDay, int total, const NoviceShowInfoUI& row) {
    const std::string dayText = uitext::get(kTextDay);
    // A text with a %d gets the day filled in there; one without it gets the number appended at
    // the end.
    row.dayTitle->setString(dayText.find("%d") != std::string::npos ? rewards::fillText(dayText, {day})
                                                                    : dayText + std::to_string(day));
    if (isSign) {
        row.dayFrame->loadTexture(kFrameSigned);
        row.stamp->setVisible(true);
        row.signButton->setVisible(false);
        return;
    }
    row.dayFrame->loadTexture(kFrameWaiting);
    row.stamp->setVisible(false);
    row.signButton->setVisible(true);
    // The button opens only for the current day while nothing has been signed today, so at most
    // one row can be signed at a time.
    if (day != noviceDay || total != 0) {
        row.signButton->setEnabled(false);
        row.buttonText->setFontSize(kNoviceButtonFont);
        // The wait is added to the text id, so each length of wait has its own text: day 5 seen on
        // day 3 reads 10048 + 2 = 10050. The lower bound of 0 keeps an unsigned past day from
        // reaching ids below 10048.
        row.buttonText->setString(uitext::get(kTextInDays + std::max(0, day - noviceDay)));
    } else {
        row.signButton->setEnabled(true);
        row.buttonText->setString(uitext::get(kTextSignToday));
    }
}

void NoviceSign::onTouchEnded(eng::Widget* widget) {
    // Closing is settled first, so a touch released outside the panel does not sign even if it
    // began on the button.
    if (widget == _close || (widget != _panel && endedOutsidePanel(widget))) {
        close(true);
        return;
    }
    const SignManager* signs = SignManager::getInstance();
    // The counts are read from SignManager at the time of the touch, as this page keeps no
    // snapshot like the monthly one.
    if (signs->getNoviceTotalSign() != 0) return;
    const int day = signs->getNoviceDays();
    const auto row = _rows.find(day);
    if (row == _rows.end() || widget != row->second.signButton) return;
    SignDataInteract::getInstance()->sendRev(day, SignDataInteract::SignType::Day7);
    // The disabled button takes the place of a signing flag: it holds off a second request until
    // the answer repaints the row or enableCurrentButton opens it again.
    row->second.signButton->setEnabled(false);
    UICommonInterface::playEffectOfGeneralBtn();
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorNovice, "");
    WaitingFor::show({.owner = this,
                      .success = DataChange::SignNoviceState,
                      .onSuccess = [this, day] { onSigned(day); },
                      .onFailure = [this] { enableCurrentButton(); },
                      .onTimeout = [this] { enableCurrentButton(); },
                      .seconds = kSignSeconds});
}

void NoviceSign::onSigned(int day) {
    const auto row = _rows.find(day);
    if (row == _rows.end()) return;
    std::vector<eng::Node*> gifts;
    for (const auto& [index, slot] : row->second.slots) {
        // Slots hidden for want of a reward have nothing to fly. For the others the picture is
        // copied, or the slot itself when it shows a soul stone.
        if (!slot.slot->isVisible()) continue;
        if (eng::Node* copy = flyingCopy(slot.picture->isVisible() ? slot.picture : slot.slot, this))
            gifts.push_back(copy);
    }
    UICommonInterface::showGiftImgs(gifts, getContentSize(), this);
    UICommonInterface::playAnimateOfSeal(row->second.signButton, row->second.dayFrame, {-23, 16},
                                         row->second.stamp);
    UICommonInterface::playEffectOfSeal();
}

// The day is looked up afresh instead of being passed in, so the button that opens is the one for
// the current day when the failure arrives.
void NoviceSign::enableCurrentButton() {
    const auto row = _rows.find(SignManager::getInstance()->getNoviceDays());
    if (row != _rows.end()) row->second.signButton->setEnabled(true);
}
