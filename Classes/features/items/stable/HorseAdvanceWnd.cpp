/*
 * Caches the uid, star and presence of one horse in setHorseId, and draws three independent blocks
 * from them: the current side, the next side and the cost. Each block copes on its own with a
 * missing horse or table row. The advance button checks the state again, sends the request and
 * waits for HorseAdvanced. The success handler then re-reads the star from HorseManager, since the
 * cached one is out of date, plays the animation and draws the three blocks again.
 */
#include "features/items/stable/HorseAdvanceWnd.h"

#include <fmt/format.h>

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/star/AdvanceAnmLayer.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/horse/HorseManager.h"
#include "features/items/stable/MaJiuWindow.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr eng::Color4 kShortColour{255, 0, 0, 255};
constexpr eng::Color4 kEnoughColour{0, 255, 0, 255};
constexpr const char* kLitStar = "mjSXX.png";
constexpr const char* kDarkStar = "mjKXX.png";

const cscommon::csHorseCfg& horseTables() {
    return cscommon::csGoodsCfg::getInstance()->horses();
}

// Gives null when the table has no row for the star, and both callers rely on that: no next row
// means no cost to show, no current row counts as zero stones spent.
const cscommon::HeroAdvanceCondition* advanceRow(int star) {
    return cscommon::csHeroCfg::getInstance()->advance.getAdvanceCondition(star);
}

} // namespace

HorseAdvanceWnd::~HorseAdvanceWnd() = default;

// The layout builds its names from the number of the box. With first 3, the picture is
// "Image_3_6", the stars are "Image_3_1" to "Image_3_5", the name is "Label_3_8" and the star
// number "Label_3_9". The stars are pushed in order, as loadHorseInfo lights them by index.
void HorseAdvanceWnd::bindSide(Side& side, const char* box, int first) {
    auto* root = find<eng::Widget>(box);
    side.picture = findIn<eng::ImageView>(root, fmt::format("Image_{}_6", first));
    for (int n = 1; n <= kStarPlaces; ++n)
        side.stars.push_back(findIn<eng::ImageView>(root, fmt::format("Image_{}_{}", first, n)));
    side.name = findIn<eng::Text>(root, fmt::format("Label_{}_8", first));
    side.star = findIn<eng::Text>(root, fmt::format("Label_{}_9", first));
}

bool HorseAdvanceWnd::init() {
    _user = &userInfo();
    _background = find<eng::Widget>("0");
    _body = find<eng::Widget>("Image_1");
    _body->setTouchEnabled(true);
    _advance = find<eng::Button>("Button_18");
    _closeButton = find<eng::Button>("Button_19");
    _copperIcon = find<eng::ImageView>("Image_15");
    // The casts give the braced list a single element type; a list mixing Widget and Button
    // pointers would not compile as a range.
    for (eng::Widget* widget :
         {_background, _body, static_cast<eng::Widget*>(_advance), static_cast<eng::Widget*>(_closeButton),
          static_cast<eng::Widget*>(_copperIcon)})
        listen(widget);
    bindSide(_current, "Image_3", 3);
    bindSide(_next, "Image_5", 5);

    auto* strength = find<eng::Widget>("Image_10");
    _strengthNow = findIn<eng::Text>(strength, "Label_10_3");
    _strengthMark = findIn<eng::Widget>(strength, "Image_10_1");
    _strengthNext = findIn<eng::Text>(strength, "Label_10_6");
    _strengthNextText = findIn<eng::Widget>(strength, "Label_10_7");
    auto* steering = find<eng::Widget>("Image_11");
    _steeringNow = findIn<eng::Text>(steering, "Label_11_3");
    _steeringMark = findIn<eng::Widget>(steering, "Image_11_1");
    _steeringNext = findIn<eng::Text>(steering, "Label_11_6");
    _steeringNextText = findIn<eng::Widget>(steering, "Label_11_7");
    _costIcon = find<eng::ImageView>("Image_14");
    auto* stones = find<eng::Widget>("Image_16");
    _stonesNeeded = findIn<eng::Text>(stones, "Label_16_3");
    _stonesOwned = findIn<eng::Text>(stones, "Label_16_1");
    _copperCost = findIn<eng::Text>(find<eng::Widget>("Image_17"), "Label_17_1");

    eng::Ptr<AdvanceAnmLayer> animation = AdvanceAnmLayer::create();
    if (!animation) return false;
    // A plain pointer is enough here because addChild hands the layer to this window, which keeps
    // it after the local Ptr is gone.
    _animation = animation.get();
    addChild(animation, WndBase::_zOrder);
    _animation->setVisible(false);
    UICommonInterface::moneyShow(_copperIcon, 2, 1);
    return true;
}

void HorseAdvanceWnd::setHorseId(int uid) {
    _horseUid = uid;
    const HorseInfo* horse = HorseManager::getInstance()->getHorseInfo(uid);
    // Presence and star must be set before the load calls below, which read these fields and not
    // the uid. An unknown uid gives no horse and star 0.
    _hasHorse = horse != nullptr;
    _star = horse ? horse->star : 0;
    loadCurInfo();
    loadNextInfo();
    loadCostInfo();
}

void HorseAdvanceWnd::loadHorseInfo(Side& side, int star) {
    side.picture->loadTexture(GameTools::checkedSpriteName(horseTables().getHorseId(star) + ".png"));
    side.picture->setVisible(true);
    side.name->setString(horseTables().getHorseName(star));
    side.star->setString(fmt::format("{}", star));
    for (int n = 0; n < kStarPlaces; ++n) {
        // Index n counts from 0, so star 3 lights places 0, 1 and 2 and leaves 3 and 4 dark.
        side.stars[n]->loadTexture(GameTools::checkedSpriteName(n < star ? kLitStar : kDarkStar));
        side.stars[n]->setVisible(true);
    }
}

void HorseAdvanceWnd::loadCurInfo() {
    // Without a horse the current side keeps whatever it showed before, while the next side and
    // the cost are blanked.
    if (!_hasHorse) return;
    loadHorseInfo(_current, _star);
    if (const cscommon::HorseBaseInfo* base = horseTables().getHorseBaseInfo(_star)) {
        _strengthNow->setString(fmt::format("{}", base->liMax));
        _steeringNow->setString(fmt::format("{}", base->zhuanMax));
    }
}

// Texts are emptied but stay visible, whereas images and marks are hidden. loadNextInfo therefore
// has to turn the images and marks back on, but only needs to set the strings.
void HorseAdvanceWnd::clearNextInfo() {
    _next.picture->setVisible(false);
    for (eng::ImageView* star : _next.stars)
        star->setVisible(false);
    for (eng::Text* text : {_next.name, _next.star, _strengthNext, _steeringNext})
        text->setString("");
    for (eng::Widget* widget : {_strengthMark, _strengthNextText, _steeringMark, _steeringNextText})
        widget->setVisible(false);
}

void HorseAdvanceWnd::loadNextInfo() {
    // A star with no base row, as happens past the end of the table, is handled like a missing
    // horse: the next side is cleared.
    const cscommon::HorseBaseInfo* base = _hasHorse ? horseTables().getHorseBaseInfo(_star + 1) : nullptr;
    if (!base) {
        clearNextInfo();
        return;
    }
    loadHorseInfo(_next, _star + 1);
    _strengthMark->setVisible(true);
    _strengthNext->setString(fmt::format("{}", base->liMax));
    _strengthNextText->setVisible(true);
    _steeringMark->setVisible(true);
    _steeringNext->setString(fmt::format("{}", base->zhuanMax));
    _steeringNextText->setVisible(true);
}

void HorseAdvanceWnd::loadCostInfo() {
    const cscommon::HeroAdvanceCondition* next = _hasHorse ? advanceRow(_star + 1) : nullptr;
    if (!next) {
        _costIcon->setVisible(false);
        for (eng::Text* text : {_stonesOwned, _stonesNeeded, _copperCost})
            text->setString("--");
        return;
    }
    _costIcon->loadTexture(GameTools::checkedSpriteName(std::string(MaJiuWindow::kSoulStone) + ".png"));
    _costIcon->setVisible(true);
    const cscommon::HeroAdvanceCondition* now = advanceRow(_star);
    // The stone counts in the table are treated as running totals, so the price of a step is the
    // difference of two rows. If the row for star 2 held 30 and the row for star 3 held 80, going
    // from 2 to 3 would show 50. Without a current row the whole total of the next one is shown.
    const int needed = next->hunShi - (now ? now->hunShi : 0);
    const GoodsInfo* stones = backPack().getGoodsInfo(MaJiuWindow::kSoulStone, cscommon::GoodsSoulStone);
    // No entry in the backpack counts as owning 0 stones.
    const int owned = stones ? stones->getGoodsTotalNum() : 0;
    _stonesNeeded->setString(fmt::format("{}", needed));
    _stonesOwned->setString(fmt::format("{}", owned));
    // Holding exactly the needed amount counts as enough, here and for the copper below.
    _stonesOwned->setTextColor(owned < needed ? kShortColour : kEnoughColour);
    // Unlike the stones, copper is taken from the next row as it stands, with no difference to the
    // current row.
    _copperCost->setString(fmt::format("{}", next->tongBi));
    _copperCost->setTextColor(_user->getMoneyAmout(cscommon::MoneyCopper) < next->tongBi ? kShortColour
                                                                                         : kEnoughColour);
}

void HorseAdvanceWnd::onBtnAdvance() {
    // The horse may have left the store since setHorseId cached it, so it is looked up again
    // before anything is sent.
    if (!_hasHorse || !HorseManager::getInstance()->getHorseInfo(_horseUid)) return;
    // Tested before sending, so a horse at the top star brings up a message box and no request
    // goes out.
    if (_star >= kTopStar) {
        MessageBoxKv::show(MaJiuWindow::kTipTopStarBase, MaJiuWindow::kTipTopStarOffset, BtnType::Ensure);
        return;
    }
    // When the request is not sent, no waiting state is opened, as no answer would come to end it.
    if (!HorseDataInteract::getInstance()->sendAdvance(_horseUid)) return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::HorseAdvanced,
                      .onSuccess = [this] { onHandleAdvanceSucc(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWaitSeconds});
}

void HorseAdvanceWnd::onHandleAdvanceSucc() {
    const HorseInfo* horse = HorseManager::getInstance()->getHorseInfo(_horseUid);
    _hasHorse = horse != nullptr;
    _star = horse ? horse->star : 0;
    // The show uses the star just read, so it displays the picture and star count after the
    // advance. If the horse has gone, the show is skipped and the blocks below are drawn for no
    // horse.
    if (horse)
        _animation->show(horseTables().getHorseId(_star) + ".png", kStarPlaces, _star, kPlainShow, {},
                         {0.5f, 0.5f}, {0.5f, 0.5f}, {});
    loadCurInfo();
    loadNextInfo();
    loadCostInfo();
}

void HorseAdvanceWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _advance) UICommonInterface::playAnimateOfManyBtns(_advance);
}

void HorseAdvanceWnd::onTouchEnded(eng::Widget* widget) {
    // Taps on the window body do nothing. Apart from the advance button, the other listened
    // widgets, such as the background and the close button, close the window.
    if (widget == _body) return;
    if (widget == _advance)
        onBtnAdvance();
    else
        close(true);
}
